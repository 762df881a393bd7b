/*
 * Runs the modal print set-up wizard over three tab pages, beside a miniature sheet and a one-line
 * summary. The window is built from one static definition and seeded from the current label. Every
 * user action goes the same way: form() reads the controls on top of shownForm_, a rule from
 * print_settings_form changes the form, and showForm writes it back with showing_ set, so that the
 * box handlers stay quiet. recompute then redraws the summary and the miniature. OK, Print and
 * Preview first check every page's ranges, then save and accept. showPrintSettingsWindow acts on
 * the outcome only after the window is gone.
 */
#include "setup/print_settings_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include "core/program.h"
#include "core/translation.h"
#include "data/record_values.h"
#include "datawindows/window_help.h"
#include "print/print_run.h"
#include "print/sheet_layout.h"
#include "setup/form_controls.h"
#include "setup/page_header_window.h"
#include "setup/page_number_window.h"
#include "setup/paper_items.h"
#include "setup/paper_sizes.h"
#include "setup/print_preview_window.h"
#include "setup/settings_box_wiring.h"
#include "setup/wizard_steps.h"
#include "surface/painter_surface.h"
#include "windows/combo_box.h"
#include "windows/edit_box.h"

namespace pelvanto {

namespace {

// kModule and kWindow go to translateText for every caption tr71 looks up, and they also name the
// window in its definition.
constexpr int32_t kModule = 7;
constexpr int32_t kWindow = 71;
// Names of the controls that are looked up from more than one place, so the definition and the
// lookups stay in step.
constexpr const char* kTabs = "打印设置向导夹";
constexpr const char* kBoard = "打印设置预览画板";
constexpr const char* kSummary = "打印设置标签0";
constexpr const char* kPrinterType = "打印设置组合框3";
constexpr const char* kPaper = "打印设置组合框1";
constexpr const char* kPaperGroup = "打印设置分组框1";

// Looks up the translation of key in window 71 of module 7; text is the fallback caption.
std::string tr71(const char* key, const char* text) { return translateText(kModule, kWindow, key, text); }

using K = ControlKind;
// A control whose caption module and window are both 0, which the later caption rewrite treats as
// this window's own captions. It starts visible and carries any extra properties as name–value
// pairs.
ControlDefinition control(K kind, const char* name, const char* parent, int x, int y, int w, int h,
                          const char* key = "", const char* caption = "", ControlProperties props = {}) {
    return {kind, name, parent, x, y, w, h, key, caption, 0, 0, true, std::move(props)};
}
// Bottom-row button: always at y 398 and 26 high, with its caption taken from window 70 of module
// 7 unless the definition's loop rewrites it.
ControlDefinition button70(const char* name, int x, int w, const char* key, const char* caption) {
    return {K::PictureButton, name, "", x, 398, w, 26, key, caption, 7, 70};
}
// A 22-high edit box marked with the "spin" property; its step and Enter rules are attached later
// by connectSheetBox in connectControls.
ControlDefinition spinBox(const char* name, const char* parent, int x, int y, int w = 60) {
    return control(K::Edit, name, parent, x, y, w, 22, "", "", {{"spin", "1"}});
}
// Unit label. With translated false the key is empty, so the caption stays "mm"; the two offset
// units are built this way.
ControlDefinition mm(const char* name, const char* parent, int x, int y, bool translated = true) {
    return control(K::Label, name, parent, x, y, 26, 20, translated ? "LabTriPriSetWinLabelTitle14" : "",
                   "mm");
}

// Printer type and paper page. The width and height boxes start disabled, and showForm enables
// them from sizeBoxesEnabled; the orientation radios feed portrait and landscape through
// kCheckFields.
std::vector<ControlDefinition> pageZero() {
    const char* p = "打印设置页0";
    const char* g = kPaperGroup;
    ControlDefinition sizes =
        control(K::ComboBox, "打印设置组合框2", g, 0, 0, 10, 10, "", "", paperSizeItems());
    // 打印设置组合框2 carries paperSizeItems() but is never shown; the definition loop also forces it
    // hidden.
    sizes.visible = false;
    return {
        control(K::Page, p, kTabs, 0, 0, 0, 0),
        control(K::Label, "标签5", p, 10, 8, 346, 18, "LabTriPriSetWinLabelTitle4",
                "Pelvanto 支持成百上千种类型打印纸张"),
        control(K::Label, "标签3", p, 10, 30, 346, 18, "LabTriPriSetWinLabelTitle3",
                "从打印机类型列表中选择此标签所使用的打印机类型"),
        control(
            K::ComboBox, kPrinterType, p, 10, 52, 200, 22, "", "",
            {{"item", "0.普通打印机"}, {"item", "1.标签打印机"}, {"itemKey", "LabTriPriSetWinOnSelTitle"}}),
        control(K::GroupBox, g, p, 10, 84, 346, 120, "LabTriPriSetWinInfo1", "打印纸张:"),
        control(K::Label, "打印设置标签1", g, 10, 24, 50, 20, "LabTriPriSetWinLabelTitle11", "纸张:"),
        control(K::ComboBox, kPaper, g, 60, 22, 180, 22, "", "", paperItems()),
        sizes,
        control(K::Label, "打印设置标签2", g, 10, 56, 50, 20, "LabTriPriSetWinLabelTitle12", "宽度:"),
        control(K::Edit, "打印设置编辑框1", g, 60, 54, 80, 22, "", "", {{"enabled", "0"}}),
        mm("打印设置标签4", g, 146, 56),
        control(K::Label, "打印设置标签3", g, 10, 86, 50, 20, "LabTriPriSetWinLabelTitle13", "高度:"),
        control(K::Edit, "打印设置编辑框2", g, 60, 84, 80, 22, "", "", {{"enabled", "0"}}),
        mm("打印设置标签5", g, 146, 86),
        control(K::RadioButton, "打印设置单选框3", g, 250, 56, 20, 20),
        control(K::Label, "标签9", g, 272, 56, 60, 20, "LabTriPriSetWinLabelTitle8", "纵向"),
        control(K::RadioButton, "打印设置单选框4", g, 250, 86, 20, 20),
        control(K::Label, "标签10", g, 272, 86, 60, 20, "LabTriPriSetWinLabelTitle9", "横向"),
    };
}

// Quantity, rows and columns page, and the header and page number group. The two settings buttons
// start disabled until enablePageSettingsButtons turns them on.
std::vector<ControlDefinition> pageOne() {
    const char* p = "打印设置页1";
    const char* q = "打印设置分组框2";
    const char* h = "打印设置分组框6";
    return {
        control(K::Page, p, kTabs, 0, 0, 0, 0),
        control(K::Label, "标签6", p, 10, 8, 346, 18, "LabTriPriSetWinLabelTitle5",
                "Pelvanto 支持多种类型页眉页码打印方式"),
        control(K::GroupBox, q, p, 10, 30, 346, 92, "LabTriPriSetWinOnFenTitle1", "打印数量:"),
        spinBox("打印设置编辑框3", q, 10, 22, 80),
        control(K::Label, "打印设置标签9", q, 112, 24, 30, 20, "LabTriPriSetWinLabelTitle17", "个"),
        control(K::Label, "打印设置标签10", q, 10, 50, 326, 36, "LabTriPriSetWinLabelTitle18",
                "    如果与数据库连接，此处禁止设置，并显示所有数据库连接的最大打印数。"),
        control(K::Label, "打印设置标签6", p, 10, 132, 40, 20, "LabTriPriSetWinLabelTitle15", "行数:"),
        spinBox("打印设置编辑框4", p, 50, 130, 50),
        control(K::Label, "打印设置标签11", p, 126, 132, 40, 20, "LabTriPriSetWinLabelTitle19", "列数:"),
        spinBox("打印设置编辑框5", p, 166, 130, 50),
        control(K::CheckBox, "打印设置选择框5", p, 244, 130, 110, 22, "LabTriPriSetWinSellTitle5",
                "自动计算"),
        control(K::GroupBox, h, p, 10, 160, 346, 54, "LabTriPriSetWinOnFenTitle4", "页眉页码:"),
        control(K::CheckBox, "打印设置选择框6", h, 10, 22, 90, 22, "LabTriPriSetWinSellTitle6", "打印页眉"),
        control(K::PictureButton, "打印页眉设置", h, 100, 20, 68, 26, "LabTriPriSetWinBut5", "设置(H)",
                {{"enabled", "0"}}),
        control(K::CheckBox, "打印设置选择框7", h, 180, 22, 90, 22, "LabTriPriSetWinSellTitle7", "打印页码"),
        control(K::PictureButton, "打印页码设置", h, 270, 20, 68, 26, "LabTriPriSetWinBut6", "设置(U)",
                {{"enabled", "0"}}),
    };
}

// Layout page: the mirror and the three sheet-mark check boxes, start position and order, then
// gaps, margins and offsets, all as spin boxes.
std::vector<ControlDefinition> pageTwo() {
    const char* p = "打印设置页2";
    const char* a = "打印设置分组框5";
    const char* j = "打印设置分组框4";
    return {
        control(K::Page, p, kTabs, 0, 0, 0, 0),
        control(K::CheckBox, "打印设置选择框1", p, 10, 8, 86, 22, "LabTriPriSetWinSellTitle1", "镜像位置"),
        control(K::CheckBox, "打印设置选择框2", p, 96, 8, 86, 22, "LabTriPriSetWinSellTitle2", "打印边框"),
        control(K::CheckBox, "打印设置选择框3", p, 182, 8, 90, 22, "LabTriPriSetWinSellTitle3", "打印裁切线"),
        control(K::CheckBox, "打印设置选择框4", p, 272, 8, 90, 22, "LabTriPriSetWinSellTitle4", "打印裁切点"),
        control(K::GroupBox, a, p, 10, 36, 346, 60, "LabTriPriSetWinOnFenTitle3", "位置排列:"),
        control(K::Label, "打印设置标签20", a, 10, 26, 90, 20, "LabTriPriSetWinLabelTitle24",
                "打印起始位置:"),
        spinBox("打印设置编辑框10", a, 100, 24, 46),
        control(K::Label, "打印设置标签21", a, 172, 26, 66, 20, "LabTriPriSetWinLabelTitle25", "排列顺序:"),
        control(K::RadioButton, "打印设置单选框5", a, 240, 14, 100, 20, "LabTriPriSetWinOnSelTitle3",
                "水平方向"),
        control(K::RadioButton, "打印设置单选框6", a, 240, 36, 100, 20, "LabTriPriSetWinOnSelTitle4",
                "垂直方向"),
        control(K::GroupBox, j, p, 10, 100, 346, 112, "LabTriPriSetWinOnFenTitle2", "位置调整:"),
        control(K::Label, "打印设置标签12", j, 8, 24, 66, 20, "LabTriPriSetWinLabelTitle20", "水平间距:"),
        spinBox("打印设置编辑框6", j, 74, 22, 54),
        mm("打印设置标签13", j, 146, 24),
        control(K::Label, "打印设置标签14", j, 176, 24, 66, 20, "LabTriPriSetWinLabelTitle21", "垂直间距:"),
        spinBox("打印设置编辑框7", j, 242, 22, 54),
        mm("打印设置标签15", j, 314, 24),
        control(K::Label, "打印设置标签16", j, 8, 54, 66, 20, "LabTriPriSetWinLabelTitle22", "顶边边距:"),
        spinBox("打印设置编辑框8", j, 74, 52, 54),
        mm("打印设置标签17", j, 146, 54),
        control(K::Label, "打印设置标签18", j, 176, 54, 66, 20, "LabTriPriSetWinLabelTitle23", "左边边距:"),
        spinBox("打印设置编辑框9", j, 242, 52, 54),
        mm("打印设置标签19", j, 314, 54),
        control(K::Label, "标签7", j, 8, 84, 66, 20, "LabTriPriSetWinLabelTitle6", "水平偏移:"),
        spinBox("打印设置编辑框11", j, 74, 82, 54),
        mm("标签11", j, 146, 84, false),
        control(K::Label, "标签8", j, 176, 84, 66, 20, "LabTriPriSetWinLabelTitle7", "垂直偏移:"),
        spinBox("打印设置编辑框12", j, 242, 82, 54),
        mm("标签12", j, 314, 84, false),
    };
}

// Box name, its spin and Enter rule, and whether it recomputes the rows and
// columns (the rows and columns boxes themselves do not).
struct NumberBox {
    const char* name;
    SettingsBox box;
    bool recomputeLayout;
};
// connectControls gives each box its SettingsBox rule. The flag is passed to recompute as both
// arguments, so an edit in 打印设置编辑框4 calls recompute(false, false) and the gap box calls
// recompute(true, true).
constexpr NumberBox kNumberBoxes[] = {
    {"打印设置编辑框3", SettingsBox::Quantity, true}, {"打印设置编辑框4", SettingsBox::Rows, false},
    {"打印设置编辑框5", SettingsBox::Columns, false}, {"打印设置编辑框10", SettingsBox::StartPosition, true},
    {"打印设置编辑框6", SettingsBox::Gap, true},      {"打印设置编辑框7", SettingsBox::Gap, true},
    {"打印设置编辑框8", SettingsBox::Margin, true},   {"打印设置编辑框9", SettingsBox::Margin, true},
    {"打印设置编辑框11", SettingsBox::Offset, true},  {"打印设置编辑框12", SettingsBox::Offset, true},
};

// What each number box may hold: lengths in millimetres up to the longest a
// sheet is laid out with, counts whole.
constexpr double kLongest = kLargestSheetLengthMm;
// Ranges read by firstBoxOutOfRange in numbersHold. The paper size must be at least 0.01, gaps and
// margins at least 0, and offsets may go as far negative as positive. The quantity's upper bound
// is the largest 32-bit signed integer, and counts with whole set accept no fractions.
const BoxRange kBoxRanges[] = {
    {"打印设置编辑框1", 0.01, kLongest, false},
    {"打印设置编辑框2", 0.01, kLongest, false},
    {"打印设置编辑框3", 1, 2147483647, true},
    {"打印设置编辑框4", 1, 10000, true},
    {"打印设置编辑框5", 1, 10000, true},
    {"打印设置编辑框10", 1, 1000000, true},
    {"打印设置编辑框6", 0, kLongest, false},
    {"打印设置编辑框7", 0, kLongest, false},
    {"打印设置编辑框8", 0, kLongest, false},
    {"打印设置编辑框9", 0, kLongest, false},
    {"打印设置编辑框11", -kLongest, kLongest, false},
    {"打印设置编辑框12", -kLongest, kLongest, false},
};

// The text boxes of the sheet values.
struct TextField {
    const char* name;
    // A member pointer, so showTextBoxes and readTextBoxes can copy each box's text to and from
    // its string in SheetSettingsValues with one table.
    std::string SheetSettingsValues::*field;
};
const TextField kTextFields[] = {
    {"打印设置编辑框1", &SheetSettingsValues::paperWidth},
    {"打印设置编辑框2", &SheetSettingsValues::paperHeight},
    {"打印设置编辑框3", &SheetSettingsValues::quantity},
    {"打印设置编辑框4", &SheetSettingsValues::rows},
    {"打印设置编辑框5", &SheetSettingsValues::columns},
    {"打印设置编辑框6", &SheetSettingsValues::horizontalGap},
    {"打印设置编辑框7", &SheetSettingsValues::verticalGap},
    {"打印设置编辑框8", &SheetSettingsValues::topMargin},
    {"打印设置编辑框9", &SheetSettingsValues::leftMargin},
    {"打印设置编辑框10", &SheetSettingsValues::startPosition},
    {"打印设置编辑框11", &SheetSettingsValues::horizontalOffset},
    {"打印设置编辑框12", &SheetSettingsValues::verticalOffset},
};

struct CheckField {
    const char* name;
    // Like TextField, but for checked states.
    bool SheetSettingsValues::*field;
};
// Only 打印设置单选框5 is read into rowOrder; its partner 打印设置单选框6 is set apart in showForm as !rowOrder,
// so reading it back needs no entry.
const CheckField kCheckFields[] = {
    {"打印设置单选框3", &SheetSettingsValues::portrait},
    {"打印设置单选框4", &SheetSettingsValues::landscape},
    {"打印设置选择框5", &SheetSettingsValues::autoLayout},
    {"打印设置单选框5", &SheetSettingsValues::rowOrder},
    {"打印设置选择框1", &SheetSettingsValues::mirror},
    {"打印设置选择框2", &SheetSettingsValues::border},
    {"打印设置选择框3", &SheetSettingsValues::cutLines},
    {"打印设置选择框4", &SheetSettingsValues::cutPoints},
};

// The labels on the banner's sheet: three rows of two.
void drawBannerLabels(QPainter& painter) {
    // Six 10×8 rectangles: columns at x 12 and 24, rows at y 8, 19 and 30. showWizardStep is given
    // this to draw on the banner button.
    painter.setBrush(QColor(180, 200, 235));
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column) painter.drawRect(12 + column * 12, 8 + row * 11, 10, 8);
}

// The tab control, the previous and next buttons, the two heading labels and the banner button,
// shared by every wizard helper call below.
constexpr WizardControls kWizard = {kTabs,   "打印设置上一步", "打印设置下一步",
                                    "标签1", "标签2",          "打印设置向导标志"};

}  // namespace

