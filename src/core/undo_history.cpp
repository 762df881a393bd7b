#include "core/undo_history.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "core/new_document.h"
#include "core/object_list.h"
#include "core/program.h"
#include "core/selection.h"

namespace pelvanto {

LabelDocument copyLabelDocument(const LabelDocument& source) { return source; }

void freeLabelDocument(LabelDocument& document) { document = LabelDocument{}; }

namespace {

// After a step: the selection state and the current object follow the
// selected objects. The kind of a lone selected object becomes current;
// with several, the current kind stays while it is the page's or an object
// of it is selected, else the last selected object's kind becomes current.
void followSelection(Program& p) {
    LabelDocument& d = p.currentDocument;
    int count = 0;
    int32_t lastType = 0, lastIndex = 0, ownIndex = 0;
    forEachObjectList(d, [&](const auto& list) {
        using T = typename std::decay_t<decltype(list)>::value_type;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i].selected) continue;
            ++count;
            lastType = T::kTypeCode;
            lastIndex = static_cast<int32_t>(i) + 1;
            if (T::kTypeCode == d.currentType) ownIndex = lastIndex;
        }
    });
    p.objectSelected = count > 0 ? 1 : 0;
    p.multipleSelection = count > 1;
    // A guide line selected with the snapshot is the selection again, and
    // its copy the one the canvas moves.
    if (GuideLine* g = selectedGuideLine()) p.currentGuideLine = *g;
    if (count == 0) return;
    const bool keepKind = count > 1 && (d.currentType == ObjectType::LabelPage || ownIndex != 0);
    if (!keepKind) {
        d.currentType = lastType;
        ownIndex = lastIndex;
    }
    p.currentObjectIndex = ownIndex != 0 ? ownIndex : lastIndex;
}

std::vector<size_t> listLengths(const LabelDocument& d) {
    std::vector<size_t> lengths;
    forEachObjectList(d, [&](const auto& list) { lengths.push_back(list.size()); });
    return lengths;
}

// Drops the oldest snapshots that no undo can reach: with a depth, undo goes
// back at most that many steps from the newest snapshot (stepUndoHistory),
// so the depth and one more are kept; with none, the oldest go while the
// history holds more than its budget, one step back always kept. The
// positions of those kept stay as they were.
void keepWhatUndoReaches(Program& p) {
    UndoHistory& history = p.undoHistory;
    const int64_t depth = p.systemSettings.ondotim;
    if (depth > 0) {
        if (static_cast<int64_t>(history.kept()) > depth + 1)
            history.dropOldest(history.kept() - static_cast<size_t>(depth + 1));
        return;
    }
    while (history.kept() > 2 && history.heldBytes() > kUndoMemoryBudgetBytes) history.dropOldest(1);
}

// Keeps `taken` (the document as it stands) as the newest snapshot. A
// snapshot holding what the last one holds (a window opened and left) is no
// step and marks nothing modified; which objects are selected and which kind
// is current are no edit. While the history is empty it is its first step.
void recordSnapshot(Program& p, DocumentSnapshot taken) {
    const bool first = p.systemSettings.closeunre == 0 && p.undoHistory.empty();
    if (!first && taken.sameContentAs(p.undoHistory.recorded)) return;
    p.undoHistory.recorded = std::move(taken);
    if (p.systemSettings.closeunre != 0) {
        p.documentModified = 1;
        return;
    }
    UndoHistory& history = p.undoHistory;
    const auto count = static_cast<int32_t>(history.size());
    if (p.undoPosition >= 0 && p.undoPosition < count) history.dropFrom(static_cast<size_t>(p.undoPosition));
    history.push(history.recorded);
    keepWhatUndoReaches(p);
    p.undoPosition = static_cast<int32_t>(history.size());

    p.commands.redoButton = false;
    p.commands.undoButton = true;
    p.documentModified = 1;
    p.commands.undoMenu = true;
    p.commands.redoMenu = false;
    notifyCommandStates();
}

}  // namespace

