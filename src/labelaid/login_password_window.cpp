/*
 * Provides the login password window and the start-up password prompt. LoginPasswordDialog checks
 * the password file before showing the window and again on OK. On OK it verifies the old password
 * against the stored verifier, requires the two new entries to match, then rewrites the file and
 * the Loginwin setting. askForLoginPassword loops: it checks the file, returns 1 when no password
 * is set, and otherwise asks until a match (1) or a cancel (0). Ending the program and waiting go
 * through replaceable function objects, which setLoginProgramEnd and setLoginRetryWait can swap.
 */
#include "labelaid/login_password_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "core/translation.h"
#include "labelaid/labelaid_texts.h"
#include "labelaid/labelaid_window.h"
#include "labelaid/login_password_file.h"
#include "platform/ini_file.h"
#include "platform/numbers.h"
#include "platform/prompts.h"
#include "windows/edit_box.h"

namespace pelvanto {

namespace {

std::function<void(int)>& programEnd() {
    // By default the process ends with std::exit and the given status.
    static std::function<void(int)> end = [](int status) { std::exit(status); };
    return end;
}

std::function<void(int)>& retryWait() {
    static std::function<void(int)> wait = [](int wrongAnswers) {
        // The wait is 500 ms per wrong answer, capped at 4000 ms: the third wrong answer waits
        // 1500 ms, and the eighth and every later one wait 4000 ms.
        const int ms = std::min(500 * wrongAnswers, 4000);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    };
    return wait;
}

ControlDefinition passwordBox(const char* name, int y) {
    // Each box starts at x 120, just right of the 96-wide row labels placed at x 20.
    return {ControlKind::Edit, name, "", 120, y, 208, 20, "", "", 0, 0, true, {{"password", "1"}}};
}

ControlDefinition rowLabel(const char* name, int y, const char* key, const char* caption) {
    return {ControlKind::Label, name, "", 20, y, 96, 20, key, caption};
}

ControlDefinition button(const char* name, int x, const char* key, const char* caption) {
    // All three buttons sit on row y 208 and are 78 wide.
    return {ControlKind::PictureButton, name, "", x, 208, 78, 23, key, caption, 4, 40};
}

void showFailure(LoginFileStatus status) {
    prompts().messageBox(loginFileFailureMessage(status), MsgStyle::IconError);
}

}  // namespace

const WindowDefinition& loginPasswordWindowDefinition() {
    // Built on the first call and reused on every later one.
    static const WindowDefinition definition = [] {
        WindowDefinition w;
        w.name = "LoginPasswordWindow";
        w.captionKey = "FuzInfoLoinPaSeWinTitle1";
        w.caption = "登录口令设置";
        w.module = 4;
        w.window = 43;
        w.width = 397;
        w.height = 241;
        w.frameless = true;
        w.controls = commonWindowParts(397, 241, w.captionKey, w.caption);
        w.controls.push_back({ControlKind::Label, "标签1", "", 3, 28, 391, 64, "", ""});
        w.controls.push_back(rowLabel("标签2", 98, "FuzInfoLoinPaSeWinLabTitle1", "原口令:"));
        w.controls.push_back(passwordBox("编辑框1", 98));
        w.controls.push_back(rowLabel("标签3", 126, "FuzInfoLoinPaSeWinLabTitle2", "请输入口令:"));
        w.controls.push_back(passwordBox("编辑框2", 126));
        w.controls.push_back(rowLabel("标签4", 154, "FuzInfoLoinPaSeWinLabTitle3", "再次输入:"));
        w.controls.push_back(passwordBox("编辑框3", 154));
        w.controls.push_back({ControlKind::CheckBox, "选择框1", "", 120, 180, 208, 20,
                              "FuzInfoLoinPaSeWinSelTitle1", "启动时显示登录提示"});
        w.controls.push_back(button("图形按钮1", 145, "FuzInfoLabSeObjWiBto1", "确定(O)"));
        w.controls.push_back(button("图形按钮2", 229, "FuzInfoLabSeObjWiBto2", "取消(C)"));
        w.controls.push_back(button("图形按钮3", 313, "FuzInfoLabSeObjWiBto3", "帮助(H)"));
        return w;
    }();
    return definition;
}

namespace {

// One run of the window; `result` is set on every way out.
class LoginPasswordDialog {
  public:
    LoginPasswordDialog() : window_(loginPasswordWindowDefinition()) {
        old_ = findControl<EditBox>(window_, "编辑框1");
        new_ = findControl<EditBox>(window_, "编辑框2");
        again_ = findControl<EditBox>(window_, "编辑框3");
        askAtStart_ = findControl<QCheckBox>(window_, "选择框1");
        auto* note = findControl<QLabel>(window_, "标签1");
        note->setWordWrap(true);
        // The two note texts are joined with CR LF.
        note->setText(QString::fromStdString(
            labelaidText("FuzInfoLabFuInfoMode4",
                         "    如果设置了系统登录口令，只有正确登录后才可以使用全部功能，") +
            "\r\n" + labelaidText("FuzInfoLabFuInfoMode5", "否则只能对标签文件打印操作，不能编辑修改。")));
        QObject::connect(findControl<QPushButton>(window_, "图形按钮1"), &QPushButton::clicked, &window_,
                         [this] { onOk(); });
        QObject::connect(findControl<QPushButton>(window_, "图形按钮2"), &QPushButton::clicked, &window_,
                         [this] { closeLabelaidWindow(window_); });
    }