// One pair for the whole program, held in a function-local static. enablePageSettingsButtons and
// the open methods test each routine before use, so an empty one keeps its button disabled.
PageSettingsRoutines& pageSettingsRoutines() {
    static PageSettingsRoutines routines{[](QWidget* parent) { showPageHeaderWindow(parent); },
                                         [](QWidget* parent) { showPageNumberWindow(parent); }};
    return routines;
}

void enablePageSettingsButtons(QWidget& window, const char* headerButton, const char* pageNumberButton,
                               bool printHeader, bool printPageNumber) {
    // A settings button works only where its window is installed.
    if (auto* b = findControl<QWidget>(window, headerButton))
        b->setEnabled(printHeader && pageSettingsRoutines().header);
    if (auto* b = findControl<QWidget>(window, pageNumberButton))
        b->setEnabled(printPageNumber && pageSettingsRoutines().pageNumbers);
}

// Built once on the first call; every window made afterwards shares it.
const WindowDefinition& printSettingsWindowDefinition() {
    static const WindowDefinition definition = [] {
        WindowDefinition w;
        w.name = "PrintSetupWizard";
        w.captionKey = "LabTriPriSetWinTitle1";
        w.caption = "打印设置向导";
        w.module = kModule;
        w.window = kWindow;
        w.width = 600;
        w.height = 436;
        w.frameless = true;
        w.controls = {
            control(K::Shape, "外形框", "", 0, 0, 600, 436),
            control(K::Label, "标签", "", 1, 1, 572, 22, "LabTriPriSetWinTitle1", "打印设置向导",
                    {{"drag", "1"}, {"backColour", "8404992"}, {"textColour", "16777215"}}),
            control(K::PictureButton, "关闭", "", 574, 2, 22, 20, "", "×", {{"skin", "0"}}),
            control(K::PictureButton, "打印设置向导标志", "", 12, 30, 46, 46, "", "", {{"skin", "0"}}),
            control(K::Label, "标签1", "", 66, 32, 520, 20, "LabTriPriSetWinLabelTitle1",
                    "选择打印机类型和纸张"),
            control(K::Label, "标签2", "", 66, 54, 520, 18, "LabTriPriSetWinLabelTitle2",
                    "选择使用此标签的打印机类型和纸张"),
            control(K::TabPages, kTabs, "", 12, 82, 372, 244),
        };
        // The three pages are appended after the tab control in order 0, 1, 2, so each page's
        // controls follow the controls they name as parent.
        for (auto* page : {&pageZero, &pageOne, &pageTwo})
            for (ControlDefinition& c : (*page)()) w.controls.push_back(std::move(c));
        const std::vector<ControlDefinition> rest = {
            control(K::Label, "打印设置标签8", "", 396, 82, 190, 18, "LabTriPriSetWinLabelTitle16",
                    "- - -设置预览- - -"),
            control(K::Board, kBoard, "", 408, 104, 166, 210),
            control(K::Label, kSummary, "", 12, 334, 576, 20, "LabTriPriSetWinLabelTitle10", "标签"),
            control(K::Shape, "外形框2", "", 12, 360, 576, 1),
            button70("打印设置上一步", 12, 80, "", ""),
            button70("打印设置下一步", 96, 80, "", ""),
            button70("打印设置打印预览", 196, 92, "", ""),
            button70("打印设置打印", 292, 70, "", ""),
            button70("打印设置确定", 368, 70, "LabTriPubTriInfo72", "确定(O)"),
            button70("打印设置取消", 442, 70, "LabTriPubTriInfo73", "取消(C)"),
            button70("打印设置帮助", 516, 72, "LabTriPubTriInfo74", "帮助(H)"),
            control(K::Board, "按钮绘制画板", "", 0, 0, 0, 0),
        };
        for (const ControlDefinition& c : rest) w.controls.push_back(c);
        // The wizard's own buttons take their captions from window 71.
        for (ControlDefinition& c : w.controls) {
            // Captions for the wizard's four navigation and print buttons, replacing the empty key
            // and caption that button70 gave them.
            static const std::pair<const char*, std::pair<const char*, const char*>> own[] = {
                {"打印设置上一步", {"LabTriPriSetWinBut3", "上一步(U)"}},
                {"打印设置下一步", {"LabTriPriSetWinBut4", "下一步(N)"}},
                {"打印设置打印预览", {"LabTriPriSetWinBut1", "打印预览(V)"}},
                {"打印设置打印", {"LabTriPriSetWinBut2", "打印(P)"}},
            };
            for (const auto& [name, text] : own)
                if (c.name == name) {
                    c.captionKey = text.first;
                    c.caption = text.second;
                    c.captionModule = c.captionWindow = 0;
                }
            // The wizard opens on page 0, so the previous button starts disabled.
            if (c.name == "打印设置上一步") c.properties.emplace_back("enabled", "0");
            if (c.name == "打印设置组合框2") c.visible = false;
        }
        return w;
    }();
    return definition;
}

