#include "core/undo_history.h"

#include <cstdint>

#include "core/new_document.h"
#include "core/object_list.h"
#include "core/program.h"

namespace pelvanto {

LabelDocument copyLabelDocument(const LabelDocument& source) { return source; }

void freeLabelDocument(LabelDocument& document) { document = LabelDocument{}; }

void pushUndoSnapshot() {
    Program& p = program();
    if (p.systemSettings.closeunre != 0) {
        p.documentModified = 1;
        return;
    }
    auto& history = p.undoHistory;
    const auto count = static_cast<int32_t>(history.size());
    if (p.undoPosition >= 0 && p.undoPosition < count)
        history.erase(history.begin() + p.undoPosition, history.end());
    history.push_back(p.currentDocument);
    p.undoPosition = static_cast<int32_t>(history.size());

    p.commands.redoButton = false;
    p.commands.undoButton = true;
    p.documentModified = 1;
    p.commands.undoMenu = true;
    p.commands.redoMenu = false;
    notifyCommandStates();
}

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
    p.undoPosition += step;
    if (p.undoPosition <= 1) {
        p.undoPosition = 1;
        p.commands.undoButton = false;
        p.commands.undoMenu = false;
    }
    if (p.undoPosition >= count) {
        p.undoPosition = count;
        p.commands.redoButton = false;
        p.commands.redoMenu = false;
    }
    p.currentDocument = p.undoHistory[static_cast<size_t>(p.undoPosition - 1)];
    notifyCommandStates();

    refreshObjectList(1, p.currentDocument.page.layerCount, false);
    notifyRedraw();
    const int32_t type = p.objectList.currentTypeCode();
    notifyPropertyPanel(type);
    p.currentObjectType = type;
}

void undoLastEdit() { stepUndoHistory(-1); }

void clearUndoHistory() {
    Program& p = program();
    p.documentModified = 0;
    clearLabelDocument(p.currentDocument);
    std::vector<LabelDocument>().swap(p.undoHistory);
}

void restartUndoHistory() {
    Program& p = program();
    p.documentModified = 0;
    p.commands.undoButton = p.commands.redoButton = false;
    p.commands.undoMenu = p.commands.redoMenu = false;
    std::vector<LabelDocument>().swap(p.undoHistory);
    p.undoHistory.push_back(p.currentDocument);
    p.undoPosition = 1;
    notifyCommandStates();
}

}  // namespace pelvanto
