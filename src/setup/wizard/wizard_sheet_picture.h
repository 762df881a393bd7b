#pragma once
// The new-label wizard's miniature sheet as a picture: the paper on the
// beige board and the numbered label cells in the label's shape.
#include <QImage>

#include "setup/wizard/wizard_layout.h"

namespace pelvanto {

inline constexpr int kSheetBoardWidth = 140, kSheetBoardHeight = 144;  // pixels

// The sheet of `rows` × `columns` labels on the 140 × 144 pixel board; the
// cells in `shape` (0 rectangle, 1 ellipse, 2 diamond, 3 rounded rectangle
// whose corners are `cornerPixels` wide and high, not scaled with the sheet).
// A paper fitted to the board keeps its edges on the board's last column and row.
QImage wizardSheetPicture(const WizardSheet& sheet, int rows, int columns, int shape, int cornerPixels);

}  // namespace pelvanto
