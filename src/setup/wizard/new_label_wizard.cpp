/*
 * Runs the modal new-label wizard. Its start page offers a new label, the template library,
 * another file or a recent file, and three inner steps describe the label's size and shape, the
 * paper and gaps, and the print order. The constructor builds the window, and load fills every
 * control from the settings file and the current document's print layout before connectControls
 * attaches the handlers. showing_ is raised around the window's own text writes so that edit-box
 * handlers skip them. recompute recounts rows and columns and redraws the sheet preview after each
 * relevant change. Every exit goes through answer, which records 0, 1 or 2 and a path in the
 * program state that showNewLabelWizard returns.
 */
#include "setup/wizard/new_label_wizard.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>

#include "core/program.h"
#include "core/translation.h"
#include "datawindows/window_help.h"
#include "platform/ini_file.h"
#include "platform/numbers.h"
#include "platform/prompts.h"
#include "print/sheet_layout.h"
#include "properties/pixel_converter.h"
#include "setup/paper_sizes.h"
#include "setup/settings_box_wiring.h"
#include "setup/wizard/new_label_wizard_definition.h"
#include "setup/wizard/template_library.h"
#include "setup/wizard/template_preview.h"
#include "setup/wizard/wizard_pictures.h"
#include "setup/wizard/wizard_sheet_picture.h"
#include "setup/wizard_steps.h"
#include "windows/colour_picker.h"
#include "windows/combo_box.h"
#include "windows/edit_box.h"
#include "windows/picture_button.h"

namespace pelvanto {

namespace {

// This is the pixel size of the template preview board, used both for the grey blank image and for
// the size requested from templatePreview.
constexpr int kTemplateBoardWidth = 149, kTemplateBoardHeight = 191;
constexpr int kEnterKey = 13;
// Stepping back never goes below inner page 1, and kHeadings covers only pages 1 to 3.
constexpr int kLastInnerPage = 3;

constexpr const char* kWidth = "标签页面编辑框1";
constexpr const char* kHeight = "标签页面编辑框2";
constexpr const char* kCorner = "标签页面编辑框3";
constexpr const char* kPaperWidth = "标签页面编辑框5";
constexpr const char* kPaperHeight = "标签页面编辑框4";
constexpr const char* kRows = "打印设置编辑框4";
constexpr const char* kColumns = "打印设置编辑框5";
constexpr const char* kPaper = "标签页面组合框2";
constexpr const char* kPaperSizes = "组合框1";
constexpr const char* kShading = "标签页面组合框1";
constexpr const char* kColour = "标签页面颜色选择器1";
constexpr const char* kShadingColour = "标签页面颜色选择器2";
constexpr const char* kPaperPanel = "标签页面分组框4";
constexpr const char* kHeading = "标签2";
constexpr const char* kShapes[] = {"标签页面单选框1", "标签页面单选框2", "标签页面单选框3",
                                   "标签页面单选框4"};

// The gap, margin, start and count boxes with their spin and Enter rule;
// the counts themselves are only checked when typed.
struct SheetBox {
    const char* name;
    SettingsBox kind;
    // This member pointer names the settings field the box loads from and saves to. It is null for
    // the rows box, whose value comes from the print layout and is never stored.
    std::string NewLabelSettings::*text;
};
// Every entry is wired through connectSheetBox. Rows and Columns edits call recompute(false),
// while the others call recompute(true).
const SheetBox kSheetBoxes[] = {
    {"打印设置编辑框6", SettingsBox::Gap, &NewLabelSettings::horizontalGap},
    {"打印设置编辑框7", SettingsBox::Gap, &NewLabelSettings::verticalGap},
    {"打印设置编辑框8", SettingsBox::Margin, &NewLabelSettings::topMargin},
    {"打印设置编辑框9", SettingsBox::Margin, &NewLabelSettings::leftMargin},
    {"打印设置编辑框10", SettingsBox::StartPosition, &NewLabelSettings::startPosition},
    {kColumns, SettingsBox::Columns, &NewLabelSettings::columns},
    {kRows, SettingsBox::Rows, nullptr},
};
// The text of these boxes is saved verbatim, and a commit request from them refreshes the
// summaries and the preview.
const std::pair<const char*, std::string NewLabelSettings::*> kSizeBoxes[] = {
    {kWidth, &NewLabelSettings::labelWidth},
    {kHeight, &NewLabelSettings::labelHeight},
    {kPaperWidth, &NewLabelSettings::paperWidth},
    {kPaperHeight, &NewLabelSettings::paperHeight},
};

// What each number box may hold: lengths in millimetres up to the longest a
// sheet is laid out with, counts and the corner (pixels) whole.
constexpr double kLongest = kLargestSheetLengthMm;
// Each row gives a box, its minimum, its maximum and whether the value must be whole. numbersHold
// passes the table to firstBoxOutOfRange, which also reports the inner page holding the offending
// box.
const BoxRange kBoxRanges[] = {
    {kWidth, 0.01, kLongest, false},
    {kHeight, 0.01, kLongest, false},
    {kCorner, 0, 10000, true},
    {kPaperWidth, 0.01, kLongest, false},
    {kPaperHeight, 0.01, kLongest, false},
    {kRows, 1, 10000, true},
    {kColumns, 1, 10000, true},
    {"打印设置编辑框6", 0, kLongest, false},
    {"打印设置编辑框7", 0, kLongest, false},
    {"打印设置编辑框8", 0, kLongest, false},
    {"打印设置编辑框9", 0, kLongest, false},
    {"打印设置编辑框10", 1, 1000000, true},
};

// The headings of the inner pages 1 to 3.
const std::pair<const char*, const char*> kHeadings[] = {
    {"MaConMoNewLabWinPubInfo7", "标签外观（设置标签的大小、形状和背景）"},
    {"MaConMoNewLabWinPubInfo8", "打印纸张（设置纸张大小和方向，以及打印位置间距等）"},
    {"MaConMoNewLabWinPubInfo9", "打印顺序（设置标签的打印顺序）"},
};

// These convert between std::string and QString through fromStdString and toStdString.
QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& text) { return text.toStdString(); }
std::string tr85(const char* key, const char* text) { return translateText(8, 85, key, text); }

// Callers test the result before use, except the page and list accessors, which dereference it;
// those controls must therefore exist in the definition.
template <class T = QWidget>
T* part(QWidget& window, const std::string& name) {
    return findControl<T>(window, name);
}
bool checked(QWidget& window, const char* name) {
    auto* b = part<QAbstractButton>(window, name);
    return b && b->isChecked();
}
void check(QWidget& window, const char* name, bool on) {
    if (auto* b = part<QAbstractButton>(window, name)) {
        // An option that is on goes off only when no option of its group is on.
        b->setAutoExclusive(false);
        b->setChecked(on);
        b->setAutoExclusive(qobject_cast<QRadioButton*>(b) != nullptr);
    }
}
void showPart(QWidget& window, const char* name, bool shown) {
    if (auto* w = part(window, name)) w->setVisible(shown);
}
void enable(QWidget& window, const char* name, bool on) {
    if (auto* w = part(window, name)) w->setEnabled(on);
}

}  // namespace

