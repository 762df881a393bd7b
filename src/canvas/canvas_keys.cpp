// The keyboard, the right button (the end of a point entry, the context
// menu), the double click and the in-place paragraph editor.
#include <cmath>

#include "canvas/canvas_controller.h"
#include "canvas/context_menu.h"
#include "canvas/hit_tests.h"
#include "canvas/object_access.h"
#include "core/object_factory.h"
#include "core/object_list.h"
#include "core/selection.h"
#include "core/undo_history.h"
#include "render/curve_path.h"
#include "render/label_view.h"
#include "render/layer_drawing.h"
#include "render/selection_marks.h"
#include "render/shape_objects.h"

namespace pelvanto {

// Each moves one object, or every selected object, by an offset in canvas units. The result is
// handed both to the partial redraw and to the undo snapshot.
ChangedObjects moveObjectBy(const CanvasFrame& f, int32_t typeCode, int32_t index, int32_t dx, int32_t dy);
ChangedObjects moveSelectedObjectsBy(const CanvasFrame& f, int32_t dx, int32_t dy);

namespace {

// Canvas units an arrow key moves a selected guide line (0.4 mm at screen scale); Shift does not
// scale it.
constexpr int32_t kGuideStep = 40;

}  // namespace

// Returns true when the key was handled. A selected object takes the arrow keys before a selected
// guide line does. Escape only ends a curve or polygon point entry, and Plus only duplicates a
// selection.
bool CanvasController::key(CanvasKey key, int keys) {
    Program& p = program();
    const bool arrow =
        key == CanvasKey::Left || key == CanvasKey::Right || key == CanvasKey::Up || key == CanvasKey::Down;
    const int sx = key == CanvasKey::Left ? -1 : key == CanvasKey::Right ? 1 : 0;
    const int sy = key == CanvasKey::Up ? -1 : key == CanvasKey::Down ? 1 : 0;
    if (arrow && p.objectSelected == 1) {
        // keys is compared exactly, so only Shift alone gives 5 pixels; Shift with Ctrl moves 1
        // pixel.
        const int step = keys == kKeyShift ? 5 : 1;
        DrawingSurface& canvas = view_.canvasBoard();
        // The step is counted in board pixels and then converted, so the move stays whole pixels
        // at any zoom. For example, Shift+Right gives dx = fromPixelsX(5) and dy = fromPixelsY(0).
        const int32_t dx = canvas.fromPixelsX(sx * step), dy = canvas.fromPixelsY(sy * step);
        const ChangedObjects moved =
            p.multipleSelection
                ? moveSelectedObjectsBy(frame(), dx, dy)
                : moveObjectBy(frame(), p.currentDocument.currentType, p.currentObjectIndex, dx, dy);
        redrawDesignCanvas(moved);
        view_.showCanvas();
        // The property panel is refreshed only for a single object.
        if (!p.multipleSelection) showPanel(p.objectList.currentTypeCode());
        pushUndoSnapshot(moved);
        rememberRecordedDocument();
        notifySelection();
        return true;
    }
    if (arrow && guideLineSelected()) {
        // Up and Left give -40, Down and Right give +40. A horizontal line uses only dy, so Right
        // moves it down by 40, and Left and Right move a vertical line sideways.
        const int along = (key == CanvasKey::Up || key == CanvasKey::Left) ? -kGuideStep : kGuideStep;
        const bool horizontal = p.currentGuideLine.orientation == 0;
        moveGuideLineBy(horizontal ? 0 : along, horizontal ? along : 0);
        redrawDesignCanvas();
        showSelectedGuideLine();
        pushUndoSnapshot();
        rememberRecordedDocument();
        notifySelection();
        return true;
    }
    if (key == CanvasKey::Escape && p.toolActive == 1 && state_.pointEntryActive) {
        // With any other tool, Escape is swallowed without changing anything.
        if (p.currentTool != ObjectType::Curve && p.currentTool != ObjectType::Polygon) return true;
        // Removes the newest record of the tool's type, which the point entry had been building.
        dropLastObjectOfType(p.currentTool);
        state_.pointEntryActive = false;
        state_.mouseButtonDown = false;
        state_.dragStartX = state_.dragCurrentX;
        state_.dragStartY = state_.dragCurrentY;
        // With dratodra at 0 and without Ctrl held alone, the canvas returns to the pointer tool;
        // otherwise the tool stays chosen for the next object.
        if (p.systemSettings.dratodra == 0 && keys != kKeyCtrl) {
            resetObjectToolbar();
            p.toolActive = 0;
            p.currentTool = ObjectType::LabelPage;
        }
        setToolCursor();
        redrawDesignCanvas();
        view_.showCanvas();
        return true;
    }
    // Shift alone, or a keypad Plus with any other keys, duplicates the selection.
    if (key == CanvasKey::Plus && p.objectSelected == 1 && (keys == kKeyShift || (keys & kKeyKeypad) != 0)) {
        duplicateSelection();
        return true;
    }
    return false;
}

// On an empty list nothing changes, not even the layer count. Otherwise the count drops by one and
// the object list is refilled from layer 1.
void CanvasController::dropLastObjectOfType(int32_t typeCode) {
    Program& p = program();
    bool removed = false;
    withObjectList(p.currentDocument, typeCode, [&](auto& list) {
        if (list.empty()) return;
        list.pop_back();
        removed = true;
    });
    if (!removed) return;
    --p.currentDocument.page.layerCount;
    fillObjectList(1, p.currentDocument.page.layerCount, false);
    notifyObjectList();
}

// A right press during a point entry finishes the entry. Otherwise the hit test picks the object,
// and the context menu opens only when an object is hit.
void CanvasController::rightPress(CanvasPointer at) {
    Program& p = program();
    if (state_.pointEntryActive) {
        finishPointEntry(at);
        return;
    }
    const bool wasSelected = hitTestObjects(state_, frame(), at.x, at.y);
    notifyListSelection();  // the hit test moved the object list's current entry
    const int32_t type = p.currentDocument.currentType;
    if (state_.objectHit && p.objectSelected == 1) {
        // An object that was not selected before becomes the sole selection, with its mark drawn
        // over a clean copy of the stored picture.
        if (!wasSelected) {
            p.multipleSelection = false;
            p.suppressRedraw = true;
            view_.backBuffer().copyTo(view_.canvasBoard());
            const SelectionMarkState& m = selectionMarkState();
            if (type != ObjectType::LabelPage)
                drawSelectionMark(m.markLeft, m.markTop, m.markRight, m.markBottom, type,
                                  m.hitObjectLocked != 0, m.hitObjectHidden == 0);
            selectObject(type, p.currentObjectIndex, true);
            showPanel(type);
            p.suppressRedraw = false;
        }
        p.currentObjectType = type;
        updateEditCommandStates(true);
        view_.showCanvas();
        // The menu entries depend on whether several objects are selected and on the current type.
        // If the hook is unset, no menu appears.
        if (hooks_.showContextMenu) hooks_.showContextMenu(contextMenuItems(p.multipleSelection, type), at);
        return;
    }
    // A press on empty canvas drops any multiple selection and wipes the marks by restoring the
    // stored picture; no menu is shown.
    p.multipleSelection = false;
    view_.backBuffer().copyTo(view_.canvasBoard());
    selectObject(type, p.currentObjectIndex, true);
    showPanel(type);
    p.currentObjectType = type;
    updateEditCommandStates(false);
    view_.showCanvas();
}

// The right button acts only on press.
void CanvasController::rightRelease(CanvasPointer) {}

// A curve always finishes here. A polygon finishes only when its point list holds at least six
// entries; with fewer, the entry goes on.
void CanvasController::finishPointEntry(CanvasPointer at) {
    Program& p = program();
    DrawingSurface& canvas = view_.canvasBoard();
    const CanvasFrame f = frame();
    if (p.currentTool == ObjectType::Curve) {
        state_.pointEntryActive = false;
        view_.backBuffer().copyTo(canvas);  // takes the preview off
        // Adds the last pointer position as the curve's final point.
        extendNewObjectToPointer(ObjectType::Curve, state_.dragCurrentX, state_.dragCurrentY);
        // The box of the curve fitted to its smoothed path, rebuilt from all
        // of its points: the path of the entry lacks the point just added.
        std::vector<CurveObject>& curves = p.currentDocument.curves;
        if (!curves.empty() && isUsablePointList(curves.back().points)) {
            CurveObject& c = curves.back();
            CurvePath& path = curvePath();
            path.clearPoints();
            // Points are stored as x,y pairs; a trailing odd value is skipped, so seven values
            // make three points.
            for (std::size_t i = 0; i + 1 < c.points.size(); i += 2) {
                CurvePoint point;
                initCurvePoint(point);
                point.setXY(truncUnits(f.labelXToScreen(c.points[i])),
                            truncUnits(f.labelYToScreen(c.points[i + 1])));
                path.appendPoint(point);
            }
            // The bounds start from the record's box in truncated canvas units, and smoothedBounds
            // adjusts them through the references.
            int minX = truncUnits(f.labelXToScreen(c.x1)), minY = truncUnits(f.labelYToScreen(c.y1));
            int maxX = truncUnits(f.labelXToScreen(c.x2)), maxY = truncUnits(f.labelYToScreen(c.y2));
            path.smoothedBounds(minX, minY, maxX, maxY);
            c.x1 = f.screenXToLabel(minX);
            c.y1 = f.screenYToLabel(minY);
            c.x2 = f.screenXToLabel(maxX);
            c.y2 = f.screenYToLabel(maxY);
            c.width = std::abs(c.x2 - c.x1);
            c.height = std::abs(c.y2 - c.y1);
            // The defaults take the fitted record, and the drawing below reads it from there.
            p.curveDefaults = c;
        }
        // The curve drawn from its record, as every later redraw and the
        // printout draw it: its points after the first are whole
        // millimetres, so the preview's path through the pointer positions
        // is not what was stored.
        const CurveObject& d = p.curveDefaults;
        const LabelPage& page = p.currentDocument.page;
        canvas.setPenStyle(kPenSolid);
        canvas.setDrawMode(kDrawModeCopy);
        canvas.setPenColour(0);
        canvas.setBrushKind(kBrushNone);
        drawCurveObject(canvas, d, view_.scrollX(), view_.scrollY(), zoomFactor(), page.rulerMinX,
                        page.rulerMinY);
        // The stored picture takes in the new curve before the selection mark is drawn, so later
        // restores keep the curve but not the mark.
        copyPictureBoxState(canvas, view_.backBuffer());
        drawSelectionMark(f.markX(d.x1), f.markY(d.y1), f.markX(d.x2), f.markY(d.y2), ObjectType::Curve,
                          false, true);
        endPointEntryCommon(at.keys);
    } else if (p.currentTool == ObjectType::Polygon && p.polygonDefaults.points.size() >= 6) {
        state_.pointEntryActive = false;
        // With second false, only the last rubber segment is inverted, which takes it off the
        // canvas.
        drawToolOutline(ObjectType::Polygon, state_.dragStartX, state_.dragStartY, state_.dragCurrentX,
                        state_.dragCurrentY, at.x, at.y, false);
        canvas.setPenStyle(kPenSolid);
        canvas.setDrawMode(kDrawModeCopy);
        canvas.setPenColour(0);
        canvas.setBrushKind(kBrushNone);
        view_.backBuffer().copyTo(canvas);
        const LabelPage& page = p.currentDocument.page;
        drawPolygonObject(canvas, p.polygonDefaults, view_.scrollX(), view_.scrollY(), zoomFactor(),
                          page.rulerMinX, page.rulerMinY);
        copyPictureBoxState(canvas, view_.backBuffer());
        const PolygonObject& d = p.polygonDefaults;
        drawSelectionMark(f.markX(d.x1), f.markY(d.y1), f.markX(d.x2), f.markY(d.y2), ObjectType::Polygon,
                          false, true);
        endPointEntryCommon(at.keys);
    }
}

// The tool is read before it may be reset to the pointer, so the selection below uses the type
// that was just drawn.
void CanvasController::endPointEntryCommon(int keys) {
    Program& p = program();
    const int32_t kind = p.currentTool;
    if (p.systemSettings.dratodra == 0 && keys != kKeyCtrl) {
        resetObjectToolbar();
        p.toolActive = 0;
        p.currentTool = ObjectType::LabelPage;
    }
    state_.dragStartX = state_.dragCurrentX;
    state_.dragStartY = state_.dragCurrentY;
    withObjectList(p.currentDocument, kind,
                   [&](auto& list) { p.currentObjectIndex = static_cast<int32_t>(list.size()); });
    p.currentDocument.currentType = kind;
    selectObject(kind, p.currentObjectIndex, true);
    selectListTopItem();
    p.currentObjectType = kind;
    pushUndoSnapshot();
    rememberRecordedDocument();
    setToolCursor();
    state_.mouseButtonDown = false;
    view_.showCanvas();
}

// A paragraph is edited in place; every other object opens its property
// window.
void CanvasController::doubleClick(CanvasPointer) {
    // Only acts when the pointer is on an object and no drawing tool is active.
    Program& p = program();
    // The middle of a selected object is its move handle: a press there grabs
    // the handle without a hit test, yet the pointer is on the object.
    const bool onObject = state_.objectHit || (state_.handleUnderPointer && state_.hoverHandle == 9);
    if (!onObject || p.toolActive != 0) return;
    if (p.currentDocument.currentType != ObjectType::Paragraph) {
        if (hooks_.openPropertyWindow) hooks_.openPropertyWindow(p.currentDocument.currentType);
        return;
    }
    ParagraphEditorView& editor = view_.paragraphEditor();
    // The "edit" tag makes paragraphTextEdited write each keystroke into the paragraph, and makes
    // finishInPlaceText store the final text.
    editor.setTag("edit");
    editor.setText(p.paragraphDefaults.content);
    const CanvasFrame f = frame();
    const ParagraphObject& d = p.paragraphDefaults;
    const int32_t x1 = truncUnits(f.labelXToScreen(d.x1)), y1 = truncUnits(f.labelYToScreen(d.y1));
    const int32_t x2 = truncUnits(f.labelXToScreen(d.x2)), y2 = truncUnits(f.labelYToScreen(d.y2));
    const SurfaceFont font = paragraphEditorFont(d, zoomFactor());
    // The corners may be stored in any order, so min and max give the editor its top-left and
    // bottom-right.
    editor.place(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), font, d.textColour);
}

