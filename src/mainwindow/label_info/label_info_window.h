#pragma once
// The label information window "标签常规信息" (three pages: the work, its
// author, the label password) and the label tip "标签信息" shown beside
// the main window when a label that asks for it has been opened.
#include <QDialog>

#include "core/document_records.h"
#include "mainwindow/label_info/label_info_rules.h"
#include "windows/window_definition.h"

namespace pelvanto {

const WindowDefinition& labelInfoWindowDefinition();
const WindowDefinition& labelTipWindowDefinition();

class LabelInfoWindow : public QDialog {
  public:
    explicit LabelInfoWindow(const LabelInfoForm& form, QWidget* parent = nullptr);
    ~LabelInfoWindow() override;

    // Shows page 0, 1 or 2 and marks its tab button as the pressed one.
    void showPage(int page);
    // OK: refused (a message, the window stays open) while the two password
    // boxes differ.
    void confirm();

    // After OK: the values typed and what becomes of the password.
    const LabelInfoForm& form() const { return form_; }
    PasswordChange passwordChange() const { return change_; }

  private:
    void fill();
    LabelInfoForm read() const;

    LabelInfoForm form_;
    PasswordChange change_ = PasswordChange::Unchanged;
};

// Opens the window modally on `info`; 1 when OK stored the edit into it,
// 0 when it was left (the info is then as it was).
int editLabelInfo(LabelInfo& info);

// cmdLabelInfo: edits the current label's information; a confirmed edit is
// one undo step and marks the label modified.
void cmdLabelInfo();

// Opens the label tip (not modal) on the work name and description held in
// the program's dialog arguments; the label file reader's tip opener.
void showLabelTipWindow();

}  // namespace pelvanto
