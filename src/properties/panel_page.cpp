/*
 * Turns a PageLayout into widgets and translates them. build describes the page as a
 * WindowDefinition: a backing picture box, a hidden frame template, then each row's caption label
 * and control. It hands that definition to buildWindow under a new base widget on the tab page.
 * translateCaptions later replaces captions and shared-list items with their translations.
 * control() finds nothing before build, since the base widget is null until then.
 */
#include "properties/panel_page.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <algorithm>

#include "core/translation.h"
#include "windows/make_room.h"

namespace pelvanto {
namespace {

ControlDefinition rowLabel(const PageRow& row, const std::string& parent) {
    ControlDefinition c;
    c.kind = ControlKind::Label;
    c.name = row.label;
    c.parent = parent;
    c.x = 0;
    c.y = row.top;
    c.width = 95;
    c.height = 16;
    // Leading blanks indent the caption; translateCaptions puts the same blanks before the
    // translated text.
    c.caption = std::string(row.blanks, ' ') + row.caption;
    return c;
}

ControlDefinition rowControl(const PageRow& row, const std::string& parent) {
    ControlDefinition c;
    c.kind = row.kind;
    c.name = row.control;
    c.parent = parent;
    c.x = row.left;
    c.y = row.top;
    // An explicit width wins. Otherwise 75 leaves room for spin arrows, and 94 fills the 190-wide
    // backing from x 96.
    c.width = row.width > 0 ? row.width : (row.spin ? 75 : 94);
    // Rows are 17 pixels apart: every control, a combo box too, is 16 high.
    c.height = 16;
    c.properties = row.properties;
    // Only a picture button shows a caption on the control itself; any other row shows its caption
    // on the label.
    if (row.kind == ControlKind::PictureButton) c.caption = row.caption;
    if (row.list)
        for (const auto& item : row.list->items) c.properties.emplace_back("item", item);
    if (row.spin) c.properties.emplace_back("spin", "1");
    return c;
}

}  // namespace

void PanelPage::build(QWidget& tabPage) {
    WindowDefinition d;
    d.name = layout_.base;
    d.width = 208;
    d.height = layout_.height;
    ControlDefinition backing;
    backing.kind = ControlKind::PictureBox;
    backing.name = layout_.backing;
    backing.x = 1;
    backing.width = 190;
    backing.height = layout_.height;
    d.controls.push_back(backing);
    // The frame template of the page: the main window frames the page's
    // cells with copies of it; the template itself is never seen.
    ControlDefinition frame;
    frame.kind = ControlKind::Shape;
    frame.name = frameTemplateName(layout_.page);
    frame.parent = layout_.backing;
    frame.x = 8;
    frame.y = 8;
    frame.width = 20;
    frame.height = 12;
    frame.visible = false;
    d.controls.push_back(frame);
    for (const PageRow& row : layout_.rows) {
        if (!row.label.empty()) d.controls.push_back(rowLabel(row, layout_.backing));
        // For example, a control at x 96 and 94 wide, sharing its top with a button at 172, is cut
        // to 76 wide.
        ControlDefinition c = rowControl(row, layout_.backing);
        // A control ends where the "…" button of its row begins.
        for (const PageRow& other : layout_.rows)
            if (&other != &row && other.top == row.top && other.kind == ControlKind::PictureButton &&
                other.left > c.x)
                c.width = std::min(c.width, other.left - c.x);
        d.controls.push_back(c);
    }
    // The tab page is the base widget's parent and, as its Qt parent, deletes it.
    base_ = new QWidget(&tabPage);
    buildWindow(d, *base_);
    if (auto* shape = findControl<QFrame>(*base_, frame.name)) {
        QPalette palette = shape->palette();
        palette.setColor(QPalette::WindowText, QColor(160, 160, 160));
        shape->setPalette(palette);
        shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    }
    base_->setObjectName(QString::fromStdString(layout_.base));
    // A caption or value longer than its cell widens the page and the panel,
    // until the panel has fitted every page (PropertyPanel::fitEveryPage).
    base_->setProperty(kMayGrowProperty, true);
    base_->setGeometry(0, 0, 208, layout_.height);
}

void PanelPage::translateCaptions() {
    for (const PageRow& row : layout_.rows) {
        // A row without a label or key keeps its built caption; a page class can translate such a
        // label itself.
        if (!row.label.empty() && !row.key.empty())
            if (auto* label = control<QLabel>(row.label))
                label->setText(
                    QString::fromStdString(std::string(row.blanks, ' ') +
                                           translateText(row.module, row.window, row.key, row.caption)));
        if (!row.list || row.list->keyPrefix.empty()) continue;
        auto* list = control<QComboBox>(row.control);
        if (!list) continue;
        for (int i = 0; i < list->count(); ++i) {
            // List keys count from 1, so item 0 under prefix P is looked up as P1; the item's
            // current text is the fallback.
            const std::string key = row.list->keyPrefix + std::to_string(i + 1);
            list->setItemText(i, QString::fromStdString(translateText(row.list->module, row.list->window, key,
                                                                      list->itemText(i).toStdString())));
        }
    }
}

// Page 0 gives suffix 1, page 1 suffix 2, and so on.
std::string frameTemplateName(int page) { return "界面外形框" + std::to_string(page + 1); }

// Eight rows at tops 0 to 7. Name to height use module 7 and window 711; visible and locked use
// module 8 and window 82 with the yes/no list.
std::vector<PageRow> commonFieldRows(const CommonFieldNames& n) {
    using K = ControlKind;
    return {
        {kRowTops[0], n.nameLabel, "LabTriLabPagWinLabelTitle2", 7, 711, "名称", K::Edit, n.name},
        {kRowTops[1], n.descriptionLabel, "LabTriLabPagWinLabelTitle4", 7, 711, "说明", K::Edit,
         n.description},
        {kRowTops[2], n.leftLabel, "LabTriLabPagWinLabelTitle10", 7, 711, "左边", K::Edit, n.left},
        {kRowTops[3], n.topLabel, "LabTriLabPagWinLabelTitle11", 7, 711, "顶边", K::Edit, n.top},
        {kRowTops[4], n.widthLabel, "LabTriLabPagWinLabelTitle1", 7, 711, "宽度", K::Edit, n.width},
        {kRowTops[5], n.heightLabel, "LabTriLabPagWinLabelTitle3", 7, 711, "高度", K::Edit, n.height},
        {kRowTops[6], n.visibleLabel, "MaConMoManConWinLokTolBarInfo6", 8, 82, "可视", K::ComboBox, n.visible,
         &yesNoList()},
        {kRowTops[7], n.lockedLabel, "MaConMoManConWinLokTolBarInfo9", 8, 82, "锁定", K::ComboBox, n.locked,
         &yesNoList()},
    };
}

PageRow pageRow(int top, std::string label, const char* caption, const std::string& key, int module,
                int window, ControlKind kind, std::string control, const SharedList* shared, bool spin,
                int blanks) {
    // blanks follows members that the brace initialiser leaves at their defaults, so it is set
    // afterwards.
    PageRow r{top, std::move(label), key, module, window, caption, kind, std::move(control), shared, spin};
    r.blanks = blanks;
    return r;
}

PageRow pageButton(int top, const std::string& name) {
    PageRow r;
    r.top = top;
    r.caption = "…";
    r.kind = ControlKind::PictureButton;
    r.control = name;
    // At x 172 and 16 wide the button ends at 188, inside the 190-wide backing; build narrows the
    // row's control to stop at 172.
    r.left = 172;
    r.width = 16;
    return r;
}

}  // namespace pelvanto
