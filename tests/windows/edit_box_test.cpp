// The edit box: the mark written on focus, the commit request on Enter and
// on focus loss, the input modes and a length limit that binds typing only,
// and spin arrows that wrap and commit.
#include "windows/edit_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>

#include "windows/picture_button.h"
#include "windows/spin_arrows.h"
#include "windows/window_definition.h"

namespace pelvanto {
namespace {

// A shown, active window with two boxes, so the focus can move between them.
struct Boxes {
    // Declared first, so the window is built before the two boxes that take it as parent and owns
    // them from then on.
    QWidget window;
    EditBox* box = new EditBox(&window);
    EditBox* other = new EditBox(&window);
    // The window is shown and made active before any test runs, because focus changes only reach
    // the boxes, and so set marks or request commits, inside an active window.
    Boxes() {
        box->setGeometry(0, 0, 80, 20);
        other->setGeometry(0, 30, 80, 20);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

// Enter, keypad Enter and losing focus each raise commitRequested, so the count goes 1, 2, 3.
TEST(EditBox, FocusMarksAndEnterOrLeavingRequestsTheCommit) {
    Boxes f;
    QSignalSpy commits(f.box, &EditBox::commitRequested);
    f.box->setFocus();
    EXPECT_EQ(f.box->tag(), kInputMark);
    QTest::keyClick(f.box, Qt::Key_Return);
    EXPECT_EQ(commits.count(), 1);
    // takeMark reports the mark once and clears the tag, so the tag reads empty afterwards.
    EXPECT_TRUE(f.box->takeMark());
    EXPECT_FALSE(f.box->takeMark());  // a second Enter finds no mark
    EXPECT_EQ(f.box->tag(), "");
    QTest::keyClick(f.box, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(commits.count(), 2);
    // Leaving the box still requests a commit even though its mark was already taken.
    f.other->setFocus();
    EXPECT_EQ(commits.count(), 3);

    f.box->setMarksOnFocus(false);  // boxes that keep their own text in the tag
    f.box->setTag("12.50");
    f.box->setFocus();
    EXPECT_EQ(f.box->tag(), "12.50");
}

// Inside a QDialog, Enter would normally press a button and could close the dialog; here the box
// takes the key, so the button gets no click and the dialog stays shown.
TEST(EditBox, EnterInADialogCommitsWithoutPressingAButton) {
    QDialog dialog;
    auto* close = new PictureButton(&dialog);
    auto* box = new EditBox(&dialog);
    QSignalSpy clicks(close, &QPushButton::clicked);
    QSignalSpy commits(box, &EditBox::commitRequested);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(commits.count(), 1);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_TRUE(dialog.isVisible());
}

TEST(EditBox, KeyFilterDropsKeysAndSeesTheirCodes) {
    Boxes f;
    std::vector<std::pair<int, int>> seen;
    // The filter sees every key and keeps it only when it returns true; 'a' arrives as code 65,
    // and keypad 5 arrives as 53 with state 0, so the keypad modifier does not reach the state.
    f.box->keyFilter = [&](int code, int state) {
        seen.emplace_back(code, state);
        return code >= 48 && code <= 57;  // digits only, keypad included
    };
    f.box->setFocus();
    QTest::keyClicks(f.box, "1a");
    QTest::keyClick(f.box, Qt::Key_5, Qt::KeypadModifier);
    EXPECT_EQ(f.box->text().toStdString(), "15");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1], std::make_pair(65, 0));
    EXPECT_EQ(seen[2], std::make_pair(53, 0));
}

TEST(EditBox, ModesAndTheLengthLimitBindTypingNotTheProgram) {
    struct Case {
        EditBox::InputMode mode;
        bool upper;
        int limit;
        const char* typed;
        const char* shown;
    };
    // Decimal keeps a minus only in first place and only the first point, so "-1.2.3-" becomes
    // "-1.23". Integer drops the second minus and the point, so "-1-2.3" becomes "-123".
    const Case cases[] = {
        {EditBox::InputMode::Any, false, 0, "ab-1.2", "ab-1.2"},
        {EditBox::InputMode::Digits, false, 0, "-1a2.3", "123"},
        {EditBox::InputMode::Integer, false, 0, "-1-2.3", "-123"},
        {EditBox::InputMode::Decimal, false, 0, "-1.2.3-", "-1.23"},
        {EditBox::InputMode::Any, true, 0, "abc1", "ABC1"},
        {EditBox::InputMode::Any, false, 3, "abcdef", "abc"},
        {EditBox::InputMode::Any, false, 2, "中文字", "中文"},  // characters, not bytes
    };
    for (const Case& c : cases) {
        // Each case gets fresh boxes, so no mode, case or limit carries over to the next.
        Boxes f;
        f.box->setInputMode(c.mode);
        f.box->setUpperCase(c.upper);
        f.box->setLengthLimit(c.limit);
        f.box->setFocus();
        f.box->typeText(QString::fromUtf8(c.typed));
        EXPECT_EQ(f.box->text().toStdString(), c.shown) << c.typed;
    }

    Boxes f;
    f.box->setLengthLimit(3);
    // setText ignores the limit; only typing and pasting are bound by it.
    f.box->setText("program text");  // the program may set a longer text
    EXPECT_EQ(f.box->text().toStdString(), "program text");
    f.box->setFocus();
    // The cursor is moved to the end without selecting, so any typed character would be appended
    // rather than replace text.
    f.box->end(false);
    QTest::keyClicks(f.box, "x");
    EXPECT_EQ(f.box->text().toStdString(), "program text");  // but typing adds nothing
    f.box->setText("ab");
    f.box->end(false);
    QGuiApplication::clipboard()->setText("cdef");
    QTest::keyClick(f.box, Qt::Key_V, Qt::ControlModifier);
    // With "ab" and a limit of 3, only the "c" of the pasted "cdef" fits.
    EXPECT_EQ(f.box->text().toStdString(), "abc");  // a paste is cut to the limit
    f.box->selectAll();
    QTest::keyClicks(f.box, "z");
    EXPECT_EQ(f.box->text().toStdString(), "z");  // typing over a selection replaces it
}

TEST(EditBox, CharacterFilterRefusesSingleCharacters) {
    Boxes f;
    // The filter judges one character at a time, and a refused one is simply skipped.
    f.box->characterFilter = [](char32_t c) { return c != U'#'; };
    f.box->setFocus();
    QTest::keyClicks(f.box, "a#b");
    EXPECT_EQ(f.box->text().toStdString(), "ab");
}

TEST(EditBox, SpinArrowsWrapMarkAndCommit) {
    WindowDefinition def;
    def.name = "Spin";
    def.width = 200;
    def.height = 50;
    ControlDefinition c;
    c.kind = ControlKind::Edit;
    c.name = "width";
    c.x = 10;
    c.y = 5;
    c.width = 75;
    c.height = 16;
    c.caption = "10";
    c.properties = {{"spin", "1"}, {"min", "1"}, {"max", "10"}};
    def.controls = {c};
    QWidget window;
    buildWindow(def, window);
    auto* box = findControl<EditBox>(window, "width");
    auto* arrows = findControl<SpinArrows>(window, "width.spin");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(arrows, nullptr);
    // The builder adds arrows named after the box with ".spin", 16 wide, placed at 10 + 75 = 85.
    EXPECT_EQ(arrows->geometry(), QRect(85, 5, 16, 16));  // beside the box's right edge

    std::vector<std::string> committed;
    QObject::connect(box, &EditBox::commitRequested, [&] {
        if (box->takeMark()) committed.push_back(box->text().toStdString());
    });
    // The upper half of the 16-high arrows steps up and the lower half steps down. Up from 10 at
    // max 10 wraps to min 1, down from 1 wraps to 10, then 9. Each step marks the box and commits,
    // so all three texts are recorded.
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(8, 3));   // up from 10
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(8, 13));  // down from 1
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(8, 13));
    EXPECT_EQ(committed, (std::vector<std::string>{"1", "10", "9"}));

    // The arrows follow the box's geometry, visibility and enabled state: 20 + 60 = 80 for their
    // new x.
    box->setGeometry(20, 30, 60, 16);
    box->hide();
    EXPECT_EQ(arrows->geometry(), QRect(80, 30, 16, 16));
    EXPECT_TRUE(arrows->isHidden());
    box->show();
    box->setEnabled(false);
    EXPECT_FALSE(arrows->isHidden());
    EXPECT_FALSE(arrows->isEnabled());
}

}  // namespace
}  // namespace pelvanto
