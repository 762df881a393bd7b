/*
 * Builds the export-options dialog from a table of control rows, presets its choices and, after
 * OK, turns the checked controls into an ExportChoices. showObjectExportWindow puts the path into
 * the program's dialogTextArg2 before constructing the window, because the constructor copies it
 * into the path box. The constructor resets dialogResult to 0 and confirm sets it to 1; the caller
 * then settles it again from exec's result. The resolution option buttons drive
 * showResolutionBoxes, which keeps the user's typed dpi in typedX_ and typedY_ while the boxes
 * show the screen's dpi.
 */
#include "imaging/object_export_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <cmath>

#include "core/program.h"
#include "platform/help_viewer.h"
#include "platform/library_loader.h"
#include "platform/numbers.h"
#include "windows/control_colours.h"
#include "windows/control_rows.h"

namespace pelvanto {

namespace {

// The colour group's option buttons, in the order of kDepths: the index of the checked button
// picks the depth, and index 0 gives depth 0.
const char* const kDepthOptions[] = {"单选框3", "单选框4", "单选框5", "单选框6", "单选框7", "单选框8"};
const int kDepths[] = {0, 4, 8, 16, 24, 32};
const char* const kResolutionOptions[] = {"单选框9", "单选框10", "单选框11"};

// Returns the index of the first checked button among names. When none is found or checked it
// returns 0, which is the default option of both groups.
int checkedIndex(QWidget& window, const char* const* names, int count) {
    for (int i = 0; i < count; ++i)
        if (auto* b = findControl<QRadioButton>(window, names[i]); b && b->isChecked()) return i;
    return 0;
}

// The display's logical resolution, rounded to one decimal and then to a whole number.
int screenDpi(bool horizontal) {
    const QScreen* s = QGuiApplication::primaryScreen();
    const double dpi = s ? (horizontal ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY()) : 96.0;
    // Example: 96.45 becomes 964.5, then 965, then 96.5, and lround gives 97, where rounding 96.45
    // directly would give 96.
    return static_cast<int>(std::lround(std::round(dpi * 10.0) / 10.0));
}

// The help file named by the outside help library, and the window's topic.
void setHelp(QWidget& window, int topic) {
    using HelpFileName = const char*();
    // Looked up in the pvhelp library. Without that library or routine the helpFile property stays
    // unset; a null name sets an empty one.
    if (auto* helpName = resolveProgramRoutineAs<HelpFileName>("pvhelp", "实时帮助文件名")) {
        const char* name = helpName();
        window.setProperty("helpFile", QString::fromUtf8(name ? name : ""));
    }
    // The topic is set whether or not a help file was found.
    window.setProperty("helpTopic", topic);
}

}  // namespace

const WindowDefinition& objectExportWindowDefinition() {
    // Built once, on the first call, and the same definition is returned afterwards.
    static const WindowDefinition definition = [] {
        using K = ControlKind;
        WindowDefinition w;
        w.name = "ObjectImageExportWindow";
        w.captionKey = "OthInfoImaColReWinTitle1";
        w.caption = "对象导出";
        w.module = 3;
        w.window = 37;
        w.width = 322;
        w.height = 352;
        w.frameless = true;
        const std::string warning =
            "图像的分辨率，在将图像插入到文档及打印时，会影响图像的比例缩放，虽然更改该值并不影响图像的显示与"
            "浏览表现。";
        // Controls are found by the names in these rows (外形框1, 单选框…, 编辑框…, 按钮…). Renaming a row
        // breaks those lookups and the option tables at the top of the file.
        w.controls = {
            controlRow(K::Shape, "外形框1", "", 2, 2, 318, 348),
            controlRow(K::Label, "标签", "外形框1", 1, 1, 301, 15, "OthInfoImaColReWinTitle1", "对象导出", 0,
                       0, true, {{"drag", "1"}}),
            controlRow(K::PictureButton, "关闭", "外形框1", 302, 1, 15, 15, "", "×"),
            controlRow(K::Board, "父画板", "外形框1", 1, 16, 316, 331),
            controlRow(K::GroupBox, "分组框1", "父画板", 10, 8, 296, 80, "OthInfoImaColReWinFzTitle1",
                       "目的地"),
            controlRow(K::CheckBox, "单选框1", "分组框1", 10, 16, 276, 16, "OthInfoImaColReWinSelTitle1",
                       "复制到剪贴板"),
            controlRow(K::RadioButton, "单选框2", "分组框1", 10, 33, 276, 16, "OthInfoImaColReWinSelTitle2",
                       "文件:"),
            controlRow(K::Edit, "编辑框1", "分组框1", 23, 51, 250, 18),
            controlRow(K::GroupBox, "分组框2", "父画板", 10, 90, 144, 128, "OthInfoImaColReWinFzTitle2",
                       "颜色"),
            controlRow(K::RadioButton, "单选框3", "分组框2", 10, 16, 124, 16, "OthInfoImaColReWinSelTitle3",
                       "默认"),
            controlRow(K::RadioButton, "单选框4", "分组框2", 10, 33, 124, 16, "OthInfoImaColReWinSelTitle4",
                       "16 颜色"),
            controlRow(K::RadioButton, "单选框5", "分组框2", 10, 50, 124, 16, "OthInfoImaColReWinSelTitle5",
                       "256 颜色"),
            controlRow(K::RadioButton, "单选框6", "分组框2", 10, 67, 124, 16, "OthInfoImaColReWinSelTitle6",
                       "65536 颜色"),
            controlRow(K::RadioButton, "单选框7", "分组框2", 10, 84, 124, 16, "OthInfoImaColReWinSelTitle7",
                       "真彩色(24位)"),
            controlRow(K::RadioButton, "单选框8", "分组框2", 10, 101, 124, 16, "OthInfoImaColReWinSelTitle8",
                       "真彩色(32位)"),
            controlRow(K::GroupBox, "分组框3", "父画板", 162, 90, 144, 128, "OthInfoImaColReWinFzTitle3",
                       "分辨率"),
            controlRow(K::RadioButton, "单选框9", "分组框3", 10, 16, 124, 16, "OthInfoImaColReWinSelTitle9",
                       "默认"),
            controlRow(K::RadioButton, "单选框10", "分组框3", 10, 33, 124, 16, "OthInfoImaColReWinSelTitle10",
                       "屏幕分辨率"),
            controlRow(K::RadioButton, "单选框11", "分组框3", 10, 50, 124, 16, "OthInfoImaColReWinSelTitle11",
                       "自定义:"),
            controlRow(K::Edit, "编辑框2", "分组框3", 10, 70, 46, 18, "", "300"),
            controlRow(K::Label, "标签3", "分组框3", 58, 73, 10, 14, "", "×"),
            controlRow(K::Edit, "编辑框3", "分组框3", 70, 70, 46, 18, "", "300"),
            controlRow(K::Label, "标签4", "分组框3", 118, 70, 24, 18, "", "dpi"),
            controlRow(K::Label, "标签5", "分组框3", 10, 92, 126, 30, "OthInfoImaColReWinLabTitle2",
                       "图像的分辨率(点/英寸)(dpi)"),
            controlRow(K::GroupBox, "分组框4", "父画板", 10, 220, 296, 66, "OthInfoImaColReWinFzTitle4",
                       "警告"),
            controlRow(K::Label, "标签1", "分组框4", 10, 16, 276, 38, "OthInfoImaColReWinLabTitle1", warning),
            controlRow(K::PictureButton, "按钮1", "父画板", 30, 296, 86, 23, "OthInfoLabTrWiBto4", "确定(O)",
                       3, 30),
            controlRow(K::PictureButton, "按钮2", "父画板", 122, 296, 86, 23, "OthInfoLabTrWiBto5", "取消(C)",
                       3, 30),
            controlRow(K::PictureButton, "按钮3", "父画板", 218, 296, 86, 23, "OthInfoLabTrWiBto6", "帮助(H)",
                       3, 30),
            controlRow(K::Board, "按钮绘制画板", "", 0, 0, 8, 8, "", "", 0, 0, false),
        };
        return w;
    }();
    return definition;
}

ExportChoices exportChoicesOf(bool clipboard, int depthOption, int resolutionOption,
                              const std::string& typedX, const std::string& typedY, int screenDpiX,
                              int screenDpiY) {
    ExportChoices c;
    c.toClipboard = clipboard;
    // An index outside 0–5 gives depth 0. For example, option 3 gives 16.
    c.colourDepth = depthOption >= 0 && depthOption < 6 ? kDepths[depthOption] : 0;
    // Option 0 leaves the resolution fields as ExportChoices sets them. Option 1 takes the screen
    // values passed in, and option 2 converts the typed text.
    if (resolutionOption == 1) {
        c.resolutionX = screenDpiX;
        c.resolutionY = screenDpiY;
    } else if (resolutionOption == 2) {
        c.resolutionX = truncToInt32(textToNumber(typedX));
        c.resolutionY = truncToInt32(textToNumber(typedY));
    }
    return c;
}

ObjectExportWindow::ObjectExportWindow(QWidget* parent) : QDialog(parent) {
    buildWindow(objectExportWindowDefinition(), *this);
    if (QWidget* back = findControl(*this, "父画板"))
        setBackgroundColour(*back, 0xE2EDEF);  // RGB(239, 237, 226)
    for (const char* name : {"标签1", "标签5"})
        if (auto* text = findControl<QLabel>(*this, name)) text->setWordWrap(true);
    // Presets: the file destination, the default colour depth and the default resolution.
    for (const char* name : {"单选框2", "单选框3", "单选框9"})
        if (auto* b = findControl<QRadioButton>(*this, name)) b->setChecked(true);
    // The path box shows dialogTextArg2, which showObjectExportWindow set before the window was
    // built.
    if (auto* path = findControl<QLineEdit>(*this, "编辑框1"))
        path->setText(QString::fromStdString(program().dialogTextArg2));
    for (const char* name : {"单选框9", "单选框10", "单选框11"})
        if (auto* b = findControl<QRadioButton>(*this, name))
            connect(b, &QRadioButton::toggled, this, [this](bool on) {
                if (on) showResolutionBoxes();
            });
    // Brings the dpi boxes into line with the preset default resolution.
    showResolutionBoxes();
    // Stays 0 unless OK runs confirm.
    program().dialogResult = 0;
    if (auto* ok = findControl<QPushButton>(*this, "按钮1"))
        connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    setHelp(*this, 0);
    if (auto* help = findControl<QPushButton>(*this, "按钮3"))
        connect(help, &QPushButton::clicked, this,
                [this] { openHelpTopic(property("helpFile").toString(), property("helpTopic").toInt()); });
    // Cancel and the close mark both reject, so dialogResult stays 0.
    for (const char* name : {"按钮2", "关闭"})
        if (auto* b = findControl<QPushButton>(*this, name))
            connect(b, &QPushButton::clicked, this, &QDialog::reject);
}

void ObjectExportWindow::showResolutionBoxes() {
    auto* x = findControl<QLineEdit>(*this, "编辑框2");
    auto* y = findControl<QLineEdit>(*this, "编辑框3");
    auto* custom = findControl<QRadioButton>(*this, "单选框11");
    if (!x || !y || !custom) return;
    // The boxes accept typing only while the custom option is checked.
    const bool typing = custom->isChecked();
    if (typing) {
        // Restores the values saved when the custom option was left. Before any save the strings
        // are null, and the boxes keep what they show.
        if (!typedX_.isNull()) x->setText(typedX_);
        if (!typedY_.isNull()) y->setText(typedY_);
    } else {
        // Enabled boxes hold typed values, so these are saved before the screen dpi replaces them.
        // When switching between 默认 and 屏幕分辨率 the boxes are already disabled, so the screen values
        // are not saved as typed ones.
        if (x->isEnabled()) {
            typedX_ = x->text();
            typedY_ = y->text();
        }
        // Both non-custom options show the display's dpi.
        x->setText(QString::number(screenDpi(true)));
        y->setText(QString::number(screenDpi(false)));
    }
    x->setEnabled(typing);
    y->setEnabled(typing);
}

ExportChoices ObjectExportWindow::choices() {
    // A missing control counts as unchecked or as empty text. The screen dpi is read at the time
    // of this call.
    auto* clipboard = findControl<QCheckBox>(*this, "单选框1");
    auto* x = findControl<QLineEdit>(*this, "编辑框2");
    auto* y = findControl<QLineEdit>(*this, "编辑框3");
    return exportChoicesOf(clipboard && clipboard->isChecked(), checkedIndex(*this, kDepthOptions, 6),
                           checkedIndex(*this, kResolutionOptions, 3), x ? x->text().toStdString() : "",
                           y ? y->text().toStdString() : "", screenDpi(true), screenDpi(false));
}

void ObjectExportWindow::confirm() {
    // Set before accept; showObjectExportWindow sets it again from exec's result.
    program().dialogResult = 1;
    accept();
}

std::optional<ExportChoices> showObjectExportWindow(const std::string& path) {
    // Must precede the window's construction, which reads it into the path box.
    program().dialogTextArg2 = path;
    ObjectExportWindow window;
    scheduleModalWindowDriver(window);
    const bool ok = window.exec() == QDialog::Accepted;
    program().dialogResult = ok ? 1 : 0;
    if (!ok) return std::nullopt;
    // The choices are read from the closed window, which still exists in this scope.
    return window.choices();
}

}  // namespace pelvanto
