#include "mainwindow/selection_commands.h"

#include "core/clipboard.h"
#include "core/object_list.h"
#include "core/program.h"
#include "core/selection.h"

namespace pelvanto {

namespace {

// Walks the thirteen lists in document order; decide(object) returns 1 to
// take the object, 0 to deselect it, -1 to leave it. The count of taken ones.
template <class Decide>
int walk(Decide&& decide) {
    Program& p = program();
    int taken = 0;
    forEachObjectList(p.currentDocument, [&](auto& list) {
        using T = typename std::remove_reference_t<decltype(list)>::value_type;
        size_t last = list.size();  // the last one taken: its kind's default record
        for (size_t i = 0; i < list.size(); ++i) {
            auto& o = list[i];
            const int choice = decide(o);
            if (choice == 0) o.selected = false;
            if (choice != 1) continue;
            o.selected = true;
            last = i;
            ++taken;
        }
        if (last == list.size()) return;
        p.defaultsFor<T>() = list[last];
        p.currentDocument.currentType = T::kTypeCode;
        p.currentObjectIndex = static_cast<int32_t>(last + 1);
    });
    // Several taken at once: the object the walk leaves current (of the last
    // kind walked, often a data source) is no choice of the user's.
    if (taken > 1) markCurrentObjectUnchosen();
    return taken;
}

// The selection is drawn over the board, not on it: a change of it alone
// names no object for the board to look at in full.
void redrawSelection() { notifyRedraw(ChangedObjects{}); }

void setClipboardCommands(bool enabled) {
    EditCommandStates& c = program().commands;
    c.cutButton = c.copyButton = c.copyMenu = c.cutMenu = c.deleteMenu = enabled;
    notifyCommandStates();
}

void refreshWholeObjectList() { refreshObjectList(1, program().currentDocument.page.layerCount, false); }

}  // namespace

bool selectAllObjects() {
    return walk([](const auto&) { return 1; }) > 1;
}

bool invertObjectSelection() {
    return walk([](const auto& o) { return o.selected ? 0 : 1; }) > 1;
}

bool markFlaggedObjectsSelected(int which) {
    return walk([which](const auto& o) { return (which == 1 ? o.hidden : o.locked) ? 1 : 0; }) > 1;
}

void cmdSelectAll() {
    Program& p = program();
    // The objects are the selection now, not a guide line selected before.
    deselectGuideLines();
    p.objectSelected = 0;
    p.multipleSelection = selectAllObjects();
    redrawSelection();
    updatePasteCommandState();
    setClipboardCommands(false);
    notifySelection();
}

void cmdInvertSelection() {
    Program& p = program();
    deselectGuideLines();
    p.objectSelected = 0;
    p.multipleSelection = invertObjectSelection();
    refreshWholeObjectList();
    redrawSelection();
    updatePasteCommandState();
    setClipboardCommands(false);
    p.objectList.currentIndex = p.objectList.count() - 1;
    notifyObjectList();
    notifyPropertyPanel(p.objectList.currentTypeCode());
    p.currentObjectType = p.objectList.currentTypeCode();
    notifySelection();
}

void selectFlaggedObjects(int which) {
    Program& p = program();
    p.multipleSelection = markFlaggedObjectsSelected(which);
    refreshWholeObjectList();
    redrawSelection();
    notifyPropertyPanel(p.objectList.currentTypeCode());
    p.currentObjectType = p.objectList.currentTypeCode();
    updatePasteCommandState();
    setClipboardCommands(p.objectSelected != 0);
    notifySelection();
}

}  // namespace pelvanto

namespace pelvanto {

void selectObjectAtListIndex(int index) {
    Program& p = program();
    if (index < 0 || index >= p.objectList.count()) return;
    const int32_t type = p.objectList.items[index].typeCode;
    const int32_t sequence = p.currentDocument.page.layerCount - index;
    bool found = false;
    forEachObjectList(p.currentDocument, [&](auto& list) {
        using T = typename std::remove_reference_t<decltype(list)>::value_type;
        for (size_t i = 0; i < list.size(); ++i) {
            auto& o = list[i];
            o.selected = !found && T::kTypeCode == type && o.sequenceNumber == sequence;
            if (!o.selected) continue;
            found = true;
            p.defaultsFor<T>() = o;
            p.currentDocument.currentType = T::kTypeCode;
            p.currentObjectIndex = static_cast<int32_t>(i + 1);
        }
    });
    p.objectSelected = found ? 1 : 0;
    p.multipleSelection = false;
    p.currentObjectType = found ? type : ObjectType::LabelPage;
    p.objectList.currentIndex = index;
    notifyPropertyPanel(p.currentObjectType);
    redrawSelection();
    setClipboardCommands(found);
    notifySelection();
}

}  // namespace pelvanto
