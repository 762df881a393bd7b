// The left release: it ends whatever the press and the drag began (a new
// guide line from a ruler, a guide-line move, a resize, a move, a click on an
// object, a new object or a rubber band), then the drag state, the edit
// commands and the pointer.
#include <cmath>

#include "canvas/canvas_controller.h"
#include "canvas/drag_move.h"
#include "canvas/drag_resize.h"
#include "canvas/drag_rules.h"
#include "canvas/guide_line_mark.h"
#include "canvas/object_access.h"
#include "core/clipboard.h"
#include "core/object_factory.h"
#include "core/selection.h"
#include "core/undo_history.h"
#include "properties/property_panel.h"
#include "render/label_view.h"
#include "render/layer_drawing.h"
#include "render/selection_marks.h"
#include "surface/picture_store.h"

namespace pelvanto {

namespace {

// Ends the gesture the press began, choosing one finisher from the flags that the press, the drag
// and a ruler press left in state_: a new guide line from a ruler, a resize, a guide-line move, a
// click or move on an object, or the creation of an object or a rubber band. commonReleaseEnd runs
// after every release, even one with no gesture, and clears the drag flags and updates the edit
// commands. The object moves and resizes repeat the drag calls with their final flag set to true.
// New objects record an undo snapshot. kSlack is the tolerance for fractional coordinates.
constexpr double kSlack = 1e-7;

// Returns true as soon as one object in any list is selected; an empty document gives false.
bool anyObjectSelected(const LabelDocument& d) {
    bool any = false;
    forEachObjectList(d, [&](const auto& list) {
        for (size_t i = 0; i < list.size() && !any; ++i) any = list[i].selected;
    });
    return any;
}

// These tools take a box from two corners, and Shift squares them at the release.
bool isBoxTool(int32_t tool) {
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

}  // namespace

void CanvasController::release(CanvasPointer at) {
    Program& prog = program();
    // A curve or polygon still taking points counts as a gesture even after the button has come
    // up.
    const bool inGesture = state_.mouseButtonDown || state_.pointEntryActive;
    // A ruler sets its new-guide flag only while no canvas press is in progress, so this branch is
    // checked with no gesture running.
    if (!inGesture && (state_.draggingNewHorizontalGuide || state_.draggingNewVerticalGuide)) {
        finishNewGuideFromRuler(at);
    } else if (inGesture && state_.handleUnderPointer) {
        finishResize(at);
    } else if (inGesture && (state_.guideLineUnderPointer || (guideLineSelected() && prog.toolActive == 0))) {
        finishGuideLineMove(at);
    } else if (inGesture && state_.objectHit && prog.toolActive == 0) {
        finishObjectClick(at);
    } else if (inGesture) {
        finishCreationOrBand(at);
    }
    commonReleaseEnd();
}

// The guide is drawn in its normal colour and copied into the back buffer so later redraws keep
// it. It is then drawn again in the handled colour on the canvas only, so it shows as the selected
// line. Orientation 0 means horizontal, as at the press.
void CanvasController::finishNewGuideFromRuler(CanvasPointer p) {
    Program& prog = program();
    const int orientation = state_.draggingNewHorizontalGuide ? 0 : 1;
    const int xPixels = view_.canvasBoard().toPixelsX(p.x), yPixels = view_.canvasBoard().toPixelsY(p.y);
    drawGuideLineFeedback(orientation, prog.systemSettings.pagelinauxtp, prog.systemSettings.pagelinauxco,
                          xPixels, yPixels);
    copyPictureBoxState(view_.canvasBoard(), view_.backBuffer());
    drawGuideLineFeedback(orientation, prog.systemSettings.pagelinauxtp, kHandledGuideColour, xPixels,
                          yPixels);
    createGuideLine(orientation, p.x, p.y);
    state_.draggingNewHorizontalGuide = state_.draggingNewVerticalGuide = false;
    prog.currentObjectType = prog.currentDocument.currentType;
    if (prog.toolActive == 0) prog.currentTool = ObjectType::LabelPage;
    setToolCursor();
    pushUndoSnapshot();
    rememberRecordedDocument();
}

void CanvasController::finishResize(CanvasPointer p) {
    state_.dragCurrentX = p.x;
    state_.dragCurrentY = p.y;
    // The true argument makes this the final resize step; during the drag the same call draws
    // outlines.
    dragResizeByHandle(state_.hoverHandle, dragBoards(), frame(), state_, p.x, p.y, p.keys, true,
                       hooks_.showSize);
    redrawDesignCanvas();
    recordUndoStep();
    // Only handles 1 to 9 refresh the property panel for the current type.
    if (state_.hoverHandle >= 1 && state_.hoverHandle <= 9) showPanel(program().objectList.currentTypeCode());
}

void CanvasController::finishGuideLineMove(CanvasPointer p) {
    Program& prog = program();
    state_.dragCurrentX = p.x;
    state_.dragCurrentY = p.y;
    // A press and release without a drag leaves the line where it lies.
    const bool dragged = p.x != state_.dragStartX || p.y != state_.dragStartY;
    if (dragged) moveGuideLineTo(p.x, p.y);
    redrawDesignCanvas();
    recordUndoStep();
    const CanvasFrame f = frame();
    const GuideLine& g = prog.currentGuideLine;
    // After the full redraw, the line is drawn again in the handled colour at its stored label
    // position, converted to screen units, truncated and then converted to pixels.
    drawGuideLineFeedback(g.orientation, prog.systemSettings.pagelinauxtp, kHandledGuideColour,
                          view_.canvasBoard().toPixelsX(truncUnits(f.labelXToScreen(g.x))),
                          view_.canvasBoard().toPixelsY(truncUnits(f.labelYToScreen(g.y))));
}

// A drag that began on a selected object is finished here. A plain click on one member of a
// multiple selection narrows the selection to that object.
void CanvasController::finishObjectClick(CanvasPointer p) {
    Program& prog = program();
    state_.mouseButtonDown = false;
    if (state_.objectDragging) {
        // With Shift held the move keeps to one axis, as its outline did.
        state_.objectDragging = false;
        int32_t x = p.x, y = p.y;
        if (p.keys == kKeyShift) {
            const SurfacePoint locked = axisLockedMove(state_.dragStartX, state_.dragStartY, x, y);
            x = locked.x;
            y = locked.y;
        }
        state_.dragCurrentX = x;
        state_.dragCurrentY = y;
        // The moved objects are passed to the redraw and the undo step, so only they are redrawn
        // and recorded.
        const ChangedObjects moved =
            prog.multipleSelection
                ? dragMoveSelection(dragBoards(), frame(), state_.dragStartX, state_.dragStartY, x, y, true)
                : dragMoveObject(dragBoards(), frame(), prog.currentDocument.currentType,
                                 prog.currentObjectIndex, state_.dragStartX, state_.dragStartY, x, y, true);
        redrawDesignCanvas(moved);
        recordUndoStep(moved);
        // Several objects moved: the page stays, but the default records it
        // shows now hold the moved boxes.
        if (prog.multipleSelection) {
            refreshPropertyPanel();
        } else {
            showPanel(prog.objectList.currentTypeCode());
        }
    } else if (p.keys != kKeyShift && prog.multipleSelection) {
        prog.multipleSelection = false;
        selectObject(prog.currentDocument.currentType, prog.currentObjectIndex, true);
        refreshSelectionMarks(prog.currentDocument.currentType);
    }
    // A Shift click that left nothing selected points the object list at its last entry and
    // announces the change.
    if (p.keys == kKeyShift && prog.objectSelected == 0) {
        prog.multipleSelection = false;
        prog.objectList.currentIndex = prog.objectList.count() - 1;
        notifyObjectList();
        onObjectListChanged();
    }
    SelectionMarkState& marks = selectionMarkState();
    // The marks are cleared to kNoMark, so the next gesture does not reuse this gesture's box.
    marks.markLeft = marks.markTop = marks.markRight = marks.markBottom = kNoMark;
}

// The last outline is taken off (the false argument) and the end point is bent by the Shift rules,
// first to an axis for a line and then to a square for box tools. The result is then either a new
// object or the end of a selection.
void CanvasController::finishCreationOrBand(CanvasPointer p) {
    Program& prog = program();
    const int32_t tool = prog.currentTool;
    const bool drawing = prog.toolActive == 1;
    state_.dragCurrentX = p.x;
    state_.dragCurrentY = p.y;
    std::string pictureFile;
    const int32_t sx = state_.dragStartX, sy = state_.dragStartY;
    if (drawing && (tool == ObjectType::Curve || tool == ObjectType::Polygon)) {
        // Their objects were made at the press; the right button ends them.
    } else if (drawing && tool == ObjectType::Line) {
        if (p.keys == kKeyShift) {
            const SurfacePoint e = lineAxisRule(sx, sy, state_.dragCurrentX, state_.dragCurrentY);
            state_.dragCurrentX = e.x;
            state_.dragCurrentY = e.y;
        }
        drawToolOutline(tool, sx, sy, state_.dragCurrentX, state_.dragCurrentY, p.x, p.y, false);
    } else if (drawing && isBoxTool(tool)) {
        if (p.keys == kKeyShift) {
            const SurfacePoint e = squareRule(sx, sy, state_.dragCurrentX, state_.dragCurrentY);
            state_.dragCurrentX = e.x;
            state_.dragCurrentY = e.y;
        }
        drawToolOutline(tool, sx, sy, state_.dragCurrentX, state_.dragCurrentY, p.x, p.y, false);
    } else if (drawing && tool == ObjectType::Picture) {
        // The file is asked for once per press, because the flag set at the press is cleared here.
        if (state_.pictureFilePending) {
            state_.pictureFilePending = false;
            pictureFile = choosePictureFile();
            drawToolOutline(tool, sx, sy, state_.dragCurrentX, state_.dragCurrentY, p.x, p.y, false);
        }
    } else {
        drawToolOutline(tool, sx, sy, state_.dragCurrentX, state_.dragCurrentY, p.x, p.y, false);
    }
    // The tool is stored as the document's current type even for the pointer (LabelPage), which
    // finishSelection then reads.
    prog.currentDocument.currentType = tool;
    if (drawing && tool != ObjectType::LabelPage) {
        createObjectWithTool(p, pictureFile);
    } else {
        finishSelection();
    }
}

// A multiple selection collapses to the current object. A type change, or any object still
// selected, reselects the current object so no object stays selected unseen. A band is drawn only
// when the press landed on the paper with the pointer tool.
void CanvasController::finishSelection() {
    Program& prog = program();
    const int32_t type = prog.currentDocument.currentType;
    if (prog.multipleSelection) {
        prog.multipleSelection = false;
        selectObject(type, prog.currentObjectIndex, true);
        refreshSelectionMarks(type);
    } else if (type != prog.currentObjectType || anyObjectSelected(prog.currentDocument)) {
        // Also where the views already named the page: Select all of one
        // object leaves them so, and the object marked must not stay
        // selected unseen once the paper is clicked.
        prog.currentObjectType = type;
        selectObject(type, prog.currentObjectIndex, true);
        refreshSelectionMarks(type);
    }
    // mouseButtonDown is still true on this path, because only createObjectWithTool clears it
    // before commonReleaseEnd.
    if (state_.mouseButtonDown && !state_.objectHit && prog.toolActive == 0) {
        view_.backBuffer().copyTo(view_.canvasBoard());
        rubberBandSelect(state_.dragStartX, state_.dragStartY, state_.dragCurrentX, state_.dragCurrentY);
    }
    state_.dragStartX = state_.dragCurrentX;
    state_.dragStartY = state_.dragCurrentY;
}

void CanvasController::createObjectWithTool(CanvasPointer p, const std::string& pictureFile) {
    Program& prog = program();
    const int32_t tool = prog.currentTool;
    state_.mouseButtonDown = false;
    // The curve or polygon already exists, so it is only selected as the newest entry of its list
    // (1-based index equal to the list size).
    if (tool == ObjectType::Curve || tool == ObjectType::Polygon) {
        withObjectList(prog.currentDocument, tool,
                       [&](auto& list) { prog.currentObjectIndex = static_cast<int32_t>(list.size()); });
        selectObject(tool, prog.currentObjectIndex, true);
        selectListTopItem();
        prog.currentObjectType = prog.currentDocument.currentType;
        return;
    }
    // clickSize's result replaces the end corner, so a click without a drag still gets a box.
    const SurfacePoint end =
        clickSize(tool, state_.dragStartX, state_.dragStartY, state_.dragCurrentX, state_.dragCurrentY);
    state_.dragCurrentX = end.x;
    state_.dragCurrentY = end.y;
    const float z = zoomFactor();
    bool made = false;
    // A paragraph opens the in-place editor over the box, normalised so the smaller corner is
    // top-left. No object is made yet, so made stays false and no undo step is taken.
    if (tool == ObjectType::Paragraph) {
        ParagraphEditorView& editor = view_.paragraphEditor();
        editor.setTag("new");
        const ParagraphObject& d = prog.paragraphDefaults;
        const SurfaceFont font = paragraphEditorFont(d, z);
        editor.place(std::min(state_.dragStartX, end.x), std::min(state_.dragStartY, end.y),
                     std::max(state_.dragStartX, end.x), std::max(state_.dragStartY, end.y), font,
                     d.textColour);
        drawSelectionMark(state_.dragStartX, state_.dragStartY, end.x, end.y, ObjectType::Paragraph, false,
                          true);
        prog.currentObjectType = ObjectType::Paragraph;
    } else if (tool == ObjectType::Picture) {
        // A picture counts as made only when a file was chosen and createPictureObject succeeds;
        // otherwise only the object list is refreshed.
        made = !pictureFile.empty() && createPictureObject(pictureFile);
        if (!made) onObjectListChanged();
    } else {
        createNewObject(tool, state_.dragStartX, state_.dragStartY, state_.dragCurrentX, state_.dragCurrentY,
                        view_.scrollX(), view_.scrollY(), z);
        made = true;
    }
    if (made) {
        DrawingSurface& canvas = view_.canvasBoard();
        view_.backBuffer().copyTo(canvas);
        drawCurrentObjectOfType(tool, canvas, view_.scrollX(), view_.scrollY(), z);
        copyPictureBoxState(canvas, view_.backBuffer());
        // A data source gets marks over a fixed box of 840 by 880 units scaled by zoom from its
        // top-left corner; at z = 1.5 that is 1260 by 1320. withObject below replaces this box
        // when the stored object is found.
        if (tool == ObjectType::DataSource) {
            state_.dragStartX = std::min(state_.dragStartX, state_.dragCurrentX);
            state_.dragStartY = std::min(state_.dragStartY, state_.dragCurrentY);
            state_.dragCurrentX = truncUnits(state_.dragStartX + 840.0 * z);
            state_.dragCurrentY = truncUnits(state_.dragStartY + 880.0 * z);
        }
        const int32_t type = prog.currentDocument.currentType;
        // The marks stand on the box as stored, where every later redraw
        // puts them: the box went through millimetres and can lie a unit off
        // the dragged corners.
        const CanvasFrame f = frame();
        int32_t x1 = state_.dragStartX, y1 = state_.dragStartY;
        int32_t x2 = state_.dragCurrentX, y2 = state_.dragCurrentY;
        withObject(prog.currentDocument, type, prog.currentObjectIndex, [&](const auto& o, const auto&) {
            x1 = f.markX(o.x1);
            y1 = f.markY(o.y1);
            x2 = f.markX(o.x2);
            y2 = f.markY(o.y2);
        });
        drawSelectionMark(x1, y1, x2, y2, type, false, true);
        selectObject(type, prog.currentObjectIndex, true);
        selectListTopItem();
        prog.currentObjectType = type;
        pushUndoSnapshot();
        rememberRecordedDocument();
    }
    // Unless dratodra is set or Ctrl is held, one object ends the tool and the pointer returns.
    if (prog.systemSettings.dratodra == 0 && p.keys != kKeyCtrl) {
        resetObjectToolbar();
        prog.toolActive = 0;
        prog.currentTool = ObjectType::LabelPage;
    }
    state_.dragStartX = state_.dragCurrentX;
    state_.dragStartY = state_.dragCurrentY;
}

// Runs after every release. Cut and copy are enabled when exactly one object or a guide line is
// selected. All drag and pointer-outside flags are cleared.
void CanvasController::commonReleaseEnd() {
    Program& prog = program();
    updateEditCommandStates(prog.objectSelected == 1 || guideLineSelected());
    updateStandardCopyState();
    setToolCursor();
    state_.draggingNewHorizontalGuide = state_.draggingNewVerticalGuide = false;
    state_.mouseButtonDown = false;
    state_.pointerOutside = false;
    view_.showCanvas();
    notifySelection();
}

}  // namespace pelvanto
