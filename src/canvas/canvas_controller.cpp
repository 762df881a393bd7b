#include "canvas/canvas_controller.h"

#include "platform/numbers.h"

namespace pelvanto {

CanvasController::CanvasController(CanvasView& view) : view_(view) {}

void CanvasController::press(CanvasPointer) {}
void CanvasController::release(CanvasPointer) {}
void CanvasController::doubleClick(CanvasPointer) {}
void CanvasController::move(CanvasPointer) {}
void CanvasController::rightPress(CanvasPointer) {}
void CanvasController::rightRelease(CanvasPointer) {}
bool CanvasController::key(CanvasKey, int) { return false; }
void CanvasController::wheel(int, int) {}
void CanvasController::dropFiles(const std::vector<std::string>&, CanvasPointer) {}
void CanvasController::leave() {}
void CanvasController::rulerPress(bool) {}
void CanvasController::rulerRelease(bool) {}
void CanvasController::rulerMove(bool, int) {}
void CanvasController::cornerDoubleClick() {}
void CanvasController::clearRulerMarkers() {}
void CanvasController::drawHorizontalRuler() {}
void CanvasController::drawVerticalRuler() {}
void CanvasController::onHorizontalScroll() {}
void CanvasController::onVerticalScroll() {}
void CanvasController::scrollBarWheel(bool, int) {}
void CanvasController::centreLabelInView(bool) {}
void CanvasController::refreshRulersAndCanvas() {}
void CanvasController::resetZoomTo100() {}
void CanvasController::zoomOutStep() {}

std::string CanvasController::zoomTag() const { return hooks_.zoomTag ? hooks_.zoomTag() : ownZoomTag_; }

std::string CanvasController::zoomText() const { return hooks_.zoomText ? hooks_.zoomText() : ownZoomText_; }

void CanvasController::setZoomBox(const std::string& text, const std::string& tag) {
    ownZoomText_ = text;
    ownZoomTag_ = tag;
    if (hooks_.setZoom) hooks_.setZoom(text, tag);
}

float CanvasController::zoomFactor() const { return static_cast<float>(textToNumber(zoomTag()) / 100.0); }

}  // namespace pelvanto
