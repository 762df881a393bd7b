/*
 * Drives the label canvas: zoom, selection through the object list, the tool choice and undo
 * recording around mouse gestures. Methods act on the shared program() state and the view and tell
 * the rest of the interface through optional hooks_ callbacks and notify functions. Zoom reads
 * come from the hooks when set and otherwise from the controller's own stored text and tag.
 * Selection code goes through forEachObjectList and withObjectList, so one template handles each
 * object kind and keeps the 1-based currentObjectIndex and the kind's default record in step with
 * the listed object. An undo step is taken only when the document differs from the one remembered
 * at the press.
 */
#include "canvas/canvas_controller.h"

#include <utility>

#include "canvas/handle_hover.h"
#include "canvas/object_access.h"
#include "core/clipboard.h"
#include "core/selection.h"
#include "core/undo_history.h"
#include "platform/numbers.h"
#include "render/label_view.h"
#include "render/selection_marks.h"

namespace pelvanto {

CanvasController::CanvasController(CanvasView& view) : view_(view) {}

// A set hook is the source of truth; the own values are only a fallback written by setZoomBox.
std::string CanvasController::zoomTag() const { return hooks_.zoomTag ? hooks_.zoomTag() : ownZoomTag_; }

std::string CanvasController::zoomText() const { return hooks_.zoomText ? hooks_.zoomText() : ownZoomText_; }

void CanvasController::setZoomBox(const std::string& text, const std::string& tag) {
    ownZoomText_ = text;
    ownZoomTag_ = tag;
    if (hooks_.setZoom) hooks_.setZoom(text, tag);
}

// The tag holds the zoom as a percentage, so a tag of 150 gives a factor of 1.5.
float CanvasController::zoomFactor() const { return static_cast<float>(textToNumber(zoomTag()) / 100.0); }

CanvasFrame CanvasController::frame() const {
    return canvasFrame(program().currentDocument.page, view_.scrollX(), view_.scrollY(),
                       textToNumber(zoomTag()));
}

DragBoards CanvasController::dragBoards() {
    return {view_.canvasBoard(), view_.transferBoard(), view_.scratchBoard()};
}

// Clears every gesture flag and the guide-line selection, then returns to the pointer tool with no
// ruler marks and a reset object toolbar.
void CanvasController::resetGestures() {
    state_.mouseButtonDown = false;
    state_.pointEntryActive = false;
    state_.objectHit = false;
    state_.objectDragging = false;
    state_.pictureFilePending = false;
    state_.handleUnderPointer = false;
    state_.guideLineUnderPointer = false;
    deselectGuideLines();
    state_.draggingNewHorizontalGuide = false;
    state_.draggingNewVerticalGuide = false;
    Program& p = program();
    p.multipleSelection = false;
    p.toolActive = 0;
    p.currentTool = ObjectType::LabelPage;
    p.rulerMarkX = p.rulerMarkY = kNoMark;
    resetObjectToolbar();
    setToolCursor();
}

// ---- selection -------------------------------------------------------------

void CanvasController::selectObject(int32_t typeCode, int32_t number, bool deselectOthers) {
    // With deselectOthers, every list is walked and each object is cleared except the one at
    // number in typeCode's list. Without it, only typeCode's list is visited and the first match
    // stops the walk. number is 1-based: number 2 selects list[1].
    Program& p = program();
    if (deselectOthers) p.objectSelected = 0;
    bool done = false;
    forEachObjectList(p.currentDocument, [&](auto& list) {
        using T = ListRecord<decltype(list)>;
        // Once an additive match is made, the remaining kinds are skipped. When not clearing
        // others, kinds other than typeCode are never touched.
        if (done || (T::kTypeCode != typeCode && !deselectOthers)) return;
        bool matched = false;
        for (size_t i = 0; i < list.size(); ++i) {
            if (static_cast<int32_t>(i) + 1 == number && T::kTypeCode == typeCode) {
                p.objectSelected = 1;
                p.defaultsFor<T>().selected = true;
                list[i].selected = true;
                if (!deselectOthers) {
                    done = true;
                    return;
                }
                matched = true;
            } else if (deselectOthers) {
                list[i].selected = false;
            }
        }
        // A kind's record is unmarked when none of its objects matched, including an additive call
        // whose number is out of range.
        if (!matched) p.defaultsFor<T>().selected = false;
    });
}

void CanvasController::loadListedObject(int32_t typeCode, int position) {
    Program& p = program();
    SelectionMarkState& marks = selectionMarkState();
    p.currentObjectIndex = 0;
    // A code that is no object kind, such as the label page, clears the marks, the current index
    // and the selection.
    if (!isObjectKindCode(typeCode)) {
        marks.hitObjectLocked = marks.hitObjectHidden = 0;
        p.objectSelected = 0;
        marks.markLeft = marks.markTop = marks.markRight = marks.markBottom = kNoMark;
        return;
    }
    // The list shows the top layer first, so with 5 layers position 2 is sequence 5 - 2 = 3.
    const int32_t sequence = p.currentDocument.page.layerCount - position;
    const CanvasFrame f = frame();
    withObjectList(p.currentDocument, typeCode, [&](auto& list) {
        using T = ListRecord<decltype(list)>;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].sequenceNumber != sequence) continue;
            p.currentObjectIndex = static_cast<int32_t>(i) + 1;
            p.objectSelected = 1;
            // The found object is copied into its kind's default record, and its corners are
            // turned into canvas marks through the current frame.
            T& d = p.defaultsFor<T>() = list[i];
            marks.hitObjectLocked = d.locked ? 1 : 0;
            marks.hitObjectHidden = d.hidden ? 1 : 0;
            marks.markLeft = f.markX(d.x1);
            marks.markTop = f.markY(d.y1);
            marks.markRight = f.markX(d.x2);
            marks.markBottom = f.markY(d.y2);
            return;
        }
    });
}

