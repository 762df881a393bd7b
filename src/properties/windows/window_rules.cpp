#include "properties/windows/window_rules.h"

#include <cmath>

#include "platform/numbers.h"

namespace pelvanto {

CanvasBox canvasCentreBox(double canvasWidthUnits, double canvasHeightUnits) {
    const double cx = canvasWidthUnits / 2, cy = canvasHeightUnits / 2;
    return {truncToInt32(cx - 2500), truncToInt32(cy - 1500), truncToInt32(cx + 2500),
            truncToInt32(cy + 1500)};
}

float zoomOfTag(const std::string& tag) {
    const double zoom = textToNumber(tag) / 100;
    return std::isfinite(zoom) && zoom > 0 ? static_cast<float>(zoom) : 1.0f;
}

int32_t fontBoxSize(const std::string& text) {
    const auto comma = text.find(',');
    if (comma == std::string::npos) return 0;
    const auto next = text.find(',', comma + 1);
    const std::string size =
        text.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1);
    return truncToInt32(textToNumber(size));
}

}  // namespace pelvanto
