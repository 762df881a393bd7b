// The two rulers: their graduation for the zoom and scroll position (which
// also sets the scroll bars' maxima), the pointer marks, the corner box's
// unit switch, and the press that starts pulling a guide line out.
#include <cmath>
#include <cstdlib>

#include "canvas/canvas_controller.h"
#include "canvas/ruler_scale.h"
#include "core/selection.h"
#include "platform/ini_file.h"
#include "platform/numbers.h"

namespace pelvanto {

namespace {

constexpr int32_t kVirtualSheet = 30000;  // mm each way
}  // namespace

int32_t CanvasController::rulerUnits() const { return readSettingInt("Systemset", "ruleunits", "1"); }

void CanvasController::drawHorizontalRuler() {
    DrawingSurface& ruler = view_.horizontalRuler();
    const double z = textToNumber(zoomTag());
    const int32_t w = ruler.fromPixelsX(ruler.pixelWidth());
    const double shown = z > 0 ? (w / 100.0) / (z / 100.0) : 0.0;
    view_.setScrollMaximum(truncUnits(kVirtualSheet - shown), view_.scrollMaximumY());
    const double origin = std::abs(static_cast<double>(program().currentDocument.page.rulerMinX));
    drawRulerScale(true, z, truncUnits(view_.scrollX() - origin),
                   truncUnits(view_.scrollX() - origin + shown));
}

void CanvasController::drawVerticalRuler() {
    DrawingSurface& ruler = view_.verticalRuler();
    const double z = textToNumber(zoomTag());
    const int32_t h = ruler.fromPixelsY(ruler.pixelHeight());
    const double shown = z > 0 ? (h / 100.0) / (z / 100.0) : 0.0;
    view_.setScrollMaximum(view_.scrollMaximumX(), truncUnits(kVirtualSheet - shown));
    const double origin = std::abs(static_cast<double>(program().currentDocument.page.rulerMinY));
    drawRulerScale(false, z, truncUnits(view_.scrollY() - origin),
                   truncUnits(view_.scrollY() - origin + shown));
}

// The graduation is composed on the scratch board with the ruler's state and
// copied onto the ruler. The same graduation onto a ruler nothing was drawn
// on since would give the same pixels: it is not drawn again (the window's
// layouts ask for both rulers a dozen times as the designer starts).
void CanvasController::drawRulerScale(bool horizontal, double zoom, int32_t first, int32_t last) {
    DrawingSurface& ruler = horizontal ? view_.horizontalRuler() : view_.verticalRuler();
    const RulerScaleDrawn asked{static_cast<float>(zoom / 100.0),
                                first,
                                last,
                                rulerUnits(),
                                ruler.pixelWidth(),
                                ruler.pixelHeight(),
                                ruler.picture(),
                                ruler.state(),
                                0};
    std::optional<RulerScaleDrawn>& drawn = rulersDrawn_[horizontal ? 0 : 1];
    if (!drawn || !drawn->sameDrawing(asked) || drawn->pixels != view_.rulerPixelsToken(horizontal)) {
        DrawingSurface& board = view_.rulerScratchBoard();
        copyPictureBoxState(ruler, board);
        paintRulerScale(board, horizontal, asked.zoom, first, last, asked.units);
        board.copyTo(ruler);
        drawn = asked;
        drawn->pixels = view_.rulerPixelsToken(horizontal);
    }
    view_.showRulers();
}

void CanvasController::invertRulerMarkers(int32_t x, int32_t y) {
    Program& p = program();
    auto mark = [](DrawingSurface& ruler, bool horizontal, int32_t at) {
        if (at == -10) return;
        ruler.setDrawMode(kDrawModeInvert);
        ruler.setPenStyle(kPenSolid);
        if (horizontal) {
            const int32_t u = ruler.fromPixelsX(at);
            ruler.drawLine(u, 0, u, ruler.fromPixelsY(ruler.pixelHeight()));
        } else {
            const int32_t u = ruler.fromPixelsY(at);
            ruler.drawLine(0, u, ruler.fromPixelsX(ruler.pixelWidth()), u);
        }
        ruler.setDrawMode(kDrawModeCopy);
    };
    mark(view_.horizontalRuler(), true, p.rulerMarkX);
    mark(view_.verticalRuler(), false, p.rulerMarkY);
    mark(view_.horizontalRuler(), true, x);
    mark(view_.verticalRuler(), false, y);
    p.rulerMarkX = x;
    p.rulerMarkY = y;
    view_.showRulers();
}

void CanvasController::clearRulerMarkers() {
    Program& p = program();
    const int32_t x = p.rulerMarkX, y = p.rulerMarkY;
    p.rulerMarkX = p.rulerMarkY = -10;
    // Marking again where the marks are takes them off.
    if (x != -10 || y != -10) {
        invertRulerMarkers(x, y);
        p.rulerMarkX = p.rulerMarkY = -10;
    }
}

void CanvasController::rulerMove(bool horizontal, int pixel) {
    // Only the ruler under the pointer moves its mark; the other keeps its own.
    Program& p = program();
    const int32_t otherX = p.rulerMarkX, otherY = p.rulerMarkY;
    if (horizontal) {
        p.rulerMarkY = -10;
        invertRulerMarkers(pixel, -10);
        p.rulerMarkY = otherY;
    } else {
        p.rulerMarkX = -10;
        invertRulerMarkers(-10, pixel);
        p.rulerMarkX = otherX;
    }
}

void CanvasController::rulerPress(bool horizontal) {
    Program& p = program();
    if (horizontal) {
        state_.draggingNewVerticalGuide = false;
    } else {
        state_.draggingNewHorizontalGuide = false;
    }
    if (p.objectSelected == 1 || guideLineSelected()) {
        p.objectList.currentIndex = p.objectList.count() - 1;
        notifyObjectList();
        onObjectListChanged();
    }
    if (!state_.mouseButtonDown && !state_.pointEntryActive) {
        if (horizontal) {
            state_.draggingNewHorizontalGuide = true;
        } else {
            state_.draggingNewVerticalGuide = true;
        }
    }
}

void CanvasController::rulerRelease(bool horizontal) {
    if (horizontal) {
        state_.draggingNewHorizontalGuide = false;
    } else {
        state_.draggingNewVerticalGuide = false;
    }
}

void CanvasController::cornerDoubleClick() {
    ProgramSettings& s = program().systemSettings;
    s.ruleunits = s.ruleunits == 1 ? 0 : 1;
    writeSetting("Systemset", "ruleunits", s.ruleunits == 1 ? "1" : "0");
    view_.letPendingEventsRun();
    clearRulerMarkers();
    drawHorizontalRuler();
    drawVerticalRuler();
}

}  // namespace pelvanto
