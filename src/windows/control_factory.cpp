/*
 * Builds the Qt widget for one ControlDefinition. makeKind picks a maker by the control's kind,
 * and each maker reads its string options through controlProperty, intProperty and flag, along
 * with the already translated caption in ControlTexts. createControl then applies the options
 * every kind shares: enabled and tip. Numbered item lists are translated one entry at a time
 * through ControlTexts::item, counting from 1. addTabPage is a separate step, called once both the
 * tab control and the page widget exist.
 */
#include "windows/control_factory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include "core/translation.h"
#include "platform/numbers.h"
#include "windows/caption_drag.h"
#include "windows/colour_picker.h"
#include "windows/combo_box.h"
#include "windows/control_colours.h"
#include "windows/edit_box.h"
#include "windows/font_box.h"
#include "windows/group_frame.h"
#include "windows/page_tabs.h"
#include "windows/picture_button.h"
#include "windows/spin_arrows.h"
#include "windows/title_strip.h"
#include "windows/tool_bar.h"

namespace pelvanto {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// A missing or empty option gives the fallback, and so does text std::stoi cannot read ("abc") or
// a number out of int range. Text with a numeric start is read up to its first non-digit, so
// "12px" gives 12.
int intProperty(const ControlDefinition& c, const std::string& key, int fallback) {
    const std::string v = controlProperty(c, key);
    if (v.empty()) return fallback;
    try {
        return std::stoi(v);
    } catch (...) {
        return fallback;
    }
}

// Only the exact text "1" is true; "true", "yes" or "2" all count as false.
bool flag(const ControlDefinition& c, const std::string& key) { return controlProperty(c, key) == "1"; }

// Items are numbered from 1 in the order controlProperties returns them. With an "itemKey" of "K",
// the third "item" entry is looked up as "K3", with the entry itself as the default.
QStringList itemsOf(const ControlDefinition& c, const ControlTexts& t, const std::string& key) {
    QStringList out;
    int n = 0;
    for (const std::string& item : controlProperties(c, key)) out << qs(t.item(c, ++n, item));
    return out;
}

// An empty or unknown mode text gives Any.
EditBox::InputMode inputModeOf(const std::string& mode) {
    if (mode == "digits") return EditBox::InputMode::Digits;
    if (mode == "integer") return EditBox::InputMode::Integer;
    if (mode == "decimal") return EditBox::InputMode::Decimal;
    return EditBox::InputMode::Any;
}

double numberProperty(const ControlDefinition& c, const std::string& key) {
    return textToNumber(controlProperty(c, key));
}

QWidget* makeEdit(const ControlDefinition& c, const ControlTexts& t, QWidget* parent) {
    auto* e = new EditBox(parent);
    e->setText(qs(t.caption));
    // A negative or unreadable maxLength becomes 0.
    e->setLengthLimit(std::max(0, intProperty(c, "maxLength", 0)));
    e->setReadOnly(flag(c, "readOnly"));
    if (flag(c, "password")) e->setEchoMode(QLineEdit::Password);
    e->setInputMode(inputModeOf(controlProperty(c, "input")));
    e->setUpperCase(controlProperty(c, "case") == "upper");
    e->setTag(controlProperty(c, "tag"));
    if (flag(c, "spin")) {
        // The arrows stand beside the box, in the room the window leaves for them.
        auto* arrows = new SpinArrows(parent);
        arrows->setObjectName(qs(c.name + ".spin"));
        arrows->resize(std::max(1, intProperty(c, "spinWidth", 16)), c.height);
        e->attachSpinArrows(arrows);
        // The range is set only when both min and max are given; one alone is ignored.
        if (!controlProperty(c, "min").empty() && !controlProperty(c, "max").empty())
            e->setSpinRange(numberProperty(c, "min"), numberProperty(c, "max"));
    }
    return e;
}

QWidget* makeLabel(const ControlDefinition& c, const ControlTexts& t, QWidget* parent) {
    auto* label = new QLabel(qs(t.caption), parent);
    // A "drag" label becomes a title strip. Its colours default to the strip's, but explicit
    // "textColour" or "backColour" options still take precedence.
    const bool title = flag(c, "drag");
    if (title) {
        enableCaptionDrag(*label);
        label->setProperty(kTitleStripProperty, true);
    }
    // Colour options are number text in the records' 0x00BBGGRR form, cast to uint32_t.
    if (const std::string v = controlProperty(c, "textColour"); !v.empty())
        setTextColour(*label, static_cast<uint32_t>(textToNumber(v)));
    else if (title)
        setTextColour(*label, kTitleStripTextColour);
    if (const std::string v = controlProperty(c, "backColour"); !v.empty())
        setBackgroundColour(*label, static_cast<uint32_t>(textToNumber(v)));
    else if (title)
        setBackgroundColour(*label, kTitleStripColour);
    return label;
}

QWidget* makePictureButton(const ControlDefinition& c, const ControlTexts& t, QWidget* parent) {
    auto* b = new PictureButton(parent);
    b->setFlat(true);
    b->setText(qs(t.caption));
    // A title strip's close button has the strip's look (title_strip.h).
    if (c.name == "关闭" && t.caption == "×") return b;
    // Skin images are painted from the caption unless "skin" is "0"; a button with an empty
    // caption gets none.
    if (!t.caption.empty() && controlProperty(c, "skin") != "0") paintSkinButtonImages(*b, t.caption);
    return b;
}

QWidget* makeColourPicker(const ControlDefinition& c, QWidget* parent) {
    auto* picker = new ColourPicker(parent);
    // The no-colour entry is added only when the flag is set, captioned with "noColourText" (empty
    // when absent).
    if (flag(c, "noColour")) picker->setNoColourEntry(true, qs(controlProperty(c, "noColourText")));
    if (const std::string v = controlProperty(c, "colour"); !v.empty())
        picker->setColour(static_cast<uint32_t>(textToNumber(v)));
    return picker;
}

QWidget* makeToolBar(const ControlDefinition& c, QWidget* parent) {
    auto* bar = new ToolBar(parent);
    bar->setUpright(flag(c, "upright"));
    return bar;
}

QWidget* makeMemo(const ControlDefinition& c, const ControlTexts& t, QWidget* parent) {
    auto* m = new QPlainTextEdit(parent);
    m->setPlainText(qs(t.caption));
    m->setReadOnly(flag(c, "readOnly"));
    // Tab goes on to the next control, as in every box of the windows; a
    // connection text or a statement has no use for a tab character.
    m->setTabChangesFocus(true);
    return m;
}

QWidget* makeCombo(const ControlDefinition& c, const ControlTexts& t, QWidget* parent) {
    auto* box = new ComboBox(parent);
    box->setEditable(flag(c, "editable"));
    box->addItems(itemsOf(c, t, "item"));
    // The index is clamped into the items: with 3 items, an index of 7 selects item 2 and -1
    // selects 0. With no items, no index is set. ComboBox emits chosen only on activation, so this
    // does not run a handler.
    if (box->count() > 0) box->setCurrentIndex(std::clamp(intProperty(c, "index", 0), 0, box->count() - 1));
    // An editable box with a caption shows the caption as its text, in place of the selected
    // item's text.
    if (box->isEditable() && !t.caption.empty()) box->setEditText(qs(t.caption));
    return box;
}

QWidget* makeListBox(const ControlDefinition& c, const ControlTexts& t, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->addItems(itemsOf(c, t, "item"));
    if (flag(c, "checkable"))
        for (int i = 0; i < list->count(); ++i) {
            list->item(i)->setFlags(list->item(i)->flags() | Qt::ItemIsUserCheckable);
            list->item(i)->setCheckState(Qt::Unchecked);
        }
    return list;
}

QWidget* makeTree(const ControlDefinition& c, const ControlTexts& t, QWidget* parent, bool report) {
    auto* tree = new QTreeWidget(parent);
    const QStringList columns = itemsOf(c, t, "column");
    // A tree always has at least one column. When no "column" option is given, its header is
    // hidden.
    tree->setColumnCount(std::max<int>(1, columns.size()));
    if (columns.isEmpty()) {
        tree->setHeaderHidden(true);
    } else {
        tree->setHeaderLabels(columns);
    }
    // A ListView (report) draws no root decoration, so its rows show as a flat list.
    if (report) tree->setRootIsDecorated(false);
    return tree;
}

QWidget* makeGrid(const ControlDefinition& c, const ControlTexts& t, QWidget* parent) {
    const QStringList columns = itemsOf(c, t, "column");
    // Rows are at least 0. Columns are the larger of the listed headers and the "columns" option:
    // 3 headers with "columns" 2 give 3 columns.
    auto* grid = new QTableWidget(std::max(0, intProperty(c, "rows", 0)),
                                  std::max<int>(columns.size(), intProperty(c, "columns", 0)), parent);
    if (!columns.isEmpty()) grid->setHorizontalHeaderLabels(columns);
    return grid;
}

QWidget* makeScrollBar(const ControlDefinition& c, Qt::Orientation o, QWidget* parent) {
    auto* bar = new QScrollBar(o, parent);
    // Defaults are a range of 0..100, a step of 1 and a page of 10. The value defaults to the
    // minimum just set.
    bar->setRange(intProperty(c, "min", 0), intProperty(c, "max", 100));
    bar->setSingleStep(intProperty(c, "step", 1));
    bar->setPageStep(intProperty(c, "page", 10));
    bar->setValue(intProperty(c, "value", bar->minimum()));
    return bar;
}

QWidget* makeProgress(const ControlDefinition& c, QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setRange(intProperty(c, "min", 0), intProperty(c, "max", 100));
    bar->setValue(intProperty(c, "value", bar->minimum()));
    // The bar shows no percentage text.
    bar->setTextVisible(false);
    return bar;
}

QWidget* makeStatusBar(const ControlDefinition& c, QWidget* parent) {
    auto* bar = new QStatusBar(parent);
    bar->setSizeGripEnabled(false);
    int n = 0;
    // Each "part" entry adds a label named after the control with ".part1", ".part2" and so on. A
    // width stoi cannot read leaves that label without a fixed width.
    for (const std::string& width : controlProperties(c, "part")) {
        auto* part = new QLabel(bar);
        part->setObjectName(qs(c.name + ".part" + std::to_string(++n)));
        try {
            part->setFixedWidth(std::stoi(width));
        } catch (...) {
        }
        bar->addWidget(part);
    }
    return bar;
}

QWidget* makeKind(const ControlDefinition& c, const ControlTexts& t, QWidget* parent) {
    // Converted once for the kinds built inline below.
    const QString caption = qs(t.caption);
    switch (c.kind) {
        case ControlKind::Label:
            return makeLabel(c, t, parent);
        case ControlKind::Edit:
            return makeEdit(c, t, parent);
        case ControlKind::Memo:
            return makeMemo(c, t, parent);
        case ControlKind::CheckBox:
            return new QCheckBox(caption, parent);
        case ControlKind::RadioButton:
            return new QRadioButton(caption, parent);
        case ControlKind::GroupBox:
            return new GroupFrame(caption, parent);
        case ControlKind::Button: {
            auto* b = new QPushButton(caption, parent);
            b->setAutoDefault(false);  // as for picture buttons: Enter belongs to the boxes
            return b;
        }
        case ControlKind::PictureButton:
            return makePictureButton(c, t, parent);
        case ControlKind::Shape: {
            auto* f = new QFrame(parent);
            f->setFrameShape(QFrame::Box);
            return f;
        }
        // Both kinds are plain empty labels.
        case ControlKind::Board:
        case ControlKind::PictureBox:
            return new QLabel(parent);
        case ControlKind::ComboBox:
            return makeCombo(c, t, parent);
        case ControlKind::ListBox:
            return makeListBox(c, t, parent);
        case ControlKind::ListView:
            return makeTree(c, t, parent, true);
        case ControlKind::TreeView:
            return makeTree(c, t, parent, false);
        case ControlKind::TabPages:
            return new PageTabs(parent);
        case ControlKind::Page:
            return new QWidget(parent);
        case ControlKind::SpinArrows:
            return new SpinArrows(parent);
        case ControlKind::ColourPicker:
            return makeColourPicker(c, parent);
        case ControlKind::FontBox:
            return new FontBox(parent);
        case ControlKind::ToolBar:
            return makeToolBar(c, parent);
        case ControlKind::HScrollBar:
            return makeScrollBar(c, Qt::Horizontal, parent);
        case ControlKind::VScrollBar:
            return makeScrollBar(c, Qt::Vertical, parent);
        case ControlKind::Grid:
            return makeGrid(c, t, parent);
        case ControlKind::ProgressBar:
            return makeProgress(c, parent);
        case ControlKind::StatusBar:
            return makeStatusBar(c, parent);
    }
    // Reached for a kind value the switch does not list; it gives a plain widget.
    return new QWidget(parent);
}

}  // namespace

