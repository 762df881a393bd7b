/*
 * Defines and runs the modal page number settings dialog and keeps its miniature preview in step
 * with the position and alignment lists. The constructor builds the controls from the definition
 * and loads program().pageNumberSettingsCopy into them. It then connects the spin arrows, range
 * options, data-mark box, font, OK, Cancel and help. The preview is drawn into an off-screen
 * PainterSurface of the board's size and shown as the board label's pixmap. OK reads every control
 * back into the working copy.
 */
#include "setup/page_number_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "core/program.h"
#include "datawindows/window_help.h"
#include "platform/numbers.h"
#include "setup/page_number_rules.h"
#include "setup/settings_box_wiring.h"
#include "setup/working_copy_font.h"
#include "surface/painter_surface.h"
#include "windows/combo_box.h"
#include "windows/edit_box.h"

namespace pelvanto {

namespace {

constexpr const char* kPosition = "页码设置组合框1";
constexpr const char* kAlignment = "页码设置组合框2";
constexpr const char* kStyle = "页码设置组合框3";
constexpr const char* kMarkObjects = "页码设置组合框4";
constexpr const char* kStart = "页码设置编辑框1";
constexpr const char* kMargin = "页码设置编辑框2";
constexpr const char* kPrefix = "页码设置编辑框3";
constexpr const char* kSuffix = "页码设置编辑框4";
constexpr const char* kSkip = "页码设置编辑框5";
constexpr const char* kJoining = "页码设置编辑框6";
constexpr const char* kBoard = "页码设置画板1";
constexpr const char* kFontButton = "页码设置按钮4";
constexpr const char* kDataMark = "页码设置选择框1";
constexpr const char* kHidePageNumber = "页码设置选择框2";
constexpr const char* kMarkGroup = "页码设置分组框3";
constexpr const char* kRange[] = {"页码设置单选框1", "页码设置单选框2", "页码设置单选框3", "页码设置单选框4"};
// Index of the skip option in kRange; the skip box is enabled and its count stored only while this
// option is chosen.
constexpr int kSkipRange = 3;
// The preview surface has the board's size, and 88 × 110 sits inside the 92 × 114 preview frame
// with 2 to spare on each side.
constexpr int kBoardWidth = 88, kBoardHeight = 110;

using K = ControlKind;
ControlDefinition control(K kind, const char* name, const char* parent, int x, int y, int w, int h,
                          const char* key = "", const char* caption = "", ControlProperties props = {}) {
    // parent names the control this one sits in, or is empty for the window itself; x and y are
    // then relative to that control, as the group boxes' children show.
    return {kind, name, parent, x, y, w, h, key, caption, 0, 0, true, std::move(props)};
}
ControlDefinition caption(const char* name, const char* parent, int x, int y, int w, const char* key,
                          const char* text) {
    return control(K::Label, name, parent, x, y, w, 20, key, text);
}
ControlDefinition button70(const char* name, int x, int y, int w, const char* key, const char* text) {
    return {K::PictureButton, name, "", x, y, w, 26, key, text, 7, 70};
}
// Every list stands at x 86 and is 132 wide; its items are added in row order, followed by one
// itemKey entry.
ControlDefinition list(const char* name, int y, const char* itemKey, std::vector<const char*> items) {
    ControlProperties props;
    for (const char* item : items) props.push_back({"item", item});
    props.push_back({"itemKey", itemKey});
    return control(K::ComboBox, name, "", 86, y, 132, 22, "", "", std::move(props));
}

template <class T>
T* widget(QWidget& w, const char* name) {
    return findControl<T>(w, name);
}

std::string boxText(QWidget& w, const char* name) {
    auto* box = widget<EditBox>(w, name);
    // A missing box reads as empty text.
    return box ? box->text().toStdString() : std::string();
}

void setBoxText(QWidget& w, const char* name, const std::string& text) {
    if (auto* box = widget<EditBox>(w, name)) box->setText(QString::fromStdString(text));
}

int listIndex(QWidget& w, const char* name) {
    auto* c = widget<ComboBox>(w, name);
    // A missing list reads as 0, the first row.
    return c ? c->currentIndex() : 0;
}

bool isChecked(QWidget& w, const char* name) {
    // QAbstractButton covers both the radio buttons and the check boxes.
    auto* b = widget<QAbstractButton>(w, name);
    return b && b->isChecked();
}

}  // namespace

const WindowDefinition& pageNumberWindowDefinition() {
    static const WindowDefinition definition = [] {
        WindowDefinition w;
        w.name = "PageNumberWindow";
        w.captionKey = "LabTriPamajSetWinTitle1";
        w.caption = "页码设置";
        w.module = 7;
        w.window = 73;
        w.width = 344;
        w.height = 467;
        w.frameless = true;
        w.controls = {
            control(K::Shape, "外形框", "", 0, 0, 344, 467),
            control(K::Label, "标签", "", 1, 1, 316, 22, "LabTriPamajSetWinTitle1", "页码设置",
                    {{"drag", "1"}, {"backColour", "8404992"}, {"textColour", "16777215"}}),
            control(K::PictureButton, "关闭", "", 319, 2, 22, 20, "", "×", {{"skin", "0"}}),
            caption("页码设置标签1", "", 12, 34, 72, "LabTriPamajSetWinLabTitle1", "位置："),
            list(kPosition, 32, "LabTriPamajSetWinZhkATitle", {"页面底部", "页面顶部"}),
            caption("页码设置标签2", "", 12, 62, 72, "LabTriPamajSetWinLabTitle2", "对齐方式："),
            list(kAlignment, 60, "LabTriPamajSetWinZhkBTitle", {"左侧", "居中", "右侧"}),
            caption("页码设置标签3", "", 12, 90, 72, "LabTriPamajSetWinLabTitle3", "页码样式："),
            list(kStyle, 88, "LabTriPamajSetWinZhkCTitle",
                 {"1, 2, 3 …", "- 1 -, - 2 -, - 3 -, …", "一, 二, 三, …", "壹, 贰, 叁, …", "a, b, c, …",
                  "A, B, C, …"}),
            caption("页码设置标签4", "", 12, 118, 72, "LabTriPamajSetWinLabTitle4", "起始页码："),
            control(K::Edit, kStart, "", 86, 116, 60, 22, "", "", {{"spin", "1"}, {"input", "integer"}}),
            caption("页码设置标签5", "", 12, 146, 72, "LabTriPamajSetWinLabTitle5", "页边距："),
            control(K::Edit, kMargin, "", 86, 144, 60, 22, "", "", {{"spin", "1"}, {"input", "decimal"}}),
            // The unit text is the page header window's.
            {K::Label, "页码设置标签6", "", 166, 146, 56, 20, "LabTriPameiSetWinLabTitle3", "毫米(mm)", 7,
             72},
            caption("页码设置标签9", "", 232, 30, 100, "LabTriPamajSetWinLabTitle8", "-预览-"),
            control(K::Shape, "页码设置预览框", "", 236, 50, 92, 114),
            control(K::Board, kBoard, "页码设置预览框", 2, 2, kBoardWidth, kBoardHeight),
            control(K::Shape, "页码设置分隔线1", "", 10, 174, 324, 1),
            control(K::GroupBox, "页码设置分组框1", "", 10, 180, 324, 52, "LabTriPamajSetWinFenzuTitle1",
                    "页码附加字符："),
            caption("页码设置标签7", "页码设置分组框1", 10, 22, 40, "LabTriPamajSetWinLabTitle6", "首部："),
            control(K::Edit, kPrefix, "页码设置分组框1", 52, 21, 100, 22),
            caption("页码设置标签8", "页码设置分组框1", 166, 22, 40, "LabTriPamajSetWinLabTitle7", "尾部："),
            control(K::Edit, kSuffix, "页码设置分组框1", 208, 21, 104, 22),
            control(K::GroupBox, "页码设置分组框2", "", 10, 236, 324, 52, "LabTriPamajSetWinFenzuTitle2",
                    "页码显示范围"),
            control(K::RadioButton, kRange[0], "页码设置分组框2", 10, 22, 56, 22,
                    "LabTriPamajSetWinOnSelTitle1", "全部"),
            control(K::RadioButton, kRange[1], "页码设置分组框2", 68, 22, 66, 22,
                    "LabTriPamajSetWinOnSelTitle2", "偶数页"),
            control(K::RadioButton, kRange[2], "页码设置分组框2", 136, 22, 66, 22,
                    "LabTriPamajSetWinOnSelTitle3", "奇数页"),
            control(K::RadioButton, kRange[3], "页码设置分组框2", 204, 22, 56, 22,
                    "LabTriPamajSetWinOnSelTitle4", "跳页"),
            control(K::Edit, kSkip, "页码设置分组框2", 262, 22, 40, 22, "", "",
                    {{"spin", "1"}, {"input", "integer"}}),
            control(K::CheckBox, kDataMark, "", 14, 294, 220, 22, "LabTriPamajSetWinSellTitle1",
                    "打印标签对象数据标记"),
            button70(kFontButton, 250, 292, 84, "LabTriPubTriInfo86", "字体设置"),
            control(K::GroupBox, kMarkGroup, "", 10, 318, 324, 78),
            caption("页码设置标签10", kMarkGroup, 10, 14, 96, "LabTriPamajSetWinLabTitle9", "选择标记对象："),
            control(K::ComboBox, kMarkObjects, kMarkGroup, 108, 12, 204, 22),
            caption("页码设置标签11", kMarkGroup, 10, 46, 96, "LabTriPamajSetWinLabTitle10", "连接符号："),
            control(K::Edit, kJoining, kMarkGroup, 108, 44, 60, 22),
            control(K::CheckBox, kHidePageNumber, kMarkGroup, 190, 44, 120, 22, "LabTriPamajSetWinSellTitle2",
                    "不显示页码"),
            control(K::Shape, "页码设置分隔线2", "", 10, 404, 324, 1),
            button70("页码设置按钮1", 70, 418, 84, "LabTriPubTriInfo72", "确定(O)"),
            button70("页码设置按钮2", 160, 418, 84, "LabTriPubTriInfo73", "取消(C)"),
            button70("页码设置按钮3", 250, 418, 84, "LabTriPubTriInfo74", "帮助(H)"),
            control(K::Board, "按钮绘制画板", "", 0, 0, 0, 0, "", "", {{"backColour", "14872047"}}),
        };
        return w;
    }();
    return definition;
}

PageNumberWindow::PageNumberWindow(QWidget* parent)
    : QDialog(parent), preview_(std::make_unique<PainterSurface>(kBoardWidth, kBoardHeight)) {
    buildWindow(pageNumberWindowDefinition(), *this);
    setModal(true);
    keepEnterForBoxes(*this);
    // Loading runs before any handler is connected, so filling the controls triggers none of them;
    // loadPageNumberWindow calls showRange, showDataMark and drawPreview itself.
    loadPageNumberWindow();
    // Only position and alignment redraw the preview; the style list does not affect it.
    for (const char* name : {kPosition, kAlignment})
        if (auto* c = widget<ComboBox>(*this, name))
            connect(c, &ComboBox::chosen, this, [this] { drawPreview(); });
    const auto spins = [this](const char* name, SettingsBox kind) {
        if (auto* box = widget<EditBox>(*this, name)) connectSpinSteps(*this, *box, kind);
    };
    // The first number and the margin have a lower bound only, as the sheet's counts and lengths.
    spins(kStart, SettingsBox::StartPosition);
    spins(kMargin, SettingsBox::Margin);
    // The skip count's arrows stop at 0 and 100 rather than wrapping.
    if (auto* box = widget<EditBox>(*this, kSkip))
        connect(box, &EditBox::spun, this, [box](int step) {
            // The current value plus the step is clamped, so an up-step from 100 stays at 100 and
            // a down-step from 0 stays at 0.
            box->setText(QString::number(std::clamp(textToInt(box->text().toStdString()) + step, 0, 100)));
        });
    // Every range option re-checks the skip box, since clicking any of them can uncheck the skip
    // option.
    for (const char* name : kRange)
        if (auto* r = widget<QRadioButton>(*this, name))
            connect(r, &QRadioButton::clicked, this, [this] { showRange(); });
    if (auto* b = widget<QCheckBox>(*this, kDataMark))
        connect(b, &QCheckBox::clicked, this, [this](bool checked) {
            // Checking enables the mark group and puts "-" in the joining box; unchecking disables
            // the group and clears the box, so a typed symbol is lost.
            showDataMark(checked);
            setBoxText(*this, kJoining, checked ? "-" : "");
        });
    if (auto* b = widget<QPushButton>(*this, kFontButton))
        connect(b, &QPushButton::clicked, this, [this] { chooseFont(); });
    if (auto* ok = widget<QPushButton>(*this, "页码设置按钮1"))
        connect(ok, &QPushButton::clicked, this, &PageNumberWindow::storePageNumberSettings);
    for (const char* name : {"页码设置按钮2", "关闭"})
        if (auto* b = widget<QPushButton>(*this, name))
            connect(b, &QPushButton::clicked, this, &QDialog::reject);
    takeHelpFile(*this, 50);
    connectHelpButton(*this, widget<QPushButton>(*this, "页码设置按钮3"));
}

PageNumberWindow::~PageNumberWindow() = default;

// Returns the last drawn preview picture without going through the board.
QImage PageNumberWindow::previewPicture() const { return preview_->image(); }

void PageNumberWindow::loadPageNumberWindow() {
    const PageNumberSettings& r = program().pageNumberSettingsCopy;
    if (auto* marks = widget<ComboBox>(*this, kMarkObjects)) {
        const std::vector<std::string> texts = markObjectTexts(program().currentDocument);
        marks->clear();
        for (const std::string& text : texts) marks->addItem(QString::fromStdString(text));
        // An empty or unknown stored name selects -1.
        marks->setCurrentIndex(markObjectIndex(texts, r.markObjectName));
    }
    if (auto* c = widget<ComboBox>(*this, kPosition)) c->setCurrentIndex(r.position);
    if (auto* c = widget<ComboBox>(*this, kAlignment)) c->setCurrentIndex(r.alignment);
    if (auto* c = widget<ComboBox>(*this, kStyle)) c->setCurrentIndex(r.style);
    setBoxText(*this, kStart, std::to_string(r.startNumber));
    setBoxText(*this, kMargin, formatFixed(r.margin, 2));
    setBoxText(*this, kPrefix, r.prefix);
    setBoxText(*this, kSuffix, r.suffix);
    // A stored range outside 0 to 3 leaves every option unchecked, and storing then falls back to
    // 0.
    for (int i = 0; i < 4; ++i)
        if (auto* option = widget<QRadioButton>(*this, kRange[i])) option->setChecked(r.range == i);
    // The skip box shows the count only when the skip range is stored; otherwise it starts empty.
    setBoxText(*this, kSkip, r.range == kSkipRange ? std::to_string(r.skipCount) : std::string());
    showRange();
    if (auto* b = widget<QCheckBox>(*this, kDataMark)) b->setChecked(r.printDataMark);
    // setChecked emits no clicked, so the group's state is set by a direct call, and the joining
    // box gets the stored symbol rather than "-".
    showDataMark(r.printDataMark);
    setBoxText(*this, kJoining, r.joiningSymbol);
    // The check box holds the inverse of showPageNumber.
    if (auto* b = widget<QCheckBox>(*this, kHidePageNumber)) b->setChecked(!r.showPageNumber);
    font_ = fontChoiceOf(r);
    drawPreview();
}

void PageNumberWindow::drawPreview() {
    drawPageNumberPreview(*preview_, listIndex(*this, kAlignment), listIndex(*this, kPosition));
    // The image is copied into the board label's pixmap on every redraw; without this the label
    // would keep showing the previous picture.
    if (auto* board = widget<QLabel>(*this, kBoard)) board->setPixmap(QPixmap::fromImage(preview_->image()));
}

void PageNumberWindow::showRange() {
    // The skip box keeps its text while it is disabled.
    if (auto* box = widget<EditBox>(*this, kSkip)) box->setEnabled(isChecked(*this, kRange[kSkipRange]));
}

void PageNumberWindow::showDataMark(bool checked) {
    // Disabling the group box also disables the list, joining box and hide box placed inside it.
    if (auto* group = widget<QWidget>(*this, kMarkGroup)) group->setEnabled(checked);
}

void PageNumberWindow::chooseFont() { chooseWorkingCopyFont(font_, program().pageNumberFontChosen); }

void PageNumberWindow::storePageNumberSettings() {
    PageNumberSettings& r = program().pageNumberSettingsCopy;
    r.position = listIndex(*this, kPosition);
    r.alignment = listIndex(*this, kAlignment);
    r.style = listIndex(*this, kStyle);
    // The start number and margin are read without bounds here; only the spin arrows apply bounds.
    r.startNumber = textToInt(boxText(*this, kStart));
    r.margin = static_cast<float>(textToNumber(boxText(*this, kMargin)));
    r.prefix = boxText(*this, kPrefix);
    r.suffix = boxText(*this, kSuffix);
    // Range stays 0 (all pages) when no option is checked.
    r.range = 0;
    for (int i = 0; i < 4; ++i)
        if (isChecked(*this, kRange[i])) {
            r.range = i;
            break;
        }
    // The skip count is kept only for the skip range and is 0 otherwise, so text left in a
    // disabled box is dropped.
    r.skipCount = r.range == kSkipRange ? textToInt(boxText(*this, kSkip)) : 0;
    r.printDataMark = isChecked(*this, kDataMark);
    auto* marks = widget<ComboBox>(*this, kMarkObjects);
    // Stores the shown text, alias included, so markObjectIndex finds it again on the next load;
    // with no row chosen, an empty name is stored.
    r.markObjectName =
        marks && marks->currentIndex() >= 0 ? marks->currentText().toStdString() : std::string();
    r.joiningSymbol = boxText(*this, kJoining);
    r.showPageNumber = !isChecked(*this, kHidePageNumber);
    storeChosenFont(program().pageNumberFontChosen, font_, r);
    // Accepts only after every field has been written.
    accept();
}

void showPageNumberWindow(QWidget* parent) {
    PageNumberWindow window(parent);
    // Scheduled before exec, which blocks until the dialog closes.
    scheduleModalWindowDriver(window);
    window.exec();
}

}  // namespace pelvanto
