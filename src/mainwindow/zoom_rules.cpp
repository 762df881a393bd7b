/*
 * Pure zoom arithmetic in percent for the zoom box; nothing here keeps state.
 */
#include "mainwindow/zoom_rules.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"

namespace pelvanto {

int zoomInValue(const std::string& shownText) {
    const int n = textToInt(shownText);
    // "3190%" gives min(3215, 3200) = 3200; a value already above kMaxZoom stays as it is.
    return std::min(n + kZoomStep, std::max(n, kMaxZoom));
}

int fitZoomValue(double canvasWidth, double canvasHeight, double labelWidth, double labelHeight) {
    const auto fit = [](double canvas, double label) {
        return label > 0 ? truncToInt32(canvas / label) : kMaxZoom;
    };
    const int m = std::min(fit(canvasWidth, labelWidth), fit(canvasHeight, labelHeight));
    // For example, a canvas of 21000 over a label of 100 mm gives 210, cut down to 200.
    const int n = m - m % kZoomStep;
    return std::clamp(n, kMinFitZoom, kMaxZoom);
}

std::optional<int> typedZoomValue(const std::string& text) {
    const double v = textToNumber(text);
    if (v - kMinTypedZoom < -kNumberTolerance || v > kMaxZoom) return std::nullopt;
    return truncToInt32(v);
}

std::string zoomBoxText(int zoom) { return std::to_string(zoom) + "%"; }

}  // namespace pelvanto
