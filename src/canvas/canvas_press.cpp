// The left press on the canvas: it grabs a handle or a guide line, selects,
// adds to or takes from the selection, starts a move, a rubber band or a new
// object, or places the next point of a curve or polygon.
#include <cmath>

#include "canvas/canvas_controller.h"
#include "canvas/drag_move.h"
#include "canvas/guide_line_mark.h"
#include "canvas/hit_tests.h"
#include "canvas/object_access.h"
#include "core/clipboard.h"
#include "core/object_factory.h"
#include "core/selection.h"
#include "core/undo_history.h"
#include "properties/windows/open_property_window.h"
#include "render/curve_path.h"
#include "render/layer_drawing.h"
#include "render/selection_marks.h"
#include "render/shape_objects.h"

namespace pelvanto {

namespace {

// Turns a left press on the label canvas into one of several gestures, tried in a fixed order: a
// resize handle, a guide line found by the last move, a guide line hit now, an object under the
// pointer tool, and otherwise the paper or the active drawing tool. Most paths store the press
// point in both dragStart and dragCurrent, and the drag and the release work from there. Curve and
// polygon tools add one point on each press while pointEntryActive stays set. Copies between the
// canvas, transfer, scratch and back-buffer boards are made here so the drag can draw over them.
// kSlack is the tolerance for comparisons of fractional coordinates.
constexpr double kSlack = 1e-7;

}  // namespace

void CanvasController::press(CanvasPointer at) {
    // This runs before rememberDocument, so an in-place text edit is ended before the document is
    // recorded.
    finishInPlaceText();
    rememberDocument();
    state_.mouseButtonDown = true;
    // The left dock shows the properties of what the press selects.
    if (const auto& showProperties = propertyWindowHooks().showPropertiesTab) showProperties();
    // The selection may have changed since the pointer last moved (a key, a
    // menu command, undo, another label opened): a handle or guide line the
    // last move found is looked for again in the selection the press meets.
    // The points of a curve or polygon go on as they began.
    if (!state_.pointEntryActive && (state_.handleUnderPointer || state_.guideLineUnderPointer))
        findUnderPointer(at);
    // The handle path returns before any hit test or notifySelection, so a press on a handle
    // leaves the selection as it was.
    if (state_.handleUnderPointer) {
        pressOnHandle(at);
        return;
    }
    // This only records where the drag starts, and the release moves the line from there.
    if (state_.guideLineUnderPointer) {
        state_.dragStartX = state_.dragCurrentX = at.x;
        state_.dragStartY = state_.dragCurrentY = at.y;
        return;
    }
    // A guide line the last move did not report is hit-tested here; when there is none, the press
    // falls through to the objects.
    if (pressOnGuideLine(at)) {
        notifySelection();
        return;
    }
    // hitTestObjects also sets state_.objectHit; its result goes to wasSelected, which decides
    // below between moving and selecting.
    const bool wasSelected = hitTestObjects(state_, frame(), at.x, at.y);
    notifyListSelection();  // the hit test moved the object list's current entry
    // Objects react only to the pointer tool (toolActive 0). With a drawing tool active, a press
    // on an object starts a new object just as a press on the paper does.
    if (state_.objectHit && program().toolActive == 0) {
        pressOnObject(at, wasSelected);
    } else {
        pressOnPaperOrTool(at, wasSelected);
    }
    view_.showCanvas();
    notifySelection();
}

void CanvasController::pressOnHandle(CanvasPointer p) {
    copyPictureBoxState(view_.canvasBoard(), view_.transferBoard());
    copyPictureBoxState(view_.canvasBoard(), view_.scratchBoard());
    state_.dragStartX = state_.dragCurrentX = p.x;
    state_.dragStartY = state_.dragCurrentY = p.y;
}

// Returns false with nothing changed when no guide line lies under the point.
bool CanvasController::pressOnGuideLine(CanvasPointer p) {
    if (!hitTestGuideLines(frame(), view_.widthUnits(), view_.heightUnits(), p.x, p.y)) return false;
    Program& prog = program();
    // The guide line becomes the selection: the objects' marks go below, so
    // the object list, the panel and the status bar leave the objects too,
    // and the position bar moves the line it shows.
    if (prog.objectSelected == 1 || prog.multipleSelection) {
        deselectAllExceptType(ObjectType::LabelPage);
        prog.objectSelected = 0;
        prog.multipleSelection = false;
        prog.objectList.currentIndex = prog.currentDocument.page.layerCount;
        notifyListSelection();
        showPanel(ObjectType::LabelPage);
    }
    // Orientation 0 is a horizontal line, which moves up and down, so it gets the vertical sizing
    // cursor.
    const bool horizontal = prog.currentGuideLine.orientation == 0;
    view_.setCursor(horizontal ? CanvasCursor::SizeVertical : CanvasCursor::SizeHorizontal);
    // During curve or polygon entry the canvas holds the unfinished figure, so the back buffer is
    // not copied over it.
    if (!state_.pointEntryActive) view_.backBuffer().copyTo(view_.canvasBoard());
    const SelectionMarkState& marks = selectionMarkState();
    DrawingSurface& canvas = view_.canvasBoard();
    canvas.setPenWidth(1);
    canvas.setDrawMode(kDrawModeCopy);
    canvas.setPenStyle(prog.systemSettings.pagelinauxtp);
    canvas.setPenColour(kHandledGuideColour);
    canvas.setBrushKind(kBrushNone);
    // The handled line is drawn across the whole canvas at the mark position in
    // kHandledGuideColour.
    if (horizontal) {
        canvas.drawLine(0, marks.markTop, view_.widthUnits(), marks.markTop);
    } else {
        canvas.drawLine(marks.markLeft, 0, marks.markLeft, view_.heightUnits());
    }
    canvas.setPenStyle(kPenSolid);
    canvas.setPenColour(0);
    canvas.setBrushKind(kBrushSolid);
    state_.dragStartX = state_.dragCurrentX = p.x;
    state_.dragStartY = state_.dragCurrentY = p.y;
    view_.showCanvas();
    return true;
}

// Three cases. Shift on a selected object only redraws every selection mark. Shift on an
// unselected object adds it to a multiple selection. A plain press either starts a move of what is
// selected or makes the object the only selection.
void CanvasController::pressOnObject(CanvasPointer p, bool wasSelected) {
    Program& prog = program();
    const SelectionMarkState& marks = selectionMarkState();
    const int32_t type = prog.currentDocument.currentType;
    if (p.keys == kKeyShift && wasSelected) {
        view_.backBuffer().copyTo(view_.canvasBoard());
        drawAllSelectionMarks(prog.objectList.currentTypeCode(), prog.currentObjectIndex, view_.canvasBoard(),
                              view_.scrollX(), view_.scrollY(), zoomFactor(), prog.objectSelected);
    } else if (p.keys == kKeyShift) {
        state_.dragStartX = state_.dragCurrentX = p.x;
        state_.dragStartY = state_.dragCurrentY = p.y;
        prog.multipleSelection = true;
        // suppressRedraw is set only around selectObject and showPanel, so the mark drawn just
        // before stays while the object joins the selection.
        prog.suppressRedraw = true;
        drawSelectionMark(marks.markLeft, marks.markTop, marks.markRight, marks.markBottom, type,
                          marks.hitObjectLocked != 0, marks.hitObjectHidden == 0);
        selectObject(type, prog.currentObjectIndex, false);
        showPanel(type);
        prog.suppressRedraw = false;
    } else {
        state_.dragStartX = state_.dragCurrentX = p.x;
        state_.dragStartY = state_.dragCurrentY = p.y;
        if (wasSelected) {
            state_.objectDragging = true;
            view_.setCursor(CanvasCursor::Move);
            copyPictureBoxState(view_.canvasBoard(), view_.transferBoard());
            copyPictureBoxState(view_.canvasBoard(), view_.scratchBoard());
            if (prog.multipleSelection) {
                // A move from the press point to itself draws the first outline. The release makes
                // the same call with true and the final position.
                dragMoveSelection(dragBoards(), frame(), p.x, p.y, p.x, p.y, false);
            } else {
                dragMoveObject(dragBoards(), frame(), type, prog.currentObjectIndex, p.x, p.y, p.x, p.y,
                               false);
            }
        } else {
            selectObject(type, prog.currentObjectIndex, true);
            refreshSelectionMarks(type);
        }
    }
    // finishSelection later compares currentObjectType with the document's current type to decide
    // whether to reselect.
    prog.currentObjectType = type;
}

void CanvasController::pressOnPaperOrTool(CanvasPointer p, bool wasSelected) {
    Program& prog = program();
    DrawingSurface& canvas = view_.canvasBoard();
    // An inverted dotted pen lets an outline drawn twice at the same place wipe itself out, which
    // the rubber band and tool outlines rely on.
    canvas.setPenStyle(kPenDot);
    canvas.setDrawMode(kDrawModeInvert);
    canvas.setPenColour(0);
    canvas.setBrushKind(kBrushNone);
    copyPictureBoxState(view_.canvasBoard(), view_.scratchBoard());
    // The back buffer is copied over stale marks after a selected hit, while a tool is active, or
    // when the hit type differs from the last one. It is skipped during point entry so the partial
    // figure stays.
    if ((wasSelected || prog.toolActive == 1 || prog.currentObjectType != prog.currentDocument.currentType) &&
        !state_.pointEntryActive)
        view_.backBuffer().copyTo(canvas);
    if (prog.toolActive == 1 && prog.currentTool == ObjectType::Curve) {
        pressCurvePoint(p);
    } else if (prog.toolActive == 1 && prog.currentTool == ObjectType::Polygon) {
        pressPolygonPoint(p);
    } else {
        // The release asks for a picture file only while this flag is set, and it clears the flag,
        // so one press gives at most one file prompt.
        if (prog.toolActive == 1 && prog.currentTool == ObjectType::Picture) state_.pictureFilePending = true;
        state_.dragStartX = state_.dragCurrentX = p.x;
        state_.dragStartY = state_.dragCurrentY = p.y;
    }
}

// The first press creates the curve with a zero-size box at the press point and empties the
// preview path. Later presses store the point held in dragCurrent. Each press also adds the press
// point to the preview.
void CanvasController::pressCurvePoint(CanvasPointer p) {
    state_.dragStartX = p.x;
    state_.dragStartY = p.y;
    if (state_.pointEntryActive) {
        extendNewObjectToPointer(ObjectType::Curve, state_.dragCurrentX, state_.dragCurrentY);
    } else {
        state_.dragCurrentX = p.x;
        state_.dragCurrentY = p.y;
        state_.pointEntryActive = true;
        createNewObject(ObjectType::Curve, state_.dragStartX, state_.dragStartY, state_.dragCurrentX,
                        state_.dragCurrentY, view_.scrollX(), view_.scrollY(), zoomFactor());
        drawCurrentObjectOfType(ObjectType::Curve, view_.canvasBoard(), view_.scrollX(), view_.scrollY(),
                                zoomFactor());
        curvePath().clearPoints();
    }
    addCurvePreviewPoint(state_.dragStartX, state_.dragStartY);
}

void CanvasController::pressPolygonPoint(CanvasPointer p) {
    Program& prog = program();
    // The first press creates the polygon and returns. Closing and adding points start with the
    // second press.
    if (!state_.pointEntryActive) {
        state_.pointEntryActive = true;
        state_.dragStartX = state_.dragCurrentX = p.x;
        state_.dragStartY = state_.dragCurrentY = p.y;
        createNewObject(ObjectType::Polygon, state_.dragStartX, state_.dragStartY, state_.dragCurrentX,
                        state_.dragCurrentY, view_.scrollX(), view_.scrollY(), zoomFactor());
        return;
    }
    std::vector<PolygonObject>& polygons = prog.currentDocument.polygons;
    // currentObjectIndex is 1-based here, so the size of the list is the newest polygon. Its
    // record is reloaded into polygonDefaults, which the tests below read.
    if (!polygons.empty()) {
        prog.currentObjectIndex = static_cast<int32_t>(polygons.size());
        prog.polygonDefaults = polygons.back();
    }
    const PointList& points = prog.polygonDefaults.points;
    const CanvasFrame f = frame();
    bool closes = false;
    // points holds x,y pairs, so 6 values are three vertices; the polygon can close only from then
    // on.
    if (points.size() >= 6) {
        const double fx = f.labelXToScreen(points[0]), fy = f.labelYToScreen(points[1]);
        // The figure closes when dragCurrent lies within 50 screen units of the first vertex on
        // both axes. For example, with the first vertex at (1000, 800), a point at (1040, 760)
        // closes it and (1060, 800) does not.
        closes = fx - 50 - state_.dragCurrentX <= kSlack && state_.dragCurrentX - (fx + 50) <= kSlack &&
                 fy - 50 - state_.dragCurrentY <= kSlack && state_.dragCurrentY - (fy + 50) <= kSlack;
    }
    // Takes the rubber line from the last vertex off the canvas.
    drawToolOutline(ObjectType::Polygon, state_.dragStartX, state_.dragStartY, state_.dragCurrentX,
                    state_.dragCurrentY, state_.dragCurrentX, state_.dragCurrentY, false);
    DrawingSurface& canvas = view_.canvasBoard();
    // A closing press adds no point. The canvas is rebuilt from the back buffer with the finished
    // polygon, the result is copied back into the back buffer, and an undo step is recorded.
    if (closes) {
        state_.pointEntryActive = false;
        canvas.setPenStyle(kPenSolid);
        canvas.setDrawMode(kDrawModeCopy);
        canvas.setPenColour(0);
        canvas.setBrushKind(kBrushNone);
        view_.backBuffer().copyTo(canvas);
        const LabelPage& page = prog.currentDocument.page;
        drawPolygonObject(canvas, prog.polygonDefaults, view_.scrollX(), view_.scrollY(), zoomFactor(),
                          page.rulerMinX, page.rulerMinY);
        copyPictureBoxState(canvas, view_.backBuffer());
        const PolygonObject& d = prog.polygonDefaults;
        drawSelectionMark(f.markX(d.x1), f.markY(d.y1), f.markX(d.x2), f.markY(d.y2), ObjectType::Polygon,
                          false, true);
        pushUndoSnapshot();
        rememberRecordedDocument();
        // Unless dratodra is set or Ctrl is held, the tool goes back to the pointer after one
        // object.
        if (prog.systemSettings.dratodra == 0 && p.keys != kKeyCtrl) {
            resetObjectToolbar();
            prog.toolActive = 0;
            prog.currentTool = ObjectType::LabelPage;
        }
    } else {
        extendNewObjectToPointer(ObjectType::Polygon, state_.dragCurrentX, state_.dragCurrentY);
        drawCurrentObjectOfType(ObjectType::Polygon, canvas, view_.scrollX(), view_.scrollY(), zoomFactor());
    }
    // The vertex just placed becomes the start of the next rubber line, which is drawn in invert
    // mode again.
    state_.dragStartX = state_.dragCurrentX;
    state_.dragStartY = state_.dragCurrentY;
    canvas.setDrawMode(kDrawModeInvert);
}

// Converts the screen point to label units truncated toward zero (for example, 12.8 becomes 12 and
// -3.7 becomes -3). It appends the pair and widens the bounding box. With x1=10 and x2=30, a new x
// of 42 gives x2=42 and width 32.
void CanvasController::extendNewObjectToPointer(int32_t typeCode, int32_t x, int32_t y) {
    const CanvasFrame f = frame();
    // Points after the first are whole millimetres.
    const float mx = static_cast<float>(std::trunc(f.screenXToLabel(x)));
    const float my = static_cast<float>(std::trunc(f.screenYToLabel(y)));
    auto extend = [&](auto& record, auto& list) {
        record.points.push_back(mx);
        record.points.push_back(my);
        if (record.x1 - mx > kSlack) record.x1 = mx;
        if (record.y1 - my > kSlack) record.y1 = my;
        if (record.x2 - mx < -kSlack) record.x2 = mx;
        if (record.y2 - my < -kSlack) record.y2 = my;
        record.width = std::abs(record.x2 - record.x1);
        record.height = std::abs(record.y2 - record.y1);
        const int32_t index = program().currentObjectIndex;
        // The record goes back into the list at the 1-based current index; if the index is out of
        // range, only the defaults record changes.
        if (index >= 1 && index <= static_cast<int32_t>(list.size())) list[index - 1] = record;
    };
    Program& prog = program();
    if (typeCode == ObjectType::Curve) extend(prog.curveDefaults, prog.currentDocument.curves);
    if (typeCode == ObjectType::Polygon) extend(prog.polygonDefaults, prog.currentDocument.polygons);
}

// Each press redraws the whole preview. The scratch board is sized to the canvas, cleared, filled
// from the back buffer and given the full curve path, then copied onto the canvas.
void CanvasController::addCurvePreviewPoint(int32_t x, int32_t y) {
    CurvePoint point;
    initCurvePoint(point);
    point.setXY(x, y);
    DrawingSurface& scratch = view_.scratchBoard();
    DrawingSurface& canvas = view_.canvasBoard();
    scratch.resize(canvas.pixelWidth(), canvas.pixelHeight());
    curvePath().appendPoint(point);
    scratch.clear();
    view_.backBuffer().copyTo(scratch);
    curvePath().drawCurve(scratch);
    scratch.copyTo(canvas);
    view_.showCanvas();
}

}  // namespace pelvanto
