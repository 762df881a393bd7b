// The feedback window driven offscreen, apart from the network: a stand-in
// sender watches the progress, and the real one refuses bad forms before any
// network use. The mail on the wire is tested in tests/net.
#include "mainwindow/feedback/feedback_window.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "main_window_fixture.h"
#include "windows/edit_box.h"

namespace pelvanto {
namespace {

using FeedbackWindowTest = test::MainWindowTest;

// Clicks, with the left button, the push button found under w by its control name, so a test can
// press a form's buttons by the names the window gives them.
void click(QWidget& w, const char* name) {
    QTest::mouseClick(findControl<QPushButton>(w, name), Qt::LeftButton);
}

// Scripted prompts that also note where the progress bar stood at each message.
class BarWatchingPrompts : public ScriptedPrompts {
  public:
    // Stays null until a test hands it the window's progress bar; while it is null, messageBox
    // records nothing and only answers.
    QProgressBar* bar = nullptr;
    // One entry per message box in the order they appear: the bar's value and whether it was
    // visible at that moment.
    std::vector<std::pair<int, bool>> barAtMessage;  // value, shown
    // Notes the bar before delegating, so the entry is what the bar showed while the message was
    // up; the answer itself still comes from the script.
    int messageBox(std::string_view text, int style, std::string_view title) override {
        if (bar) barAtMessage.emplace_back(bar->value(), bar->isVisible());
        return ScriptedPrompts::messageBox(text, style, title);
    }
};

// The sender given here returns an empty result and is never called, because composeBody only
// builds the text from the boxes and sends nothing.
TEST_F(FeedbackWindowTest, AnUntouchedFormGivesElevenLinesWithoutAFinalBreak) {
    FeedbackWindow window(
        [](const FeedbackForm&, const std::function<void(int)>&) { return FeedbackResult{}; });
    EXPECT_EQ(window.windowTitle(), "用户反馈表");
    // Only this box is filled, and its text lands after the telephone label, so the lines for the
    // other boxes stay empty after their colons.
    findControl<EditBox>(window, "编辑框6")->setText("010-1");
    const std::string body = window.composeBody();
    EXPECT_EQ(body,
              "您是通过何种途径知道 Pelvanto 的:朋友或同行介绍\r\n"
              "您使用 Pelvanto 的目的:工作需要\r\n"
              "如果您决定放弃使用 Pelvanto, 是因为:\r\n"
              "您认为 Pelvanto 需要加强哪些功能:\r\n"
              "*姓名(或单位名):\r\n"
              "邮编:\r\n"
              "联系地址:\r\n"
              "电话:010-1\r\n"
              "传真:\r\n"
              "*邮件:\r\n"
              "主页:");
    // Ten line feeds in the mail text box means eleven lines, the same count as the composed body.
    EXPECT_EQ(findControl<QPlainTextEdit>(window, "邮件内容")->toPlainText().count('\n'), 10);
    EXPECT_EQ(findControl<QComboBox>(window, "组合框1")->count(), 6);
    EXPECT_EQ(findControl<QComboBox>(window, "组合框2")->itemText(1), "其他（请说明）");
}

// Each refused form must show a warning while the progress bar is still at 0 and hidden, and must
// move focus to the box at fault.
TEST_F(FeedbackWindowTest, ARefusedFormNamesTheBoxAndShowsNoProgress) {
    BarWatchingPrompts watching;
    PromptsGuard guard(watching);
    FeedbackWindow window;  // the real sender: a refused form never reaches the network
    window.show();
    // Set after show, so every message from here on records the state of the real bar.
    watching.bar = findControl<QProgressBar>(window, "进度条1");
    // Each row is a name, an address and the box that should hold focus after the refusal: an
    // empty name points to the name box, while an empty address, one without an at sign and one
    // carrying a line break all point to the address box.
    const struct {
        const char* name;
        const char* address;
        const char* focus;
    } cases[] = {
        {"", "me@localhost", "编辑框3"},
        {"Me", "", "编辑框7"},
        {"Me", "no-at-sign", "编辑框7"},
        {"Me", "me@localhost>\r\nRCPT TO:<x@ab.cd", "编辑框7"},
    };
    for (const auto& c : cases) {
        findControl<EditBox>(window, "编辑框3")->setText(QString::fromUtf8(c.name));
        findControl<EditBox>(window, "编辑框7")->setText(QString::fromUtf8(c.address));
        // Focus is moved away first, so the check below shows that the refusal itself put focus on
        // the box.
        findControl<EditBox>(window, "编辑框1")->setFocus();
        click(window, "发送邮件");
        EXPECT_EQ(window.focusWidget(), findControl<EditBox>(window, c.focus)) << c.address;
    }
    // One identical warning per case, four in all, with nothing else shown.
    EXPECT_EQ(watching.messages(), std::vector<std::string>(4, "请正确输入姓名和邮件地址！"));
    for (const auto& shown : watching.shown()) EXPECT_EQ(shown.style, MsgStyle::IconWarning);
    EXPECT_EQ(watching.barAtMessage, (std::vector<std::pair<int, bool>>(4, {0, false})));
    // A refusal leaves the window open for the user to correct the form.
    EXPECT_TRUE(window.isVisible());
}

TEST_F(FeedbackWindowTest, SendingShowsProgressToSevenThenResetsAndTheWindowStays) {
    BarWatchingPrompts watching;
    PromptsGuard guard(watching);
    std::vector<FeedbackForm> sent;
    std::vector<bool> barShownWhileSending;
    FeedbackResult answer{FeedbackResult::Outcome::Sent, "邮件发送成功！"};
    // The sender needs the window to find the bar, but the window does not exist yet when the
    // lambda is built, so the pointer is filled in after construction.
    FeedbackWindow* self = nullptr;
    FeedbackWindow window([&](const FeedbackForm& form, const std::function<void(int)>& progress) {
        sent.push_back(form);
        // Seven steps on success and five on failure give 7 + 5 = 12 samples of visibility, the
        // count checked below.
        const int steps = answer.sent() ? 7 : 5;
        for (int step = 1; step <= steps; ++step) {
            progress(step);
            // Samples visibility after each progress call, so every step of both sends is checked,
            // not only the end state.
            barShownWhileSending.push_back(findControl<QProgressBar>(*self, "进度条1")->isVisible());
        }
        return answer;
    });
    self = &window;
    window.show();
    watching.bar = findControl<QProgressBar>(window, "进度条1");
    findControl<EditBox>(window, "编辑框3")->setText("张三");
    findControl<EditBox>(window, "编辑框7")->setText("zs@ab.cd");
    click(window, "发送邮件");
    // answer is captured by reference, so the second click's sender returns the network failure.
    answer = {FeedbackResult::Outcome::NetworkFailed, "网络连接失败，邮件发送不成功！"};
    click(window, "发送邮件");  // sending can be repeated

    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].senderName, "张三");
    EXPECT_EQ(sent[0].senderAddress, "zs@ab.cd");
    // The sender's name follows its starred label with CRLF on both sides, so it sits on a line of
    // its own inside the body.
    EXPECT_NE(sent[0].body.find("\r\n*姓名(或单位名):张三\r\n"), std::string::npos);
    EXPECT_NE(sent[0].body.find("\r\n*邮件:zs@ab.cd\r\n"), std::string::npos);
    EXPECT_EQ(barShownWhileSending, std::vector<bool>(12, true));
    // The message appears with the bar still at the last step reached (7, then 5) and still
    // visible; the bar is reset only after the message.
    EXPECT_EQ(watching.barAtMessage, (std::vector<std::pair<int, bool>>{{7, true}, {5, true}}));
    ASSERT_EQ(watching.shown().size(), 2u);
    EXPECT_EQ(watching.shown()[0].style, MsgStyle::IconInformation);
    EXPECT_EQ(watching.shown()[1].style, MsgStyle::IconWarning);
    EXPECT_EQ(watching.messages()[1], "网络连接失败，邮件发送不成功！");
    // After both sends the bar is back at 0 and hidden, ready for another attempt.
    EXPECT_EQ(watching.bar->value(), 0);
    EXPECT_FALSE(watching.bar->isVisible());
    EXPECT_TRUE(window.isVisible());
}

