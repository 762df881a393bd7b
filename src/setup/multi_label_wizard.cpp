/*
 * A modal wizard for printing several label files on one sheet. It has three tab pages (paper, the
 * label list with header, page number and copies, and layout lengths), a preview board beside
 * them, and buttons that step pages, edit the list and start a run. The window's state lives in a
 * MultiLabelWizardForm: form() reads the controls over the last shown form, showForm writes a form
 * back, and change() chains the two around an edit. Printing turns the form into a MultiLabelJob
 * for runMultiLabelPrint, while an event filter lets only the abort button take input.
 */
#include "setup/multi_label_wizard.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "core/program.h"
#include "core/translation.h"
#include "datawindows/window_help.h"
#include "files/label_file_reader.h"
#include "platform/numbers.h"
#include "platform/process_info.h"
#include "platform/prompts.h"
#include "print/label_printer.h"
#include "print/sheet_layout.h"
#include "setup/form_controls.h"
#include "setup/multi_label_wizard_preview.h"
#include "setup/paper_sizes.h"
#include "setup/print_settings_window.h"
#include "setup/settings_box_wiring.h"
#include "setup/wizard_steps.h"
#include "surface/painter_surface.h"
#include "windows/combo_box.h"
#include "windows/edit_box.h"

namespace pelvanto {

namespace {

// Module and window numbers under which this window's own captions are looked up.
constexpr int32_t kModule = 7;
constexpr int32_t kWindow = 725;
constexpr const char* kTabs = "标签打印设置向导夹";
constexpr const char* kBoard = "标签打印设置预览画板";
constexpr const char* kLine = "标签打印标签0";
constexpr const char* kList = "标签列表框";
constexpr const char* kPaper = "标签打印设置组合框1";
constexpr const char* kAbort = "标签打印中止按钮1";
// The preview's pixel size. The painter surface and the board control use the same numbers, so the
// image matches the control.
constexpr int kBoardWidth = 166, kBoardHeight = 272;

// tr725 takes this window's texts and tr70 the common label texts, each by key with the given
// text.
std::string tr725(const char* key, const char* text) { return translateText(kModule, kWindow, key, text); }
std::string tr70(const char* key, const char* text) { return translateText(kModule, 70, key, text); }

using K = ControlKind;
// A control whose caption is this window's own text (window 725).
ControlDefinition control(K kind, const char* name, const char* parent, int x, int y, int w, int h,
                          const char* key = "", const char* caption = "", ControlProperties props = {}) {
    return {kind, name, parent, x, y, w, h, key, caption, 0, 0, true, std::move(props)};
}
// One whose caption it borrows from the print settings window (71) or the
// common label texts (70).
ControlDefinition borrowed(int window, K kind, const char* name, const char* parent, int x, int y, int w,
                           int h, const char* key, const char* caption, ControlProperties props = {}) {
    return {kind, name, parent, x, y, w, h, key, caption, kModule, window, true, std::move(props)};
}
ControlDefinition c71(K kind, const char* name, const char* parent, int x, int y, int w, int h,
                      const char* key, const char* caption, ControlProperties props = {}) {
    return borrowed(71, kind, name, parent, x, y, w, h, key, caption, std::move(props));
}
// Every length box is 54 × 22 with the spin property. Its bounds and steps come from the
// SettingsBox kind it is connected with in connectControls.
ControlDefinition lengthBox(const char* name, const char* parent, int x, int y) {
    return control(K::Edit, name, parent, x, y, 54, 22, "", "", {{"spin", "1"}});
}
// Unit labels borrow their caption from window 71. Passing false gives a plain untranslated "mm",
// which the two offset rows use.
ControlDefinition mm(const char* name, const char* parent, int x, int y, bool translated = true) {
    return translated ? c71(K::Label, name, parent, x, y, 26, 20, "LabTriPriSetWinLabelTitle14", "mm")
                      : control(K::Label, name, parent, x, y, 26, 20, "", "mm");
}
ControlDefinition button(int window, const char* name, int x, int w, const char* key, const char* caption,
                         ControlProperties props = {}) {
    // All bottom-row buttons share y 418 and height 26, so only x and width vary.
    return borrowed(window, K::PictureButton, name, "", x, 418, w, 26, key, caption, std::move(props));
}

// With sizes false, every paper kind's name is listed. With sizes true, only kinds whose size text
// is not empty are listed, by their size.
ControlProperties paperItems(bool sizes) {
    ControlProperties items;
    for (const PaperKind& kind : kPaperKinds)
        if (!sizes || *kind.size) items.emplace_back("item", sizes ? kind.size : kind.name);
    return items;
}

std::vector<ControlDefinition> printerPage() {
    const char* p = "标签打印设置页0";
    const char* g = "标签打印设置分组框1";
    return {
        control(K::Page, p, kTabs, 0, 0, 0, 0),
        c71(K::Label, "标签打印标签5", p, 10, 8, 346, 18, "LabTriPriSetWinLabelTitle4",
            "Pelvanto 支持成百上千种类型打印纸张"),
        c71(K::Label, "标签打印标签3", p, 10, 30, 346, 18, "LabTriPriSetWinLabelTitle3",
            "从打印机类型列表中选择此标签所使用的打印机类型"),
        c71(K::ComboBox, "标签打印设置组合框3", p, 10, 52, 200, 22, "", "",
            {{"item", "0.普通打印机"},
             {"item", "1.标签打印机"},
             {"itemKey", "LabTriPriSetWinOnSelTitle"},
             {"enabled", "0"}}),
        c71(K::GroupBox, g, p, 10, 84, 346, 120, "LabTriPriSetWinInfo1", "打印纸张:"),
        c71(K::Label, "标签打印设置标签1", g, 10, 24, 50, 20, "LabTriPriSetWinLabelTitle11", "纸张:"),
        control(K::ComboBox, kPaper, g, 60, 22, 180, 22, "", "", paperItems(false)),
        [&] {
            // The size list is built from the same paper kinds but never shown. The definition's
            // final pass hides it as well.
            ControlDefinition sizes =
                control(K::ComboBox, "标签打印设置组合框2", g, 0, 0, 10, 10, "", "", paperItems(true));
            sizes.visible = false;
            return sizes;
        }(),
        c71(K::Label, "标签打印设置标签2", g, 10, 56, 50, 20, "LabTriPriSetWinLabelTitle12", "宽度:"),
        control(K::Edit, "标签打印编辑框1", g, 60, 54, 80, 22, "", "", {{"enabled", "0"}}),
        mm("标签打印设置标签4", g, 146, 56),
        c71(K::Label, "标签打印设置标签3", g, 10, 86, 50, 20, "LabTriPriSetWinLabelTitle13", "高度:"),
        control(K::Edit, "标签打印编辑框2", g, 60, 84, 80, 22, "", "", {{"enabled", "0"}}),
        mm("标签打印设置标签5", g, 146, 86),
        control(K::RadioButton, "标签打印设置单选框3", g, 250, 56, 20, 20),
        c71(K::Label, "标签打印标签9", g, 272, 56, 60, 20, "LabTriPriSetWinLabelTitle8", "纵向"),
        control(K::RadioButton, "标签打印设置单选框4", g, 250, 86, 20, 20),
        c71(K::Label, "标签打印标签10", g, 272, 86, 60, 20, "LabTriPriSetWinLabelTitle9", "横向"),
    };
}

std::vector<ControlDefinition> labelsPage() {
    const char* p = "标签打印设置页1";
    const char* l = "标签打印设置分组框2";
    const char* h = "标签打印设置分组框6";
    // The four list buttons form one column at x 266, 30 units apart (22, 52, 82, 112).
    const auto listButton = [l](const char* name, int y, const char* key, const char* caption) {
        return control(K::PictureButton, name, l, 266, y, 70, 26, key, caption);
    };
    return {
        control(K::Page, p, kTabs, 0, 0, 0, 0),
        c71(K::Label, "标签打印标签6", p, 10, 8, 346, 18, "LabTriPriSetWinLabelTitle5",
            "Pelvanto 支持多种类型页眉页码打印方式"),
        control(K::GroupBox, l, p, 10, 30, 346, 146, "LabTriMorPriWinOnFenboTitle1", "选择打印标签:"),
        control(K::ListBox, kList, l, 10, 22, 248, 114),
        listButton("标签打印选择标签", 22, "LabTrMorLabPriWinButTitle1", "选择(S)"),
        listButton("标签打印上移标签", 52, "LabTrMorLabPriWinButTitle2", "上移(U)"),
        listButton("标签打印下移标签", 82, "LabTrMorLabPriWinButTitle3", "下移(N)"),
        listButton("标签打印删除标签", 112, "LabTrMorLabPriWinButTitle4", "删除(D)"),
        control(K::GroupBox, h, p, 10, 182, 346, 84, "LabTriMorPriWinOnFenboTitle2", "页眉页码与打印份数:"),
        c71(K::CheckBox, "标签打印设置选择框6", h, 10, 22, 86, 22, "LabTriPriSetWinSellTitle6", "打印页眉"),
        c71(K::PictureButton, "标签打印页眉设置", h, 96, 20, 68, 26, "LabTriPriSetWinBut5", "设置(H)",
            {{"enabled", "0"}}),
        c71(K::CheckBox, "标签打印设置选择框7", h, 180, 22, 86, 22, "LabTriPriSetWinSellTitle7", "打印页码"),
        c71(K::PictureButton, "标签打印页码设置", h, 266, 20, 68, 26, "LabTriPriSetWinBut6", "设置(U)",
            {{"enabled", "0"}}),
        control(K::Edit, "标签打印编辑框3", h, 10, 52, 80, 22, "", "", {{"spin", "1"}}),
        control(K::Label, "打印设置标签9", h, 112, 54, 30, 20, "LabTriMorPriWinLabelTitle2", "份"),
    };
}

std::vector<ControlDefinition> layoutPage() {
    const char* p = "标签打印设置页2";
    const char* j = "标签打印设置分组框4";
    return {
        control(K::Page, p, kTabs, 0, 0, 0, 0),
        c71(K::CheckBox, "标签打印设置选择框2", p, 10, 8, 100, 22, "LabTriPriSetWinSellTitle2", "打印边框"),
        c71(K::CheckBox, "标签打印设置选择框3", p, 120, 8, 110, 22, "LabTriPriSetWinSellTitle3",
            "打印裁切线"),
        c71(K::CheckBox, "标签打印设置选择框4", p, 240, 8, 110, 22, "LabTriPriSetWinSellTitle4",
            "打印裁切点"),
        c71(K::GroupBox, j, p, 10, 40, 346, 112, "LabTriPriSetWinOnFenTitle2", "位置调整:"),
        c71(K::Label, "标签打印设置标签12", j, 8, 24, 66, 20, "LabTriPriSetWinLabelTitle20", "水平间距:"),
        lengthBox("标签打印编辑框6", j, 74, 22),
        mm("标签打印设置标签13", j, 146, 24),
        c71(K::Label, "标签打印设置标签14", j, 176, 24, 66, 20, "LabTriPriSetWinLabelTitle21", "垂直间距:"),
        lengthBox("标签打印编辑框7", j, 242, 22),
        mm("标签打印设置标签15", j, 314, 24),
        c71(K::Label, "标签打印设置标签16", j, 8, 54, 66, 20, "LabTriPriSetWinLabelTitle22", "顶边边距:"),
        lengthBox("标签打印编辑框8", j, 74, 52),
        mm("标签打印设置标签17", j, 146, 54),
        c71(K::Label, "标签打印设置标签18", j, 176, 54, 66, 20, "LabTriPriSetWinLabelTitle23", "左边边距:"),
        lengthBox("标签打印编辑框9", j, 242, 52),
        mm("标签打印设置标签19", j, 314, 54),
        c71(K::Label, "标签打印标签7", j, 8, 84, 66, 20, "LabTriPriSetWinLabelTitle6", "水平偏移:"),
        lengthBox("标签打印编辑框11", j, 74, 82),
        mm("标签打印标签11", j, 146, 84, false),
        c71(K::Label, "标签打印标签8", j, 176, 84, 66, 20, "LabTriPriSetWinLabelTitle7", "垂直偏移:"),
        lengthBox("标签打印编辑框12", j, 242, 82),
        mm("标签打印标签12", j, 314, 84, false),
    };
}

// The length boxes of the layout page with their spin bounds.
struct LengthBox {
    const char* name;
    // The SettingsBox kind selects the spin bounds and steps connectSheetBox gives the box.
    SettingsBox box;
    // A pointer to the form's text field that the box is read into and shown from.
    std::string MultiLabelWizardForm::*field;
};
// readTextBoxes and showTextBoxes walk this table, and connectControls walks it to wire each box
// to the preview.
const LengthBox kLengthBoxes[] = {
    {"标签打印编辑框6", SettingsBox::Gap, &MultiLabelWizardForm::horizontalGap},
    {"标签打印编辑框7", SettingsBox::Gap, &MultiLabelWizardForm::verticalGap},
    {"标签打印编辑框8", SettingsBox::Margin, &MultiLabelWizardForm::topMargin},
    {"标签打印编辑框9", SettingsBox::Margin, &MultiLabelWizardForm::leftMargin},
    {"标签打印编辑框11", SettingsBox::Offset, &MultiLabelWizardForm::horizontalOffset},
    {"标签打印编辑框12", SettingsBox::Offset, &MultiLabelWizardForm::verticalOffset},
};

struct TextField {
    const char* name;
    std::string MultiLabelWizardForm::*field;
};
// Paper width, height and copies are shown and read like the length boxes but are wired separately
// in connectControls.
const TextField kTextFields[] = {
    {"标签打印编辑框1", &MultiLabelWizardForm::paperWidth},
    {"标签打印编辑框2", &MultiLabelWizardForm::paperHeight},
    {"标签打印编辑框3", &MultiLabelWizardForm::copies},
};

struct CheckField {
    const char* name;
    bool MultiLabelWizardForm::*field;
};
// Only the portrait radio button maps to a field. showForm checks the landscape button as its
// opposite.
const CheckField kCheckFields[] = {
    {"标签打印设置单选框3", &MultiLabelWizardForm::portrait},
    {"标签打印设置选择框2", &MultiLabelWizardForm::border},
    {"标签打印设置选择框3", &MultiLabelWizardForm::cutLines},
    {"标签打印设置选择框4", &MultiLabelWizardForm::cutPoints},
    {"标签打印设置选择框6", &MultiLabelWizardForm::printHeader},
    {"标签打印设置选择框7", &MultiLabelWizardForm::printPageNumber},
};

// The labels on the banner's sheet: three of different sizes.
void drawBannerLabels(QPainter& painter) {
    // Only the brush is set here, so the rectangles' outlines use whatever pen the banner's
    // painter already holds.
    painter.setBrush(QColor(235, 205, 170));
    painter.drawRect(11, 7, 14, 9);
    painter.setBrush(QColor(180, 200, 235));
    painter.drawRect(27, 7, 8, 14);
    painter.setBrush(QColor(190, 225, 185));
    painter.drawRect(11, 18, 14, 6);
}

// A pause of a run in which queued input (the abort button's click) is
// delivered: a short event loop, as one pass of processEvents after the
// run's input-free passes may leave window-system input queued.
void letInputThrough() {
    QEventLoop pause;
    // The zero-delay timer quits the loop on its first pass, once the events already waiting have
    // been delivered.
    QTimer::singleShot(0, &pause, &QEventLoop::quit);
    pause.exec();
}

// While a run prints, user input reaches the abort button alone: every
// other control of the window keeps its state, and the window stays open.
// Other windows (a printer dialog) are not guarded.
class RunInputGuard : public QObject {
  public:
    // The filter is installed on the whole application, so it sees events for every window. Focus
    // moves to the abort button so keys go to it.
    RunInputGuard(QWidget& window, QWidget* abort) : window_(window), abort_(abort) {
        QCoreApplication::instance()->installEventFilter(this);
        if (abort_) abort_->setFocus();
    }
    // The filter is removed on destruction, so the guard covers exactly the scope it lives in.
    ~RunInputGuard() override { QCoreApplication::instance()->removeEventFilter(this); }
    RunInputGuard(const RunInputGuard&) = delete;
    RunInputGuard& operator=(const RunInputGuard&) = delete;

  protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(target);
        // Events for objects that are not widgets, or widgets of other windows, pass untouched.
        if (!widget || widget->window() != &window_) return false;
        // Closing this window is refused for as long as the guard lives.
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (!isUserInput(event->type())) return false;
        // User input is swallowed unless it targets the abort button or one of its children. With
        // no abort button, all user input to the window is swallowed.
        return !(abort_ && (widget == abort_ || abort_->isAncestorOf(widget)));
    }

  private:
    // Mouse, key, shortcut, wheel, context-menu and touch events count as input. Paint, timer and
    // other events still pass, so the window keeps redrawing during a run.
    static bool isUserInput(QEvent::Type type) {
        switch (type) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
                return true;
            default:
                return false;
        }
    }
    QWidget& window_;
    QWidget* abort_;
};

// The tab control, back and next buttons, the banner's two text lines and its picture button,
// which the shared wizard helpers drive.
constexpr WizardControls kWizard = {kTabs,           "标签打印上一步", "标签打印设置下一步",
                                    "标签打印标签1", "标签打印标签2",  "标签打印设置向导标志"};

}  // namespace

const WindowDefinition& multiLabelWizardDefinition() {
    // The definition is built once, on the first call, and the same object is returned by
    // reference from then on.
    static const WindowDefinition definition = [] {
        WindowDefinition w;
        w.name = "MultiLabelPrintWizard";
        w.captionKey = "LabTriMorLabPriWinTitle1";
        w.caption = "多个标签同时打印向导";
        w.module = kModule;
        w.window = kWindow;
        w.width = 600;
        w.height = 454;
        w.frameless = true;
        w.controls = {
            control(K::Shape, "外形框", "", 0, 0, 600, 454),
            control(K::Label, "标签", "", 1, 1, 572, 22, "LabTriMorLabPriWinTitle1", "多个标签同时打印向导",
                    {{"drag", "1"}, {"backColour", "8404992"}, {"textColour", "16777215"}}),
            control(K::PictureButton, "关闭", "", 574, 2, 22, 20, "", "×", {{"skin", "0"}}),
            control(K::PictureButton, "标签打印设置向导标志", "", 12, 30, 46, 46, "", "", {{"skin", "0"}}),
            c71(K::Label, "标签打印标签1", "", 66, 32, 520, 20, "LabTriPriSetWinLabelTitle1",
                "选择打印机类型和纸张"),
            c71(K::Label, "标签打印标签2", "", 66, 54, 520, 18, "LabTriPriSetWinLabelTitle2",
                "选择使用此标签的打印机类型和纸张"),
            control(K::TabPages, kTabs, "", 12, 82, 372, 294),
        };
        // Pages are appended in order, so each page's controls follow its own page control.
        for (auto* page : {&printerPage, &labelsPage, &layoutPage})
            for (ControlDefinition& c : (*page)()) w.controls.push_back(std::move(c));
        const std::vector<ControlDefinition> rest = {
            c71(K::Label, "打印设置标签8", "", 396, 82, 190, 18, "LabTriPriSetWinLabelTitle16",
                "- - -设置预览- - -"),
            control(K::Board, kBoard, "", 408, 104, kBoardWidth, kBoardHeight),
            control(K::Label, kLine, "", 12, 384, 576, 20, "LabTriMorPriWinLabelTitle1",
                    "在同一张纸张上同时打印多个不同设计的标签"),
            control(K::Shape, "外形框2", "", 12, 408, 576, 1),
            button(71, "标签打印上一步", 12, 80, "LabTriPriSetWinBut3", "上一步(U)", {{"enabled", "0"}}),
            button(71, "标签打印设置下一步", 96, 80, "LabTriPriSetWinBut4", "下一步(N)"),
            button(kWindow, kAbort, 196, 70, "LabTrMorLabPriWinButTitle5", "中止(E)"),
            button(71, "标签打印设置确定", 368, 70, "LabTriPriSetWinBut2", "打印(P)"),
            button(70, "标签打印设置取消", 442, 70, "LabTriPubTriInfo73", "取消(C)"),
            button(70, "标签打印帮助", 516, 72, "LabTriPubTriInfo74", "帮助(H)"),
            control(K::Board, "按钮绘制画板", "", 0, 0, 0, 0),
        };
        for (const ControlDefinition& c : rest) w.controls.push_back(c);
        // The abort button and the size list start hidden. The abort button is shown only while
        // printListedLabels runs.
        for (ControlDefinition& c : w.controls)
            if (c.name == kAbort || c.name == "标签打印设置组合框2") c.visible = false;
        return w;
    }();
    return definition;
}

