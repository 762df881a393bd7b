// Pointer movement over the canvas: the pointer's label position, the ruler
// marks, one step of a drag under way (its outline over the stored picture),
// or between gestures the handle or guide line under the pointer. Also the
// tool outlines and the rubber-band selection they end in.
#include <cmath>

#include "canvas/canvas_controller.h"
#include "canvas/drag_move.h"
#include "canvas/drag_resize.h"
#include "canvas/drag_rules.h"
#include "canvas/guide_line_mark.h"
#include "canvas/handle_hover.h"
#include "canvas/object_access.h"
#include "core/selection.h"
#include "core/translation.h"
#include "platform/numbers.h"
#include "render/curve_path.h"
#include "render/selection_marks.h"

namespace pelvanto {

namespace {

// Tolerance for comparing the doubles produced by unit conversions.
constexpr double kSlack = 1e-7;

// Tools whose outline Shift constrains through squareOutlineRule.
bool isSquareTool(int32_t tool) {
    switch (tool) {
        case ObjectType::Circle:
        case ObjectType::Rectangle:
        case ObjectType::Diamond:
        case ObjectType::FilledRectangle:
        case ObjectType::Paragraph:
        case ObjectType::Text:
            return true;
        default:
            return false;
    }
}

// A value inside [origin, origin + size] is shown with two decimals, and kSlack is allowed only
// above the upper end. With origin 0 and size 50, 12.5 gives "X:12.50", 50.0000001 still counts as
// inside, and -0.001 shows the outside text.
std::string coordinateCaption(const char* axis, double value, double origin, double size) {
    if (value >= origin && value - (origin + size) <= kSlack) return axis + formatFixed(value, 2);
    return axis + translateText(8, 82, "MaConMoManConWinPubInfo6", "超出");
}

}  // namespace

// The position captions and the ruler markers are updated on every move. After that, the event
// either continues a drag or point entry, or looks for what lies under the pointer.
void CanvasController::move(CanvasPointer at) {
    Program& prog = program();
    showPointerCoordinates(at);
    const int xPixels = view_.canvasBoard().toPixelsX(at.x), yPixels = view_.canvasBoard().toPixelsY(at.y);
    invertRulerMarkers(xPixels, yPixels);
    state_.lastPointerKeyState = at.keys;
    if (state_.mouseButtonDown || state_.pointEntryActive) {
        // Outside the canvas the implicit grab keeps the events coming, so
        // the drag simply goes on; the release ends it wherever it happens.
        state_.pointerOutside =
            at.x < 0 || at.y < 0 || at.x > view_.widthUnits() || at.y > view_.heightUnits();
        continueDrag(at);
        return;
    }
    if (!findUnderPointer(at)) {
        // With nothing selected, only a guide being pulled from a ruler gets feedback.
        if (state_.draggingNewHorizontalGuide || state_.draggingNewVerticalGuide) {
            drawGuideLineFeedback(state_.draggingNewHorizontalGuide ? 0 : 1, prog.systemSettings.pagelinauxtp,
                                  prog.systemSettings.pagelinauxco, xPixels, yPixels);
        }
        return;
    }
    // Uses the cursor that the handle or guide line search chose.
    view_.setCursor(state_.hoverCursor);
}

bool CanvasController::findUnderPointer(CanvasPointer at) {
    Program& prog = program();
    const CanvasFrame f = frame();
    // Only what the selection now offers: a handle of an object no longer
    // selected, or of a label no longer open, is under the pointer no more.
    state_.handleUnderPointer = false;
    state_.guideLineUnderPointer = false;
    if (prog.objectSelected == 1 && !prog.multipleSelection) {
        // Also keeps the proportion the handle search returns, for use in later steps of the
        // resize.
        state_.pointerProportion = findHandleUnderPointer(state_, f, at.x, at.y);
        return true;
    }
    if (guideLineSelected() && !state_.draggingNewHorizontalGuide && !state_.draggingNewVerticalGuide) {
        findGuideLineUnderPointer(state_, f, view_.widthUnits(), view_.heightUnits(), at.x, at.y);
        return true;
    }
    return false;
}

// The checks run in a fixed order: a handle resize, then a guide line, then moving a hit object,
// then a tool outline, and finally a rubber band. After drawing, the pointer becomes the current
// drag position for the next event.
void CanvasController::continueDrag(CanvasPointer p) {
    Program& prog = program();
    const int32_t sx = state_.dragStartX, sy = state_.dragStartY;
    const int32_t cx = state_.dragCurrentX, cy = state_.dragCurrentY;
    const int32_t tool = prog.currentTool;
    if (state_.handleUnderPointer) {
        dragResizeByHandle(state_.hoverHandle, dragBoards(), frame(), state_, p.x, p.y, p.keys, false,
                           hooks_.showSize);
    } else if (state_.guideLineUnderPointer || (guideLineSelected() && prog.toolActive == 0)) {
        drawGuideLineFeedback(prog.currentGuideLine.orientation, prog.systemSettings.pagelinauxtp,
                              kHandledGuideColour, view_.canvasBoard().toPixelsX(p.x),
                              view_.canvasBoard().toPixelsY(p.y));
    } else if (state_.objectHit && prog.toolActive == 0) {
        if (state_.objectDragging) {
            SurfacePoint previous{cx, cy};
            // The object outline is drawn at the previous event's position (cx, cy), locked to one
            // axis when Shift is held alone.
            if (p.keys == kKeyShift) previous = axisLockedMove(sx, sy, cx, cy);
            if (prog.multipleSelection) {
                dragMoveSelection(dragBoards(), frame(), sx, sy, previous.x, previous.y, false);
            } else {
                dragMoveObject(dragBoards(), frame(), prog.currentDocument.currentType,
                               prog.currentObjectIndex, sx, sy, previous.x, previous.y, false);
            }
        }
    } else if (prog.toolActive == 1) {
        if (tool == ObjectType::Line && p.keys == kKeyShift) {
            // The line goes vertical when |dy| is at least |dx|, and ties count as vertical.
            // Starting at (0,0) with the current point at (30,40), 40 - 30 = 10 ≥ 0 gives a
            // vertical line.
            const bool vertical =
                std::abs(static_cast<double>(cy) - sy) - std::abs(static_cast<double>(cx) - sx) >= -kSlack;
            if (vertical) {
                drawToolOutline(tool, sx, sy, sx, cy, sx, p.y, false);
            } else {
                drawToolOutline(tool, sx, sy, cx, sy, p.x, sy, false);
            }
        } else if (tool == ObjectType::Curve) {
            // A curve previews only during its point entry.
            if (state_.pointEntryActive) previewCurveToPointer(p.x, p.y);
        } else if (isSquareTool(tool) && p.keys == kKeyShift) {
            const SurfacePoint a = squareOutlineRule(sx, sy, cx, cy), b = squareOutlineRule(sx, sy, p.x, p.y);
            drawToolOutline(tool, sx, sy, a.x, a.y, b.x, b.y, false);
        } else if (tool == ObjectType::Polygon) {
            // With second set, the previous segment is inverted off and the new one is drawn.
            if (state_.pointEntryActive) drawToolOutline(tool, sx, sy, cx, cy, p.x, p.y, true);
        } else {
            drawToolOutline(tool, sx, sy, cx, cy, p.x, p.y, false);
        }
    } else {
        // No tool and nothing hit: the default branch of drawToolOutline draws the rubber-band
        // rectangle.
        drawToolOutline(tool, sx, sy, cx, cy, p.x, p.y, false);
    }
    state_.dragCurrentX = p.x;
    state_.dragCurrentY = p.y;
    view_.showCanvas();
}

// With no hook set, nothing is computed.
void CanvasController::showPointerCoordinates(CanvasPointer p) {
    if (!hooks_.showPointerPosition) return;
    const LabelPage& page = program().currentDocument.page;
    const CanvasFrame f = frame();
    const double width = textToNumber(page.labelWidth), height = textToNumber(page.labelHeight);
    hooks_.showPointerPosition(coordinateCaption("X:", f.screenXToLabel(p.x), page.designAreaX, width),
                               coordinateCaption("Y:", f.screenYToLabel(p.y), page.designAreaY, height));
}

// The pointer's point is appended only for this drawing and then removed, so the path keeps only
// the points already entered.
void CanvasController::previewCurveToPointer(int32_t x, int32_t y) {
    CurvePoint point;
    initCurvePoint(point);
    DrawingSurface& scratch = view_.scratchBoard();
    DrawingSurface& canvas = view_.canvasBoard();
    scratch.resize(canvas.pixelWidth(), canvas.pixelHeight());
    point.setXY(x, y);
    CurvePath& path = curvePath();
    path.appendPoint(point);
    scratch.clear();
    view_.backBuffer().copyTo(scratch);
    path.drawCurve(scratch);
    scratch.copyTo(canvas);
    path.removeLastPoints(1);
}

// Draws nothing for a curve. For a polygon it inverts straight on the canvas. For other shapes it
// draws on a fresh copy of the stored picture: at (x2, y2) with the background-colour pen and, if
// second is set, at (x3, y3) with colour 0, both in invert mode. The copy then replaces the
// canvas.
void CanvasController::drawToolOutline(int32_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                       int32_t x3, int32_t y3, bool second) {
    if (type == ObjectType::Curve) return;
    DrawingSurface& canvas = view_.canvasBoard();
    DrawingSurface& scratch = view_.scratchBoard();
    scratch.clear();
    view_.backBuffer().copyTo(scratch);
    if (type == ObjectType::Polygon) {
        // The rubber line is inverted straight onto the canvas: drawing the
        // previous segment again takes it off.
        canvas.setPenStyle(kPenDot);
        canvas.setDrawMode(kDrawModeInvert);
        canvas.setPenColour(canvas.state().backgroundColour);
        canvas.drawLine(x1, y1, x2, y2);
        if (second) {
            canvas.setPenColour(0);
            canvas.drawLine(x1, y1, x3, y3);
        }
        return;
    }
    DrawingSurface& board = scratch;
    auto shape = [&](int32_t ex, int32_t ey) {
        switch (type) {
            case ObjectType::Line:
                board.drawLine(x1, y1, ex, ey);
                break;
            case ObjectType::Circle:
                board.drawEllipse(x1, y1, ex, ey);
                break;
            case ObjectType::Diamond:
                drawDragOutline(board, board.state().penColour, static_cast<float>(x1),
                                static_cast<float>(y1), static_cast<float>(ex), static_cast<float>(ey));
                break;
            case ObjectType::FilledRectangle:
                board.fillRectangle(x1, y1, ex, ey);
                break;
            default:
                board.drawRectangle(x1, y1, ex, ey);
                break;
        }
    };
    // Line, circle, rectangle and diamond outlines use a solid pen, and the other tools, including
    // the rubber band, a dotted one. A filled rectangle sets a solid black brush instead.
    const bool solid = type == ObjectType::Line || type == ObjectType::Circle ||
                       type == ObjectType::Rectangle || type == ObjectType::Diamond;
    if (type == ObjectType::FilledRectangle) {
        board.setBrushKind(kBrushSolid);
        board.setBrushColour(0);
    } else {
        board.setPenStyle(solid ? kPenSolid : kPenDot);
    }
    board.setDrawMode(kDrawModeInvert);
    board.setPenColour(board.state().backgroundColour);
    shape(x2, y2);
    if (second) {
        board.setPenColour(0);
        shape(x3, y3);
    }
    scratch.copyTo(canvas);
}

// An object is taken only when both of its corners lie inside the band, and the band's corners may
// come in any order. For v = 5 between 0 and 10, (5)(-5) = -25 is at most kSlack, so it is inside;
// for v = 12, (12)(2) = 24 is outside.
void CanvasController::rubberBandSelect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Program& prog = program();
    forgetUnchosenObject();  // the band chooses the current one
    const CanvasFrame f = frame();
    int count = 0;
    auto between = [](double v, double a, double b) { return (v - a) * (v - b) <= kSlack; };
    forEachObjectList(prog.currentDocument, [&](auto& list) {
        using T = ListRecord<decltype(list)>;
        for (T& o : list) {
            const double X1 = f.labelXToScreen(o.x1), Y1 = f.labelYToScreen(o.y1);
            const double X2 = f.labelXToScreen(o.x2), Y2 = f.labelYToScreen(o.y2);
            if (!between(X1, x1, x2) || !between(Y1, y1, y2) || !between(X2, x1, x2) || !between(Y2, y1, y2))
                continue;
            drawObjectSelectionMarks(view_.canvasBoard(), prog.systemSettings.auxiline,
                                     prog.systemSettings.linecolor, f.markX(o.x1), f.markY(o.y1),
                                     f.markX(o.x2), f.markY(o.y2), T::kTypeCode, o.locked ? 1 : 0,
                                     o.hidden ? 0 : 1, prog.objectSelected);
            o.selected = true;
            ++count;
            // The last object taken is the current one, which the object
            // list, the panel and the position bar name.
            prog.defaultsFor<T>() = o;
            prog.currentDocument.currentType = T::kTypeCode;
            // The pointer difference gives the zero-based position, and adding 1 makes it the
            // one-based index used elsewhere.
            prog.currentObjectIndex = static_cast<int32_t>(&o - list.data()) + 1;
        }
    });
    // No object taken leaves nothing selected, one makes a single selection, and two or more make
    // a multiple selection.
    prog.multipleSelection = count >= 2;
    prog.objectSelected = count >= 1 ? 1 : 0;
}

}  // namespace pelvanto
