// The label information window and the label tip: the password is shown
// only as set or not set, empty boxes keep it, two different entries are
// refused, and only OK changes the label (one undo step).
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "core/new_document.h"
#include "files/label_file_reader.h"
#include "files/label_file_writer.h"
#include "files/label_password.h"
#include "main_window_fixture.h"
#include "mainwindow/files/file_flows.h"
#include "mainwindow/label_info/label_info_rules.h"
#include "mainwindow/label_info/label_info_window.h"
#include "windows/window_definition.h"

namespace pelvanto {
namespace {

// Each row gives the two box texts, the remove flag and what OK should make of them, with nullopt
// meaning OK is refused. Ticking remove wins even over two different entries. Two empty boxes keep
// the password. Equal non-empty texts set it. Any mismatch, including one empty box against a
// filled one, is refused.
TEST(LabelInfoRules, WhatOkMakesOfThePasswordBoxes) {
    struct Case {
        const char* password;
        const char* again;
        bool remove;
        std::optional<PasswordChange> change;
    };
    const Case cases[] = {
        {"", "", false, PasswordChange::Unchanged},
        {"abc", "abc", false, PasswordChange::Set},
        {"abc", "abd", false, std::nullopt},
        {"abc", "", false, std::nullopt},
        {"", "x", false, std::nullopt},
        {"", "", true, PasswordChange::Remove},
        {"abc", "xyz", true, PasswordChange::Remove},
    };
    for (const Case& c : cases) {
        LabelInfoForm form;
        form.password = c.password;
        form.passwordAgain = c.again;
        form.removePassword = c.remove;
        // The streamed row values name the failing case, since every row runs through the same
        // check.
        EXPECT_EQ(passwordChangeOf(form), c.change) << c.password << "/" << c.again << "/" << c.remove;
    }
}

// The stored password reaches the form only as hasPassword, so both boxes start empty.
TEST(LabelInfoRules, TheFormNeverHoldsThePasswordAndANewOneIsKeptAsAVerifier) {
    LabelInfo info;
    info.workName = "Work";
    info.filePath = "/labels/a.kvx";
    info.labelPassword = "old-secret";
    LabelInfoForm form = labelInfoFormOf(info);
    EXPECT_TRUE(form.hasPassword);
    EXPECT_TRUE(form.password.empty());
    EXPECT_TRUE(form.passwordAgain.empty());

    form.author = "Ann";
    // Unchanged copies the other fields (author becomes Ann) but leaves the stored password and
    // the file path as they were.
    applyLabelInfoForm(form, PasswordChange::Unchanged, info);
    EXPECT_EQ(info.labelPassword, "old-secret");
    EXPECT_EQ(info.author, "Ann");
    EXPECT_EQ(info.filePath, "/labels/a.kvx");

    form.password = form.passwordAgain = "new-secret";
    // Set stores a verifier built from the typed text rather than the text itself: it matches
    // "new-secret", yet that string is not a substring of it.
    applyLabelInfoForm(form, PasswordChange::Set, info);
    EXPECT_TRUE(isLabelPasswordVerifier(info.labelPassword));
    EXPECT_TRUE(labelPasswordMatches(info.labelPassword, "new-secret"));
    EXPECT_EQ(info.labelPassword.find("new-secret"), std::string::npos);

    // The boxes still hold "new-secret" here, so this shows that Remove ignores them and clears
    // the stored value.
    applyLabelInfoForm(form, PasswordChange::Remove, info);
    EXPECT_TRUE(info.labelPassword.empty());
}

// The helpers look up controls by object name inside the window the modal driver hands over.
class LabelInfoWindowTest : public test::MainWindowTest {
  protected:
    static QLineEdit& box(QWidget& window, const char* name) { return *findControl<QLineEdit>(window, name); }
    static void click(QWidget& window, const char* name) {
        findControl<QAbstractButton>(window, name)->click();
    }
};

TEST_F(LabelInfoWindowTest, DifferentPasswordsAreRefusedThenOkStoresEveryField) {
    start();
    LabelInfo& info = program().currentDocument.info;
    // A verifier is stored before the window opens, so the window starts in its password-is-set
    // state.
    info.labelPassword = *makeLabelPasswordVerifier("old");
    // The undo count and the cleared modified flag are taken first, so the end can show exactly
    // one new step and the flag set to 1.
    const size_t undoSteps = program().undoHistory.size();
    program().documentModified = 0;
    const std::string workName = info.workName;
    bool checked = false;
    // The driver runs while the modal window is open. The first OK with "one"/"two" must leave the
    // window visible, post the mismatch message and leave workName untouched even though 编辑框1 was
    // edited. Only the second OK, with matching boxes, closes it. checked proves the driver ran at
    // all.
    setModalWindowDriver([&](QWidget& window) {
        // The boxes never show what is stored; the window says a password is set.
        EXPECT_TRUE(box(window, "编辑框10").text().isEmpty());
        EXPECT_TRUE(box(window, "编辑框11").text().isEmpty());
        EXPECT_EQ(findControl<QLabel>(window, "密码状态标签")->text().toStdString(),
                  "标签已设置密码，留空则保持不变。");
        EXPECT_EQ(box(window, "编辑框10").echoMode(), QLineEdit::Password);
        box(window, "编辑框1").setText("Shelf label");
        box(window, "编辑框2").setText("For the shelves");
        findControl<QCheckBox>(window, "选择框1")->setChecked(true);
        box(window, "编辑框3").setText("Ann");
        box(window, "编辑框9").setText("example.org");
        box(window, "编辑框10").setText("one");
        box(window, "编辑框11").setText("two");
        click(window, "确定");
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(prompts_.messages().back(), "重复输入的密码不相同！");
        EXPECT_EQ(program().currentDocument.info.workName, workName);
        box(window, "编辑框11").setText("one");
        click(window, "确定");
        checked = true;
    });
    commandTable().run("cmdLabelInfo");
    // Clearing the driver keeps this lambda, which captures locals, away from any later modal
    // window.
    setModalWindowDriver({});
    ASSERT_TRUE(checked);
    EXPECT_EQ(info.workName, "Shelf label");
    EXPECT_EQ(info.description, "For the shelves");
    EXPECT_TRUE(info.showTipOnOpen);
    EXPECT_EQ(info.author, "Ann");
    EXPECT_EQ(info.homePage, "example.org");
    EXPECT_TRUE(labelPasswordMatches(info.labelPassword, "one"));
    // After OK, mainDialogResult is expected to be 1.
    EXPECT_EQ(program().mainDialogResult, 1);
    EXPECT_EQ(program().undoHistory.size(), undoSteps + 1);
    EXPECT_EQ(program().documentModified, 1);
}

TEST_F(LabelInfoWindowTest, CancelAndCloseChangeNothingWhileOkWithoutChangesIsAnUndoStep) {
    start();
    LabelInfo& info = program().currentDocument.info;
    info.workName = "Kept";
    // The copy is taken after workName is set, so the comparison covers the whole record, password
    // included.
    const LabelInfo before = info;
    // Both leave buttons are tried with edited text and matching password boxes. Each must leave
    // the record, the undo history and the modified flag exactly as before.
    for (const char* leave : {"取消", "关闭"}) {
        program().documentModified = 0;
        const size_t undoSteps = program().undoHistory.size();
        setModalWindowDriver([&](QWidget& window) {
            box(window, "编辑框1").setText("Changed");
            box(window, "编辑框10").setText("x");
            box(window, "编辑框11").setText("x");
            click(window, leave);
        });
        commandTable().run("cmdLabelInfo");
        EXPECT_EQ(info, before) << leave;
        EXPECT_EQ(program().undoHistory.size(), undoSteps) << leave;
        EXPECT_EQ(program().documentModified, 0) << leave;
    }
    const size_t undoSteps = program().undoHistory.size();
    setModalWindowDriver([&](QWidget& window) {
        // With no stored password the status label reads differently and the remove box 选择框2 is
        // not shown.
        EXPECT_EQ(findControl<QLabel>(window, "密码状态标签")->text().toStdString(), "标签未设置密码。");
        EXPECT_FALSE(findControl<QCheckBox>(window, "选择框2")->isVisible());
        click(window, "确定");
    });
    commandTable().run("cmdLabelInfo");
    setModalWindowDriver({});
    // OK without edits leaves the record equal yet still adds one undo step and sets the modified
    // flag.
    EXPECT_EQ(info, before);
    EXPECT_EQ(program().undoHistory.size(), undoSteps + 1);
    EXPECT_EQ(program().documentModified, 1);
}

TEST_F(LabelInfoWindowTest, TheRemoveBoxTakesThePasswordAway) {
    start();
    LabelInfo& info = program().currentDocument.info;
    info.labelPassword = *makeLabelPasswordVerifier("old");
    setModalWindowDriver([&](QWidget& window) {
        // With a stored password the remove box is shown, and checking it disables 编辑框10.
        auto* remove = findControl<QCheckBox>(window, "选择框2");
        EXPECT_FALSE(remove->isHidden());
        remove->setChecked(true);
        EXPECT_FALSE(box(window, "编辑框10").isEnabled());
        click(window, "确定");
    });
    commandTable().run("cmdLabelInfo");
    setModalWindowDriver({});
    EXPECT_TRUE(info.labelPassword.empty());
}

TEST_F(LabelInfoWindowTest, ALabelThatAsksForItsTipShowsItWhenOpened) {
    LabelDocument d;
    initNewLabelDocument(d);
    d.info.workName = "Crate";
    d.info.description = "Outer crate label";
    d.info.showTipOnOpen = true;
    const std::string path = folder() + "/crate.kvx";
    // The label is written to disk and opened through the normal open path, so the tip comes from
    // the file's showTipOnOpen flag.
    ASSERT_TRUE(writeLabelFile(d, path));
    start();
    openLabelByPath(path);
    settle();
    // QPointer becomes null if the tip is deleted, so the final check accepts a deleted tip as
    // well as a hidden one.
    QPointer<QWidget> tip;
    // The tip is found among top-level widgets by object name, and only a visible one counts.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "LabelTipWindow" && top->isVisible()) tip = top;
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(box(*tip, "编辑框1").text().toStdString(), "Crate");
    EXPECT_EQ(box(*tip, "编辑框2").text().toStdString(), "Outer crate label");
    click(*tip, "确定");
    settle();
    EXPECT_TRUE(!tip || !tip->isVisible());
}

}  // namespace
}  // namespace pelvanto
