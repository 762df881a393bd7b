// Zoom and scrolling: the label centred in the view, the actual-size and
// zoom-out commands, the scroll bars and the wheel.
#include <cmath>
#include <cstdlib>

#include "canvas/canvas_controller.h"
#include "platform/numbers.h"
#include "render/label_view.h"

namespace pelvanto {

namespace {

constexpr double kSlack = 1e-7;
// One wheel notch (120 in the toolkit's angle units) scrolls 10 mm.
constexpr int kWheelNotch = 120;
constexpr int kMillimetresPerNotch = 10;

int wheelMillimetres(int amount) { return amount * kMillimetresPerNotch / kWheelNotch; }

int32_t wheelScroll(int32_t position, int32_t maximum, int amount) {
    const int64_t next = static_cast<int64_t>(position) - amount;
    return next >= maximum ? maximum : static_cast<int32_t>(next);
}

}  // namespace

void CanvasController::centreLabelInView(bool runScrollHandlers) {
    const LabelPage& page = program().currentDocument.page;
    const double z = textToNumber(zoomTag());
    if (!(z > 0)) return;  // no usable zoom: the view stays where it is
    const double wc = view_.widthUnits(), hc = view_.heightUnits();
    const double lw = textToNumber(page.labelWidth), lh = textToNumber(page.labelHeight);
    const int32_t x = truncUnits(page.designAreaX + std::abs(page.rulerMinX) - (wc - lw * z) / 2 / z);
    const int32_t y = truncUnits(page.designAreaY + std::abs(page.rulerMinY) - (hc - lh * z) / 2 / z);
    view_.setScroll(x, y);
    if (runScrollHandlers) {
        onHorizontalScroll();
        onVerticalScroll();
    }
}

void CanvasController::refreshRulersAndCanvas() {
    clearRulerMarkers();
    centreLabelInView(false);
    drawHorizontalRuler();
    drawVerticalRuler();
    markDesignCanvasStale();
    view_.showCanvas();
}

void CanvasController::onHorizontalScroll() {
    drawHorizontalRuler();
    redrawDesignCanvas();
    view_.showCanvas();
}

void CanvasController::onVerticalScroll() {
    drawVerticalRuler();
    redrawDesignCanvas();
    view_.showCanvas();
}

void CanvasController::scrollBarWheel(bool horizontal, int amount) {
    const int mm = wheelMillimetres(amount);
    if (horizontal) {
        view_.setScroll(wheelScroll(view_.scrollX(), view_.scrollMaximumX(), mm), view_.scrollY());
        onHorizontalScroll();
    } else {
        view_.setScroll(view_.scrollX(), wheelScroll(view_.scrollY(), view_.scrollMaximumY(), mm));
        onVerticalScroll();
    }
}

void CanvasController::wheel(int amount, int) {
    clearRulerMarkers();
    const int mm = wheelMillimetres(amount);
    view_.setScroll(wheelScroll(view_.scrollX(), view_.scrollMaximumX(), mm),
                    wheelScroll(view_.scrollY(), view_.scrollMaximumY(), mm));
    drawHorizontalRuler();
    drawVerticalRuler();
    redrawDesignCanvas();
    view_.showCanvas();
}

void CanvasController::showZoom(double percent) {
    const std::string number = formatNumber(percent);
    setZoomBox(number + "%", number);
    centreLabelInView(false);
    drawHorizontalRuler();
    drawVerticalRuler();
    redrawDesignCanvas();
    view_.showCanvas();
}

void CanvasController::resetZoomTo100() { showZoom(100); }

// The step is taken from the visible text, so a number typed but not yet
// committed is the one lowered; a result that is no usable zoom is refused.
void CanvasController::zoomOutStep() {
    if (!(textToNumber(zoomTag()) - 25 > kSlack)) return;
    const double next = textToNumber(zoomText()) - 25;
    if (!(next > 0)) return;
    showZoom(next);
}

}  // namespace pelvanto