// The order of steps matters. The settings copies are made before the form is shown, the summary
// is computed once the loaded values are in the boxes, and connectControls comes last, so none of
// the set-up writes reach the handlers.
PrintSettingsWindow::PrintSettingsWindow(QWidget* parent)
    : QDialog(parent), board_(std::make_unique<PainterSurface>(166, 210)) {
    buildWindow(printSettingsWindowDefinition(), *this);
    setModal(true);
    board_->setBackgroundColour(0x808080);
    prepareWizardPages(*this, kWizard);
    if (auto* remark = findControl<QLabel>(*this, "打印设置标签10")) remark->setWordWrap(true);
    if (auto* paper = findControl<ComboBox>(*this, kPaper))
        paper->setItemText(kCustomPaper,
                           QString::fromStdString(tr71("LabTriPriSetWinSeZhkTitle1", "自定义")));
    keepEnterForBoxes(*this);
    Program& p = program();
    // When opened from the print preview, Print and Preview are hidden, so only OK can store the
    // settings.
    const bool fromPreview = p.settingsFromPreview != 0;
    for (const char* name : {"打印设置打印预览", "打印设置打印"})
        if (auto* b = findControl<QPushButton>(*this, name)) b->setVisible(!fromPreview);
    // The header and page number windows edit these copies. Only savePrintSettingsForm writes them
    // into the label, so Cancel leaves the label's own records untouched.
    p.headerSettingsCopy = p.currentDocument.printLayout.header;
    p.pageNumberSettingsCopy = p.currentDocument.printLayout.pageNumbers;
    const LabelDocument& doc = p.currentDocument;
    // A positive count makes the loaded form disable the quantity box and show the count in it.
    const int records =
        countRecordsToPrint(doc.barcodes, doc.paragraphs, doc.texts, doc.pictures, doc.dataSources);
    showForm(loadPrintSettingsForm(doc, records));
    showWizardPage(0);
    recompute(true, true);
    // Cleared after use, so the next opening from anywhere else shows the print buttons again.
    p.settingsFromPreview = 0;
    takeHelpFile(*this, 35);
    connectHelpButton(*this, findControl<QPushButton>(*this, "打印设置帮助"));
    connectControls();
}