MultiLabelPrintWizard::MultiLabelPrintWizard(QWidget* parent)
    : QDialog(parent), board_(std::make_unique<PainterSurface>(kBoardWidth, kBoardHeight)) {
    buildWindow(multiLabelWizardDefinition(), *this);
    setModal(true);
    board_->setBackgroundColour(0x808080);
    prepareWizardPages(*this, kWizard);
    // The custom-paper item's text is replaced with window 71's translation after the items are
    // built from the paper kinds.
    if (auto* paper = findControl<ComboBox>(*this, kPaper))
        paper->setItemText(kCustomPaper, QString::fromStdString(translateText(
                                             kModule, 71, "LabTriPriSetWinSeZhkTitle1", "自定义")));
    if (auto* list = findControl<QListWidget>(*this, kList))
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    keepEnterForBoxes(*this);
    // Every opening starts from the defaults; the list starts empty.
    showForm(MultiLabelWizardForm{});
    // The first step and the preview are shown before connectControls runs, so these writes fire
    // no handlers.
    showMultiLabelStep(0);
    drawPreview();
    takeHelpFile(*this, 35);
    connectHelpButton(*this, findControl<QPushButton>(*this, "标签打印帮助"));
    connectControls();
}

MultiLabelPrintWizard::~MultiLabelPrintWizard() = default;

