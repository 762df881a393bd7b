#pragma once
// Headless rules of the object property windows.
#include <cstdint>
#include <string>

namespace pelvanto {

// The 50 × 30 mm screen box (5000 × 3000 canvas units) round the middle of
// a canvas of that size in canvas units, corners cut towards zero.
struct CanvasBox {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const CanvasBox&) const = default;
};
CanvasBox canvasCentreBox(double canvasWidthUnits, double canvasHeightUnits);

// The zoom factor held in the zoom box's tag ("200" is 2); 1 when the tag
// holds no number above 0, so a new object never takes an infinite size.
float zoomOfTag(const std::string& tag);

// How far a typed left (or top) edge moves a box whose corners are a and b.
inline float edgeOffset(float typed, float a, float b) { return typed - (b >= a ? a : b); }

}  // namespace pelvanto
