#pragma once
// How the set-up windows wire their number boxes: spin arrows that step a
// box by its rule, Enter that commits a box, and the sheet boxes whose
// changes redraw the window's miniature at once. Enter belongs to the boxes,
// so no button of these windows is a default button.
#include <functional>

#include "setup/print_settings_form.h"

class QObject;
class QWidget;

namespace pelvanto {

class EditBox;

// No push button of `window` takes Enter for itself.
void keepEnterForBoxes(QWidget& window);

// The box's arrows step its number by the rule of `kind` (spinSettingsBox).
void connectSpinSteps(QObject& owner, EditBox& box, SettingsBox kind);

// Enter in the box runs `entered`.
void connectEnterKey(QObject& owner, EditBox& box, std::function<void()> entered);

// A sheet box: an arrow step marks the box and rewrites its number, and the
// change it makes runs `changed`; Enter rewrites the number as the box's rule
// enters it (with `showing` set, so the window's own writing is told apart)
// and runs `changed`; leaving the box drops the mark.
void connectSheetBox(QObject& owner, EditBox& box, SettingsBox kind, bool& showing,
                     std::function<void()> changed);

}  // namespace pelvanto