// Starts from the last shown form, so fields without a control (label sizes, paper index, enable
// flags) carry over, then overwrites what the boxes hold now. The helpers take a non-const window,
// hence the cast.
MultiLabelWizardForm MultiLabelPrintWizard::form() const {
    auto* self = const_cast<MultiLabelPrintWizard*>(this);
    MultiLabelWizardForm f = shownForm_;
    readTextBoxes(*self, kTextFields, f);
    readTextBoxes(*self, kLengthBoxes, f);
    readCheckButtons(*self, kCheckFields, f);
    // The row is -1 when nothing is selected.
    if (auto* list = findControl<QListWidget>(*self, kList)) f.selected = list->currentRow();
    return f;
}

void MultiLabelPrintWizard::showForm(const MultiLabelWizardForm& f) {
    // showing_ marks writes made here, so the list's row-change handler and the box handlers that
    // receive showing_ can tell them from user edits.
    showing_ = true;
    shownForm_ = f;
    showTextBoxes(*this, kTextFields, f);
    showTextBoxes(*this, kLengthBoxes, f);
    showCheckButtons(*this, kCheckFields, f);
    if (auto* b = findControl<QRadioButton>(*this, "标签打印设置单选框4")) b->setChecked(!f.portrait);
    if (auto* paper = findControl<ComboBox>(*this, kPaper)) paper->setCurrentIndex(f.paperIndex);
    for (const char* name : {"标签打印编辑框1", "标签打印编辑框2"})
        if (auto* box = findControl<QWidget>(*this, name)) box->setEnabled(f.sizeBoxesEnabled);
    for (const char* name : {"标签打印设置选择框3", "标签打印设置选择框4"})
        if (auto* box = findControl<QWidget>(*this, name)) box->setEnabled(f.cutMarksEnabled);
    enablePageSettingsButtons(*this, "标签打印页眉设置", "标签打印页码设置", f.printHeader,
                              f.printPageNumber);
    if (auto* list = findControl<QListWidget>(*this, kList)) {
        QStringList rows;
        // The list is cleared and refilled only when its rows differ from the form's paths, so an
        // unchanged list is left as it is.
        for (const LabelSizeEntry& e : f.sheetLabelSizes) rows << QString::fromStdString(e.path);
        QStringList shown;
        for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
        if (shown != rows) {
            list->clear();
            list->addItems(rows);
        }
        // Setting the row fires currentRowChanged, and showing_ keeps that handler from calling
        // showForm again.
        list->setCurrentRow(f.selected);
    }
    if (auto* line = findControl<QLabel>(*this, kLine))
        line->setText(QString::fromStdString(multiLabelSelectionLine(f)));
    showing_ = false;
}

