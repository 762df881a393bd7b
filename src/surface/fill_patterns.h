// The 54 hatch patterns of the fill-pattern list and the eight gradient
// directions, independent of any device.
#pragma once

#include <array>
#include <cstdint>

namespace pelvanto {

inline constexpr int kFillPatternCount = 54;

// Fill-pattern list item 1..54 as an 8 x 8 cell: row 0 first, bit 7 the
// leftmost pixel; a set bit is drawn in the hatch colour, a clear one shows the
// text background (or stays untouched when that is "no colour").
using HatchCell = std::array<std::uint8_t, 8>;

// Item 1..54; any other value gives an all-clear cell.
HatchCell hatchCell(int listItem);

// Gradient directions 1..8 are core's GradientDirection codes.
// Start and end points of a gradient of the given direction over the box
// (left, top, width, height), as fractions 0..1 of the box: {x0, y0, x1, y1}.
// Directions outside 1..8 give left to right.
std::array<double, 4> gradientLine(int direction);

}  // namespace pelvanto