PrintSettingsWindow::~PrintSettingsWindow() = default;

// Starts from shownForm_ so that labelPaper and the enable flags, which no control holds, carry
// over. const_cast is needed because the lookup helpers take a mutable window.
PrintSettingsForm PrintSettingsWindow::form() const {
    auto* self = const_cast<PrintSettingsWindow*>(this);
    PrintSettingsForm f = shownForm_;
    readTextBoxes(*self, kTextFields, f.sheet);
    readCheckButtons(*self, kCheckFields, f.sheet);
    if (auto* b = findControl<QCheckBox>(*self, "打印设置选择框6")) f.printHeader = b->isChecked();
    if (auto* b = findControl<QCheckBox>(*self, "打印设置选择框7")) f.printPageNumber = b->isChecked();
    if (auto* c = findControl<ComboBox>(*self, kPrinterType)) f.printerType = c->currentIndex();
    // With label paper the combo box is editable and shows its own text, so its index is not read
    // and the stored paperIndex is kept.
    if (auto* c = findControl<ComboBox>(*self, kPaper); c && !f.labelPaper) f.paperIndex = c->currentIndex();
    return f;
}

// showing_ stays true for the whole write-back, so the box handlers given showing_ in
// connectControls do not recompute on text the window sets itself.
void PrintSettingsWindow::showForm(const PrintSettingsForm& f) {
    showing_ = true;
    shownForm_ = f;
    showTextBoxes(*this, kTextFields, f.sheet);
    showCheckButtons(*this, kCheckFields, f.sheet);
    // The vertical-order radio is not in kCheckFields; it is checked exactly when rowOrder is
    // false.
    if (auto* b = findControl<QRadioButton>(*this, "打印设置单选框6")) b->setChecked(!f.sheet.rowOrder);
    if (auto* b = findControl<QCheckBox>(*this, "打印设置选择框6")) b->setChecked(f.printHeader);
    if (auto* b = findControl<QCheckBox>(*this, "打印设置选择框7")) b->setChecked(f.printPageNumber);
    // Runs after the two check boxes are set, so each settings button follows its print option.
    enablePageSettingsButtons(*this, "打印页眉设置", "打印页码设置", f.printHeader, f.printPageNumber);
    if (auto* c = findControl<ComboBox>(*this, kPrinterType)) c->setCurrentIndex(f.printerType);
    // With label paper the whole paper group is disabled and titled as sized like the label.
    if (auto* group = findControl<QGroupBox>(*this, kPaperGroup)) {
        group->setEnabled(!f.labelPaper);
        group->setTitle(
            QString::fromStdString(f.labelPaper ? tr71("LabTriPriSetWinInfo2", "打印纸张:(尺寸等同标签尺寸)")
                                                : tr71("LabTriPriSetWinInfo1", "打印纸张:")));
    }
    if (auto* paper = findControl<ComboBox>(*this, kPaper)) {
        paper->setCurrentIndex(f.paperIndex);
        // Editable only for label paper, so the combo can show text that is not one of its items.
        paper->setEditable(f.labelPaper);
        if (f.labelPaper) paper->setEditText(QString::fromStdString(tr71("LabTriPriSetWinInfo3", "标签纸")));
    }
    for (const char* name : {"打印设置编辑框1", "打印设置编辑框2"})
        if (auto* box = findControl<QWidget>(*this, name)) box->setEnabled(f.sizeBoxesEnabled);
    if (auto* box = findControl<QWidget>(*this, "打印设置编辑框3")) box->setEnabled(f.quantityEnabled);
    // Under automatic layout the row and column counts are computed, so their boxes are disabled.
    for (const char* name : {"打印设置编辑框4", "打印设置编辑框5"})
        if (auto* box = findControl<QWidget>(*this, name)) box->setEnabled(!f.sheet.autoLayout);
    for (const char* name : {"打印设置选择框3", "打印设置选择框4"})
        if (auto* box = findControl<QWidget>(*this, name)) box->setEnabled(f.cutMarksEnabled);
    showing_ = false;
}