void MultiLabelPrintWizard::drawPreview() {
    // The preview draws from form(), the boxes' current values, so typed but unconfirmed numbers
    // show too.
    drawMultiLabelPreview(*board_, form());
    if (auto* board = findControl<QLabel>(*this, kBoard))
        board->setPixmap(QPixmap::fromImage(board_->image()));
}

QImage MultiLabelPrintWizard::previewPicture() const { return board_->image(); }

// Every list edit and mark change goes through here: read the controls, edit, show the result, and
// redraw when asked.
void MultiLabelPrintWizard::change(const std::function<void(MultiLabelWizardForm&)>& edit, bool redraw) {
    MultiLabelWizardForm f = form();
    edit(f);
    showForm(f);
    if (redraw) drawPreview();
}

int MultiLabelPrintWizard::currentStep() const {
    return currentWizardStep(*const_cast<MultiLabelPrintWizard*>(this), kWizard);
}

void MultiLabelPrintWizard::showMultiLabelStep(int step) {
    static const WizardStepText banners[] = {
        {71, "LabTriPriSetWinLabelTitle1", "选择打印机类型和纸张", "LabTriPriSetWinLabelTitle2",
         "选择使用此标签的打印机类型和纸张"},
        {kWindow, "LabTriMorPriWinPubInfo1", "打印标签、份数、页眉与页码", "LabTriMorPriWinPubInfo2",
         "选择设置打印的标签和份数、页眉与页码"},
        {70, "LabTriPubTriInfo82", "打印排版", "LabTriPubTriInfo83", "设置标签版面尺寸和位置排列"},
    };
    showWizardStep(*this, kWizard, banners, step, &drawBannerLabels);
}

