#pragma once
// The internal clipboard (program().objectClipboard): a document that holds
// copies of the objects that were cut or copied, pasted any number of times
// within one run, also into another label. Guide lines are never carried.
#include <cstdint>

#include "core/document_records.h"

namespace pelvanto {

// Copy: the selected objects replace the clipboard's content, when an object
// is selected. No redraw, no snapshot, the document is not marked modified.
void copySelection();
// Cut: as Copy, removing the originals; redraws, shows the page panel, and
// records one undo snapshot.
void cutSelection();
// Paste: copies of every held object on top of the label, named afresh and
// selected, everything else deselected; one undo snapshot. Nothing while the
// clipboard is empty.
void pasteClipboard();

// Replaces the clipboard's content by the selected objects on layers first
// ... last (at most one per kind and layer), optionally removing them from
// the document; then rebuilds the object list with renumbered layers.
void copyObjectsToClipboard(int32_t firstLayer, int32_t lastLayer, bool removeOriginals);
// Appends copies of the held objects to the current document.
void insertClipboardObjects();
// Empties the thirteen object lists of a clipboard and sets its layerCount
// to 0; guide lines, information and layout are left alone.
void freeClipboard(LabelDocument& clipboard);
// The command "清空剪贴板数据(&M)".
void emptyClipboardCommand();
// New, Close and the reset after a failed open: empties the clipboard when
// the setting `clearopt` is 1.
void emptyClipboardIfConfigured();
// Enables Paste when the clipboard holds an object, disables it otherwise.
void updatePasteCommandState();

// Clears the selected flag of every object of every kind but `typeCode`
// (10000000 excepts none), and of the default record of each non-empty kind.
void deselectAllExceptType(int32_t typeCode);
// Copies each selected object into its kind's default record; the last one
// met becomes the current object. Sets anySelected to 1 when one is found
// (never to 0); true when more than one is selected.
bool loadSelectedObject(int32_t& anySelected);

}  // namespace pelvanto
