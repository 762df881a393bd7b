/*
 * Runs the dialog that edits a data-processing rule held as text, through a reference to a
 * caller's string. showRule turns the text into the combo item, the two edit texts and the two
 * check boxes, and updateControls shows and enables the controls for the chosen item. The rule
 * string is overwritten only in accept, from the controls' state through
 * composeDataProcessingRule, so Cancel leaves it as it was. editThrough puts the rule into a
 * program-wide string, runs the dialog modally and returns that string afterwards.
 */
#include "datawindows/data_processing_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/program.h"
#include "core/translation.h"
#include "datawindows/processing_rule.h"
#include "datawindows/window_help.h"
#include "windows/combo_box.h"
#include "windows/control_rows.h"
#include "windows/picture_button.h"

namespace pelvanto {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

using K = ControlKind;

}  // namespace

// The table is built once, on the first call. Each combo entry's position equals the number at the
// start of its text, and that position is the item number passed to processingControlsFor and
// composeDataProcessingRule.
const WindowDefinition& dataProcessingWindowDefinition() {
    static const WindowDefinition definition = [] {
        WindowDefinition w;
        w.name = "DataProcessingWindow";
        w.caption = "数据特殊处理";
        w.module = 3;
        w.window = 35;
        w.width = 300;
        w.height = 176;
        w.frameless = true;
        const ControlProperties items = {{"item", "0.常规"},
                                         {"item", "1.小数点保留位数"},
                                         {"item", "2.强制限制文字长度"},
                                         {"item", "3.字母小写到大写"},
                                         {"item", "4.字母大写到小写"},
                                         {"item", "5.数值到大写繁体"},
                                         {"item", "6.数值到大写简体"},
                                         {"item", "7.数值到金额繁体"},
                                         {"item", "8.数值到金额简体"},
                                         {"itemKey", "OthInfoNumRuWinOnSelTitle"}};
        // Both edit boxes sit at the same position; which of them is shown follows the flags that
        // updateControls reads.
        w.controls = {
            controlRow(K::Shape, "外形框1", "", 0, 0, 300, 176),
            controlRow(K::Label, "标签", "", 4, 1, 276, 15, "", "数据特殊处理", 0, 0, true, {{"drag", "1"}}),
            controlRow(K::PictureButton, "关闭", "", 282, 1, 15, 15, "", "×"),
            controlRow(K::Board, "父画板", "", 1, 17, 298, 158),
            controlRow(K::ComboBox, "组合框1", "父画板", 14, 12, 270, 22, "", "", 0, 0, true, items),
            controlRow(K::Label, "标签1", "父画板", 14, 40, 0, 0),
            controlRow(K::Edit, "编辑框1", "父画板", 14, 44, 80, 22),
            controlRow(K::Edit, "编辑框2", "父画板", 14, 44, 80, 22),
            controlRow(K::CheckBox, "选择框1", "父画板", 108, 44, 150, 22, "OthInfoNumRuWinSelTitle1",
                       "四舍五入"),
            controlRow(K::CheckBox, "选择框2", "父画板", 14, 72, 240, 22, "OthInfoNumRuWinSelTitle2",
                       "使用千分位分隔符,"),
            controlRow(K::PictureButton, "图形按钮1", "父画板", 34, 118, 72, 23, "OthInfoLabTrWiBto4",
                       "确定(O)", 3, 30),
            controlRow(K::PictureButton, "图形按钮2", "父画板", 114, 118, 72, 23, "OthInfoLabTrWiBto5",
                       "取消(C)", 3, 30),
            controlRow(K::PictureButton, "图形按钮3", "父画板", 194, 118, 72, 23, "OthInfoLabTrWiBto6",
                       "帮助(H)", 3, 30),
            controlRow(K::Board, "按钮绘制画板", "", 0, 0, 8, 8, "", "", 0, 0, false),
        };
        return w;
    }();
    return definition;
}