bool MultiLabelPrintWizard::numbersHold(int page) {
    // Lengths in millimetres up to the longest a sheet is laid out with.
    constexpr double kLongest = kLargestSheetLengthMm;
    // Paper sizes must be at least 0.01 and copies a whole number of at least 1. Gaps and margins
    // start at 0, and offsets may be negative down to −kLongest. All other upper bounds are
    // kLongest.
    static const BoxRange ranges[] = {
        {"标签打印编辑框1", 0.01, kLongest, false},       {"标签打印编辑框2", 0.01, kLongest, false},
        {"标签打印编辑框3", 1, 2147483647, true},         {"标签打印编辑框6", 0, kLongest, false},
        {"标签打印编辑框7", 0, kLongest, false},          {"标签打印编辑框8", 0, kLongest, false},
        {"标签打印编辑框9", 0, kLongest, false},          {"标签打印编辑框11", -kLongest, kLongest, false},
        {"标签打印编辑框12", -kLongest, kLongest, false},
    };
    const BoxOutOfRange bad = firstBoxOutOfRange(*this, kWizard.pages, ranges, page);
    if (!bad.box) return true;
    // When the bad box is on another page, the wizard turns there first so the user sees the box
    // being corrected.
    if (bad.page >= 0 && bad.page != currentWizardStep(*this, kWizard)) {
        turnWizardTo(*this, kWizard, bad.page);
        showMultiLabelStep(bad.page);
    }
    insistOnNumber(*bad.box, bad.range->min, bad.range->max, bad.range->whole);
    return false;
}

void MultiLabelPrintWizard::nextMultiLabelStep() {
    // A page is left only with numbers its boxes can keep.
    if (!numbersHold(currentWizardStep(*this, kWizard))) return;
    // A negative step means there is no page that way, and the banner stays as it is.
    if (const int step = stepWizard(*this, kWizard, +1); step >= 0) showMultiLabelStep(step);
}

void MultiLabelPrintWizard::previousMultiLabelStep() {
    if (const int step = stepWizard(*this, kWizard, -1); step >= 0) showMultiLabelStep(step);
}

