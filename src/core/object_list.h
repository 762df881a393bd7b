#pragma once
// The main window's object list (the page entry and one entry per object,
// newest layer on top), kept as a model in program().objectList. The main
// window mirrors it into its combo box on the objectListChanged hook.
#include <cstdint>
#include <vector>

#include "core/changed_objects.h"
#include "core/program.h"

namespace pelvanto {

// Rebuilds the list from the objects of the current document on layers
// first ... last: the page entry ("-----------标签页面-----------") at the
// bottom, each object inserted at the top as "name" or "name(alias)" with its
// kind's type code. With clearSelection the objects' selected flags are
// cleared; every object still selected is copied into its kind's default
// record. The current entry is that of the last selected object met, else
// the page entry. Layers and sequence numbers are left alone.
void refreshObjectList(int32_t firstLayer, int32_t lastLayer, bool clearSelection);

// An object's entry changes only with its name or alias, and an edit that
// changes either refreshes the list (refreshObjectList, which reads every
// entry): the updates after an undo or redo step and after a delete read the
// entries of no other object.
//
// refreshObjectList(1, layer count, false) after a step that kept the length
// of every list and names in `written` each object it wrote
// (changed_objects.h): only their entries are read against their names.
void refreshObjectListAfterStep(const ChangedObjects& written);

// As refreshObjectList, but renumbers sequenceNumber and layer of the listed
// objects 1, 2, ... in the order of the walk and leaves the default records
// alone. Each object is listed once even when several share a layer.
void fillObjectList(int32_t firstLayer, int32_t lastLayer, bool clearSelection);

// After a delete that took the objects on `erasedLayers` out of the current
// document, with `lastLayer` its layer count before the delete: the list,
// layers, sequence numbers and current entry fillObjectList(1, lastLayer,
// false) gives. When the objects left and the erased ones held layers 1 ...
// lastLayer once each and the list held entries of their kinds in that
// order (as the last fill left them), the erased objects' rows are taken
// out and the others renumbered in one pass, without writing or reading an
// entry's text, and the views are told of the rows taken out
// (objectListRemovalBeingTold); else the list is filled afresh.
void fillObjectListAfterDelete(int32_t lastLayer, std::vector<int32_t> erasedLayers);

// The rows (ascending, in the list before) that the update being told took
// out of the object list, and their entries; every other entry stayed as it
// was. Empty but while that update's notification runs.
struct ObjectListRemoval {
    std::vector<int> rows;
    std::vector<ObjectListItem> entries;
};
const ObjectListRemoval& objectListRemovalBeingTold();

// The text of the label page entry and its item number.
inline constexpr int32_t kPageEntryTypeCode = 10000000;

}  // namespace pelvanto
