/*
 * Describes the label information window and the label tip window as static control tables, then
 * runs them as Qt dialogs. LabelInfoWindow builds its widgets from the table and uses three
 * picture buttons in place of the hidden tab bar. It fills the boxes from the form it was given,
 * and on OK reads them back into form_ and change_, but only when passwordChangeOf accepts them.
 * editLabelInfo runs the window modally and applies the result to the LabelInfo; cmdLabelInfo adds
 * an undo snapshot after an accepted edit. The tip window is built anew on each call, is not modal
 * and deletes itself when closed.
 */
#include "mainwindow/label_info/label_info_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

#include "core/program.h"
#include "core/translation.h"
#include "core/undo_history.h"
#include "datawindows/window_help.h"
#include "mainwindow/command_table.h"
#include "mainwindow/main_window.h"
#include "mainwindow/program_commands.h"
#include "platform/prompts.h"

namespace pelvanto {

namespace {

using K = ControlKind;

// Object names of the three tab buttons; the definition, the constructor and showPage all use them
// by index, so entry i is the button for page i.
constexpr const char* kTabButtons[] = {"通常信息按钮", "作者信息按钮", "标签密码按钮"};

// The nine labelled boxes of the author page, from edit box 3 on.
struct AuthorRow {
    const char* caption;
    // Member pointer to the LabelInfoForm field this row fills and reads, so fill and read walk
    // the same table.
    std::string LabelInfoForm::*field;
};
// Row i pairs with label 标签(i+3) and edit box 编辑框(i+3); the seven rows cover boxes 3 to 9.
const AuthorRow kAuthorRows[] = {
    {"作者:", &LabelInfoForm::author},      {"电话:", &LabelInfoForm::telephone},
    {"传真:", &LabelInfoForm::fax},         {"邮政编码:", &LabelInfoForm::postCode},
    {"联系地址:", &LabelInfoForm::address}, {"电子邮件:", &LabelInfoForm::email},
    {"主页:", &LabelInfoForm::homePage},
};

// Appends the number to a base name; for example, n("编辑框", 3) gives "编辑框3".
std::string n(const char* base, int i) { return base + std::to_string(i); }

// Every dialog button sits at y 300 with an 80 by 23 size; only its x, name, key and caption vary.
ControlDefinition button(const char* name, int x, const char* key, const char* caption) {
    return {K::PictureButton, name, "", x, 300, 80, 23, key, caption, 3, 30};
}

// Adds a shape covering the whole window, a caption label spanning all but the last 40 pixels, and
// a close button 26 pixels from the right edge; it reads w.width and w.height, so both must be set
// before the call.
void addTitleStrip(WindowDefinition& w, const char* key, const char* caption) {
    w.controls.push_back({K::Shape, "外形框1", "", 0, 0, w.width, w.height, "", ""});
    w.controls.push_back(
        {K::Label, "标签", "", 8, 4, w.width - 40, 20, key, caption, 0, 0, true, {{"drag", "1"}}});
    w.controls.push_back(
        {K::PictureButton, "关闭", "", w.width - 26, 4, 20, 18, "", "×", 0, 0, true, {{"skin", "0"}}});
}

QString q(const std::string& text) { return QString::fromStdString(text); }
std::string s(const QString& text) { return text.toStdString(); }

}  // namespace

const WindowDefinition& labelInfoWindowDefinition() {
    // The lambda runs once, on the first call, and the result is kept for the program's life;
    // every window built from it shares this definition.
    static const WindowDefinition definition = [] {
        WindowDefinition w;
        w.name = "LabelInfoWindow";
        w.captionKey = "OthInfoLabTrWiTitle1";
        w.caption = "标签常规信息";
        w.module = 3;
        w.window = 31;
        w.width = 420;
        w.height = 334;
        w.frameless = true;
        addTitleStrip(w, "OthInfoLabTrWiTitle1", "标签常规信息");
        const char* tabs[][2] = {{"OthInfoLabTrWiBto1", "通常信息"},
                                 {"OthInfoLabTrWiBto2", "作者信息"},
                                 {"OthInfoLabTrWiBto3", "标签密码"}};
        // Tab buttons step 82 pixels apart: x is 10, 92 and 174 for pages 0 to 2.
        for (int i = 0; i < 3; ++i)
            w.controls.push_back(
                {K::PictureButton, kTabButtons[i], "", 10 + 82 * i, 30, 80, 23, tabs[i][0], tabs[i][1]});
        w.controls.push_back({K::TabPages, "选择夹1", "", 10, 56, 400, 232, "", ""});
        for (const char* page : {"通常页", "作者页", "密码页"})
            w.controls.push_back({K::Page, page, "选择夹1", 0, 0, 400, 232, "", ""});

        auto& c = w.controls;
        c.push_back({K::Label, "标签1", "通常页", 12, 16, 84, 20, "OthInfoWinLabTitle1", "作品名称:"});
        c.push_back({K::Edit, "编辑框1", "通常页", 98, 14, 286, 22, "", ""});
        c.push_back({K::Label, "标签2", "通常页", 12, 48, 84, 20, "OthInfoWinLabTitle2", "作品说明:"});
        c.push_back({K::Edit, "编辑框2", "通常页", 98, 46, 286, 22, "", ""});
        c.push_back(
            {K::CheckBox, "选择框1", "通常页", 98, 80, 286, 20, "OthInfoLabTrWiSelTitle1", "标签打开时提示"});
        // Rows are 29 pixels apart starting at y 12, with each label 2 pixels below its box; row 6
        // has its box at y 186 and its label at 188.
        for (int i = 0; i < 7; ++i) {
            const int y = 12 + 29 * i;
            c.push_back({K::Label, n("标签", i + 3), "作者页", 12, y + 2, 84, 20,
                         n("OthInfoLabTrWiLabTitle", i + 1), kAuthorRows[i].caption});
            c.push_back({K::Edit, n("编辑框", i + 3), "作者页", 98, y, 286, 22, "", ""});
        }
        c.push_back({K::Label, "标签10", "密码页", 12, 18, 84, 20, "OthInfoLabTrWiLabTitle8", "请输入密码:"});
        c.push_back(
            {K::Edit, "编辑框10", "密码页", 98, 16, 286, 22, "", "", 0, 0, true, {{"password", "1"}}});
        c.push_back({K::Label, "标签11", "密码页", 12, 50, 84, 20, "OthInfoLabTrWiLabTitle9", "再次输入:"});
        c.push_back(
            {K::Edit, "编辑框11", "密码页", 98, 48, 286, 22, "", "", 0, 0, true, {{"password", "1"}}});
        c.push_back({K::Label, "密码状态标签", "密码页", 98, 82, 286, 20, "", ""});
        c.push_back(
            {K::CheckBox, "选择框2", "密码页", 98, 110, 286, 20, "OthInfoLabTrWiSelTitle2", "删除标签密码"});

        // The board fills the strip under the pages, from y 292 to one pixel above the bottom
        // (height 334 − 293 = 41).
        c.push_back({K::Board,
                     "按钮绘制画板",
                     "",
                     1,
                     292,
                     w.width - 2,
                     w.height - 293,
                     "",
                     "",
                     0,
                     0,
                     true,
                     {{"backColour", "14871023"}}});
        c.push_back(button("确定", 154, "OthInfoLabTrWiBto4", "确定(O)"));
        c.push_back(button("取消", 242, "OthInfoLabTrWiBto5", "取消(C)"));
        c.push_back(button("帮助", 330, "OthInfoLabTrWiBto6", "帮助(H)"));
        return w;
    }();
    return definition;
}

const WindowDefinition& labelTipWindowDefinition() {
    static const WindowDefinition definition = [] {
        WindowDefinition w;
        w.name = "LabelTipWindow";
        w.captionKey = "OthInfoLabInWinTitle1";
        w.caption = "标签信息";
        w.module = 3;
        w.window = 32;
        w.width = 360;
        w.height = 150;
        w.frameless = true;
        addTitleStrip(w, "OthInfoLabInWinTitle1", "标签信息");
        auto& c = w.controls;
        c.push_back({K::Label, "标签1", "", 12, 38, 72, 20, "OthInfoLabInWinLabTitle1", "作品名称:"});
        c.push_back({K::Edit, "编辑框1", "", 86, 36, 262, 22, "", ""});
        c.push_back({K::Label, "标签2", "", 12, 70, 72, 20, "OthInfoLabInWinLabTitle2", "作品说明:"});
        c.push_back({K::Edit, "编辑框2", "", 86, 68, 262, 22, "", ""});
        c.push_back({K::Board,
                     "按钮绘制画板",
                     "",
                     1,
                     106,
                     w.width - 2,
                     w.height - 107,
                     "",
                     "",
                     0,
                     0,
                     true,
                     {{"backColour", "14871023"}}});
        c.push_back({K::PictureButton, "确定", "", 268, 116, 80, 23, "OthInfoLabTrWiBto4", "确定(O)", 3, 30});
        return w;
    }();
    return definition;
}

LabelInfoWindow::LabelInfoWindow(const LabelInfoForm& form, QWidget* parent) : QDialog(parent), form_(form) {
    buildWindow(labelInfoWindowDefinition(), *this);
    setModal(true);
    // The tab widget's own bar is hidden; the picture buttons select pages instead.
    if (auto* tabs = findControl<QTabWidget>(*this, "选择夹1")) tabs->tabBar()->hide();
    for (int i = 0; i < 3; ++i)
        if (auto* b = findControl<QAbstractButton>(*this, kTabButtons[i])) {
            b->setCheckable(true);
            connect(b, &QAbstractButton::clicked, this, [this, i] { showPage(i); });
        }
    connect(findControl<QAbstractButton>(*this, "确定"), &QAbstractButton::clicked, this,
            &LabelInfoWindow::confirm);
    // Both of these buttons reject, so form_ and change_ keep the values given to the constructor.
    for (const char* name : {"取消", "关闭"})
        connect(findControl<QAbstractButton>(*this, name), &QAbstractButton::clicked, this, &QDialog::reject);
    connect(findControl<QAbstractButton>(*this, "帮助"), &QAbstractButton::clicked, this,
            [] { openHelpContents(51); });
    takeHelpFile(*this, 51);
    // Removing the password leaves nothing to type.
    auto* remove = findControl<QCheckBox>(*this, "选择框2");
    // While removal is ticked the password boxes are disabled; read still takes their text, but
    // passwordChangeOf ignores it once removePassword is set.
    connect(remove, &QCheckBox::toggled, this, [this](bool on) {
        for (const char* box : {"编辑框10", "编辑框11"}) findControl<QLineEdit>(*this, box)->setEnabled(!on);
    });
    fill();
    showPage(0);
}

// Overwrites the copies of the typed passwords with zero bytes, keeping their length, before form_
// is destroyed.
LabelInfoWindow::~LabelInfoWindow() {
    form_.password.assign(form_.password.size(), '\0');
    form_.passwordAgain.assign(form_.passwordAgain.size(), '\0');
}

void LabelInfoWindow::fill() {
    const auto set = [this](const std::string& box, const std::string& text) {
        // The result of findControl is used unchecked here, so each named box must exist in the
        // definition.
        findControl<QLineEdit>(*this, box)->setText(q(text));
    };
    set("编辑框1", form_.workName);
    set("编辑框2", form_.description);
    findControl<QCheckBox>(*this, "选择框1")->setChecked(form_.showTipOnOpen);
    // Boxes 3 to 9 receive the author fields in kAuthorRows order.
    for (int i = 0; i < 7; ++i) set(n("编辑框", i + 3), form_.*kAuthorRows[i].field);
    // The boxes start empty: the stored password (a verifier) is never shown.
    set("编辑框10", "");
    set("编辑框11", "");
    findControl<QLabel>(*this, "密码状态标签")
        ->setText(q(form_.hasPassword
                        ? translateText(3, 31, "OthInfoLabTrWiLabTitle10", "标签已设置密码，留空则保持不变。")
                        : translateText(3, 31, "OthInfoLabTrWiLabTitle11", "标签未设置密码。")));
    // The removal box is visible only when the label has a password, and it always starts
    // unticked.
    auto* remove = findControl<QCheckBox>(*this, "选择框2");
    remove->setChecked(false);
    remove->setVisible(form_.hasPassword);
}

LabelInfoForm LabelInfoWindow::read() const {
    // The const is cast away only so findControl can search the window; nothing below changes the
    // widgets.
    auto& self = const_cast<LabelInfoWindow&>(*this);
    const auto text = [&self](const std::string& box) {
        return s(findControl<QLineEdit>(self, box)->text());
    };
    LabelInfoForm f;
    f.workName = text("编辑框1");
    f.description = text("编辑框2");
    f.showTipOnOpen = findControl<QCheckBox>(self, "选择框1")->isChecked();
    for (int i = 0; i < 7; ++i) f.*kAuthorRows[i].field = text(n("编辑框", i + 3));
    f.hasPassword = form_.hasPassword;
    f.password = text("编辑框10");
    f.passwordAgain = text("编辑框11");
    // A removal box that is ticked but hidden counts only when the label has a password.
    f.removePassword = form_.hasPassword && findControl<QCheckBox>(self, "选择框2")->isChecked();
    return f;
}

void LabelInfoWindow::showPage(int page) {
    // Pending events other than user input are processed before the page switches; user input
    // stays queued.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    findControl<QTabWidget>(*this, "选择夹1")->setCurrentIndex(page);
    // Each button is checked only when its index equals page, so exactly one existing button is
    // pressed.
    for (int i = 0; i < 3; ++i)
        if (auto* b = findControl<QAbstractButton>(*this, kTabButtons[i])) b->setChecked(i == page);
}

void LabelInfoWindow::confirm() {
    const LabelInfoForm typed = read();
    const std::optional<PasswordChange> change = passwordChangeOf(typed);
    // When the boxes differ, an error message is shown and the function returns, leaving the
    // window open and form_ unchanged.
    if (!change) {
        prompts().messageBox(translateText(3, 30, "OthInfoLabTrWiInfo1", "重复输入的密码不相同！"),
                             MsgStyle::IconError);
        return;
    }
    // form_ and change_ are set before accept, so callers that read them after exec see the typed
    // values.
    form_ = typed;
    change_ = *change;
    // The typed password leaves the boxes as soon as it has been taken.
    for (const char* box : {"编辑框10", "编辑框11"}) findControl<QLineEdit>(*this, box)->clear();
    accept();
}

// mainDialogResult is reset to 0 first and set to 1 only after an accepted edit has been written
// into info, so a rejected window leaves info untouched and returns 0.
int editLabelInfo(LabelInfo& info) {
    Program& p = program();
    p.mainDialogResult = 0;
    LabelInfoWindow window(labelInfoFormOf(info), mainWindow());
    scheduleModalWindowDriver(window);
    if (window.exec() == QDialog::Accepted) {
        applyLabelInfoForm(window.form(), window.passwordChange(), info);
        p.mainDialogResult = 1;
    }
    return p.mainDialogResult;
}

void cmdLabelInfo() {
    if (editLabelInfo(program().currentDocument.info) == 1) pushUndoSnapshot();
}

void showLabelTipWindow() {
    const Program& p = program();
    // The main window is the parent, and WA_DeleteOnClose deletes the dialog when it closes, so no
    // pointer to it is kept.
    auto* window = new QDialog(mainWindow());
    window->setAttribute(Qt::WA_DeleteOnClose);
    buildWindow(labelTipWindowDefinition(), *window);
    findControl<QLineEdit>(*window, "编辑框1")->setText(q(p.dialogTextArg1));
    findControl<QLineEdit>(*window, "编辑框2")->setText(q(p.dialogTextArg2));
    for (const char* name : {"确定", "关闭"})
        QObject::connect(findControl<QAbstractButton>(*window, name), &QAbstractButton::clicked, window,
                         &QDialog::close);
    takeHelpFile(*window, 0);
    window->setModal(false);
    window->show();
}

}  // namespace pelvanto
