/*
 * Tests the prompt service in three forms. ScriptedPrompts answers from queues filled in advance,
 * records every request, and is put in force for one scope by PromptsGuard. With no service set, a
 * message box falls back to standard error. The Qt forms run real modal dialogs: each test first
 * arms a zero-delay timer, then makes the blocking call. The timer fires inside the dialog's own
 * event loop, finds the dialog as the active modal widget, checks it and closes it, and only then
 * does the call return. The pure helpers for message box styles and file filters are checked on
 * their own.
 */
#include "platform/prompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/qt/prompts_qt.h"

namespace pelvanto {
namespace {

// A flow as the label designer runs it: ask whether to save a changed label.
std::string closeChangedLabel() {
    // The question uses style 35. Yes gives saved, No gives discarded, and every other answer
    // keeps the label open, including Cancel and a box closed without a choice.
    switch (prompts().messageBox("当前标签已经被修改，请问是否保存？", 35)) {
        case MsgAnswer::Yes:
            return "saved";
        case MsgAnswer::No:
            return "discarded";
        default:
            return "kept open";
    }
}

TEST(Prompts, ScriptedYesNoCancelQuestion) {
    ScriptedPrompts scripted;
    PromptsGuard guard(scripted);
    // Answers are handed out in the order they were queued; each answerMessage returns the object,
    // so the calls chain.
    scripted.answerMessage(MsgAnswer::Yes).answerMessage(MsgAnswer::No).answerMessage(MsgAnswer::Cancel);
    EXPECT_EQ(closeChangedLabel(), "saved");
    EXPECT_EQ(closeChangedLabel(), "discarded");
    EXPECT_EQ(closeChangedLabel(), "kept open");
    // The fourth call finds the queue empty and gets the closed-box answer, which for style 35 is
    // Cancel in the style table below, so the label stays open.
    EXPECT_EQ(closeChangedLabel(), "kept open") << "an empty queue answers as a closed box";

    // The unanswered fourth box is recorded too, so every request made is recorded, not only those
    // that had an answer waiting.
    ASSERT_EQ(scripted.shown().size(), 4u);
    const auto& first = scripted.shown().front();
    EXPECT_EQ(first.kind, ScriptedPrompts::Kind::Message);
    // No title was passed, so the product title is used.
    EXPECT_EQ(first.title, "Pelvanto");
    EXPECT_EQ(first.style, 35);
    EXPECT_EQ(first.answer, MsgAnswer::Yes);
    EXPECT_EQ(scripted.messages().back(), "当前标签已经被修改，请问是否保存？");
}

TEST(Prompts, ScriptedDialogsRecordTheirRequestsAndAnswerFromQueues) {
    ScriptedPrompts scripted;
    PromptsGuard guard(scripted);
    // Each kind of dialog draws from its own queue, as the calls below show. Both input answers go
    // to the first two inputBox calls and the file answer goes to the open dialog. The save dialog
    // then finds that queue empty and gets nothing, and chooseFont, with nothing queued, also gets
    // nothing.
    scripted.answerInput("secret").answerInput(std::nullopt).answerFile("/tmp/a.kvx").answerColour(0x0000ff);
    EXPECT_EQ(prompts().inputBox("Pelvanto:(请输入标签密码)", "", "", true), "secret");
    EXPECT_EQ(prompts().inputBox("t", "p"), std::nullopt);
    FileDialogRequest request;
    request.filter = "标签文件(*.kvx)|*.kvx";
    EXPECT_EQ(prompts().openFileDialog(request)->path, "/tmp/a.kvx");
    EXPECT_EQ(prompts().saveFileDialog(request), std::nullopt);
    EXPECT_EQ(prompts().chooseColour(0), 0x0000ffu);
    EXPECT_EQ(prompts().chooseFont(FontChoice{}), std::nullopt);
    scripted.answerInput("12.7").answerInput(std::nullopt);
    // inputInteger draws from the input queue, and "12.7" gives 12: only the whole part counts.
    EXPECT_EQ(prompts().inputInteger("请输入欲跳转的页号:", ""), 12);
    EXPECT_EQ(prompts().inputInteger("请输入欲跳转的页号:", ""), std::nullopt);

    const auto& shown = scripted.shown();
    // Eight requests were made: two inputs, open, save, colour, font and two integers.
    ASSERT_EQ(shown.size(), 8u);
    // The fourth argument of the first inputBox was true, which is recorded as a hidden entry.
    EXPECT_TRUE(shown[0].hidden);
    EXPECT_EQ(shown[0].title, "Pelvanto:(请输入标签密码)");
    EXPECT_EQ(shown[2].kind, ScriptedPrompts::Kind::OpenFile);
    EXPECT_EQ(shown[2].file.filter, "标签文件(*.kvx)|*.kvx");
    EXPECT_EQ(shown[3].kind, ScriptedPrompts::Kind::SaveFile);
}

TEST(Prompts, GuardRestoresThePreviousService) {
    Prompts* before = &prompts();
    {
        ScriptedPrompts scripted;
        PromptsGuard guard(scripted);
        EXPECT_EQ(&prompts(), &scripted);
    }
    EXPECT_EQ(&prompts(), before);
}

TEST(Prompts, WithoutAScreenAMessageGoesToStandardErrorWithItsValuesEscaped) {
    // setPrompts hands back the service it replaces. Setting none makes messageBox fall back to
    // standard error; the old service is put back before the checks, so a failed check cannot
    // leave it unset.
    Prompts* previous = setPrompts(nullptr);
    testing::internal::CaptureStderr();
    prompts().messageBox("打开标签失败！\r\nx\u202Egpj.kvx", 0, "Pelvanto");
    const std::string said = testing::internal::GetCapturedStderr();
    setPrompts(previous);
    EXPECT_EQ(said.find("\u202E"), std::string::npos);
    EXPECT_NE(said.find("x\\u202Egpj.kvx"), std::string::npos) << said;
    // A line each, beginning with the program's name.
    EXPECT_EQ(said, "pelvanto: 打开标签失败！\npelvanto: x\\u202Egpj.kvx\n");
}

TEST(Prompts, StylesGiveButtonsDefaultsAndClosedAnswers) {
    using namespace MsgAnswer;
    struct Case {
        int style;
        std::vector<int> buttons;
        int byDefault;
        int closed;
    };
    // Each row gives a style, its buttons in order, the default answer and the answer on close.
    // Where the buttons include Cancel, closing gives Cancel, as rows 1, 35, 3 + 512 and 5 show.
    // Otherwise closing gives the default: Abort for style 2 and No for 52 + 256.
    const Case cases[] = {
        {16, {Ok}, Ok, Ok},
        {64, {Ok}, Ok, Ok},
        {1, {Ok, Cancel}, Ok, Cancel},
        {2, {Abort, Retry, Ignore}, Abort, Abort},
        {35, {Yes, No, Cancel}, Yes, Cancel},
        {36, {Yes, No}, Yes, Yes},
        {52 + 256, {Yes, No}, No, No},
        {3 + 512, {Yes, No, Cancel}, Cancel, Cancel},
        {5, {Retry, Cancel}, Retry, Cancel},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(messageBoxButtons(c.style), c.buttons) << c.style;
        EXPECT_EQ(defaultMessageBoxAnswer(c.style), c.byDefault) << c.style;
        EXPECT_EQ(closedMessageBoxAnswer(c.style), c.closed) << c.style;
    }
}

TEST(Prompts, FileFiltersParseIntoDescriptionsAndPatterns) {
    // Pairs are read as description, then patterns. The trailing "dangling" has no patterns and is
    // dropped, so two filters remain, and each pattern list is split at semicolons.
    const auto filters = parseFileFilter(
        "所有图片文件(*.bmp;*.jpg;*.gif;*.png)|*.bmp;*.jpg;*.gif;*.png|BMP位图(*.bmp)|*.bmp|dangling");
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].description, "所有图片文件(*.bmp;*.jpg;*.gif;*.png)");
    EXPECT_EQ(filters[0].patterns, (std::vector<std::string>{"*.bmp", "*.jpg", "*.gif", "*.png"}));
    EXPECT_EQ(filters[1].patterns, (std::vector<std::string>{"*.bmp"}));
    EXPECT_TRUE(parseFileFilter("").empty());
    // In the Qt form each description is followed by a space and its patterns in parentheses,
    // separated by spaces, and the pairs are joined by ";;". That is why "Text" gains "(*.txt
    // *.csv)".
    EXPECT_EQ(qtFilterList("标签文件(*.kvx)|*.kvx|Text|*.txt;*.csv"), "标签文件 (*.kvx);;Text (*.txt *.csv)");
}