NewLabelWizard::NewLabelWizard(QWidget* parent) : QDialog(parent) {
    buildWindow(newLabelWizardDefinition(), *this);
    setModal(true);
    // This runs after buildWindow so that every push button it created loses default status and
    // Enter goes to the edit boxes.
    keepEnterForBoxes(*this);
    // With the tab bar hidden, inner pages change only through the wizard's own setCurrentIndex
    // calls.
    if (auto* inner = part<QTabWidget>(*this, "选择夹2")) inner->tabBar()->hide();
    if (auto* label = part<QLabel>(*this, "标签7")) label->setWordWrap(true);
    for (const char* name : {"标签8", "标签9"})
        if (auto* label = part<QLabel>(*this, name)) label->setWordWrap(true);
    if (auto* label = part<QLabel>(*this, "打印设置标签8")) label->setAlignment(Qt::AlignCenter);
    // 单选框3 starts checked, so the next button 按钮6 stays visible until 单选框4 is clicked.
    check(*this, "单选框3", true);
    translateTexts();
    // load runs before connectControls, so the initial values it sets trigger none of the handlers
    // connected there.
    load();
    connectControls();
}

// These accessors dereference the lookup without a check.
QTabWidget& NewLabelWizard::pages() { return *part<QTabWidget>(*this, "选择夹1"); }
QTabWidget& NewLabelWizard::innerPages() { return *part<QTabWidget>(*this, "选择夹2"); }
QTreeWidget& NewLabelWizard::categoryTree() { return *part<QTreeWidget>(*this, "树型框1"); }
QTreeWidget& NewLabelWizard::templateList() { return *part<QTreeWidget>(*this, "超级列表框1"); }
QListWidget& NewLabelWizard::recentList() { return *part<QListWidget>(*this, "列表框1"); }
EditBox* NewLabelWizard::box(const std::string& name) { return part<EditBox>(*this, name); }
QCheckBox& NewLabelWizard::automatic() { return *part<QCheckBox>(*this, "打印设置选择框5"); }