    // Returns −1 without showing the window when the file check fails. Otherwise it returns
    // result_: 0 if the window closed without a successful OK, 1 after success, and −1 if the
    // check failed at OK.
    int run() {
        // The box is checked only when the Loginpass/Loginwin setting (default "1") reads as a
        // number nearly equal to 1.
        askAtStart_->setChecked(nearlyEqual(textToNumber(readSetting("Loginpass", "Loginwin", "1")), 1.0));
        const LoginFileCheck check = checkLoginPasswordFile();
        if (check.status != LoginFileStatus::Good) {
            showFailure(check.status);
            return -1;
        }
        old_->setEnabled(check.hasPassword());
        window_.runModal();
        return result_;
    }

  private:
    void onOk() {
        // Checking again means OK acts on the file as it is now, not as it was when the window
        // opened.
        const LoginFileCheck check = checkLoginPasswordFile();
        if (check.status != LoginFileStatus::Good) {
            showFailure(check.status);
            result_ = -1;
            closeLabelaidWindow(window_);
            return;
        }
        old_->setEnabled(check.hasPassword());
        // With no password set, the old box is ignored and the empty text is compared, which
        // matches the empty verifier.
        const std::string typedOld = check.hasPassword() ? old_->text().toStdString() : std::string();
        if (!loginPasswordMatches(check.verifier, typedOld)) {
            prompts().messageBox(labelaidText("FuzInfoLabFuInfoMode6", "原口令输入错误！"),
                                 MsgStyle::IconError);
            // A wrong old password or a mismatched new entry keeps the window open for another
            // try.
            return;
        }
        if (again_->text() != new_->text()) {
            prompts().messageBox(labelaidText("FuzInfoLabFuInfoMode7", "口令校验错误，请重新输入！"),
                                 MsgStyle::IconError);
            return;
        }
        // If writing fails, the window stays open, no message is shown, and neither the setting
        // nor result_ changes.
        if (!writeLoginPasswordFile(again_->text().toStdString())) return;
        writeSetting("Loginpass", "Loginwin", askAtStart_->isChecked() ? "1" : "0");
        result_ = 1;
        prompts().messageBox(labelaidText("FuzInfoLabFuInfoMode8", "口令设置成功！"),
                             MsgStyle::IconInformation);
        closeLabelaidWindow(window_);
    }

    LabelaidWindow window_;
    EditBox* old_ = nullptr;
    EditBox* new_ = nullptr;
    EditBox* again_ = nullptr;
    QCheckBox* askAtStart_ = nullptr;
    int result_ = 0;
};

}  // namespace

int runLoginPasswordWindow() {
    LoginPasswordDialog dialog;
    return dialog.run();
}

int askForLoginPassword(int ask) {
    for (int wrongAnswers = 0;;) {
        const LoginFileCheck check = checkLoginPasswordFile();
        if (check.status != LoginFileStatus::Good) {
            showFailure(check.status);
            // A missing or damaged file is a failed start, not a normal end.
            programEnd()(1);
            // This line is reached only when a replaced programEnd returns.
            return 0;
        }
        if (!check.hasPassword()) return 1;
        // With a password set and ask 0, it returns 0 without prompting.
        if (ask == 0) return 0;
        const auto typed =
            prompts().inputBox(labelaidText("FuzInfoLabFuInfoMode3", "请输入登录密码："), "", "", true);
        // A cancelled prompt gives 0.
        if (!typed) return 0;
        if (loginPasswordMatches(check.verifier, *typed)) return 1;
        // The count grows before the wait, so the first wrong answer already waits 500 ms.
        retryWait()(++wrongAnswers);
    }
}

void setLoginProgramEnd(std::function<void(int status)> end) { programEnd() = std::move(end); }
void setLoginRetryWait(std::function<void(int wrongAnswers)> wait) { retryWait() = std::move(wait); }

}  // namespace pelvanto