// ruleText_ refers to the caller's string, so that string must outlive the window. showRule runs
// before updateControls so that the controls match the loaded item, and the combo signal is
// connected after both have run.
DataProcessingWindow::DataProcessingWindow(std::string& ruleText, QWidget* parent)
    : QDialog(parent), ruleText_(ruleText) {
    buildWindow(dataProcessingWindowDefinition(), *this);
    translateTexts();
    showRule();
    updateControls();
    if (auto* combo = findControl<ComboBox>(*this, "组合框1"))
        connect(combo, &QComboBox::currentIndexChanged, this, [this](int) { updateControls(); });
    if (auto* ok = findControl<QPushButton>(*this, "图形按钮1"))
        connect(ok, &QPushButton::clicked, this, [this] { accept(); });
    for (const char* name : {"图形按钮2", "关闭"})
        if (auto* b = findControl<QPushButton>(*this, name))
            connect(b, &QPushButton::clicked, this, &QDialog::reject);
    takeHelpFile(*this, 1);
    connectHelpButton(*this, findControl<QPushButton>(*this, "图形按钮3"));
}

void DataProcessingWindow::translateTexts() {
    const std::string caption = translateText(3, 35, "OthInfoNumRuWinTitle1", windowTitle().toStdString());
    setWindowTitle(qs(caption));
    if (auto* title = findControl<QLabel>(*this, "标签"))
        title->setText(qs(translateText(3, 35, "OthInfoNumRuWinTitle1", title->text().toStdString())));
}

// The check boxes are set from the rule only for item 1; for any other item they keep the states
// they were built with.
void DataProcessingWindow::showRule() {
    const ProcessingRuleView view = showDataProcessingRule(ruleText_);
    if (auto* combo = findControl<QComboBox>(*this, "组合框1")) combo->setCurrentIndex(view.item);
    if (view.decimals)
        if (auto* box = findControl<QLineEdit>(*this, "编辑框1")) box->setText(qs(*view.decimals));
    if (view.length)
        if (auto* box = findControl<QLineEdit>(*this, "编辑框2")) box->setText(qs(*view.length));
    if (view.item == 1) {
        findControl<QCheckBox>(*this, "选择框1")->setChecked(view.round);
        findControl<QCheckBox>(*this, "选择框2")->setChecked(view.thousands);
    }
}

// Gives 0, the first entry, when the combo cannot be found.
int DataProcessingWindow::chosenItem() const {
    auto* combo = const_cast<DataProcessingWindow*>(this)->findChild<QComboBox*>("组合框1");
    return combo ? combo->currentIndex() : 0;
}

// Both check boxes are always visible; only their enabled state follows the chosen item.
void DataProcessingWindow::updateControls() {
    const ProcessingControls c = processingControlsFor(chosenItem());
    auto set = [this](const char* name, bool shown, bool enabled) {
        if (auto* w = findControl<QWidget>(*this, name)) {
            w->setVisible(shown);
            w->setEnabled(enabled);
        }
    };
    set("编辑框1", c.decimalsShown, c.decimalsEnabled);
    set("编辑框2", c.lengthShown, c.lengthEnabled);
    set("选择框1", true, c.checksEnabled);
    set("选择框2", true, c.checksEnabled);
}

// Both edit texts are read whatever the item is, and composeDataProcessingRule is left to use the
// ones that item needs.
void DataProcessingWindow::accept() {
    auto text = [this](const char* name) {
        auto* box = findControl<QLineEdit>(*this, name);
        return box ? box->text().toStdString() : std::string();
    };
    ruleText_ = composeDataProcessingRule(chosenItem(), text("编辑框1"), text("编辑框2"),
                                          findControl<QCheckBox>(*this, "选择框1")->isChecked(),
                                          findControl<QCheckBox>(*this, "选择框2")->isChecked());
    QDialog::accept();
}

namespace {

// The rule is copied in first, so the window shows it and Cancel returns it unchanged. After the
// call the carrier still holds the result.
std::string editThrough(std::string& carrier, const std::string& rule) {
    carrier = rule;
    {
        DataProcessingWindow window(carrier);
        scheduleModalWindowDriver(window);
        window.exec();
    }
    return carrier;
}

}  // namespace

// Uses dialogTextArg2 as the carrier; editDataProcessingRuleFromPanel differs only in using
// mainDialogTextArg.
std::string editDataProcessingRule(const std::string& rule) {
    return editThrough(program().dialogTextArg2, rule);
}

std::string editDataProcessingRuleFromPanel(const std::string& rule) {
    return editThrough(program().mainDialogTextArg, rule);
}

}  // namespace pelvanto