void NewLabelWizard::translateTexts() {
    // Each suffix is appended to its label's text, and a non-empty buddy name links the label to
    // that control.
    for (const CaptionSuffix& c : newLabelWizardCaptionSuffixes())
        if (auto* label = part<QLabel>(*this, c.label)) {
            label->setText(label->text() + QString::fromUtf8(c.suffix));
            if (*c.buddy) label->setBuddy(part(*this, c.buddy));
        }
    if (auto* paper = part<ComboBox>(*this, kPaper))
        paper->setItemText(kCustomPaper, q(translateText(7, 71, "LabTriPriSetWinSeZhkTitle1", "自定义")));
}

void NewLabelWizard::paintPictures() {
    // Each entry gives a definition name, the translateText group, a key and a fallback caption.
    // The array position is the shape index 0 to 3 passed to shapeOptionPicture.
    static const std::pair<const char*, std::pair<int, std::pair<const char*, const char*>>> shapeNames[] = {
        {kShapes[0], {70, {"LabTriPubTriInfo7", "矩形"}}},
        {kShapes[1], {70, {"LabTriPubTriInfo6", "圆形"}}},
        {kShapes[2], {70, {"LabTriPubTriInfo8", "菱形"}}},
        {kShapes[3], {716, {"LabTriJuxinTrWinLabelTitle1", "圆角矩形"}}},
    };
    const auto picture = [](QAbstractButton& option, const QPixmap& pixmap) {
        option.setIcon(pixmap);
        option.setIconSize(pixmap.size());
    };
    // The radio mark stands before the picture.
    const auto pictureWidth = [](QWidget& option) { return std::max(20, option.width() - 24); };
    // The index advances even when an option is missing, so each picture keeps its shape number.
    int shape = 0;
    for (const auto& [name, text] : shapeNames) {
        if (auto* option = part<QRadioButton>(*this, name)) {
            const QString caption = q(translateText(7, text.first, text.second.first, text.second.second));
            picture(*option, shapeOptionPicture(shape, pictureWidth(*option), caption, option->font()));
            option->setAccessibleName(caption);
        }
        ++shape;
    }
    for (const auto& [name, landscape, key, text] :
         {std::tuple{"打印设置单选框3", false, "LabTriPriSetWinLabelTitle8", "纵向"},
          std::tuple{"打印设置单选框4", true, "LabTriPriSetWinLabelTitle9", "横向"}})
        if (auto* option = part<QRadioButton>(*this, name)) {
            const QString caption = q(translateText(7, 71, key, text));
            picture(*option,
                    orientationOptionPicture(landscape, pictureWidth(*option), caption, option->font()));
            option->setAccessibleName(caption);
        }
    // which advances for every name, so the startButtonPicture indices 0 to 3 stay matched to the
    // four start buttons.
    int which = 0;
    for (const char* name : {"新建标签_按钮", "从模板打开_按钮", "按钮1", "按钮5"}) {
        if (auto* button = part<QPushButton>(*this, name)) {
            button->setIcon(startButtonPicture(which));
            button->setIconSize(QSize(32, 32));
        }
        ++which;
    }
    // The banner spans the window: its picture stretches with it when the
    // window grows for its captions.
    if (auto* banner = part<QLabel>(*this, "图片框1")) {
        banner->setPixmap(wizardBannerPicture(banner->width(), banner->height()));
        banner->setScaledContents(true);
    }
}

void NewLabelWizard::setBoxText(const char* name, const std::string& text) {
    if (EditBox* b = box(name)) b->setText(q(text));
}

