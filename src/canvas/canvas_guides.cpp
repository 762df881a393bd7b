// Guide lines: the temporary line that follows the pointer, creating one
// pulled out of a ruler, moving the selected one, deleting them.
#include "canvas/canvas_controller.h"
#include "canvas/guide_line_mark.h"
#include "core/clipboard.h"
#include "core/selection.h"
#include "core/translation.h"
#include "core/undo_history.h"
#include "platform/numbers.h"
#include "render/label_view.h"

namespace pelvanto {

namespace {

// The number is one more than the document's guide line count at creation, so a document holding
// three lines names the new one with 4 after the translated prefix.
std::string guideLineName(size_t number) {
    return translateText(7, 70, "LabTriPubTriInfo16", "辅线") + std::to_string(number);
}

}  // namespace

// Each call starts again from the stored back buffer, so the line drawn by the previous call is
// gone and only the newest one shows. Orientation 0 draws a horizontal line at yPixels, 1 a
// vertical line at xPixels, and any other value draws nothing.
void CanvasController::drawGuideLineFeedback(int orientation, int style, Colour colour, int32_t xPixels,
                                             int32_t yPixels) {
    if (orientation != 0 && orientation != 1) return;
    DrawingSurface& canvas = view_.canvasBoard();
    DrawingSurface& scratch = view_.scratchBoard();
    DrawingSurface& source = view_.backBuffer();
    // The scratch board is sized to the canvas so that copying it back covers the whole canvas.
    scratch.resize(canvas.pixelWidth(), canvas.pixelHeight());
    source.copyTo(scratch);
    scratch.setPenWidth(1);
    scratch.setDrawMode(kDrawModeCopy);
    scratch.setPenStyle(style);
    scratch.setPenColour(colour);
    scratch.setBrushKind(kBrushNone);
    if (orientation == 0) {
        const int32_t y = scratch.fromPixelsY(yPixels);
        // The line runs from the left edge to the back buffer's full width, converted from pixels
        // into canvas units.
        scratch.drawLine(0, y, scratch.fromPixelsX(source.pixelWidth()), y);
    } else {
        const int32_t x = scratch.fromPixelsX(xPixels);
        scratch.drawLine(x, 0, x, scratch.fromPixelsY(source.pixelHeight()));
    }
    scratch.copyTo(canvas);
    scratch.setState(canvas.state());
    view_.showCanvas();
}

// Does nothing when no guide line is selected or its orientation is neither 0 nor 1. Otherwise it
// draws the selected line across the whole board with the configured guide pen style and the
// handled-guide colour.
void drawSelectedGuideLineMark(DrawingSurface& board, const CanvasFrame& f) {
    const GuideLine* g = selectedGuideLine();
    if (g == nullptr || (g->orientation != 0 && g->orientation != 1)) return;
    board.setPenWidth(1);
    board.setDrawMode(kDrawModeCopy);
    board.setPenStyle(program().systemSettings.pagelinauxtp);
    board.setPenColour(kHandledGuideColour);
    board.setBrushKind(kBrushNone);
    // At the pixel every feedback of a line puts it on: the line's place
    // truncated to units, then to the board's pixels.
    if (g->orientation == 0) {
        const int32_t y = board.fromPixelsY(board.toPixelsY(truncUnits(f.labelYToScreen(g->y))));
        board.drawLine(0, y, board.fromPixelsX(board.pixelWidth()), y);
    } else {
        const int32_t x = board.fromPixelsX(board.toPixelsX(truncUnits(f.labelXToScreen(g->x))));
        board.drawLine(x, 0, x, board.fromPixelsY(board.pixelHeight()));
    }
    // Puts the board back to a solid black pen and a solid brush, so that later drawing on it does
    // not inherit the guide's pen.
    board.setPenStyle(kPenSolid);
    board.setPenColour(0);
    board.setBrushKind(kBrushSolid);
}

// True while a button is held, a curve or polygon point entry runs, a new guide is being pulled
// from a ruler, or the paragraph editor carries a tag ("new" or "edit").
bool CanvasController::gestureOpen() {
    return state_.mouseButtonDown || state_.pointEntryActive || state_.draggingNewHorizontalGuide ||
           state_.draggingNewVerticalGuide || !view_.paragraphEditor().tag().empty();
}

void CanvasController::showSelectedGuideLine() {
    // The mark is drawn only between gestures; while a gesture is open, its own feedback owns the
    // canvas.
    if (gestureOpen() || !guideLineSelected()) return;
    drawSelectedGuideLineMark(view_.canvasBoard(), frame());
    view_.showCanvas();
}

// The current guide line serves as a template for the fields set nowhere below. The new line is
// always unlocked and visible, and is selected at its zero-based position, the last one.
void CanvasController::createGuideLine(int orientation, int32_t x, int32_t y) {
    Program& p = program();
    const CanvasFrame f = frame();
    GuideLine g = p.currentGuideLine;
    g.name = guideLineName(p.currentDocument.guideLines.size() + 1);
    // Both coordinates are stored; the orientation decides which one places the line.
    g.x = f.screenXToLabel(x);
    g.y = f.screenYToLabel(y);
    g.orientation = orientation;
    g.locked = false;
    g.hidden = false;
    p.currentDocument.guideLines.push_back(g);
    selectGuideLine(p.currentDocument.guideLines.size() - 1);
}

void CanvasController::moveGuideLineTo(int32_t x, int32_t y) {
    GuideLine* record = selectedGuideLine();
    if (record == nullptr) return;
    const CanvasFrame f = frame();
    record->x = f.screenXToLabel(x);
    record->y = f.screenYToLabel(y);
    // currentGuideLine is kept equal to the record, because key() reads the orientation from it.
    program().currentGuideLine = *record;
}

void CanvasController::moveGuideLineBy(int32_t dx, int32_t dy) {
    GuideLine* record = selectedGuideLine();
    if (record == nullptr) return;
    const CanvasFrame f = frame();
    record->x = f.screenXToLabel(static_cast<double>(f.labelXToScreen(record->x)) + dx);
    record->y = f.screenYToLabel(static_cast<double>(f.labelYToScreen(record->y)) + dy);
    program().currentGuideLine = *record;
}

// An empty list returns at once, with no redraw and no undo step. Otherwise it clears every guide
// line, redraws, drops any object selection, records an undo snapshot and refreshes the command
// states.
void CanvasController::deleteAllGuideLines() {
    Program& p = program();
    if (p.currentDocument.guideLines.empty()) return;
    p.currentDocument.guideLines.clear();
    redrawDesignCanvas();
    view_.showCanvas();
    const int32_t type = p.objectList.currentTypeCode();
    showPanel(type);
    p.currentObjectType = type;
    p.objectSelected = 0;
    p.multipleSelection = false;
    // Clears the hover flags so that the next pointer event does not act on a handle or guide line
    // that is gone.
    state_.handleUnderPointer = state_.objectHit = state_.guideLineUnderPointer = false;
    setToolCursor();
    pushUndoSnapshot();
    rememberRecordedDocument();
    updatePasteCommandState();
    updateEditCommandStates(false);
    notifySelection();
}

}  // namespace pelvanto
