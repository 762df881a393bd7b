#pragma once
// The designer's file life: open (dialog, recent item, dropped file, command
// line), save and save as, the reset before a read and after a failed one,
// close, and New with the new-label wizard. They work on program() and tell
// the window through fileFlowView(); messages go through the prompts
// service.
#include <string>

namespace pelvanto {

// Texts the flows show (defaults of their translation keys).
inline constexpr const char* kSaveQuestion = "当前标签已经被修改，请问是否保存？";
inline constexpr const char* kNewLabelName = "新标签";
inline constexpr const char* kLabelFileFilter = "标签文件(*.kvx)|*.kvx";

// The caption for a file and for a new label ("Pelvanto - 新标签1").
std::string captionForFile(const std::string& path);
std::string captionForNewLabel();
// The name tab's text for a new label ("新标签.kvx").
std::string nameTabForNewLabel();

// The save question before a flow drops a modified label: false on Cancel
// (or the box closed), and on Yes when the save did not happen (its dialog
// cancelled, or the write failed, which has shown its own message).
bool offerToSaveModifiedLabel();

// Save (mode 1: the label's own path, asking only when it has none) or Save
// As (any other mode). True when the file was written.
bool saveCurrentLabel(int mode);

void openLabelWithDialog();
void openRecentLabel(const std::string& caption);
void openLabelByPath(const std::string& path);
void openLabelFromCommandLine(const std::string& path);

// Empties the designer for a file to be read (full = false) or makes a new
// untitled label (full = true: clipboard per `clearopt`, one undo
// snapshot, object list, caption and name tab of a new label).
void resetLabelDocument(bool repaintPage, bool full);
void closeLabel();

// New: the save question, the wizard (skipped at start-up when [Shownew]
// isshow is not 0), then a new label or the chosen file.
void createNewLabel(bool atStartup);
int runNewLabelWizard(bool atStartup);

}  // namespace pelvanto