void NewLabelWizard::load() {
    // showing_ stays raised for the whole load. recompute(true) runs once after it is lowered.
    showing_ = true;
    pages().setCurrentIndex(0);
    QListWidget& recent = recentList();
    // Recent-file entries 1 to 8 are read, and empty paths, paths already listed and files that no
    // longer exist are skipped. Each item keeps its entry number under Qt::UserRole.
    for (int n = 1; n <= 8; ++n) {
        const std::string path = readSettingVerbatim("Recent file list", std::to_string(n), "");
        if (path.empty() || !recent.findItems(q(path), Qt::MatchExactly).isEmpty() ||
            !QFileInfo::exists(q(path)))
            continue;
        auto* item = new QListWidgetItem(q(path), &recent);
        item->setData(Qt::UserRole, n);
    }
    if (recent.count() > 0) recent.setCurrentRow(0);
    const NewLabelSettings st = readNewLabelSettings(panelPixelConverter());
    setBoxText(kWidth, st.labelWidth);
    setBoxText(kHeight, st.labelHeight);
    // A stored kNoOption shape leaves every shape option unchecked.
    for (int k = 0; k < 4; ++k) check(*this, kShapes[k], st.shape == k);
    setBoxText(kCorner, std::to_string(st.cornerPixels));
    showCornerSizeBox(st.shape == 3);
    if (auto* p = part<ColourPicker>(*this, kColour)) p->setColour(st.labelColour);
    if (auto* l = part<ComboBox>(*this, kShading)) l->setCurrentIndex(st.fillPatternIndex);
    if (auto* p = part<ColourPicker>(*this, kShadingColour)) p->setColour(st.patternColour);
    if (auto* l = part<ComboBox>(*this, kPaper)) l->setCurrentIndex(st.paperIndex);
    setBoxText(kPaperWidth, st.paperWidth);
    setBoxText(kPaperHeight, st.paperHeight);
    showSummaries();
    // The pattern colour picker is enabled only when the shading index is above 0, the same rule
    // as the shading combo's handler.
    enable(*this, kShadingColour, st.fillPatternIndex >= 1);
    showPrinterType(st.printerType);
    // Only custom paper together with the ordinary printer unlocks the paper width and height
    // boxes here.
    if (auto* l = part<ComboBox>(*this, kPaper);
        l && checked(*this, "单选框1") && l->currentIndex() == kCustomPaper) {
        enable(*this, kPaperWidth, true);
        enable(*this, kPaperHeight, true);
    }
    check(*this, "选择框1", st.dontShowAgain);
    paintPictures();
    fillTemplateTree();
    check(*this, "打印设置单选框3", st.portrait);
    check(*this, "打印设置单选框4", !st.portrait);
    // Automatic layout and the starting row count come from the current document's print layout,
    // not from the settings file. The count boxes are editable only under manual layout.
    const PrintLayout& layout = program().currentDocument.printLayout;
    automatic().setChecked(layout.autoLayout);
    enable(*this, kRows, !layout.autoLayout);
    enable(*this, kColumns, !layout.autoLayout);
    setBoxText(kRows, std::to_string(initialWizardRows(sheet(), layout.rows)));
    for (const SheetBox& b : kSheetBoxes)
        if (b.text) setBoxText(b.name, st.*b.text);
    check(*this, "打印设置单选框5", st.rowByRow);
    check(*this, "打印设置单选框6", !st.rowByRow);
    check(*this, "打印设置选择框1", st.mirror);
    showing_ = false;
    recompute(true);
    takeHelpFile(*this, 14);
}

void NewLabelWizard::connectControls() {
    // Buttons missing from the definition are skipped without a connection.
    const auto onClick = [this](const char* name, auto slot) {
        if (auto* b = part<QAbstractButton>(*this, name)) connect(b, &QAbstractButton::clicked, this, slot);
    };
    onClick("新建标签_按钮", [this] { describeNewLabel(); });
    onClick("从模板打开_按钮", [this] { showTemplateLibrary(); });
    onClick("按钮1", [this] { openOtherFile(); });
    onClick("按钮5", [this] { openRecent(); });
    onClick("单选框3", [this] { showPart(*this, "按钮6", true); });
    onClick("单选框4", [this] { showPart(*this, "按钮6", false); });
    onClick("按钮6", [this] { nextNewLabelPage(); });
    onClick("按钮7", [this] { previousNewLabelPage(); });
    onClick("按钮2", [this] { finish(); });
    // Cancel and close both answer 0 with no path.
    onClick("按钮3", [this] { answer(0, {}); });
    onClick("关闭", [this] { answer(0, {}); });
    onClick("单选框1", [this] { useOrdinaryPrinter(); });
    onClick("单选框2", [this] { useLabelPrinter(); });
    connectHelpButton(*this, part<QPushButton>(*this, "按钮4"));
    connect(&recentList(), &QListWidget::itemDoubleClicked, this, [this] { openRecent(); });
    connect(&categoryTree(), &QTreeWidget::currentItemChanged, this, [this] { showCategory(); });
    connect(&templateList(), &QTreeWidget::currentItemChanged, this, [this] { showTemplatePreview(); });
    connect(&templateList(), &QTreeWidget::itemDoubleClicked, this, [this] { openTemplate(); });

    // Only shape index 3 shows the corner box, and every shape click recounts and redraws.
    for (int k = 0; k < 4; ++k)
        onClick(kShapes[k], [this, k] {
            showCornerSizeBox(k == 3);
            recompute(true);
        });
    // The orientation, order and mirror options change the sheet geometry, so each click recounts.
    for (const char* name :
         {"打印设置单选框3", "打印设置单选框4", "打印设置单选框5", "打印设置单选框6", "打印设置选择框1"})
        onClick(name, [this] { recompute(true); });
    onClick("打印设置选择框5", [this] {
        enable(*this, kRows, !automatic().isChecked());
        enable(*this, kColumns, !automatic().isChecked());
        recompute(true);
    });
    if (auto* l = part<ComboBox>(*this, kShading))
        connect(l, &ComboBox::chosen, this, [this](int index) { enable(*this, kShadingColour, index > 0); });
    if (auto* l = part<ComboBox>(*this, kPaper))
        connect(l, &ComboBox::chosen, this, [this] { applyPaperSize(); });

    // Size boxes react only to commitRequested, and commitSizeBox acts only when the box carries
    // its mark.
    for (const auto& [name, field] : kSizeBoxes)
        if (EditBox* b = box(name))
            connect(b, &EditBox::commitRequested, this, [this, b] { commitSizeBox(*b); });
    if (EditBox* corner = box(kCorner)) {
        // Text changes recompute only for marked edits outside the window's own writes. Enter
        // always recomputes, and losing focus clears the mark.
        connect(corner, &EditBox::textChanged, this, [this, corner] {
            if (!showing_ && corner->tag() == kInputMark) recompute(true);
        });
        connectEnterKey(*this, *corner, [this] { recompute(true); });
        connect(corner, &EditBox::focusLost, this, [corner] { corner->setTag({}); });
    }
    for (const SheetBox& b : kSheetBoxes)
        if (EditBox* edit = box(b.name)) {
            const bool count = b.kind == SettingsBox::Rows || b.kind == SettingsBox::Columns;
            // `count` selects recompute(false) for the row and column boxes and recompute(true)
            // for the gap, margin and start boxes.
            connectSheetBox(*this, *edit, b.kind, showing_, [this, count] { recompute(!count); });
        }
}