namespace {

// n is one-based; a value outside 1 to the paragraph count changes nothing. Otherwise the record
// and the defaults get the same text.
void setParagraphContent(const std::string& text, int32_t n) {
    Program& p = program();
    std::vector<ParagraphObject>& paragraphs = p.currentDocument.paragraphs;
    if (n < 1 || n > static_cast<int32_t>(paragraphs.size())) return;
    p.paragraphDefaults.content = paragraphs[n - 1].content = text;
}

}  // namespace

// Typing in an "edit" editor reaches the paragraph at once; an emptied
// editor stores the empty text too, so that what the user sees is kept.
void CanvasController::paragraphTextEdited() {
    ParagraphEditorView& editor = view_.paragraphEditor();
    if (editor.tag() == "edit") setParagraphContent(editor.text(), program().currentObjectIndex);
}

// An empty tag means no editor is open, so nothing happens. A "new" editor with empty text creates
// no paragraph; an "edit" editor stores even an empty text.
void CanvasController::finishInPlaceText() {
    ParagraphEditorView& editor = view_.paragraphEditor();
    const std::string tag = editor.tag();
    if (tag.empty()) return;
    editor.hideEditor();
    const std::string text = editor.text();
    Program& p = program();
    if (!text.empty() && tag == "new") {
        int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        editor.box(x1, y1, x2, y2);
        const float z = zoomFactor();
        // createNewObject sets currentObjectIndex to the new paragraph, which setParagraphContent
        // then fills.
        createNewObject(ObjectType::Paragraph, x1, y1, x2, y2, view_.scrollX(), view_.scrollY(), z);
        setParagraphContent(text, p.currentObjectIndex);
        DrawingSurface& canvas = view_.canvasBoard();
        view_.backBuffer().copyTo(canvas);
        drawCurrentObjectOfType(ObjectType::Paragraph, canvas, view_.scrollX(), view_.scrollY(), z);
        copyPictureBoxState(canvas, view_.backBuffer());
        pushUndoSnapshot();
        rememberRecordedDocument();
    } else if (tag == "edit") {
        setParagraphContent(text, p.currentObjectIndex);
        redrawDesignCanvas();
        recordUndoStep();
    }
    // Clearing the tag closes the gesture as far as gestureOpen is concerned.
    editor.setTag("");
    editor.setText("");
    view_.showCanvas();
}

void CanvasController::leave() {
    // The ruler markers stay while a drag or point entry is under way.
    if (!state_.mouseButtonDown && !state_.pointEntryActive) clearRulerMarkers();
}

void CanvasController::dropFiles(const std::vector<std::string>& paths, CanvasPointer) {
    // Only the first dropped path is passed on; the rest are ignored.
    if (!paths.empty() && hooks_.openDroppedFile) hooks_.openDroppedFile(paths.front());
}

}  // namespace pelvanto
