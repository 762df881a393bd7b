/*
 * Lists, for each property page, the controls that get a frame, and draws each frame as a copy of
 * the page's template frame. buildPages spells out the control names from a stem and number
 * ranges, in the order labels, edit boxes, combo boxes, colour pickers; framedPages builds that
 * table once and keeps it. drawPanelFrames looks up each page's template and controls by name in
 * the window. It sizes each frame with frameRect from the control's geometry, taken in the
 * coordinates of the template's parent, and places the frame behind the control. Pages or controls
 * that are not found are skipped.
 */
#include "mainwindow/panel_frames.h"

#include <QComboBox>
#include <QFrame>
#include <QWidget>
#include <initializer_list>
#include <utility>

#include "windows/window_definition.h"

namespace pelvanto {

namespace {

using Range = std::pair<int, int>;

void addRanges(std::vector<FramedControl>& out, const std::string& stem, FramedKind kind,
               std::initializer_list<Range> ranges) {
    // Ranges are inclusive: the stem 条码属性标签 with {29, 31} gives 条码属性标签29, 30 and 31.
    for (const Range& r : ranges)
        for (int i = r.first; i <= r.second; ++i) out.push_back({stem + std::to_string(i), kind});
}

FramedPage page(const char* what, int templateNumber, int frames, const std::string& stem,
                std::initializer_list<Range> labels, std::initializer_list<Range> edits,
                std::initializer_list<Range> combos, std::initializer_list<Range> pickers) {
    // frames is stored as given; for each page built here it equals the number of names the ranges
    // produce, e.g. 12 + 7 + 3 + 2 = 24 for the label page.
    FramedPage p{what, "界面外形框" + std::to_string(templateNumber), frames, {}};
    addRanges(p.controls, stem + "标签", FramedKind::Label, labels);
    addRanges(p.controls, stem + "编辑框", FramedKind::Edit, edits);
    addRanges(p.controls, stem + "组合框", FramedKind::Combo, combos);
    addRanges(p.controls, stem + "颜色选择器", FramedKind::ColourPicker, pickers);
    return p;
}

std::vector<FramedPage> buildPages() {
    std::vector<FramedPage> pages;
    pages.push_back(page("label page", 1, 24, "标签页面", {{1, 12}}, {{1, 7}}, {{1, 3}}, {{1, 2}}));
    FramedPage barcode =
        page("barcode", 2, 84, "条码属性", {{1, 27}, {29, 42}}, {{1, 18}}, {{1, 2}, {5, 23}}, {{1, 2}});
    // The AI label and edit box sit with the other labels and edit boxes.
    barcode.controls.insert(barcode.controls.begin() + 41, {"条码属性AI标签1", FramedKind::Label});
    // The ranges give 41 labels, so inserting at 41 puts the AI label after them. That makes 42
    // labels plus 18 edit boxes, so 60 puts the AI edit box after the edit boxes and before the
    // combo boxes; together the two raise the page from 82 names to 84.
    barcode.controls.insert(barcode.controls.begin() + 60, {"条码属性AI编辑框1", FramedKind::Edit});
    pages.push_back(barcode);
    pages.push_back(page("line", 3, 22, "直线属性", {{1, 11}}, {{1, 7}}, {{1, 3}}, {{1, 1}}));
    pages.push_back(page("curve", 4, 24, "曲线属性", {{1, 12}}, {{1, 8}}, {{1, 3}}, {{1, 1}}));
    pages.push_back(page("circle", 5, 28, "圆形属性", {{1, 14}}, {{1, 7}}, {{1, 4}}, {{1, 3}}));
    pages.push_back(page("rectangle", 6, 32, "矩形属性", {{1, 16}}, {{1, 8}}, {{1, 5}}, {{1, 3}}));
    pages.push_back(page("diamond", 7, 28, "菱形属性", {{1, 14}}, {{1, 7}}, {{1, 4}}, {{1, 3}}));
    pages.push_back(page("polygon", 8, 28, "多边形属性", {{1, 14}}, {{1, 7}}, {{1, 4}}, {{1, 3}}));
    pages.push_back(page("filled rectangle", 9, 22, "填充矩形属性", {{1, 11}}, {{1, 6}}, {{1, 3}}, {{1, 2}}));
    pages.push_back(page("paragraph", 10, 41, "段落属性", {{1, 5}, {7, 7}, {9, 16}, {18, 18}, {20, 25}},
                         {{1, 11}}, {{3, 8}, {10, 10}}, {{1, 2}}));
    pages.push_back(page("text", 11, 58, "文字属性",
                         {{1, 16}, {18, 20}, {23, 24}, {29, 29}, {31, 31}, {36, 41}},
                         {{1, 6}, {11, 12}, {15, 16}, {19, 22}, {57, 57}}, {{3, 14}}, {{1, 2}}));
    pages.push_back(page("picture", 12, 32, "图片属性", {{1, 16}}, {{1, 8}}, {{1, 7}}, {{1, 1}}));
    pages.push_back(page("data source", 13, 21, "数据源属性", {{4, 13}}, {{1, 7}}, {{1, 4}}, {}));
    return pages;
}

bool hasSpinButton(const QWidget& control) {
    // A missing spinStyle property, or one equal to 0, means no spin button.
    const QVariant spin = control.property("spinStyle");
    return spin.isValid() && spin.toInt() != 0;
}

}  // namespace

const std::vector<FramedPage>& framedPages() {
    // Built on the first call only; later calls return the same table.
    static const std::vector<FramedPage> pages = buildPages();
    return pages;
}

QRect frameRect(FramedKind kind, const QRect& control, bool hasSpin) {
    // Example: a 100 x 20 edit box at (10, 5) gets a frame at (9, 4) of 102 x 22, or 121 x 22 if
    // it has a spin button.
    const int extra = kind == FramedKind::Edit && hasSpin ? 21 : 2;
    return QRect(control.x() - 1, control.y() - 1, control.width() + extra, control.height() + 2);
}

int drawPanelFrames(QWidget& window) {
    int made = 0;
    const ControlIndex controls(window);
    for (const FramedPage& p : framedPages()) {
        // Without a QFrame template that has a parent, the whole page is skipped, which is how
        // pages not built yet drop out.
        auto* shape = qobject_cast<QFrame*>(controls.find(p.templateName));
        if (!shape || !shape->parentWidget()) continue;
        QWidget* parent = shape->parentWidget();
        for (const FramedControl& fc : p.controls) {
            QWidget* control = controls.find(fc.name);
            if (!control) continue;
            QRect r = control->geometry();
            if (fc.kind == FramedKind::Combo) {
                // A selection field of 10 pixels; the frame follows the new height.
                if (auto* combo = qobject_cast<QComboBox*>(control)) {
                    // setFixedHeight also sets the maximum height, so the frame height read next
                    // is these 16 pixels; the top-left corner keeps the value read before.
                    combo->setFixedHeight(kFramedComboFieldHeight + 6);
                    r.setHeight(combo->maximumHeight());
                }
            }
            if (control->parentWidget() != parent)
                r.moveTopLeft(control->parentWidget()->mapTo(parent, r.topLeft()));
            // The new frame is owned by parent through Qt's parent-child ownership and copies the
            // template's frame style and palette.
            auto* frame = new QFrame(parent);
            frame->setFrameStyle(shape->frameStyle());
            frame->setPalette(shape->palette());
            frame->setGeometry(frameRect(fc.kind, r, hasSpinButton(*control)));
            // Lowered below parent's other children so the control is drawn over it; it is shown
            // explicitly because parent may already be visible.
            frame->lower();
            frame->show();
            ++made;
        }
    }
    return made;
}

}  // namespace pelvanto
