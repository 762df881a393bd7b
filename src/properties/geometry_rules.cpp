/*
 * Plain arithmetic on boxes, point lists and lengths for the size fields. No function keeps state
 * or touches a record, so callers store what comes back.
 */
#include "properties/geometry_rules.h"

#include <cmath>

#include "platform/numbers.h"

namespace pelvanto {

// With first 10, second 30 and length 5, second becomes 15. With first 30, second 10 and length 5,
// first becomes 15.
void applyEdgeRule(float& first, float& second, float length) {
    if (second >= first)
        second = first + length;
    else
        first = second + length;
}

bool isQuarterTurn(int32_t fromRotation, int32_t toRotation) {
    // Only 90 and 270 count as upright; any other angle groups with 0 and 180. So 0 to 90 swaps
    // the extents and 90 to 270 does not.
    const auto upright = [](int32_t r) { return r == 90 || r == 270; };
    return upright(fromRotation) != upright(toRotation);
}

Box turnedBox(const Box& reference, int32_t ownOldRotation, int32_t newRotation) {
    const float cx = reference.x1 + (reference.x2 - reference.x1) / 2;
    const float cy = reference.y1 + (reference.y2 - reference.y1) / 2;
    const float dx = reference.x2 - reference.x1, dy = reference.y2 - reference.y1;
    Box b;
    // A reference from 0,0 to 40,10 turned from 0 to 90 keeps its centre at (20, 5) but becomes 10
    // wide and 40 high, with corners 15,-15 and 25,25.
    const bool swap = isQuarterTurn(ownOldRotation, newRotation);
    b.width = swap ? dy : dx;
    b.height = swap ? dx : dy;
    b.x1 = cx - b.width / 2;
    b.y1 = cy - b.height / 2;
    b.x2 = cx + b.width / 2;
    b.y2 = cy + b.height / 2;
    return b;
}

namespace {
// Even indices hold x and odd ones y; the offset picks the axis, so only one coordinate of each
// pair can move.
void stretch(PointList& points, size_t offset, float threshold, float delta) {
    if (points.size() < 2 || points.size() % 2 != 0) return;
    for (size_t i = offset; i < points.size(); i += 2)
        if (points[i] >= threshold) points[i] += delta;
}
}  // namespace

void stretchPointsX(PointList& points, float threshold, float delta) { stretch(points, 0, threshold, delta); }
void stretchPointsY(PointList& points, float threshold, float delta) { stretch(points, 1, threshold, delta); }

PointList diamondVertices(float x1, float y1, float x2, float y2) {
    const float mx = x1 + (x2 - x1) / 2, my = y1 + (y2 - y1) / 2;
    return {x1, my, mx, y2, x2, my, mx, y1};
}

std::optional<float> rescaledLength(float length, double newValue, double oldValue) {
    if (!std::isfinite(length) || !std::isfinite(newValue) || !std::isfinite(oldValue)) return std::nullopt;
    if (!isNonZero(oldValue)) return std::nullopt;
    const double scaled = newValue * length / oldValue;
    // The 3.0e38 limit stays below the float maximum, so the cast cannot overflow; for example 20
    // × 30 / 10 gives 60.
    if (!std::isfinite(scaled) || std::fabs(scaled) > 3.0e38) return std::nullopt;
    return static_cast<float>(scaled);
}

float nominalBarcodeDimension(int32_t symbology, float factor, int kind) {
    double length = 0, height = 0;
    if (symbology == 12 || symbology == 30) {
        length = 37.29;
        height = 25.93;
    } else if (symbology == 13 || symbology == 31) {
        length = 26.73;
        height = 21.31;
    }
    const double base = kind == 1 ? length : kind == 3 ? height : 0;
    // The length is rounded through a two-decimal text, so it equals what a box would show;
    // symbology 12 at factor 2 gives 74.58 for kind 1.
    return static_cast<float>(textToNumber(formatFixed(base * factor, 2)));
}

}  // namespace pelvanto
