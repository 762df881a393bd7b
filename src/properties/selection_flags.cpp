/*
 * Sets hidden or locked on every selected object in all object lists and copies each into its
 * kind's defaults. It then repaints, refreshes the panel and records one undo step.
 */
#include "properties/selection_flags.h"

#include "core/program.h"
#include "core/undo_history.h"
#include "properties/property_panel.h"

namespace pelvanto {

void applySelectionFlag(int which, int value) {
    Program& p = program();
    forEachObjectList(p.currentDocument, [&](auto& list) {
        using T = typename std::decay_t<decltype(list)>::value_type;
        for (T& object : list) {
            if (!object.selected) continue;
            (which == 1 ? object.hidden : object.locked) = value != 0;
            p.defaultsFor<T>() = object;
        }
    });
}

void setSelectionFlag(int which, int value) {
    if (program().objectSelected != 1) return;
    applySelectionFlag(which, value);
    notifyRedraw();
    refreshPropertyPanel();
    pushUndoSnapshot();
}

}  // namespace pelvanto