// The Qt message box: a timer presses "No" in the box once it is up.
TEST(Prompts, QtMessageBoxAnswersWithTheButtonPressed) {
    QtPrompts qt;
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Pelvanto"));
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        // Style 35 gives three buttons. Clicking No ends the box's loop, so messageBox returns No.
        EXPECT_EQ(box->buttons().size(), 3);
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(qt.messageBox("保存？", 35, kProductTitle), MsgAnswer::No);

    QTimer::singleShot(0, [] {
        // reject is what Escape does to a box. For style 35 it answers Cancel, the closed answer
        // from the style table.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->reject();
    });
    EXPECT_EQ(qt.messageBox("保存？", 35, kProductTitle), MsgAnswer::Cancel) << "Escape answers Cancel";
}

// The Qt font window: Escape in its font chooser closes the whole window
// with no choice made (the chooser is not taken out of the window).
TEST(Prompts, QtFontWindowEscapeClosesItWithNoChoice) {
    QtPrompts qt;
    bool chooserShown = false;
    QTimer::singleShot(0, [&chooserShown] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        auto* chooser = window->findChild<QFontDialog*>();
        ASSERT_NE(chooser, nullptr);
        chooserShown = chooser->isVisible();
        // Key presses go to the focused widget in a real session, so the Escape is sent there when
        // there is one.
        QWidget* target = window->focusWidget() ? window->focusWidget() : chooser;
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(target, &escape);
        // A window still open is closed here so the test ends either way.
        if (QApplication::activeModalWidget() == window) {
            ADD_FAILURE() << "Escape left the font window open";
            QMetaObject::invokeMethod(window, "reject", Qt::QueuedConnection);
        }
    });
    EXPECT_EQ(qt.chooseFont(FontChoice{}), std::nullopt);
    EXPECT_TRUE(chooserShown);
}

