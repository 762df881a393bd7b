// Label millimetres and canvas units (hundredths of a millimetre at screen
// scale, counted from the canvas's top-left corner) both ways. A label x of
// x mm lies at (x + |rulerOriginX| - scrollX) * zoom percent; only the
// magnitude of the ruler origin counts.
#pragma once

#include <cstdint>

namespace pelvanto {

struct LabelPage;

// What every conversion reads: the page's ruler origins, the scroll
// positions (whole millimetres) and the zoom percentage.
struct CanvasFrame {
    int32_t rulerOriginX = -100;
    int32_t rulerOriginY = -100;
    int32_t scrollX = 0;
    int32_t scrollY = 0;
    double zoomPercent = 100.0;

    float labelXToScreen(double x) const;
    float labelYToScreen(double y) const;
    // A zoom of 0 or below has no inverse: the view's left (top) edge is
    // returned instead of dividing by it.
    float screenXToLabel(double u) const;
    float screenYToLabel(double v) const;
    // A box corner in canvas units where the drawers and the selection marks
    // of a redraw put it (truncated toward zero, saturating): every mark
    // drawn from a stored box goes through these, so marks drawn at once
    // and marks drawn afresh stand on the same pixel.
    int32_t markX(double x) const;
    int32_t markY(double y) const;
    // The zoom factor (percent / 100) as the drawers take it.
    float zoomFactor() const { return static_cast<float>(zoomPercent / 100.0); }
};

CanvasFrame canvasFrame(const LabelPage& page, int32_t scrollX, int32_t scrollY, double zoomPercent);

// Truncation toward zero of a canvas value to whole units, saturating.
int32_t truncUnits(double value);

}  // namespace pelvanto
