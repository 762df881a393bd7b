/*
 * Moves objects between the current document and the program's clipboard document.
 * copyObjectsToClipboard walks layers and lists, copying the selected objects and optionally
 * erasing them; copySelection and cutSelection are built on it. insertClipboardObjects appends the
 * held copies on new top layers. pasteClipboard deselects everything first, so loadSelectedObject
 * then finds only the pasted copies. The commands that change what the clipboard holds end by
 * refreshing the Paste flags through updatePasteCommandState.
 */
#include "core/clipboard.h"

#include <string>

#include "core/kind_names.h"
#include "core/object_list.h"
#include "core/program.h"
#include "core/undo_history.h"

namespace pelvanto {

void freeClipboard(LabelDocument& clipboard) {
    clipboard.page.layerCount = 0;
    // Swapping each list with a fresh empty vector releases its storage as well as its elements;
    // clear() would keep the capacity.
    forEachObjectList(clipboard, [](auto& list) { std::remove_reference_t<decltype(list)>().swap(list); });
}

void updatePasteCommandState() {
    Program& p = program();
    // layerCount serves as the clipboard's object count, so the 0 left by freeClipboard disables
    // all three Paste entries.
    const bool enabled = p.objectClipboard.page.layerCount > 0;
    p.commands.pasteMenu = p.commands.pasteContextMenu = p.commands.pasteButton = enabled;
    notifyCommandStates();
}

void emptyClipboardCommand() {
    freeClipboard(program().objectClipboard);
    updatePasteCommandState();
}

void emptyClipboardIfConfigured() {
    if (program().systemSettings.clearopt == 1) emptyClipboardCommand();
}

void copyObjectsToClipboard(int32_t firstLayer, int32_t lastLayer, bool removeOriginals) {
    Program& p = program();
    LabelDocument& doc = p.currentDocument;
    LabelDocument& clip = p.objectClipboard;
    // The clipboard is emptied even when nothing on the given layers is selected, so such a copy
    // leaves it empty.
    freeClipboard(clip);
    // Layers ascend, so within each list the copies are held in layer order.
    for (int32_t k = firstLayer; k <= lastLayer; ++k) {
        forEachObjectList(doc, [&](auto& list) {
            using T = typename std::remove_reference_t<decltype(list)>::value_type;
            for (size_t i = 0; i < list.size(); ++i) {
                if (list[i].layer != k || !list[i].selected) continue;
                objectList<T>(clip).push_back(list[i]);
                clip.page.layerCount += 1;
                if (removeOriginals) {
                    // The loop stops right after the erase, so i is never used on the shifted
                    // list. The remaining objects keep their old layer numbers until
                    // fillObjectList, so later values of k still find them.
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                    doc.page.layerCount -= 1;
                }
                break;  // at most one object per list and layer
            }
        });
    }
    fillObjectList(firstLayer, lastLayer, removeOriginals);
}

void copySelection() {
    Program& p = program();
    // Does nothing unless objectSelected is 1, leaving the clipboard as it was.
    if (p.objectSelected != 1) return;
    copyObjectsToClipboard(1, p.currentDocument.page.layerCount, false);
    updatePasteCommandState();
}

void cutSelection() {
    Program& p = program();
    if (p.objectSelected != 1) return;
    // layerCount is read once, before the walk, so removals during the walk do not shorten the
    // range of layers visited.
    copyObjectsToClipboard(1, p.currentDocument.page.layerCount, true);
    notifyRedraw();
    // After the rebuild, the object list's current kind decides which property panel is shown.
    const int32_t type = p.objectList.currentTypeCode();
    notifyPropertyPanel(type);
    p.currentObjectType = type;
    p.objectSelected = 0;
    p.multipleSelection = false;
    // The snapshot is taken after removal and renumbering, so it records the label without the cut
    // objects.
    pushUndoSnapshot();
    updatePasteCommandState();
    // Nothing is selected after a cut, so Cut, Copy and Delete are turned off; Paste keeps the
    // state updatePasteCommandState just gave it.
    p.commands.cutButton = p.commands.copyButton = false;
    p.commands.copyMenu = p.commands.cutMenu = p.commands.deleteMenu = false;
    notifyCommandStates();
}

void insertClipboardObjects() {
    Program& p = program();
    LabelDocument& doc = p.currentDocument;
    forEachObjectList(p.objectClipboard, [&](const auto& held) {
        using T = typename std::remove_reference_t<decltype(held)>::value_type;
        auto& list = objectList<T>(doc);
        for (const T& o : held) {
            list.push_back(o);
            doc.page.layerCount += 1;
            T& added = list.back();
            // layerCount is raised first, so each copy takes the next layer on top. For example,
            // with 5 objects on the label, two pasted copies get layers 6 and 7.
            added.sequenceNumber = added.layer = doc.page.layerCount;
            // The name comes from the copy's place in its own list: a copy that makes the text
            // list 3 long is named kindName of the text kind followed by "3". Copies keep the
            // selected flag they had when copied.
            added.name = kindName(T::kTypeCode) + std::to_string(list.size());
        }
    });
    refreshObjectList(1, doc.page.layerCount, false);
}

void pasteClipboard() {
    Program& p = program();
    if (p.objectClipboard.page.layerCount <= 0) return;
    // Clearing every selection first leaves the pasted copies, which were selected when copied, as
    // the only selected objects for loadSelectedObject below.
    deselectAllExceptType(ObjectType::LabelPage);
    insertClipboardObjects();
    notifyRedraw();
    // True when more than one selected object is found, which turns on multiple selection.
    p.multipleSelection = loadSelectedObject(p.objectSelected);
    const int32_t type = p.objectList.currentTypeCode();
    notifyPropertyPanel(type);
    p.currentObjectType = type;
    // The focus hook is optional and is skipped when unset.
    if (p.hooks.focusDesignCanvas) p.hooks.focusDesignCanvas();
    pushUndoSnapshot();
}

void deselectAllExceptType(int32_t typeCode) {
    Program& p = program();
    forEachObjectList(p.currentDocument, [&](auto& list) {
        using T = typename std::remove_reference_t<decltype(list)>::value_type;
        if (T::kTypeCode == typeCode) return;
        // A kind's default record is cleared only when that kind has objects; empty kinds keep
        // their default record as it is.
        if (!list.empty()) p.defaultsFor<T>().selected = false;
        for (T& o : list) o.selected = false;
    });
}

bool loadSelectedObject(int32_t& anySelected) {
    Program& p = program();
    LabelDocument& doc = p.currentDocument;
    int counted = 0;
    forEachObjectList(doc, [&](const auto& list) {
        using T = typename std::remove_reference_t<decltype(list)>::value_type;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i].selected) continue;
            // Each selected object overwrites its kind's default record and the current index, so
            // the last one met in document order wins. For example, selected text 2 and picture 1
            // leave the picture kind current with index 1.
            p.defaultsFor<T>() = list[i];
            doc.currentType = T::kTypeCode;
            p.currentObjectIndex = static_cast<int32_t>(i + 1);
            anySelected = 1;
            ++counted;
        }
    });
    // counted covers every selected object of every kind.
    return counted > 1;
}

}  // namespace pelvanto