// A box opens over the modal window the user works in, and is wide enough
// for the window manager to show its title whole above a short text.
TEST(Prompts, QtBoxesOpenOverTheModalWindowWithTheirTitleWhole) {
    QtPrompts qt;
    QDialog owner;
    owner.setWindowTitle(QStringLiteral("数据源_自定义数据库"));
    // The timers are nested. The outer one fires inside owner's modal loop and opens the box. The
    // inner one fires inside the box's loop, where the box is the active modal widget.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // The box takes the modal window that is active when it opens as its parent, not the
            // top-level application window.
            EXPECT_EQ(box->parentWidget(), &owner);
            EXPECT_GT(box->width(), box->fontMetrics().horizontalAdvance(box->windowTitle()));
            box->button(QMessageBox::Ok)->click();
            // Accepting owner only ends owner.exec once messageBox has returned into the outer
            // loop.
            owner.accept();
        });
        qt.messageBox("口令設定成功！", MsgStyle::Ok, "Pelvanto Label Designer");
    });
    owner.exec();
    QTimer::singleShot(0, [] {
        auto* input = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(input, nullptr);
        // A password input box with a short prompt must still be wider than its title by more than
        // 100 pixels.
        EXPECT_GT(input->width(), input->fontMetrics().horizontalAdvance(input->windowTitle()) + 100);
        input->reject();
    });
    EXPECT_EQ(qt.inputBox("Please input password:", "", "", true), std::nullopt);
}

// The Qt save dialog: the filters of a "desc|pattern" text, the chosen filter
// and the default extension reach the caller.
TEST(Prompts, QtSaveDialogTakesFiltersAndDefaultExtension) {
    QTemporaryDir dir;
    QtPrompts qt;
    const QString folder = dir.path();
    QTimer::singleShot(0, [folder] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The "desc|pattern" text becomes Qt name filters, and filterIndex 2 selects the second
        // one, so the index counts from 1.
        EXPECT_EQ(dialog->nameFilters(), (QStringList{"BMP位图 (*.bmp)", "PNG图片 (*.png)"}));
        EXPECT_EQ(dialog->selectedNameFilter(), QStringLiteral("PNG图片 (*.png)"));
        // The name is chosen without an extension; the returned path gains ".png" from
        // defaultExtension.
        dialog->selectFile(folder + "/picture");
        QMetaObject::invokeMethod(dialog, "accept");
    });
    FileDialogRequest request;
    request.filter = "BMP位图(*.bmp)|*.bmp|PNG图片(*.png)|*.png";
    request.filterIndex = 2;
    request.initialFolder = folder.toStdString();
    request.defaultExtension = "png";
    const auto result = qt.saveFileDialog(request);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->path, folder.toStdString() + "/picture.png");
    EXPECT_EQ(result->filterIndex, 2);
}

}  // namespace
}  // namespace pelvanto
