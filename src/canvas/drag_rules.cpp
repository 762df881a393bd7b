/*
 * Turns the pointer position of a drag into the point the gesture uses, given the drag start (sx,
 * sy). It covers the Shift rules for lines, squares, the square outline and moves, and the default
 * size of a click. The rules compare absolute distances on the two axes with a small slack, so an
 * exact tie always takes the same branch.
 */
#include "canvas/drag_rules.h"

#include <cmath>

#include "canvas/canvas_coordinates.h"
#include "core/object_types.h"

namespace pelvanto {

namespace {

constexpr double kSlack = 1e-7;
constexpr int32_t kClickWidth = 3000;
constexpr int32_t kClickHeight = 2000;

double distance(int32_t a, int32_t b) { return std::abs(static_cast<double>(a) - b); }

}  // namespace

SurfacePoint lineAxisRule(int32_t sx, int32_t sy, int32_t x, int32_t y) {
    // Example: a start of (0, 0) and a pointer at (300, 500) give dy 500 against dx 300, so the
    // result is the vertical point (0, 500).
    if (distance(y, sy) - distance(x, sx) >= -kSlack) return {sx, y};
    return {x, sy};
}

SurfacePoint squareRule(int32_t sx, int32_t sy, int32_t x, int32_t y) {
    const double dx = distance(x, sx), dy = distance(y, sy);
    // When x equals sx, the sign picks -1, so the square grows to the left. Example: a start of
    // (1000, 1000) and a pointer at (1500, 2200) give dx 500, which is shorter, so the result is
    // (1500, 1500).
    if (dx - dy < -kSlack) return {x, truncUnits(sy + (y > sy ? 1 : -1) * dx)};
    return {truncUnits(sx + (x > sx ? 1 : -1) * dy), y};
}

SurfacePoint squareOutlineRule(int32_t sx, int32_t sy, int32_t x, int32_t y) {
    const double dx = distance(x, sx), dy = distance(y, sy);
    if (dx - dy >= -kSlack) return {truncUnits(sx + (x > sx ? 1 : -1) * dy), y};
    return {x, truncUnits(sy + (y > sy ? 1 : -1) * dx)};
}

SurfacePoint axisLockedMove(int32_t sx, int32_t sy, int32_t x, int32_t y) {
    if (distance(x, sx) - distance(y, sy) < -kSlack) return {sx, y};
    return {x, sy};
}

SurfacePoint clickSize(int32_t tool, int32_t sx, int32_t sy, int32_t x, int32_t y) {
    const bool stillX = x == sx, stillY = y == sy;
    if (tool == ObjectType::Line) {
        // A line moved on only one axis keeps the pointer as its end.
        if (stillX && stillY) return {sx + kClickWidth, sy + kClickHeight};
        return {x, y};
    }
    // Example: a box pressed at (500, 800) and released at (500, 1200) gets (3500, 1200).
    return {stillX ? sx + kClickWidth : x, stillY ? sy + kClickHeight : y};
}

}  // namespace pelvanto