// Without an "itemKey" the fallback comes back untranslated. With one, translateText looks up
// prefix plus n in this text's module and window, with the fallback as the default.
std::string ControlTexts::item(const ControlDefinition& control, int n, const std::string& fallback) const {
    const std::string prefix = controlProperty(control, "itemKey");
    if (prefix.empty()) return fallback;
    return translateText(module, window, prefix + std::to_string(n), fallback);
}

QWidget* createControl(const ControlDefinition& control, const ControlTexts& texts, QWidget* parent) {
    QWidget* w = makeKind(control, texts, parent);
    // Only "0" disables; any other value, or none, leaves the widget enabled.
    if (controlProperty(control, "enabled") == "0") w->setEnabled(false);
    if (const std::string tip = controlProperty(control, "tip"); !tip.empty()) w->setToolTip(qs(tip));
    return w;
}

void addTabPage(QWidget& tabs, const ControlDefinition& tabsDefinition, const ControlTexts& tabsTexts,
                QWidget& page, const ControlDefinition& pageDefinition, const std::string& pageCaption) {
    auto* tabWidget = qobject_cast<QTabWidget*>(&tabs);
    // When `tabs` is not a QTabWidget, the page is not added and no property is set.
    if (!tabWidget) return;
    // n is the 1-based number of the page being added. With 2 pages already present it is 3, and
    // an empty page caption takes the third "tab" entry; past the list's end the caption stays
    // empty.
    const int n = tabWidget->count() + 1;
    const std::vector<std::string> listed = controlProperties(tabsDefinition, "tab");
    std::string caption = pageCaption;
    if (caption.empty() && n <= static_cast<int>(listed.size())) caption = listed[n - 1];
    // item() can replace the caption with its "itemKey" translation, using the chosen caption as
    // the default.
    tabWidget->addTab(&page, qs(tabsTexts.item(tabsDefinition, n, caption)));
    if (controlProperty(pageDefinition, "origin") == "tabs") page.setProperty(kPageFromTabTopProperty, true);
}

}  // namespace pelvanto