// A value other than 0 or 1 checks neither printer option and leaves the paper panel and combo
// untouched.
void NewLabelWizard::showPrinterType(int printerType) {
    check(*this, "单选框1", printerType == 0);
    check(*this, "单选框2", printerType == 1);
    auto* paper = part<ComboBox>(*this, kPaper);
    if (printerType == 0) {
        enable(*this, kPaperPanel, true);
        if (paper) paper->setEditable(false);
    }
    if (printerType == 1) {
        enable(*this, kPaperPanel, false);
        if (paper) {
            // The combo becomes editable so it can show the translated text, which is not one of
            // its list entries.
            paper->setEditable(true);
            paper->setEditText(q(translateText(7, 71, "LabTriPriSetWinInfo3", "标签纸")));
        }
    }
}

// This resets gaps and margins to the same values as the settings defaults and selects paper index
// 5. applyPaperSize then fills the paper width and height from that choice.
void NewLabelWizard::useOrdinaryPrinter() {
    showing_ = true;
    enable(*this, kPaperPanel, true);
    setBoxText("打印设置编辑框6", "2.00");
    setBoxText("打印设置编辑框7", "2.00");
    setBoxText("打印设置编辑框8", "4.00");
    setBoxText("打印设置编辑框9", "5.00");
    if (auto* paper = part<ComboBox>(*this, kPaper)) {
        paper->setEditable(false);
        paper->setCurrentIndex(5);
    }
    // showing_ is lowered before applyPaperSize, which raises it again around its own box writes.
    showing_ = false;
    applyPaperSize();
    recompute(true);
}

void NewLabelWizard::useLabelPrinter() {
    showing_ = true;
    showPrinterType(1);
    // The label printer gets zero gaps and margins and a paper exactly the size of one label.
    for (const char* name : {"打印设置编辑框6", "打印设置编辑框7", "打印设置编辑框8", "打印设置编辑框9"})
        setBoxText(name, "0.00");
    if (EditBox* w = box(kWidth)) setBoxText(kPaperWidth, s(w->text()));
    if (EditBox* h = box(kHeight)) setBoxText(kPaperHeight, s(h->text()));
    showing_ = false;
    showSummaries();
    recompute(true);
}

