#pragma once
// The control tree of the designer's main window with the fixed sizes its
// layout relies on. Values that the layout sets are given as the layout of
// the client size 785 x 514 leaves them.
#include "windows/window_definition.h"

namespace pelvanto {

const WindowDefinition& mainWindowDefinition();

// Client size of the window definition (the window is 791 x 560 outside).
inline constexpr int kDesignClientWidth = 785;
inline constexpr int kDesignClientHeight = 514;

}  // namespace pelvanto