// The flags go straight to updateSheetSummary. showForm then writes back whatever the form holds
// after it, before the summary text and the miniature are refreshed.
void PrintSettingsWindow::recompute(bool rows, bool columns) {
    PrintSettingsForm f = form();
    // With no label open there is no label to fit on the page: the window
    // counts nothing and warns of nothing.
    const bool noLabel = program().currentDocument.page.labelWidth.empty();
    const std::string summary = noLabel ? std::string() : updateSheetSummary(f.sheet, rows, columns);
    showForm(f);
    if (auto* label = findControl<QLabel>(*this, kSummary)) label->setText(QString::fromStdString(summary));
    // Drawn on the 166×210 surface made in the constructor, the same size as the board control it
    // is shown in.
    drawPaperPreview(*board_, f.sheet);
    if (auto* board = findControl<QLabel>(*this, kBoard))
        board->setPixmap(QPixmap::fromImage(board_->image()));
}

QImage PrintSettingsWindow::previewPicture() const { return board_->image(); }

int PrintSettingsWindow::currentPage() const {
    return currentWizardStep(*const_cast<PrintSettingsWindow*>(this), kWizard);
}

// The first page's headings come from window 71 and the other two from window 70.
void PrintSettingsWindow::showWizardPage(int page) {
    static const WizardStepText texts[] = {
        {71, "LabTriPriSetWinLabelTitle1", "选择打印机类型和纸张", "LabTriPriSetWinLabelTitle2",
         "选择使用此标签的打印机类型和纸张"},
        {70, "LabTriPubTriInfo80", "打印数量、页眉与页码", "LabTriPubTriInfo81",
         "设置标签打印数量和行列、页眉与页码"},
        {70, "LabTriPubTriInfo82", "打印排版", "LabTriPubTriInfo83", "设置标签版面尺寸和位置排列"},
    };
    showWizardStep(*this, kWizard, texts, page, &drawBannerLabels);
}