// kCustomPaper unlocks the boxes and keeps their text. Any other index locks them and copies the
// size from the entry of the same index in 组合框1; for example, "210*297" gives width 210 and height
// 297.
void NewLabelWizard::applyPaperSize() {
    auto* paper = part<ComboBox>(*this, kPaper);
    if (!paper) return;
    const int index = paper->currentIndex();
    if (index == kCustomPaper) {
        enable(*this, kPaperWidth, true);
        enable(*this, kPaperHeight, true);
        return;
    }
    enable(*this, kPaperWidth, false);
    enable(*this, kPaperHeight, false);
    auto* sizes = part<ComboBox>(*this, kPaperSizes);
    // An index outside that list, or an entry without '*', leaves the boxes as they were, but the
    // summaries and the preview are still refreshed.
    if (sizes && index >= 0 && index < sizes->count()) {
        const QStringList parts = sizes->itemText(index).split('*');
        if (parts.size() >= 2) {
            showing_ = true;
            setBoxText(kPaperWidth, s(parts[0]));
            setBoxText(kPaperHeight, s(parts[1]));
            showing_ = false;
        }
    }
    showSummaries();
    recompute(true);
}

void NewLabelWizard::showCornerSizeBox(bool shown) {
    showPart(*this, "标签页面标签5", shown);
    showPart(*this, kCorner, shown);
}

void NewLabelWizard::showSummaries() {
    const auto text = [this](const char* name) {
        EditBox* b = box(name);
        return b ? b->text() : QString();
    };
    if (auto* l = part<QLabel>(*this, "标签8"))
        l->setText(q(tr85("MaConMoNewLabWinPubInfo1", "标签大小:")) + text(kWidth) + " x " + text(kHeight));
    if (auto* l = part<QLabel>(*this, "标签9"))
        l->setText(q(tr85("MaConMoNewLabWinPubInfo2", "纸张大小:")) + text(kPaperWidth) + " x " +
                   text(kPaperHeight));
}

// Unless takeMark reports a mark on the box, the commit changes nothing.
void NewLabelWizard::commitSizeBox(EditBox& b) {
    if (!b.takeMark()) return;
    showSummaries();
    recompute(true);
}

void NewLabelWizard::setCaption(const std::string& caption) {
    setWindowTitle(q(caption));
    if (auto* title = part<QLabel>(*this, "标签")) title->setText(q(caption));
}

// Outer page 2 describes a new label, and the next button moves on to page 3, which holds the
// inner steps.
void NewLabelWizard::describeNewLabel() {
    showPart(*this, "按钮2", true);
    showPart(*this, "按钮6", true);
    pages().setCurrentIndex(2);
    setCaption(tr85("MaConMoNewLabWinPubInfo6", "新建标签格式向导"));
}

void NewLabelWizard::showTemplateLibrary() {
    showPart(*this, "按钮2", true);
    pages().setCurrentIndex(1);
    setCaption(tr85("MaConMoNewLabWinPubInfo5", "从模板库中打开标签"));
}

// Next is disabled on the last inner page, and back is enabled from page 2, since page 1 is the
// first step.
void NewLabelWizard::enableStepButtons() {
    const int page = innerPages().currentIndex();
    enable(*this, "按钮6", page != kLastInnerPage);
    enable(*this, "按钮7", page >= 2);
}

void NewLabelWizard::showPageHeading() {
    const int page = innerPages().currentIndex();
    if (page < 1 || page > kLastInnerPage) return;
    const auto& [key, text] = kHeadings[page - 1];
    if (auto* heading = part<QLabel>(*this, kHeading)) heading->setText(q(tr85(key, text)));
}

// firstBoxOutOfRange is asked about `page`, and finish passes -1. When there is no bad box, or its
// page is below 1, the numbers hold. Otherwise the window turns to that box's inner page and
// insistOnNumber holds the box there.
bool NewLabelWizard::numbersHold(int page) {
    const BoxOutOfRange bad = firstBoxOutOfRange(*this, "选择夹2", kBoxRanges, page);
    if (!bad.box || bad.page < 1) return true;
    if (innerPages().currentIndex() != bad.page || pages().currentIndex() != 3) {
        pages().setCurrentIndex(3);
        showPart(*this, "按钮6", true);
        showPart(*this, "按钮7", true);
        innerPages().setCurrentIndex(bad.page);
        enableStepButtons();
        showPageHeading();
    }
    insistOnNumber(*bad.box, bad.range->min, bad.range->max, bad.range->whole);
    return false;
}

void NewLabelWizard::nextNewLabelPage() {
    // A page is left only with numbers its boxes can keep.
    if (pages().currentIndex() == 3 && !numbersHold(innerPages().currentIndex())) return;
    // From any outer page this enters page 3 and advances the inner page, stopping at
    // kLastInnerPage.
    pages().setCurrentIndex(3);
    showPart(*this, "按钮6", true);
    showPart(*this, "按钮7", true);
    QTabWidget& inner = innerPages();
    if (inner.currentIndex() < kLastInnerPage) inner.setCurrentIndex(inner.currentIndex() + 1);
    enableStepButtons();
    showPageHeading();
}

