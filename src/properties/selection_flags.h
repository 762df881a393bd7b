#pragma once
// Hide, show, lock and unlock over the whole selection: the visible and
// locked lists of every page and the menu and toolbar commands.
#include <cstdint>

namespace pelvanto {

// which 0: `locked`, 1: `hidden`. Every selected object of every kind takes
// the value; each kind's defaults record becomes a copy of its last
// selected object.
void applySelectionFlag(int which, int value);

// With an object selected: applySelectionFlag, then the canvas repaint, the
// panel refresh and one undo step. Nothing without a selection.
void setSelectionFlag(int which, int value);

}  // namespace pelvanto