void MultiLabelPrintWizard::showUnreadableLabel(const std::string& path) {
    const std::string text = translateText(8, 82, "MaConMoManConWinPubInfo2", "打开标签 ") + path +
                             translateText(8, 82, "MaConMoManConWinPubInfo3", " 失败！");
    prompts().messageBox(text, MsgStyle::Ok | MsgStyle::IconError);
}

void MultiLabelPrintWizard::addLabelsToSheetList() {
    FileDialogRequest request;
    request.filter = tr70("LabTriPubTriInfo85", "标签文件(*.kvx)|*.kvx");
    const std::optional<FileDialogResult> chosen = prompts().openFileDialog(request);
    // A cancelled dialog or an empty path adds nothing.
    if (!chosen || chosen->path.empty()) return;
    const std::string path = chosen->path;
    // A path that is not an existing file is reported before any quantity is asked for.
    if (!QFileInfo(QString::fromStdString(path)).isFile()) {
        showUnreadableLabel(path);
        return;
    }
    const std::string prompt = path + "\n" + tr725("LabTriMorPriWinInBoxTxt1", "打印数量（默认：1）：");
    const int32_t quantity = labelQuantity(prompts().inputBox(kProductTitle, prompt, "1"));
    MultiLabelWizardForm f = form();
    // The quantity is checked against the room left before the file is read, so an over-full list
    // is refused without reading the file.
    if (quantity > sheetLabelsLeft(f)) {
        prompts().messageBox(tooManySheetLabelsText(f), MsgStyle::Ok | MsgStyle::IconWarning);
        return;
    }
    // Read once: every copy of a file has its size.
    LabelDocument document;
    if (!readLabelFile(path, document)) {
        showUnreadableLabel(path);
        return;
    }
    // Width and height are read once from the file's text fields and handed to addSheetLabels with
    // the quantity.
    const auto width = static_cast<float>(textToNumber(document.page.labelWidth));
    const auto height = static_cast<float>(textToNumber(document.page.labelHeight));
    addSheetLabels(f, path, width, height, quantity);
    showForm(f);
    drawPreview();
}

void MultiLabelPrintWizard::printListedLabels() {
    letPendingEventsRun();
    // A box out of range stops the print, and numbersHold turns to its page when that page is
    // known and not shown.
    if (!numbersHold(-1)) return;
    const MultiLabelWizardForm f = form();
    if (f.sheetLabelSizes.empty()) {
        prompts().messageBox(tr725("LabTriMorPriWinPubInfo4", "当前没有需要打印的标签！"),
                             MsgStyle::Ok | MsgStyle::IconInformation);
        return;
    }
    // Header and page-number settings come from the shared sheet extras, which the two settings
    // buttons edit.
    const MultiLabelSheetExtras& extras = multiLabelSheetExtras();
    const MultiLabelJob job = multiLabelJobOf(f, extras.header, extras.pageNumbers);
    QWidget* abort = findControl<QWidget>(*this, kAbort);
    if (abort) abort->show();
    // abort_ is reset before each run. The abort button sets it to 1, and runMultiLabelPrint reads
    // it after each sheet.
    abort_ = 0;
    const std::unique_ptr<LabelPrinter> printer = makeLabelPrinter();
    {
        // Between sheets the user can press the abort button, and only it.
        const RunInputGuard guard(*this, abort);
        // letInputThrough serves as the pause, so a click queued on the abort button is delivered
        // between sheets.
        outcome_ = runMultiLabelPrint(*printer, database_, job, &abort_, [] { letInputThrough(); });
    }
    if (abort) abort->hide();
    // A cancelled printer dialog is the user's own choice: no message.
    if (!outcome_.printed && !outcome_.cancelled) {
        // The reason: a label's binding checked before the run (a whole
        // message of its own), a value refused while printing, the printer's.
        const std::string& why = outcome_.message;
        const std::string failed = tr70("LabTriPubTriInfo71", "标签打印失败！");
        // A message that already begins with the failure text, such as the unreadable-header one,
        // is shown as it is. Otherwise the failure text comes first, then a line break and the
        // reason when there is one.
        prompts().messageBox(why.rfind(failed, 0) == 0 ? why : failed + (why.empty() ? "" : "\r\n" + why),
                             MsgStyle::Ok | MsgStyle::IconError);
    }
}

void MultiLabelPrintWizard::editMultiLabelHeader() {
    const auto& routine = pageSettingsRoutines().header;
    // With no header routine set, the button does nothing.
    if (!routine) return;
    // The header window edits the working copy; whatever closed it, the
    // sheet keeps what the copy holds.
    Program& p = program();
    p.headerSettingsCopy = multiLabelSheetExtras().header;
    routine(this);
    multiLabelSheetExtras().header = program().headerSettingsCopy;
}