void NewLabelWizard::previousNewLabelPage() {
    QTabWidget& inner = innerPages();
    if (inner.currentIndex() > 1) inner.setCurrentIndex(inner.currentIndex() - 1);
    enableStepButtons();
    showPageHeading();
}

// A missing box reads as 0. The start position is truncated toward zero, so "2.7" gives 2.
WizardSheet NewLabelWizard::sheet() {
    const auto number = [this](const char* name) {
        EditBox* b = box(name);
        return b ? static_cast<float>(textToNumber(s(b->text()))) : 0.f;
    };
    WizardSheet w;
    w.labelWidth = number(kWidth);
    w.labelHeight = number(kHeight);
    w.paperWidth = number(kPaperWidth);
    w.paperHeight = number(kPaperHeight);
    w.portrait = checked(*this, "打印设置单选框3");
    w.horizontalGap = number("打印设置编辑框6");
    w.verticalGap = number("打印设置编辑框7");
    w.topMargin = number("打印设置编辑框8");
    w.leftMargin = number("打印设置编辑框9");
    w.startPosition = static_cast<int>(number("打印设置编辑框10"));
    w.rowByRow = checked(*this, "打印设置单选框5");
    w.mirror = checked(*this, "打印设置选择框1");
    return w;
}

NewLabelSettings NewLabelWizard::settings() {
    NewLabelSettings st;
    const auto text = [this](const char* name) {
        EditBox* b = box(name);
        return b ? s(b->text()) : std::string();
    };
    st.dontShowAgain = checked(*this, "选择框1");
    // With neither printer option checked the result is kNoOption, which writeNewLabelSettings
    // leaves unwritten.
    st.printerType = checked(*this, "单选框1") ? 0 : checked(*this, "单选框2") ? 1 : kNoOption;
    for (const auto& [name, field] : kSizeBoxes) st.*field = text(name);
    // A later checked shape overrides an earlier one. With none checked the shape stays kNoOption,
    // so no shape key is written.
    st.shape = kNoOption;
    for (int k = 0; k < 4; ++k)
        if (checked(*this, kShapes[k])) st.shape = k;
    st.cornerPixels = textToInt(text(kCorner));
    if (auto* p = part<ColourPicker>(*this, kColour)) st.labelColour = p->colour();
    if (auto* l = part<ComboBox>(*this, kShading)) st.fillPatternIndex = l->currentIndex();
    if (auto* p = part<ColourPicker>(*this, kShadingColour)) st.patternColour = p->colour();
    if (auto* l = part<ComboBox>(*this, kPaper)) st.paperIndex = l->currentIndex();
    st.portrait = checked(*this, "打印设置单选框3");
    for (const SheetBox& b : kSheetBoxes)
        if (b.text) st.*b.text = text(b.name);
    st.rowByRow = checked(*this, "打印设置单选框5");
    st.mirror = checked(*this, "打印设置选择框1");
    return st;
}

// The current row and column text goes to updateWizardRowsAndColumns. Only texts that changed are
// written back, with showing_ raised so the sheet-box handlers ignore them. A warning appears when
// it reports the paper too small, and the preview is redrawn every time.
void NewLabelWizard::recompute(bool counts) {
    EditBox* rows = box(kRows);
    EditBox* columns = box(kColumns);
    if (!rows || !columns) return;
    WizardCounts c{s(rows->text()), s(columns->text())};
    const bool warn = updateWizardRowsAndColumns(sheet(), automatic().isChecked(), counts, counts, c);
    showing_ = true;
    if (q(c.rows) != rows->text()) rows->setText(q(c.rows));
    if (q(c.columns) != columns->text()) columns->setText(q(c.columns));
    showing_ = false;
    if (warn)
        prompts().messageBox(translateText(7, 70, "LabTriPubTriInfo68", kPaperTooSmallWarning),
                             MsgStyle::IconWarning);
    drawSheetPreview();
}

void NewLabelWizard::drawSheetPreview() {
    const auto number = [this](const char* name) {
        EditBox* b = box(name);
        return b ? textToInt(s(b->text())) : 0;
    };
    int shape = 0;
    for (int k = 0; k < 4; ++k)
        if (checked(*this, kShapes[k])) shape = k;
    // The preview uses whole-number readings of rows, columns and corner, and the last checked
    // shape, or 0 when none is checked.
    sheetPicture_ = wizardSheetPicture(sheet(), number(kRows), number(kColumns), shape, number(kCorner));
    if (auto* board = part<QLabel>(*this, "打印设置预览画板"))
        board->setPixmap(QPixmap::fromImage(sheetPicture_));
}