void pushUndoSnapshot() {
    Program& p = program();
    // Shares with the last recording what the edit left alone.
    recordSnapshot(p, DocumentSnapshot(p.currentDocument, p.undoHistory.recorded));
}

void pushUndoSnapshot(const ChangedObjects& changed) {
    Program& p = program();
    recordSnapshot(p, DocumentSnapshot(p.currentDocument, p.undoHistory.recorded, changed));
}

void pushUndoSnapshot(DocumentSnapshot taken) { recordSnapshot(program(), std::move(taken)); }

void stepUndoHistory(int32_t step) {
    Program& p = program();
    if (p.hooks.letPendingEventsRun) p.hooks.letPendingEventsRun();
    const auto count = static_cast<int32_t>(p.undoHistory.size());
    // Nothing to restore before the first snapshot exists.
    if (count == 0) return;
    const int32_t depth = p.systemSettings.ondotim;
    // In 64 bits: a depth from a damaged settings file cannot overflow.
    if (depth != 0 && int64_t{p.undoPosition} + step < int64_t{count} - depth) return;

    p.documentModified = 1;
    p.commands.undoButton = p.commands.redoButton = true;
    p.commands.undoMenu = p.commands.redoMenu = true;
    const int32_t from = p.undoPosition;
    p.undoPosition += step;
    // The oldest snapshot kept is as far as undo goes.
    const auto oldest = static_cast<int32_t>(p.undoHistory.oldest());
    if (p.undoPosition <= oldest) {
        p.undoPosition = oldest;
        p.commands.undoButton = false;
        p.commands.undoMenu = false;
    }
    if (p.undoPosition >= count) {
        p.undoPosition = count;
        p.commands.redoButton = false;
        p.commands.redoMenu = false;
    }
    const UndoHistory& history = p.undoHistory;
    const DocumentSnapshot& target = history.at(static_cast<size_t>(p.undoPosition - 1));
    ChangedObjects written;
    const std::vector<size_t> lengths = listLengths(p.currentDocument);
    // The document is as it was last recorded, but for outlines.
    target.restoreInto(p.currentDocument, p.undoHistory.recorded, &written);
    // An undo leaves selected what the undone edit changed: what was selected
    // when it was recorded, and what it replaced or removed. A step that
    // changed no object keeps the selection recorded with its snapshot.
    if (from > p.undoPosition && from <= count) {
        const DocumentSnapshot& undone = history.at(static_cast<size_t>(from - 1));
        if (target.objectsDifferFrom(undone)) target.selectAsIn(undone, p.currentDocument);
    }
    p.undoHistory.recorded = target;
    followSelection(p);
    notifyCommandStates();

    // `written` names every object the step wrote where no list changed length.
    if (listLengths(p.currentDocument) == lengths)
        refreshObjectListAfterStep(written);
    else
        refreshObjectList(1, p.currentDocument.page.layerCount, false);
    // The selection the step set is drawn over the board, not on it.
    notifyRedraw(written);
    const int32_t type = selectionName().typeCode;
    notifyPropertyPanel(type);
    p.currentObjectType = type;
    // Last: every view names what the restored document has selected.
    notifySelection();
}

void undoLastEdit() { stepUndoHistory(-1); }

void clearUndoHistory() {
    Program& p = program();
    p.documentModified = 0;
    clearLabelDocument(p.currentDocument);
    p.undoHistory.clear();
    p.undoHistory.recorded = DocumentSnapshot(p.currentDocument, DocumentSnapshot());
}

void restartUndoHistory() {
    Program& p = program();
    p.documentModified = 0;
    p.commands.undoButton = p.commands.redoButton = false;
    p.commands.undoMenu = p.commands.redoMenu = false;
    p.undoHistory.clear();
    p.undoHistory.recorded = DocumentSnapshot(p.currentDocument, DocumentSnapshot());
    p.undoHistory.push(p.undoHistory.recorded);
    p.undoPosition = 1;
    notifyCommandStates();
}

}  // namespace pelvanto
