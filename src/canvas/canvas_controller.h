// The design canvas's behaviour without a widget: it takes pointer, key,
// wheel and drop events in canvas units, runs the gestures on the current
// document and draws their feedback on the view's boards. Every finished
// gesture is one undo step; a gesture that changed nothing records none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "canvas/canvas_coordinates.h"
#include "canvas/canvas_events.h"
#include "canvas/canvas_hooks.h"
#include "canvas/canvas_state.h"
#include "canvas/canvas_view.h"
#include "canvas/drag_outline.h"
#include "canvas/ruler_scale.h"
#include "core/document_records.h"
#include "core/document_snapshot.h"
#include "core/program.h"

namespace pelvanto {

class CanvasController {
  public:
    explicit CanvasController(CanvasView& view);

    CanvasHooks& hooks() { return hooks_; }
    CanvasView& view() { return view_; }
    CanvasState& state() { return state_; }
    const CanvasState& state() const { return state_; }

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
    // Files dropped on the canvas: the first is opened as a label.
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
    // The conversions at the present page, scroll and zoom.
    CanvasFrame frame() const;

    // Drawing tools: n = 0 the pointer, 1 ... 12 the kinds 10010000 ...
    // 10120000 (the object toolbar's button number).
    // Any other n only sets the cursor and the check marks again.
    void selectTool(int n);
    // The object toolbar's pointer button.
    void selectPointerTool();
    void resetObjectToolbar();

    // The object list (program().objectList): the main window calls these
    // from its combo box; the press remembers Shift for the next choice.
    void onObjectListPress(int keys);
    void onObjectListChanged();
    void selectListTopItem();
    void selectAllOfType(int32_t typeCode);

    // Moves by an offset in canvas units.
    void nudgeSelection(int32_t dx, int32_t dy);

    // Editing commands on the selection.
    void deleteSelection();
    void duplicateSelection();
    // A copy of the last object of the chosen tool's kind, on a new top layer.
    void duplicateLastObjectOfCurrentType();
    void deleteAllGuideLines();
    // The alias of the current object: refused (with a message) when it holds
    // a separator of the command-line value lists; true when it changed. The
    // alias command rebuilds the object list and records the undo step.
    bool setObjectAlias(const std::string& alias);

    // The in-place paragraph editor: its commit, and its text as it is typed.
    void finishInPlaceText();
    void paragraphTextEdited();

    // A document was started, opened or closed: every gesture ends.
    void resetGestures();

    // A gesture is under way: a press not yet released, the points of a
    // curve or polygon, a guide line pulled from a ruler, or a paragraph
    // typed in place. Its end sets the selection it made.
    bool gestureOpen();

    // The selected guide line's mark on the visible canvas, as after a press
    // on it; nothing when no guide line is selected or while a gesture draws
    // its own feedback. The canvas calls it whenever the selection is set
    // (undo and redo included) and after each repaint.
    void showSelectedGuideLine();

    // Drawing boards as the drag routines take them.
    DragBoards dragBoards();

  private:
    // Finds the handle of the one selected object or the selected guide line
    // under the pointer, for the selection as it now is; false (nothing under
    // the pointer) when neither is selected.
    bool findUnderPointer(CanvasPointer at);
    // Press paths.
    void pressOnHandle(CanvasPointer p);
    bool pressOnGuideLine(CanvasPointer p);
    void pressOnObject(CanvasPointer p, bool wasSelected);
    void pressOnPaperOrTool(CanvasPointer p, bool wasSelected);
    void pressCurvePoint(CanvasPointer p);
    void pressPolygonPoint(CanvasPointer p);
    void extendNewObjectToPointer(int32_t typeCode, int32_t x, int32_t y);
    void addCurvePreviewPoint(int32_t x, int32_t y);
    // Release paths.
    void finishNewGuideFromRuler(CanvasPointer p);
    void finishResize(CanvasPointer p);
    void finishGuideLineMove(CanvasPointer p);
    void finishObjectClick(CanvasPointer p);
    void finishCreationOrBand(CanvasPointer p);
    void createObjectWithTool(CanvasPointer p, const std::string& pictureFile);
    void finishSelection();
    std::string choosePictureFile();
    // A picture object in the dragged box from a file; false (and a message)
    // when the file holds no picture this program can read.
    bool createPictureObject(const std::string& path);
    void commonReleaseEnd();
    // Pointer movement.
    void continueDrag(CanvasPointer p);
    void previewCurveToPointer(int32_t x, int32_t y);
    void showPointerCoordinates(CanvasPointer p);
    void drawToolOutline(int32_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                         bool second);
    void rubberBandSelect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Point entry end and context menu.
    void finishPointEntry(CanvasPointer p);
    void endPointEntryCommon(int keys);
    void dropLastObjectOfType(int32_t typeCode);
    // Guide lines.
    void drawGuideLineFeedback(int orientation, int style, Colour colour, int32_t xPixels, int32_t yPixels);
    void createGuideLine(int orientation, int32_t x, int32_t y);
    void moveGuideLineTo(int32_t x, int32_t y);
    void moveGuideLineBy(int32_t dx, int32_t dy);
    // Selection.
    void selectObject(int32_t typeCode, int32_t number, bool deselectOthers);
    void loadListedObject(int32_t typeCode, int position);
    void updateEditCommandStates(bool selected);
    void updateStandardCopyState();
    void drawSelectionMark(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t typeCode,
                           bool locked, bool visible);
    void setToolCursor();
    void showPanel(int32_t typeCode);
    // Undo: one snapshot per finished gesture, none when nothing changed.
    void rememberDocument();
    // Right after pushUndoSnapshot: the document is the one just recorded.
    void rememberRecordedDocument();
    void recordUndoStep();
    // The same after a gesture that names the objects it changed since the
    // press: the others are checked for their outline only.
    void recordUndoStep(const ChangedObjects& changed);
    // Rulers.
    void drawRulerScale(bool horizontal, double zoom, int32_t first, int32_t last);
    void invertRulerMarkers(int32_t x, int32_t y);
    void showZoom(double percent);
    int32_t rulerUnits() const;

    CanvasView& view_;
    CanvasHooks hooks_;
    CanvasState state_;
    DocumentSnapshot pressDocument_;
    std::string ownZoomTag_ = "100";
    std::string ownZoomText_ = "100%";
    // What each ruler's graduation was last drawn from (horizontal first).
    std::optional<RulerScaleDrawn> rulersDrawn_[2];
};

}  // namespace pelvanto