void NewLabelWizard::fillTemplateTree() {
    QTreeWidget& tree = categoryTree();
    tree.clear();
    // There are two fixed root titles. Each folder becomes a child that keeps its folder name
    // under Qt::UserRole for showCategory and selectedTemplatePath.
    auto* demos = new QTreeWidgetItem(&tree, {q(tr85("MaConMoNewLabWinPubInfo3", "基本功能演示"))});
    auto* labels = new QTreeWidgetItem(&tree, {q(tr85("MaConMoNewLabWinPubInfo4", "标签模板"))});
    const TemplateCategories c = templateCategories(templateLibraryFolder());
    const auto add = [](QTreeWidgetItem* parent, const std::string& folder) {
        auto* item = new QTreeWidgetItem(parent, {q(templateCategoryCaption(folder))});
        item->setData(0, Qt::UserRole, q(folder));
    };
    for (const std::string& name : c.demonstrations) add(demos, name);
    for (const std::string& name : c.templates) add(labels, name);
    demos->setExpanded(true);
    labels->setExpanded(true);
}

void NewLabelWizard::showCategory() {
    QTreeWidget& list = templateList();
    list.clear();
    QTreeWidgetItem* item = categoryTree().currentItem();
    if (!item || !item->parent()) return;  // a title lists nothing
    for (const std::string& name :
         templateNames(templateLibraryFolder(), s(item->data(0, Qt::UserRole).toString())))
        new QTreeWidgetItem(&list, {q(name)});
}

std::string NewLabelWizard::selectedTemplatePath() {
    QTreeWidgetItem* item = categoryTree().currentItem();
    QTreeWidgetItem* row = templateList().currentItem();
    // The result is empty when a root title or no template is selected, and callers treat empty as
    // nothing to open.
    if (!item || !item->parent() || !row) return {};
    return templatePath(templateLibraryFolder(), s(item->data(0, Qt::UserRole).toString()), s(row->text(0)));
}

void NewLabelWizard::showTemplatePreview() {
    auto* board = part<QLabel>(*this, "画板1");
    if (!board) return;
    const std::string path = selectedTemplatePath();
    // The grey board is shown when no template is selected.
    QImage bare(kTemplateBoardWidth, kTemplateBoardHeight, QImage::Format_RGB32);
    bare.fill(QColor(0xC0, 0xC0, 0xC0));
    board->setPixmap(QPixmap::fromImage(
        path.empty() ? bare : templatePreview(path, kTemplateBoardWidth, kTemplateBoardHeight)));
}

void NewLabelWizard::finish() {
    // On the template page with a template chosen, OK opens that template instead of saving
    // settings.
    if (pages().currentIndex() == 1 && !selectedTemplatePath().empty()) {
        openTemplate();
        return;
    }
    // Settings are written and the result 1 is answered only when every number holds.
    if (!numbersHold(-1)) return;
    writeNewLabelSettings(settings(), panelPixelConverter());
    answer(1, {});
}

void NewLabelWizard::openTemplate() {
    const std::string path = selectedTemplatePath();
    // This acts only while the template page is showing and a template is selected.
    if (pages().currentIndex() == 1 && !path.empty()) answer(2, path);
}

void NewLabelWizard::openRecent() {
    QListWidgetItem* item = recentList().currentItem();
    // With no current item, the answer is 2 with an empty path.
    answer(2, item ? s(item->text()) : std::string());
}

void NewLabelWizard::openOtherFile() {
    FileDialogRequest request;
    request.filter = translateText(7, 70, "LabTriPubTriInfo85", "标签文件(*.kvx)|*.kvx");
    const std::optional<FileDialogResult> chosen = prompts().openFileDialog(request);
    if (chosen && !chosen->path.empty()) answer(2, chosen->path);
}

// Only result 2 sets wizardFilePath. answered_ stops closeEvent from overwriting the result with
// 0.
void NewLabelWizard::answer(int result, const std::string& path) {
    Program& p = program();
    p.wizardResult = result;
    if (result == 2) p.wizardFilePath = path;
    answered_ = true;
    done(result);
}

void NewLabelWizard::closeEvent(QCloseEvent* event) {
    // Closing without an answer records 0.
    if (!answered_) program().wizardResult = 0;
    event->accept();
}

// The result is reset to 0 before exec, so a close without an answer returns 0.
// scheduleModalWindowDriver is called before exec starts the modal loop.
int showNewLabelWizard(QWidget* parent) {
    NewLabelWizard wizard(parent);
    program().wizardResult = 0;
    scheduleModalWindowDriver(wizard);
    wizard.exec();
    return program().wizardResult;
}

}  // namespace pelvanto