// firstBoxOutOfRange reports the first bad box, its page and its range. If the box is on another
// page, the wizard turns there first so that insistOnNumber works on a visible box; a negative
// page leaves the current page as it is.
bool PrintSettingsWindow::numbersHold(int page) {
    const BoxOutOfRange bad = firstBoxOutOfRange(*this, kWizard.pages, kBoxRanges, page);
    if (!bad.box) return true;
    if (bad.page >= 0 && bad.page != currentPage()) {
        turnWizardTo(*this, kWizard, bad.page);
        showWizardPage(bad.page);
    }
    insistOnNumber(*bad.box, bad.range->min, bad.range->max, bad.range->whole);
    return false;
}

// Only going forward is checked; previousWizardPage leaves without checking, and saving checks
// every page.
void PrintSettingsWindow::nextWizardPage() {
    // A page is left only with numbers its boxes can keep.
    if (!numbersHold(currentPage())) return;
    if (const int page = stepWizard(*this, kWizard, +1); page >= 0) showWizardPage(page);
}

void PrintSettingsWindow::previousWizardPage() {
    if (const int page = stepWizard(*this, kWizard, -1); page >= 0) showWizardPage(page);
}

void PrintSettingsWindow::connectControls() {
    // Each spin box gets its step and Enter rule and recomputes with its layout flag.
    for (const NumberBox& n : kNumberBoxes)
        if (auto* edit = findControl<EditBox>(*this, n.name))
            connectSheetBox(*this, *edit, n.box, showing_,
                            [this, layout = n.recomputeLayout] { recompute(layout, layout); });
    // The paper width and height recompute only on Enter, always with both flags set.
    for (const char* name : {"打印设置编辑框1", "打印设置编辑框2"})
        if (auto* edit = findControl<EditBox>(*this, name))
            connectEnterKey(*this, *edit, [this] { recompute(true, true); });
    if (auto* c = findControl<ComboBox>(*this, kPrinterType))
        connect(c, &ComboBox::chosen, this, &PrintSettingsWindow::onPrinterTypeChosen);
    if (auto* c = findControl<ComboBox>(*this, kPaper))
        connect(c, &ComboBox::chosen, this, &PrintSettingsWindow::onPaperChosen);
    // Border, cut lines and cut points go through setSheetMark, which keeps them to one choice of
    // four.
    const std::pair<const char*, SheetMark> marks[] = {{"打印设置选择框2", SheetMark::Border},
                                                       {"打印设置选择框3", SheetMark::CutLines},
                                                       {"打印设置选择框4", SheetMark::CutPoints}};
    for (const auto& [name, mark] : marks)
        if (auto* b = findControl<QCheckBox>(*this, name))
            connect(b, &QCheckBox::clicked, this,
                    [this, mark](bool checked) { onMarkClicked(mark, checked); });
    // Mirror, automatic layout, orientation and order only change values, so they just recompute.
    for (const char* name : {"打印设置选择框1", "打印设置选择框5", "打印设置单选框3", "打印设置单选框4",
                             "打印设置单选框5", "打印设置单选框6"})
        if (auto* b = findControl<QAbstractButton>(*this, name))
            connect(b, &QAbstractButton::clicked, this, [this] { recompute(true, true); });
    // The header and page number options change no sheet value; rewriting the form only re-enables
    // their settings buttons.
    for (const char* name : {"打印设置选择框6", "打印设置选择框7"})
        if (auto* b = findControl<QCheckBox>(*this, name))
            connect(b, &QCheckBox::clicked, this, [this] { showForm(form()); });
    // A generic lambda so each button can take a differently typed closure.
    const auto onClick = [this](const char* name, auto slot) {
        if (auto* b = findControl<QPushButton>(*this, name)) connect(b, &QPushButton::clicked, this, slot);
    };
    // Each save path records its outcome, which showPrintSettingsWindow reads after the window
    // closes.
    onClick("打印设置确定", [this] { savePrintSettings(Outcome::Saved); });
    onClick("打印设置打印", [this] { savePrintSettings(Outcome::Print); });
    onClick("打印设置打印预览", [this] { savePrintSettings(Outcome::Preview); });
    // Cancel and the close button leave outcome_ at Cancelled and store nothing.
    onClick("打印设置取消", [this] { reject(); });
    onClick("关闭", [this] { reject(); });
    onClick("打印设置上一步", [this] { previousWizardPage(); });
    onClick("打印设置下一步", [this] { nextWizardPage(); });
    onClick("打印页眉设置", [this] { openHeaderSettings(); });
    onClick("打印页码设置", [this] { openPageNumberSettings(); });
}

