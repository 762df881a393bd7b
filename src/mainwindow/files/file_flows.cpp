/*
 * Runs the designer's file flows on the shared program() state and reports each visible change
 * through fileFlowView() via tell(), which skips unset hooks. Every open goes through loadLabel():
 * a non-full reset, stale save files removed, then the read. On success the label is shown; on
 * failure there is a full reset to a new label and an error message. The dialog, recent-item and
 * dropped-file opens first ask about unsaved changes, but the command-line open does not. Close
 * and New reuse resetDocument(), which clears the document, undo, selection and commands in a
 * fixed order.
 */
#include "mainwindow/files/file_flows.h"

#include <cmath>
#include <optional>

#include "core/clipboard.h"
#include "core/new_document.h"
#include "core/object_list.h"
#include "core/program.h"
#include "core/translation.h"
#include "core/undo_history.h"
#include "files/label_file_reader.h"
#include "files/label_file_writer.h"
#include "mainwindow/files/file_flow_view.h"
#include "mainwindow/files/label_paths.h"
#include "mainwindow/files/recent_files.h"
#include "platform/ini_file.h"
#include "platform/numbers.h"
#include "platform/process_info.h"
#include "platform/prompts.h"

namespace pelvanto {

FileFlowView& fileFlowView() {
    static FileFlowView view;
    return view;
}

namespace {

template <class F, class... A>
void tell(const F& hook, A&&... args) {
    if (hook) hook(std::forward<A>(args)...);
}

std::string newLabelText() { return translateText(8, 82, "MaConMoManConWinPubInfo5", kNewLabelName); }

std::string labelFileFilter() { return translateText(7, 70, "LabTriPubTriInfo85", kLabelFileFilter); }

void showFile(const std::string& path) {
    FileFlowView& v = fileFlowView();
    tell(v.setCaption, captionForFile(path));
    tell(v.paintNameTab, fileNameFromPath(path));
    addRecentFile(path);
    tell(v.refreshRecentFileMenu);
}

// For example "打开标签 " + path + " 失败！", followed by a CRLF line with the reason only when
// typedFileRefusal() gives one.
void showOpenFailure(const std::string& path) {
    const std::string why = typedFileRefusal(path);
    const std::string text = translateText(8, 82, "MaConMoManConWinPubInfo2", "打开标签 ") + path +
                             translateText(8, 82, "MaConMoManConWinPubInfo3", " 失败！") +
                             (why.empty() ? "" : "\r\n" + why);
    prompts().messageBox(text, MsgStyle::IconError);
}

// After a read: the object list, the view, one undo snapshot, the page's
// panel and the file shown.
void showOpenedLabel(const std::string& path, bool letEventsThrough) {
    // Events are let through here only for the command-line open. The current object type is
    // copied from the list after the panel is told.
    Program& p = program();
    refreshObjectList(1, p.currentDocument.page.layerCount, true);
    // Through the change notification, so that the canvas shows the label
    // just read and not the one it replaced.
    notifyRedraw();
    restartUndoHistory();
    if (letEventsThrough) letPendingEventsRun();
    notifyPropertyPanel(p.objectList.currentTypeCode());
    p.currentObjectType = p.objectList.currentTypeCode();
    showFile(path);
}

// The load sequence shared by every open.
void loadLabel(const std::string& path, bool addFailedToRecent, bool letEventsThrough) {
    // This reset is not full, so the clipboard stays and no new-label list or caption is drawn.
    // The undo history restarts only in showOpenedLabel(), after a successful read.
    resetLabelDocument(false, false);
    removeStaleSaveFiles(path);
    if (readLabelFile(path, program().currentDocument)) {
        if (letEventsThrough) letPendingEventsRun();
        showOpenedLabel(path, letEventsThrough);
    } else {
        // A failed read leaves a new untitled label, repainted. Only the recent-item open keeps
        // the failed path in the recent list.
        resetLabelDocument(true, true);
        if (addFailedToRecent) {
            addRecentFile(path);
            tell(fileFlowView().refreshRecentFileMenu);
        }
        showOpenFailure(path);
    }
    tell(fileFlowView().clearRulerMarkers);
}

// Opening the label that is already open is dropped. The dialog open checks this after the save
// question, while the recent-item and dropped-file opens check before it.
bool isOpenLabel(const std::string& path) {
    return sameLabelPath(path, program().currentDocument.info.filePath);
}

// Cut, copy, delete, undo and redo all go off, paste is updated by its own call, and one
// notification covers them all.
void disableSelectionCommands() {
    EditCommandStates& c = program().commands;
    c.cutButton = c.copyButton = c.copyMenu = c.cutMenu = c.deleteMenu = false;
    c.undoButton = c.redoButton = c.undoMenu = c.redoMenu = false;
    updatePasteCommandState();
    notifyCommandStates();
}

// The new untitled label's object list, caption, name tab and panel.
void showNewLabel(bool closing) {
    Program& p = program();
    p.objectList.items = {
        {translateText(7, 70, "LabTriPubTriInfo2", "-----------标签页面-----------"), kPageEntryTypeCode}};
    p.objectList.currentIndex = 0;
    notifyObjectList();
    // While closing, the caption is the bare "Pelvanto"; otherwise it is captionForNewLabel().
    tell(fileFlowView().setCaption, closing ? std::string("Pelvanto") : captionForNewLabel());
    tell(fileFlowView().paintNameTab, nameTabForNewLabel());
    notifyPropertyPanel(kPageEntryTypeCode);
}

// The clipboard is freed only on a full reset with clearopt 1. A closing reset skips enabling the
// info item and commands and showing the work area, which showNoLabel() then turns off; it clears
// the ruler markers instead. The undo restart comes after the document is rebuilt, and the
// new-label list comes last, so captionForNewLabel() sees the restarted history.
void resetDocument(bool repaintPage, bool full, bool closing) {
    Program& p = program();
    FileFlowView& v = fileFlowView();
    letPendingEventsRun();
    if (full && p.systemSettings.clearopt == 1) {
        freeClipboard(p.objectClipboard);
        updatePasteCommandState();
    }
    letPendingEventsRun();
    p.documentModified = 0;
    if (!closing) tell(v.enableLabelInfo, true);
    if (!closing) tell(v.enableLabelCommands, true);
    if (closing) tell(v.clearRulerMarkers);
    p.rulerMarkX = p.rulerMarkY = -10;
    disableSelectionCommands();
    p.undoHistory.clear();
    p.undoPosition = 0;
    clearLabelDocument(p.currentDocument);
    initNewLabelDocument(p.currentDocument);
    tell(v.refreshView, repaintPage);
    // The pointer's place was over the label that is gone.
    tell(v.clearPointerPosition);
    letPendingEventsRun();
    p.currentTool = p.currentObjectType = kPageEntryTypeCode;
    if (full) restartUndoHistory();
    letPendingEventsRun();
    p.objectSelected = 0;
    p.multipleSelection = false;
    p.toolActive = 0;
    tell(v.resetCanvasInteraction);
    if (full) showNewLabel(closing);
    if (!closing) tell(v.showWorkArea, true);
}

}  // namespace

std::string captionForFile(const std::string& path) { return "Pelvanto - " + path; }

// The number is the undo history's size, e.g. a history of one entry gives "Pelvanto - 新标签1".
std::string captionForNewLabel() {
    return "Pelvanto - " + newLabelText() + std::to_string(program().undoHistory.size());
}

std::string nameTabForNewLabel() { return newLabelText() + ".kvx"; }

// Asks only when documentModified is exactly 1. Any answer other than Yes or No, such as Cancel,
// gives false.
bool offerToSaveModifiedLabel() {
    if (program().documentModified != 1) return true;
    const std::string question = translateText(8, 82, "MaConMoManConWinPubInfo1", kSaveQuestion);
    const int answer = prompts().messageBox(question, MsgStyle::YesNoCancel + MsgStyle::IconQuestion);
    // A save that did not happen (its dialog cancelled, the write failed)
    // stops the command: the label and its changes stay.
    if (answer == MsgAnswer::Yes) return saveCurrentLabel(1);
    return answer == MsgAnswer::No;
}

bool saveCurrentLabel(int mode) {
    Program& p = program();
    // Mode 1 with a stored path writes without a dialog; mode 1 without a path, and every other
    // mode, asks. A cancelled dialog or an empty choice returns false with the path and the
    // modified flag untouched.
    std::string path = mode == 1 ? p.currentDocument.info.filePath : std::string();
    if (path.empty()) {
        FileDialogRequest request;
        request.filter = labelFileFilter();
        request.defaultExtension = "kvx";
        const std::optional<FileDialogResult> chosen = prompts().saveFileDialog(request);
        if (!chosen || chosen->path.empty()) return false;
        path = chosen->path;
    }
    // Kept before the write so the file carries its own path, and kept after
    // a failed write so the next Save goes there without asking.
    p.currentDocument.info.filePath = path;
    // Only a plain Save with saveback 1 keeps a backup; Save As never does.
    const bool backup = mode == 1 && p.systemSettings.saveback == 1;
    const bool saved = saveLabelWithBackup(p.currentDocument, path, backup);
    // On success the modified flag is cleared, and the caption, name tab and recent list show the
    // path.
    if (saved) {
        p.documentModified = 0;
        showFile(path);
        prompts().messageBox(translateText(8, 82, "MaConMoManConWinPubInfo7", "标签保存成功！"),
                             MsgStyle::IconInformation);
    } else {
        prompts().messageBox(translateText(8, 82, "MaConMoManConWinPubInfo8", "标签保存失败！"),
                             MsgStyle::IconError);
    }
    tell(fileFlowView().clearRulerMarkers);
    return saved;
}

void openLabelWithDialog() {
    if (!offerToSaveModifiedLabel()) return;
    FileDialogRequest request;
    request.filter = labelFileFilter();
    const std::optional<FileDialogResult> chosen = prompts().openFileDialog(request);
    if (!chosen || chosen->path.empty()) {
        tell(fileFlowView().clearRulerMarkers);
        return;
    }
    if (isOpenLabel(chosen->path)) return;
    loadLabel(chosen->path, false, false);
}

void openRecentLabel(const std::string& caption) {
    const std::string path = pathOfRecentCaption(caption);
    if (isOpenLabel(path)) return;
    if (!offerToSaveModifiedLabel()) return;
    if (caption.empty() || path.empty()) {
        tell(fileFlowView().clearRulerMarkers);
        return;
    }
    loadLabel(path, true, false);
}

void openLabelByPath(const std::string& path) {
    if (isOpenLabel(path)) return;
    if (!offerToSaveModifiedLabel()) return;
    // A path that does not exist is dropped without a message; only the ruler markers are cleared.
    if (!pathExists(path)) {
        tell(fileFlowView().clearRulerMarkers);
        return;
    }
    loadLabel(path, false, false);
}

// There is no save question here, and events are let run between the steps and inside the load.
void openLabelFromCommandLine(const std::string& path) {
    letPendingEventsRun();
    if (isOpenLabel(path)) return;
    letPendingEventsRun();
    loadLabel(path, false, true);
}

void resetLabelDocument(bool repaintPage, bool full) { resetDocument(repaintPage, full, false); }

namespace {

// No label open, as 标签 › 关闭 leaves the designer: the work area hidden,
// the label's commands off, the status bar naming none.
void showNoLabel() {
    resetDocument(true, true, true);
    FileFlowView& v = fileFlowView();
    tell(v.showWorkArea, false);
    tell(v.enableLabelInfo, false);
    tell(v.enableLabelCommands, false);
    tell(v.clearPointerPosition);
    tell(v.setCurrentObjectCaption, std::string("Pelvanto"));
}

}  // namespace

void closeLabel() {
    if (!offerToSaveModifiedLabel()) return;
    showNoLabel();
}

int runNewLabelWizard(bool atStartup) {
    Program& p = program();
    p.wizardFilePath.clear();
    // At start-up a nonzero isshow, e.g. "1", skips the wizard and answers 1 (a new label) without
    // setting wizardResult.
    if (atStartup && std::abs(textToNumber(readSetting("Shownew", "isshow", "0"))) > 1e-7) return 1;
    // With no wizard hook the answer is 0, which at start-up leads to the no-label state.
    if (!fileFlowView().showNewLabelWizard) return 0;
    p.wizardResult = fileFlowView().showNewLabelWizard();
    return p.wizardResult;
}

void createNewLabel(bool atStartup) {
    Program& p = program();
    letPendingEventsRun();
    p.rulerMarkX = p.rulerMarkY = -10;
    if (!offerToSaveModifiedLabel()) return;
    letPendingEventsRun();
    const int result = runNewLabelWizard(atStartup);
    // Answer 1 gives a full reset, repainted except at start-up. Answer 2 opens the wizard's file
    // unless it is empty or already open. Any other answer outside start-up leaves the current
    // label as it is.
    if (result == 1) {
        resetLabelDocument(!atStartup, true);
    } else if (result == 2) {
        const std::string path = p.wizardFilePath;
        if (isOpenLabel(path)) return;
        if (!path.empty()) loadLabel(path, false, false);
    } else if (atStartup) {
        // The wizard left at the start opens no label: the designer is in
        // the state 标签 › 关闭 leaves, whichever way it got there.
        showNoLabel();
        return;
    }
    tell(fileFlowView().clearRulerMarkers);
}

}  // namespace pelvanto