TEST_F(FeedbackWindowTest, TheMenuOpensTheWindowAndASupportDomainWithoutDotSendsNothing) {
    // Read by start() below; a support address whose domain has no dot makes sending report a
    // network failure without any mail going out.
    writeSetting("Feedback", "supportaddr", "help@nodot");
    start();
    bool shown = false;
    // Runs while the modal feedback window is open: it fills a valid form and sends, then presses
    // Cancel so the window closes and trigger returns.
    setModalWindowDriver([&](QWidget& w) {
        shown = true;
        EXPECT_EQ(w.windowTitle(), "用户反馈表");
        findControl<EditBox>(w, "编辑框3")->setText("Me");
        findControl<EditBox>(w, "编辑框7")->setText("me@localhost");
        click(w, "发送邮件");
        EXPECT_TRUE(w.isVisible());
        click(w, "取消");
    });
    trigger("帮助(&H)/用户反馈表");
    // Cleared so later modal windows in the run are not driven by this lambda.
    setModalWindowDriver({});
    EXPECT_TRUE(shown);
    // The only message shown is the network failure, so the form passed the checks and was stopped
    // at sending.
    EXPECT_EQ(prompts_.messages(), std::vector<std::string>{"网络连接失败，邮件发送不成功！"});
}

}  // namespace
}  // namespace pelvanto