// Index 0 is the ordinary printer and any other index the label printer, which takes its size from
// the current label's page.
void PrintSettingsWindow::onPrinterTypeChosen(int index) {
    PrintSettingsForm f = form();
    if (index == 0)
        useOrdinaryPrinter(f);
    else
        useLabelPrinter(f, program().currentDocument.page);
    showForm(f);
    recompute(true, true);
}

// paperIndex is set from the signal because form() keeps the old index while label paper is on.
void PrintSettingsWindow::onPaperChosen(int index) {
    PrintSettingsForm f = form();
    f.paperIndex = index;
    // The summary is recomputed only when applyPaperSize says the size changed; opening the boxes
    // for a custom size waits for Enter in them.
    const bool again = applyPaperSize(f);
    showForm(f);
    if (again) recompute(true, true);
}

void PrintSettingsWindow::onMarkClicked(SheetMark mark, bool checked) {
    PrintSettingsForm f = form();
    setSheetMark(f, mark, checked);
    showForm(f);
    recompute(true, true);
}

void PrintSettingsWindow::openHeaderSettings() {
    // The header window edits program().headerSettingsCopy; OK of this window
    // copies it into the label.
    if (const auto& routine = pageSettingsRoutines().header) routine(this);
}

void PrintSettingsWindow::openPageNumberSettings() {
    if (const auto& routine = pageSettingsRoutines().pageNumbers) routine(this);
}

// -1 checks every page. The first bad box stops the save before anything is written, and the
// window stays open.
void PrintSettingsWindow::savePrintSettings(Outcome outcome) {
    if (!numbersHold(-1)) return;
    Program& p = program();
    savePrintSettingsForm(form(), p.currentDocument, p.headerSettingsCopy, p.pageNumberSettingsCopy);
    // Set before accept(), so the outcome is in place when exec() returns.
    outcome_ = outcome;
    accept();
}

void showPrintSettingsWindow(QWidget* parent) {
    PrintSettingsWindow::Outcome outcome;
    {
        // Read inside the block, because the window is destroyed at its end.
        PrintSettingsWindow window(parent);
        scheduleModalWindowDriver(window);
        window.exec();
        outcome = window.outcome();
    }
    // The window has closed before the run or the preview starts.
    if (outcome == PrintSettingsWindow::Outcome::Print) showPrintOutcome(startPrintRun());
    if (outcome == PrintSettingsWindow::Outcome::Preview) showPrintPreviewWindow(parent);
}

// From then on the program's print settings routine opens the window over the active window.
void installPrintSettingsWindow() {
    setPrintSettingsRoutine([] { showPrintSettingsWindow(QApplication::activeWindow()); });
}

}  // namespace pelvanto
