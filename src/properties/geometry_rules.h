#pragma once
// The box and point rules behind the size fields of the property pages and
// windows. Millimetres as 32-bit floats, as the records keep them.
#include <cstdint>
#include <optional>

#include "core/object_records.h"

namespace pelvanto {

// A new extent keeps the lower edge where it is: when `second` >= `first`
// the second edge moves to first + length, else the first to second + length.
void applyEdgeRule(float& first, float& second, float length);

struct Box {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float width = 0, height = 0;
    bool operator==(const Box&) const = default;
};

// A turn from `oldRotation` to `newRotation` about the centre of `reference`
// (the defaults record's corners): between {0, 180} and {90, 270} the extents
// swap. `ownOldRotation` decides the swap for `target`, which takes the
// reference's extents and centre.
Box turnedBox(const Box& reference, int32_t ownOldRotation, int32_t newRotation);
bool isQuarterTurn(int32_t fromRotation, int32_t toRotation);

// Shifts by `delta` every x (or y) of the point pairs at or beyond
// `threshold`; lists shorter than one pair or of odd length stay.
void stretchPointsX(PointList& points, float threshold, float delta);
void stretchPointsY(PointList& points, float threshold, float delta);

// The four vertices of a diamond in its box: the side midpoints (x1, mid y),
// (mid x, y2), (x2, mid y), (mid x, y1).
PointList diamondVertices(float x1, float y1, float x2, float y2);

// The length after a ratio or narrow-width change: length × new / old. None
// when the old value is 0 or the inputs or the answer are not finite, so a
// record never takes an infinite or undefined corner.
std::optional<float> rescaledLength(float length, double newValue, double oldValue);

// Nominal EAN/UPC size at a scaling factor, two decimals: kind 1 the length,
// kind 3 the height; 0 for other symbologies and kinds.
float nominalBarcodeDimension(int32_t symbology, float factor, int kind);

// A module width in mils as hundredths of a millimetre.
inline float milsToHundredthsMm(float mils) { return mils * 2.54f; }

}  // namespace pelvanto