void MultiLabelPrintWizard::editMultiLabelPageNumbers() {
    const auto& routine = pageSettingsRoutines().pageNumbers;
    if (!routine) return;
    // Same round trip through the program's working copy as the header: copy in, run the routine,
    // copy back.
    program().pageNumberSettingsCopy = multiLabelSheetExtras().pageNumbers;
    routine(this);
    multiLabelSheetExtras().pageNumbers = program().pageNumberSettingsCopy;
}

void MultiLabelPrintWizard::connectControls() {
    // Each length box redraws the preview through connectSheetBox with its spin kind. showing_ is
    // passed so writes made by showForm can be told apart.
    for (const LengthBox& b : kLengthBoxes)
        if (auto* edit = findControl<EditBox>(*this, b.name))
            connectSheetBox(*this, *edit, b.box, showing_, [this] { drawPreview(); });
    // Paper width and height redraw only on Enter.
    for (const char* name : {"标签打印编辑框1", "标签打印编辑框2"})
        if (auto* edit = findControl<EditBox>(*this, name))
            connectEnterKey(*this, *edit, [this] { drawPreview(); });
    if (auto* copies = findControl<EditBox>(*this, "标签打印编辑框3"))
        connectSpinSteps(*this, *copies, SettingsBox::Quantity);
    if (auto* c = findControl<ComboBox>(*this, kPaper))
        connect(c, &ComboBox::chosen, this, [this](int index) {
            MultiLabelWizardForm f = form();
            // applyMultiLabelPaperSize edits the form for the chosen index and tells whether the
            // preview must be redrawn.
            const bool redraw = applyMultiLabelPaperSize(f, index);
            showForm(f);
            if (redraw) drawPreview();
        });
    // Both radio buttons only redraw, and form() reads the orientation back while drawing.
    for (const char* name : {"标签打印设置单选框3", "标签打印设置单选框4"})
        if (auto* b = findControl<QAbstractButton>(*this, name))
            connect(b, &QAbstractButton::clicked, this, [this] { drawPreview(); });
    const std::pair<const char*, SheetMark> marks[] = {{"标签打印设置选择框2", SheetMark::Border},
                                                       {"标签打印设置选择框3", SheetMark::CutLines},
                                                       {"标签打印设置选择框4", SheetMark::CutPoints}};
    for (const auto& [name, mark] : marks)
        if (auto* b = findControl<QCheckBox>(*this, name))
            connect(b, &QCheckBox::clicked, this, [this, mark](bool checked) {
                // The mark change goes through change(), so setMultiLabelMark edits the form
                // before it is shown and redrawn.
                change([&](MultiLabelWizardForm& f) { setMultiLabelMark(f, mark, checked); }, true);
            });
    // The header and page number do not show in the preview.
    for (const char* name : {"标签打印设置选择框6", "标签打印设置选择框7"})
        if (auto* b = findControl<QCheckBox>(*this, name))
            connect(b, &QCheckBox::clicked, this, [this] { showForm(form()); });
    if (auto* list = findControl<QListWidget>(*this, kList))
        connect(list, &QListWidget::currentRowChanged, this, [this] {
            // Row changes made by showForm itself are ignored, so it does not call itself again.
            if (!showing_) showForm(form());
        });
    const auto onClick = [this](const char* name, auto slot) {
        if (auto* b = findControl<QPushButton>(*this, name)) connect(b, &QPushButton::clicked, this, slot);
    };
    onClick("标签打印上一步", [this] { previousMultiLabelStep(); });
    onClick("标签打印设置下一步", [this] { nextMultiLabelStep(); });
    onClick("标签打印选择标签", [this] { addLabelsToSheetList(); });
    onClick("标签打印删除标签",
            [this] { change([](MultiLabelWizardForm& f) { removeSheetLabel(f); }, true); });
    onClick("标签打印上移标签",
            [this] { change([](MultiLabelWizardForm& f) { moveSheetLabelUp(f); }, true); });
    onClick("标签打印下移标签",
            [this] { change([](MultiLabelWizardForm& f) { moveSheetLabelDown(f); }, true); });
    onClick("标签打印页眉设置", [this] { editMultiLabelHeader(); });
    onClick("标签打印页码设置", [this] { editMultiLabelPageNumbers(); });
    onClick("标签打印设置确定", [this] { printListedLabels(); });
    // The click only sets the flag, and the run stops at its next check after a sheet.
    onClick(kAbort, [this] { abort_ = 1; });
    // While a run prints, the input guard swallows this click and refuses the close.
    onClick("标签打印设置取消", [this] { reject(); });
    onClick("关闭", [this] { reject(); });
}

void showMultiLabelPrintWizard(QWidget* parent) {
    // The window is built anew on every call, so each opening starts from the default form and an
    // empty list.
    MultiLabelPrintWizard window(parent);
    scheduleModalWindowDriver(window);
    window.exec();
}

}  // namespace pelvanto