namespace {

bool isKindSelected(int32_t typeCode) {
    bool selected = false;
    withObjectList(program().currentDocument, typeCode, [&](auto& list) {
        using T = ListRecord<decltype(list)>;
        selected = program().defaultsFor<T>().selected;
    });
    return selected;
}

void resetMarks() {
    SelectionMarkState& marks = selectionMarkState();
    marks.markLeft = marks.markTop = marks.markRight = marks.markBottom = kNoMark;
}

}  // namespace

void CanvasController::onObjectListPress(int keys) {
    // Only a bare Shift press starts an additive selection; any other key state resets it.
    if (keys == kKeyShift) {
        program().multipleSelection = true;
        state_.objectListKeyState = kKeyShift;
    } else {
        state_.objectListKeyState = 0;
    }
}

void CanvasController::onObjectListChanged() {
    Program& p = program();
    finishInPlaceText();
    resetMarks();
    const int32_t t = p.objectList.currentTypeCode();
    p.currentDocument.currentType = t;
    p.currentObjectType = t;
    // A choice in the list ends the selection of a guide line: the bar then
    // shows and moves what the list chose.
    const bool guideLineWasSelected = guideLineSelected();
    if (guideLineWasSelected) {
        state_.guideLineUnderPointer = false;
        deselectGuideLines();
    }
    loadListedObject(t, p.objectList.currentIndex);
    const SelectionMarkState& marks = selectionMarkState();
    // isKindSelected reads the default record that loadListedObject has just copied from the
    // chosen object, so it tells whether that object is already selected. A new object gets its
    // mark drawn over the canvas and is added. An already selected one has the canvas restored
    // from the back buffer and all marks redrawn.
    if (state_.objectListKeyState == kKeyShift) {
        if (!isKindSelected(t)) {
            p.suppressRedraw = true;
            showPanel(t);
            if (t != ObjectType::LabelPage)
                drawSelectionMark(marks.markLeft, marks.markTop, marks.markRight, marks.markBottom, t,
                                  marks.hitObjectLocked != 0, marks.hitObjectHidden == 0);
            p.suppressRedraw = false;
            selectObject(t, p.currentObjectIndex, false);
        } else {
            view_.backBuffer().copyTo(view_.canvasBoard());
            drawAllSelectionMarks(t, p.currentObjectIndex, view_.canvasBoard(), view_.scrollX(),
                                  view_.scrollY(), zoomFactor(), p.objectSelected);
        }
    } else if (p.multipleSelection) {
        p.multipleSelection = false;
        refreshSelectionMarks(t);
        selectObject(t, p.currentObjectIndex, true);
    } else if (!isKindSelected(t) || guideLineWasSelected) {
        refreshSelectionMarks(t);
        selectObject(t, p.currentObjectIndex, true);
    }
    // The marks are cleared again after drawing, so they do not carry over to the next hit.
    resetMarks();
    updateEditCommandStates(p.objectSelected == 1);
    updateStandardCopyState();
    view_.showCanvas();
    notifySelection();
}

