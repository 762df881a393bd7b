/*
 * Converts between label millimetres and canvas units both ways, reading every input from a
 * CanvasFrame built from the page's ruler origins, the scroll and the zoom; truncUnits turns a
 * canvas value into whole units.
 */
#include "canvas/canvas_coordinates.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/document_records.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

namespace {

// Example: origin -100, scroll 0, zoom 100 and x = 5 mm give (5 + 100 - 0) * 1 * 100 = 10500
// units.
float forward(double mm, int32_t origin, int32_t scroll, double zoom) {
    const double t = mm + std::abs(static_cast<double>(origin)) - scroll;
    return static_cast<float>(t * (zoom / 100.0) * 100.0);
}

// Undoes forward: 10500 units at zoom 100 give 105, then minus 100 plus scroll 0 is 5 mm again.
float inverse(double units, int32_t origin, int32_t scroll, double zoom) {
    const double t = zoom > 0 ? units / 100.0 / zoom * 100.0 : 0.0;
    return static_cast<float>(t - std::abs(static_cast<double>(origin)) + scroll);
}

}  // namespace

float CanvasFrame::labelXToScreen(double x) const { return forward(x, rulerOriginX, scrollX, zoomPercent); }
float CanvasFrame::labelYToScreen(double y) const { return forward(y, rulerOriginY, scrollY, zoomPercent); }
float CanvasFrame::screenXToLabel(double u) const { return inverse(u, rulerOriginX, scrollX, zoomPercent); }
float CanvasFrame::screenYToLabel(double v) const { return inverse(v, rulerOriginY, scrollY, zoomPercent); }

int32_t CanvasFrame::markX(double x) const { return labelToSurface(x, rulerOriginX, scrollX, zoomFactor()); }
int32_t CanvasFrame::markY(double y) const { return labelToSurface(y, rulerOriginY, scrollY, zoomFactor()); }

CanvasFrame canvasFrame(const LabelPage& page, int32_t scrollX, int32_t scrollY, double zoomPercent) {
    return {page.rulerMinX, page.rulerMinY, scrollX, scrollY, zoomPercent};
}

int32_t truncUnits(double value) {
    // NaN maps to 0, and values past either limit clamp instead of overflowing the cast.
    if (std::isnan(value)) return 0;
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    if (value <= lo) return std::numeric_limits<int32_t>::min();
    if (value >= hi) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::trunc(value));
}

}  // namespace pelvanto
