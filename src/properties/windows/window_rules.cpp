/*
 * Keeps the property windows' arithmetic apart from any widget: a fixed-size box centred on a
 * canvas, a zoom factor parsed from a tag, and an edge offset.
 */
#include "properties/windows/window_rules.h"

#include <cmath>

#include "platform/numbers.h"

namespace pelvanto {

CanvasBox canvasCentreBox(double canvasWidthUnits, double canvasHeightUnits) {
    const double cx = canvasWidthUnits / 2, cy = canvasHeightUnits / 2;
    // A 10000 × 6000 canvas centres at (5000, 3000), so the box runs from (2500, 1500) to (7500,
    // 4500).
    return {truncToInt32(cx - 2500), truncToInt32(cy - 1500), truncToInt32(cx + 2500),
            truncToInt32(cy + 1500)};
}

float zoomOfTag(const std::string& tag) {
    const double zoom = textToNumber(tag) / 100;
    return std::isfinite(zoom) && zoom > 0 ? static_cast<float>(zoom) : 1.0f;
}

}  // namespace pelvanto
