// The Shift rules of a drag and the size of a click without a drag, in
// canvas units from the drag start (sx, sy).
#pragma once

#include <cstdint>

#include "surface/drawing_surface.h"

namespace pelvanto {

// A line drawn with Shift is vertical when it went at least as far down as
// across (a tie gives a vertical line), else horizontal.
SurfacePoint lineAxisRule(int32_t sx, int32_t sy, int32_t x, int32_t y);
// A box drawn with Shift is a square of the shorter side, each axis keeping
// its direction; a tie shortens the width.
SurfacePoint squareRule(int32_t sx, int32_t sy, int32_t x, int32_t y);
// The outline's square corner while drawing with Shift: the square of the
// shorter side, keeping the pointer's coordinate on the nearer axis.
SurfacePoint squareOutlineRule(int32_t sx, int32_t sy, int32_t x, int32_t y);
// A move with Shift keeps to the axis along which it went further (a tie
// moves horizontally).
SurfacePoint axisLockedMove(int32_t sx, int32_t sy, int32_t x, int32_t y);
// A click without a drag makes a 3000 x 2000 unit box right of and below
// the press; a line needs no movement on both axes, a box on each on its own.
SurfacePoint clickSize(int32_t tool, int32_t sx, int32_t sy, int32_t x, int32_t y);

}  // namespace pelvanto
