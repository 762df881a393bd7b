/*
 * Builds the frameless feedback dialog from one static window definition and sends its contents
 * through a sender handed in at construction. feedbackFormLines() names each row's label and
 * control, and lineLooks() gives the same rows' captions and control kinds, so both are read with
 * the same index. A send reads the name and mail boxes, composes the body from every label's text
 * and its control's text, and calls the sender. The sender's first progress call turns on the wait
 * pointer and the progress bar. Afterwards a message box reports the result, a refused field gets
 * the focus, and the bar is hidden again.
 */
#include "mainwindow/feedback/feedback_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <optional>

#include "datawindows/window_help.h"
#include "net/mail_settings.h"
#include "platform/process_info.h"
#include "platform/prompts.h"
#include "windows/edit_box.h"

namespace pelvanto {

namespace {

// Row i is placed at y = kFirstRow + kRowStep·i, so the first row is at 36 and the eleventh (i =
// 10) at 316.
constexpr int kWidth = 540;
constexpr int kHeight = 450;
constexpr int kFirstRow = 36;
constexpr int kRowStep = 28;
constexpr int kProgressSteps = 7;

struct LineLook {
    const char* caption;
    ControlKind kind;
    std::vector<const char*> items;  // combo boxes only
    const char* itemKey;
};

// Parallel to feedbackFormLines().
const std::vector<LineLook>& lineLooks() {
    // Both vectors hold eleven entries and addFormLine() indexes them with the same i, so a row
    // added to one needs its partner at the same position in the other.
    static const std::vector<LineLook> looks = {
        {"您是通过何种途径知道 Pelvanto 的:",
         ControlKind::ComboBox,
         {"朋友或同行介绍", "贵站直接下载", "报刊杂志", "网络搜索或友情链接", "软件光盘",
          "其他（请说明途径）"},
         "OthInfoUserFaWiZhTitleA"},
        {"您使用 Pelvanto 的目的:",
         ControlKind::ComboBox,
         {"工作需要", "其他（请说明）"},
         "OthInfoUserFaWiZhTitleB"},
        {"如果您决定放弃使用 Pelvanto, 是因为:", ControlKind::Edit, {}, ""},
        {"您认为 Pelvanto 需要加强哪些功能:", ControlKind::Edit, {}, ""},
        {"*姓名(或单位名):", ControlKind::Edit, {}, ""},
        {"邮编:", ControlKind::Edit, {}, ""},
        {"联系地址:", ControlKind::Edit, {}, ""},
        {"电话:", ControlKind::Edit, {}, ""},
        {"传真:", ControlKind::Edit, {}, ""},
        {"*邮件:", ControlKind::Edit, {}, ""},
        {"主页:", ControlKind::Edit, {}, ""},
    };
    return looks;
}

// The label is 20 high and starts 2 px lower, so its bottom lines up with the bottom of the
// 22-high control. The label spans x 16–246 and the control x 250–524. Label keys count from 1:
// row i = 0 gets "OthInfoUserFaWiLabTitle1", the last row gets "…11", and the hint below the rows
// takes "…12".
void addFormLine(std::vector<ControlDefinition>& controls, std::size_t i) {
    const FeedbackFormLine& line = feedbackFormLines()[i];
    const LineLook& look = lineLooks()[i];
    const int y = kFirstRow + kRowStep * static_cast<int>(i);
    controls.push_back({ControlKind::Label, line.label, "", 16, y + 2, 230, 20,
                        "OthInfoUserFaWiLabTitle" + std::to_string(i + 1), look.caption});
    ControlDefinition control{look.kind, line.control, "", 250, y, 274, 22, "", ""};
    // Combo items become "item" properties in list order, followed by the translation key and an
    // index of 0, which selects the first item.
    if (look.kind == ControlKind::ComboBox) {
        for (const char* item : look.items) control.properties.push_back({"item", item});
        control.properties.push_back({"itemKey", look.itemKey});
        control.properties.push_back({"index", "0"});
    }
    controls.push_back(control);
}

// A combo box is tried before an edit box. A name that matches neither gives an empty string,
// which goes into the body as an empty answer.
std::string controlText(QWidget& window, const std::string& name) {
    if (auto* combo = findControl<QComboBox>(window, name)) return combo->currentText().toStdString();
    if (auto* edit = findControl<EditBox>(window, name)) return edit->text().toStdString();
    return {};
}

// The busy pointer for as long as the send runs.
struct BusyPointer {
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace

// The control names do not follow the row order: the ninth row's box is 编辑框9 and the last two are
// 编辑框7 and 编辑框8. So 编辑框3 is the name row and 编辑框7 the mail row, and these are the boxes that
// send() and feedbackFocusBox() use.
const std::vector<FeedbackFormLine>& feedbackFormLines() {
    static const std::vector<FeedbackFormLine> lines = {
        {"标签1", "组合框1"}, {"标签2", "组合框2"},  {"标签3", "编辑框1"},  {"标签4", "编辑框2"},
        {"标签5", "编辑框3"}, {"标签6", "编辑框4"},  {"标签7", "编辑框5"},  {"标签8", "编辑框6"},
        {"标签9", "编辑框9"}, {"标签10", "编辑框7"}, {"标签11", "编辑框8"},
    };
    return lines;
}

const WindowDefinition& feedbackWindowDefinition() {
    static const WindowDefinition definition = [] {
        WindowDefinition w;
        w.name = "FeedbackWindow";
        w.captionKey = "OthInfoUserFaWiTitle1";
        w.caption = "用户反馈表";
        w.module = 3;
        w.window = 33;
        w.width = kWidth;
        w.height = kHeight;
        w.frameless = true;
        w.controls = {
            {ControlKind::Shape, "外形框1", "", 0, 0, kWidth, kHeight, "", ""},
            {ControlKind::Label,
             "标签",
             "",
             8,
             4,
             kWidth - 40,
             20,
             "OthInfoUserFaWiTitle1",
             "用户反馈表",
             0,
             0,
             true,
             {{"drag", "1"}}},
            {ControlKind::PictureButton,
             "关闭",
             "",
             kWidth - 26,
             4,
             20,
             18,
             "",
             "×",
             0,
             0,
             true,
             {{"skin", "0"}}},
        };
        for (std::size_t i = 0; i < feedbackFormLines().size(); ++i) addFormLine(w.controls, i);
        // With eleven rows this is 36 + 28·11 = 344. The memo spans 344–384, the hint label sits
        // on it at 348, and the bar spans 376–392, all above the button board.
        const int below = kFirstRow + kRowStep * static_cast<int>(feedbackFormLines().size());
        // Receives the composed body; the text sent is this box's.
        w.controls.push_back(
            {ControlKind::Memo, "邮件内容", "", 16, below, kWidth - 32, 40, "", "", 0, 0, false});
        w.controls.push_back({ControlKind::Label, "标签12", "", 16, below + 4, kWidth - 32, 20,
                              "OthInfoUserFaWiLabTitle12", "您的建议,是我们前进的动力！谢谢！"});
        w.controls.push_back({ControlKind::ProgressBar,
                              "进度条1",
                              "",
                              16,
                              below + 32,
                              kWidth - 32,
                              16,
                              "",
                              "",
                              0,
                              0,
                              false,
                              {{"min", "0"}, {"max", std::to_string(kProgressSteps)}, {"value", "0"}}});
        // 450 − 44 = 406 gives a 44-high strip along the bottom edge. Both buttons sit 10 px into
        // it, 25 high, so they end at 441.
        const int board = kHeight - 44;
        w.controls.push_back({ControlKind::Board,
                              "按钮绘制画板",
                              "",
                              0,
                              board,
                              kWidth,
                              44,
                              "",
                              "",
                              0,
                              0,
                              true,
                              {{"backColour", "14871023"}}});
        w.controls.push_back({ControlKind::PictureButton, "发送邮件", "", kWidth - 214, board + 10, 100, 25,
                              "OthInfoUserFaWiBt1", "发送邮件(S)"});
        w.controls.push_back({ControlKind::PictureButton, "取消", "", kWidth - 108, board + 10, 92, 25,
                              "OthInfoLabTrWiBto5", "取消(C)", 3, 30});
        return w;
    }();
    return definition;
}

// Only the two refusals name a box: the name row and the mail row. Sent, NetworkFailed and any
// value outside the switch give "", so no focus moves.
std::string feedbackFocusBox(FeedbackResult::Outcome outcome) {
    switch (outcome) {
        case FeedbackResult::Outcome::NameMissing:
            return "编辑框3";
        case FeedbackResult::Outcome::AddressInvalid:
            return "编辑框7";
        case FeedbackResult::Outcome::Sent:
        case FeedbackResult::Outcome::NetworkFailed:
            break;
    }
    return {};
}

// The settings are read inside the returned function on each send, not when the window is built,
// so a changed settings file takes effect on the next send.
FeedbackSender feedbackMailSender() {
    return [](const FeedbackForm& form, const std::function<void(int)>& progress) {
        return sendFeedbackMail(form, readFeedbackMailSettings(), progress);
    };
}

FeedbackWindow::FeedbackWindow(FeedbackSender send) : send_(std::move(send)) {
    buildWindow(feedbackWindowDefinition(), *this);
    setModal(true);
    connect(findControl<QPushButton>(*this, "发送邮件"), &QPushButton::clicked, this,
            [this] { this->send(); });
    for (const char* name : {"取消", "关闭"})
        connect(findControl<QPushButton>(*this, name), &QPushButton::clicked, this, &QDialog::reject);
    takeHelpFile(*this, 0);
}

std::vector<std::pair<std::string, std::string>> FeedbackWindow::formLines() {
    std::vector<std::pair<std::string, std::string>> lines;
    for (const FeedbackFormLine& line : feedbackFormLines())
        lines.emplace_back(findControl<QLabel>(*this, line.label)->text().toStdString(),
                           controlText(*this, line.control));
    return lines;
}

std::string FeedbackWindow::composeBody() {
    const std::string body = composeFeedbackBody(formLines());
    findControl<QPlainTextEdit>(*this, "邮件内容")->setPlainText(QString::fromStdString(body));
    return body;
}

void FeedbackWindow::send() {
    auto* bar = findControl<QProgressBar>(*this, "进度条1");
    FeedbackForm form;
    form.senderName = controlText(*this, "编辑框3");
    form.senderAddress = controlText(*this, "编辑框7");
    // The body as composed: the box's own text would give its lines LF ends.
    form.body = composeBody();

    // The wait pointer and the bar appear only on the sender's first progress call, so a sender
    // that refuses the form without reporting progress never shows them. busy lives until send()
    // returns.
    std::optional<BusyPointer> busy;
    const FeedbackResult result = send_(form, [&](int step) {
        if (!busy) {
            // The form passed its check: the sending starts.
            letPendingEventsRun();
            busy.emplace();
            bar->setValue(0);
            bar->show();
        }
        // A step past the maximum is held at 7, so a sender reporting step 9 leaves the bar full.
        bar->setValue(std::min(step, kProgressSteps));
    });
    const std::string focus = feedbackFocusBox(result.outcome);
    prompts().messageBox(result.message, result.sent() ? MsgStyle::IconInformation : MsgStyle::IconWarning);
    if (!focus.empty()) findControl<EditBox>(*this, focus)->setFocus();
    // Hidden and reset to 0 after every send, even when the bar was never shown.
    bar->hide();
    bar->setValue(0);
}

void cmdFeedback() {
    FeedbackWindow window;
    scheduleModalWindowDriver(window);
    window.exec();
}

}  // namespace pelvanto