void CanvasController::selectListTopItem() {
    Program& p = program();
    p.suppressRedraw = true;
    // The current index is set only when the list has entries; an empty list keeps its index.
    if (p.objectList.count() > 0) p.objectList.currentIndex = 0;
    notifyObjectList();
    showPanel(p.objectList.currentTypeCode());
    p.suppressRedraw = false;
}

void CanvasController::updateEditCommandStates(bool selected) {
    EditCommandStates& c = program().commands;
    // Copy, cut and delete are enabled exactly when the argument says an object is selected.
    c.copyMenu = c.cutMenu = c.deleteMenu = c.cutButton = c.copyButton = selected;
    notifyCommandStates();
}

void CanvasController::updateStandardCopyState() {
    // Standard copy is enabled for every tool except the pointer tool, whose code is LabelPage.
    if (hooks_.setStandardCopyEnabled)
        hooks_.setStandardCopyEnabled(program().currentTool != ObjectType::LabelPage);
}

void CanvasController::drawSelectionMark(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                         int32_t typeCode, bool locked, bool visible) {
    Program& p = program();
    drawObjectSelectionMarks(view_.canvasBoard(), p.systemSettings.auxiline, p.systemSettings.linecolor, left,
                             top, right, bottom, typeCode, locked ? 1 : 0, visible ? 1 : 0, p.objectSelected);
    view_.showCanvas();
}

void CanvasController::showPanel(int32_t typeCode) { notifyPropertyPanel(typeCode); }

// ---- tools -------------------------------------------------------------------

void CanvasController::selectTool(int n) {
    Program& p = program();
    // Tools 1..12 are coded as LabelPage + 10000 * n, e.g. n = 3 gives LabelPage + 30000. Any
    // other n only resets the cursor and notifies.
    if (n >= 1 && n <= 12) {
        p.toolActive = 1;
        p.currentTool = ObjectType::LabelPage + 10000 * n;
        updateStandardCopyState();
    }
    setToolCursor();
    if (hooks_.toolChanged) hooks_.toolChanged(p.currentTool);
}

void CanvasController::selectPointerTool() {
    Program& p = program();
    p.toolActive = 0;
    p.currentTool = ObjectType::LabelPage;
    updateStandardCopyState();
    setToolCursor();
    if (hooks_.toolChanged) hooks_.toolChanged(p.currentTool);
}

void CanvasController::resetObjectToolbar() {
    if (hooks_.toolChanged) hooks_.toolChanged(ObjectType::LabelPage);
}

void CanvasController::setToolCursor() { view_.setCursor(toolCursorFor(program().currentTool)); }

// ---- undo --------------------------------------------------------------------

// Which objects are selected and which kind is current are no edit.
void CanvasController::rememberDocument() {
    // The snapshot is built against the last recorded document.
    pressDocument_ = DocumentSnapshot(program().currentDocument, program().undoHistory.recorded);
}

void CanvasController::rememberRecordedDocument() { pressDocument_ = program().undoHistory.recorded; }

void CanvasController::recordUndoStep() {
    // A gesture that changed nothing, such as a click without a move, leaves no undo step.
    if (pressDocument_.sameContent(program().currentDocument)) return;
    pushUndoSnapshot();
    // After pushing, the recorded document becomes the new press snapshot, so the next call
    // compares against it.
    rememberRecordedDocument();
}

void CanvasController::recordUndoStep(const ChangedObjects& changed) {
    // Taken against the document at the press, which holds every edit made
    // before the gesture.
    DocumentSnapshot taken(program().currentDocument, pressDocument_, changed);
    if (taken.sameContentAs(pressDocument_)) return;
    pushUndoSnapshot(std::move(taken));
    rememberRecordedDocument();
}

}  // namespace pelvanto
