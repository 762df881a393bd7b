/*
 * Defines the dynamic input dialog and the routine that asks for a label's dynamic value through
 * it. The dialog and its caller exchange data through fields of program(). showWindow writes the
 * prompt, label number, value and both check states there, and the constructor reads them into the
 * controls. The OK handler writes them back and sets dialogResult to 1, and showWindow hands them
 * to the caller only when dialogResult is nonzero. askDynamicInputWithWindow keeps the value and
 * choices across calls in a function-static DynamicInputState, and installDynamicInputWindow
 * registers it as the dynamic input routine.
 */
#include "windows/dynamic_input_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "barcode/text_grouping.h"
#include "core/program.h"
#include "core/translation.h"
#include "data/dynamic_input.h"
#include "platform/help_viewer.h"
#include "platform/library_loader.h"
#include "platform/prompts.h"

namespace pelvanto {

const WindowDefinition& dynamicInputWindowDefinition() {
    // Built once, on the first call, and shared by every dialog made afterwards.
    static const WindowDefinition definition = [] {
        WindowDefinition w;
        w.name = "DynamicInputWindow";
        w.captionKey = "OthInfoPriInfWinTitle1";
        w.caption = "动态输入打印";
        w.module = 3;
        w.window = 34;
        w.width = 360;
        w.height = 190;
        w.controls = {
            {ControlKind::Board, "父画板", "", 0, 0, 360, 190, "", "", 0, 0, true},
            {ControlKind::Label,
             "标签",
             "",
             4,
             4,
             300,
             20,
             "OthInfoPriInfWinTitle1",
             "动态输入打印",
             0,
             0,
             true,
             {{"drag", "1"}}},
            {ControlKind::PictureButton, "关闭", "", 332, 4, 20, 20, "", "×", 0, 0, true},
            {ControlKind::Shape, "外形框1", "", 0, 0, 360, 190, "", "", 0, 0, false},
            {ControlKind::Shape, "外形框2", "", 4, 28, 352, 158, "", "", 0, 0, false},
            {ControlKind::GroupBox, "分组框1", "", 12, 30, 336, 70, "OthInfoPriInfWinFzTitle1", "动态数据", 0,
             0, true},
            {ControlKind::Label, "标签1", "分组框1", 10, 28, 60, 22, "OthInfoPriInfWinLabTitle1",
             "请输入:", 0, 0, true},
            {ControlKind::Edit, "编辑框1", "分组框1", 72, 26, 250, 24, "", "", 0, 0, true},
            {ControlKind::CheckBox, "选择框1", "", 16, 106, 160, 22, "OthInfoPriInfWinSelTitle1",
             "打印后不清除输入", 0, 0, true},
            {ControlKind::CheckBox, "选择框2", "", 184, 106, 160, 22, "OthInfoPriInfWinSelTitle2",
             "打印后不继续显示", 0, 0, true},
            {ControlKind::PictureButton, "图形按钮1", "", 60, 146, 80, 28, "OthInfoLabTrWiBto4", "确定(O)", 3,
             30, true},
            {ControlKind::PictureButton, "图形按钮2", "", 150, 146, 80, 28, "OthInfoLabTrWiBto5", "取消(C)",
             3, 30, true},
            {ControlKind::PictureButton, "图形按钮3", "", 240, 146, 80, 28, "OthInfoLabTrWiBto6", "帮助(H)",
             3, 30, true},
            {ControlKind::Board, "按钮绘制画板", "", 0, 0, 0, 0, "", "", 0, 0, false},
        };
        return w;
    }();
    return definition;
}

DynamicInputState& dynamicInputState() {
    static DynamicInputState state;
    return state;
}

DynamicInputWindow::DynamicInputWindow(QWidget* parent) : QDialog(parent) {
    buildWindow(dynamicInputWindowDefinition(), *this);
    Program& p = program();
    auto* keep = findControl<QCheckBox>(*this, "选择框1");
    auto* hide = findControl<QCheckBox>(*this, "选择框2");
    auto* edit = findControl<QLineEdit>(*this, "编辑框1");
    if (keep) keep->setChecked(p.dynamicInputKeepArg != 0);
    if (hide) hide->setChecked(p.dynamicInputHideArg != 0);
    // The edit starts with the previous value only when "keep" was ticked; otherwise it starts
    // empty.
    if (edit) edit->setText(p.dynamicInputKeepArg ? QString::fromStdString(p.dialogTextArg1) : QString());
    if (auto* group = findControl<QGroupBox>(*this, "分组框1"))
        group->setTitle(group->title() + "(" + QString::fromStdString(p.dialogTextArg2) + ")");
    setWindowTitle(QString::fromStdString(translateText(3, 30, "OthInfoPriInfWinInfoBoxTitle1", "第 ") +
                                          std::to_string(p.dynamicInputLabelNumber) +
                                          translateText(3, 30, "OthInfoPriInfWinInfoBoxTitle2", " 个标签")));
    // Reset before the window shows, so closing it any way but through OK leaves 0.
    p.dialogResult = 0;
    if (auto* ok = findControl<QPushButton>(*this, "图形按钮1"))
        connect(ok, &QPushButton::clicked, this, [this, keep, hide, edit] {
            Program& pr = program();
            pr.dynamicInputKeepArg = keep && keep->isChecked() ? 1 : 0;
            pr.dynamicInputHideArg = hide && hide->isChecked() ? 1 : 0;
            pr.dialogTextArg1 = edit ? edit->text().toStdString() : std::string();
            pr.dialogResult = 1;
            accept();
        });
    // The help file named by the outside help library, topic 1.
    using HelpFileName = const char*();
    // Resolved at each construction. When the routine is not found, "helpFile" stays unset and
    // reads back as an empty string. A null name is stored as empty.
    if (auto* helpName = resolveProgramRoutineAs<HelpFileName>("pvhelp", "实时帮助文件名")) {
        const char* name = helpName();
        setProperty("helpFile", QString::fromUtf8(name ? name : ""));
    }
    setProperty("helpTopic", 1);
    if (auto* help = findControl<QPushButton>(*this, "图形按钮3"))
        connect(help, &QPushButton::clicked, this,
                [this] { openHelpTopic(property("helpFile").toString(), property("helpTopic").toInt()); });
    // Cancel and the title strip's close button both reject with result 0.
    for (const char* name : {"图形按钮2", "关闭"})
        if (auto* b = findControl<QPushButton>(*this, name))
            connect(b, &QPushButton::clicked, this, [this] {
                program().dialogResult = 0;
                reject();
            });
}

namespace {

int showWindow(const std::string& prompt, int labelNumber, std::string& value, bool& keep, bool& hide,
               bool force) {
    Program& p = program();
    p.dialogTextArg2 = prompt;
    p.dynamicInputLabelNumber = labelNumber;
    p.dialogTextArg1 = value;
    p.dynamicInputKeepArg = keep ? 1 : 0;
    p.dynamicInputHideArg = hide ? 1 : 0;
    // With hide set and force not set, no window is shown. The value, keep and hide are then left
    // as they are, and the returned result is whatever dialogResult program() already holds.
    if (!hide || force) {
        DynamicInputWindow window;
        window.setModal(true);
        scheduleModalWindowDriver(window);
        window.exec();
        // The caller's value and choices change only on OK; cancelling keeps the ones passed in.
        if (p.dialogResult != 0) {
            value = p.dialogTextArg1;
            keep = p.dynamicInputKeepArg != 0;
            hide = p.dynamicInputHideArg != 0;
        }
    }
    return p.dialogResult;
}

}  // namespace

int showDynamicInputWindow(const std::string& prompt, int labelNumber, std::string& value, bool& keep,
                           bool& hide) {
    return showWindow(prompt, labelNumber, value, keep, hide, false);
}

std::string askDynamicInputWithWindow(const std::string& prompt, int limit, int labelNumber) {
    DynamicInputState& s = dynamicInputState();
    int answer = showDynamicInputWindow(prompt, labelNumber, s.value, s.keep, s.hide);
    // A limit of 0 or less means no limit. With a limit of 5 and a value of 7 characters, a
    // warning shows and the window opens again. Cancelling (answer 0) ends the loop, and the value
    // is returned as it stands.
    while (answer != 0 && limit > 0 && countCharacters(s.value) > limit) {
        prompts().messageBox(translateText(7, 70, "LabTriPubTriInfo60", "输入字符数目超出输入限制!"),
                             MsgStyle::Ok | MsgStyle::IconWarning);
        // Asked again even when "do not show again" was ticked.
        answer = showWindow(prompt, labelNumber, s.value, s.keep, s.hide, true);
    }
    // The value stays in the static state as the starting value for the next call.
    return s.value;
}

void installDynamicInputWindow() { setDynamicInputRoutine(askDynamicInputWithWindow); }

}  // namespace pelvanto
