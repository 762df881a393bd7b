/*
 * Defines the about window's layout and fills it at run time with the product line, built from the
 * translated name and the build's version, and the translated legal notice. showAboutWindow builds
 * a QDialog from the static definition and then finds controls by name, so the names used here
 * must match those in aboutWindowDefinition. OK and the close button both accept the dialog; Help
 * runs the help command and leaves the dialog open.
 */
#include "mainwindow/about/about_window.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "core/translation.h"
#include "datawindows/window_help.h"
#include "mainwindow/command_table.h"

#ifndef PELVANTO_VERSION
#error "PELVANTO_VERSION comes from the project's version in CMake"
#endif

namespace pelvanto {

const WindowDefinition& aboutWindowDefinition() {
    // The lambda runs once, on the first call; every later call returns the same definition.
    static const WindowDefinition definition = [] {
        WindowDefinition w;
        w.name = "AboutWindow";
        w.captionKey = "MaConMoAbotWinTitle1";
        w.caption = "关于 Pelvanto";
        w.module = 8;
        w.window = 83;
        w.width = 400;
        w.height = 220;
        w.frameless = true;
        w.controls = {
            {ControlKind::Shape, "外形框1", "", 0, 0, 400, 220, "", ""},
            {ControlKind::Label,
             "标签",
             "",
             8,
             4,
             360,
             20,
             "MaConMoAbotWinTitle1",
             "关于 Pelvanto",
             0,
             0,
             true,
             {{"drag", "1"}}},
            {ControlKind::PictureButton, "关闭", "", 374, 4, 20, 18, "", "×", 0, 0, true, {{"skin", "0"}}},
            {ControlKind::Label, "产品标签", "", 24, 40, 352, 24, "", ""},
            {ControlKind::Label, "版权标签", "", 24, 76, 352, 96, "", ""},
            {ControlKind::Board,
             "按钮绘制画板",
             "",
             0,
             182,
             400,
             38,
             "",
             "",
             0,
             0,
             true,
             {{"backColour", "14871023"}}},
            {ControlKind::PictureButton, "确定", "", 222, 189, 80, 23, "LabTriPubTriInfo72", "确定(O)", 7,
             70},
            {ControlKind::PictureButton, "帮助", "", 308, 189, 80, 23, "LabTriPubTriInfo74", "帮助(H)", 7,
             70},
        };
        return w;
    }();
    return definition;
}

// PELVANTO_VERSION must expand to a string; the #error above stops any build that does not define
// it.
std::string programVersion() { return PELVANTO_VERSION; }

// Worked example for "1.2.3": the major part is "1", minor becomes "2.3", rest is ".3", and minor
// is cut to "2" and padded to "20", giving "1.20.3". For "1" there is no dot, so minor is empty
// and is padded to "00", giving "1.00". A minor part longer than two digits is kept whole.
std::string shownVersion(const std::string& version) {
    const size_t dot = version.find('.');
    const std::string major = version.substr(0, dot);
    std::string minor = dot == std::string::npos ? "" : version.substr(dot + 1);
    const size_t end = minor.find('.');
    const std::string rest = end == std::string::npos ? "" : minor.substr(end);
    minor = minor.substr(0, end);
    while (minor.size() < 2) minor += '0';
    return major + "." + minor + rest;
}

std::string aboutProductText(const std::string& version) {
    // Module 8 and window 83 match the definition, so the text comes from this window's table; the
    // Chinese product name is the default when no translation is found.
    return translateText(8, 83, "MaConMoAbotWinLabelTitle3", "Pelvanto 条码标签设计打印系统") + " " + version;
}

void showAboutWindow() {
    QDialog window;
    buildWindow(aboutWindowDefinition(), window);
    window.setModal(true);
    // The version shown here is padded by shownVersion, while the splash window shows
    // programVersion unpadded.
    findControl<QLabel>(window, "产品标签")
        ->setText(QString::fromStdString(aboutProductText(shownVersion(programVersion()))));
    auto* notice = findControl<QLabel>(window, "版权标签");
    notice->setWordWrap(true);
    notice->setText(QString::fromStdString(translateText(
        8, 83, "MaConMoAbotWinLabelTitle2",
        "警告：本程序受著作权法和国际条约保护。未经授权擅自复制或传播本程序的全部或部分，将受到法律追究。")));
    // The OK and close buttons act alike: each accepts the dialog and ends exec().
    for (const char* name : {"确定", "关闭"})
        QObject::connect(findControl<QPushButton>(window, name), &QPushButton::clicked, &window,
                         &QDialog::accept);
    QObject::connect(findControl<QPushButton>(window, "帮助"), &QPushButton::clicked, &window,
                     [] { commandTable().run("cmdHelpContents"); });
    takeHelpFile(window, 1);
    scheduleModalWindowDriver(window);
    window.exec();
}

}  // namespace pelvanto
