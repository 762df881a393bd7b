// The design canvas's behaviour without a widget: it takes pointer, key,
// wheel and drop events in canvas units, runs the gestures on the current
// document and draws their feedback on the view's boards. Every finished
// gesture is one undo step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas/canvas_events.h"
#include "canvas/canvas_hooks.h"
#include "canvas/canvas_view.h"

namespace pelvanto {

class CanvasController {
  public:
    explicit CanvasController(CanvasView& view);

    CanvasHooks& hooks() { return hooks_; }
    CanvasView& view() { return view_; }

    // Left button.
    void press(CanvasPointer at);
    void release(CanvasPointer at);
    void doubleClick(CanvasPointer at);
    // Pointer movement with or without a button held.
    void move(CanvasPointer at);
    // Right button.
    void rightPress(CanvasPointer at);
    void rightRelease(CanvasPointer at);
    // Keys pressed while the canvas has the focus; true when the canvas used it.
    bool key(CanvasKey key, int keys);
    // The wheel: amount as the toolkit reports it (positive away from the user).
    void wheel(int amount, int keys);
    // Files dropped on the canvas.
    void dropFiles(const std::vector<std::string>& paths, CanvasPointer at);
    // The pointer left the canvas.
    void leave();

    // Rulers: a press on a ruler starts pulling a guide line out of it; the
    // ruler hands the following moves and the release to move/release in
    // canvas units. Positions on the rulers are canvas pixels.
    void rulerPress(bool horizontal);
    void rulerRelease(bool horizontal);
    void rulerMove(bool horizontal, int pixel);
    void cornerDoubleClick();
    void clearRulerMarkers();
    void drawHorizontalRuler();
    void drawVerticalRuler();

    // Zoom and scrolling.
    void onHorizontalScroll();
    void onVerticalScroll();
    void scrollBarWheel(bool horizontal, int amount);
    void centreLabelInView(bool runScrollHandlers);
    void refreshRulersAndCanvas();
    void resetZoomTo100();
    void zoomOutStep();

    // The zoom box: its tag (the committed percentage) and visible text,
    // through the hooks when the main window set them.
    std::string zoomTag() const;
    std::string zoomText() const;
    void setZoomBox(const std::string& text, const std::string& tag);
    // The tag's number / 100 (0 when the tag holds no number).
    float zoomFactor() const;

  private:
    CanvasView& view_;
    CanvasHooks hooks_;
    std::string ownZoomTag_ = "100";
    std::string ownZoomText_ = "100%";
};

}  // namespace pelvanto
