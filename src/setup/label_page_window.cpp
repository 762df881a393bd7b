/*
 * Builds and runs the label page property window. The window layout and the general-page
 * description are built once into function statics, while the control table is built anew for each
 * window. The constructor makes the name, description and position boxes read-only, binds each
 * remaining control to a member of the current document's label page, then fills the controls from
 * that record and draws the preview. Each bound handler writes straight into the record and then
 * refreshes the dependent controls or the preview. The preview is painted on an off-screen
 * PainterSurface and copied into the QLabel named as board 2.
 */
#include "setup/label_page_window.h"

#include <QLabel>
#include <QPixmap>

#include "core/object_types.h"
#include "core/program.h"
#include "datawindows/window_help.h"
#include "platform/numbers.h"
#include "properties/colour_picker_access.h"
#include "properties/field_binding.h"
#include "properties/shared_lists.h"
#include "properties/windows/general_page.h"
#include "setup/label_page_rules.h"
#include "surface/painter_surface.h"
#include "windows/combo_box.h"
#include "windows/control_colours.h"
#include "windows/edit_box.h"

namespace pelvanto {

namespace {

constexpr int kWindow = 711;
constexpr uint32_t kBlackText = 0;
constexpr uint32_t kGreyText = 0x808080;
// The same size is used for board 2's definition and for the PainterSurface, so the copied image
// fills the board exactly.
constexpr int kPreviewWidth = 162, kPreviewHeight = 122;

// Control names are a fixed prefix plus a number; the numbers used below and in the handlers must
// match these definitions.
std::string box(int n) { return "标签页面编辑框" + std::to_string(n); }
std::string list(int n) { return "标签页面组合框" + std::to_string(n); }
std::string picker(int n) { return "标签页面颜色选择器" + std::to_string(n); }
std::string label(int n) { return "标签页面标签" + std::to_string(n); }

LabelPage& labelRecord() { return program().currentDocument.page; }

const PropertyWindowLayout& labelPageLayout() {
    static const PropertyWindowLayout layout = [] {
        PropertyWindowLayout l{
            "LabelPageWindow", "标签页面", "LabTriLabPagWinTitle1", kWindow, "标签页面", 416, 385};
        l.flagBoxes = false;
        // The tabs start just below group 0, which runs from y 2 to 150.
        l.tabTop = 154;
        return l;
    }();
    return layout;
}

const GeneralLayout& labelGeneral() {
    static const GeneralLayout g{"标签页面页1",
                                 "标签页面分组框1",
                                 {box(4), box(5), box(6), box(7), box(1), box(2)},
                                 {label(2), label(4), label(10), label(11), label(1), label(3)},
                                 {label(12), label(13), label(14), label(15)}};
    return g;
}

ControlDefinition listControl(const std::string& name, const std::string& parent, int x, int y, int width,
                              const SharedList& items) {
    ControlProperties properties = {{"itemKey", items.keyPrefix}};
    // One "item" is added per list entry, in list order, so a combo index is the entry's position
    // in its shared list.
    for (const std::string& item : items.items) properties.push_back({"item", item});
    ControlDefinition c = windowControl(ControlKind::ComboBox, name, parent, x, y, width, properties);
    c.captionModule = items.module;
    c.captionWindow = items.window;
    return c;
}

std::vector<ControlDefinition> labelPageControls() {
    ControlDefinition holder =
        windowControl(ControlKind::Board, "标签页面画板1", "标签页面分组框0", 8, 14, 374);
    holder.height = 126;
    // Placed 106 from the left of the 374-wide holder: 106 + 162 + 106 = 374, so the preview is
    // centred horizontally.
    ControlDefinition preview =
        windowControl(ControlKind::Board, "标签页面画板2", "标签页面画板1", 106, 2, kPreviewWidth);
    preview.height = kPreviewHeight;
    std::vector<ControlDefinition> c = {
        windowGroup("标签页面分组框0", "父画板", 9, 2, 390, 148, "", kWindow, ""),
        holder,
        preview,
    };
    const std::vector<ControlDefinition> general = generalPageControls(labelGeneral());
    c.insert(c.end(), general.begin(), general.end());
    const std::string page = "标签页面页2";
    ControlDefinition corner =
        windowControl(ControlKind::Edit, box(3), "标签页面分组框2", 272, 22, 44,
                      {{"spin", "1"}, {"min", "1"}, {"max", "350"}, {"input", "integer"}});
    corner.caption = "1";
    c.insert(c.end(), {
                          windowGroup("标签页面分组框2", page, 8, 4, 368, 56, "LabTriLabPagWinFnzboxTitle2",
                                      kWindow, "外观样式"),
                          windowLabel(label(9), "标签页面分组框2", 12, 22, 64, "LabTriLabPagWinLabelTitle9",
                                      kWindow, "外观形状"),
                          listControl(list(2), "标签页面分组框2", 80, 22, 110, labelShapeList()),
                          windowLabel(label(5), "标签页面分组框2", 200, 22, 68, "LabTriLabPagWinLabelTitle5",
                                      kWindow, "圆角大小"),
                          corner,
                          windowGroup("标签页面分组框3", page, 8, 64, 368, 110, "LabTriLabPagWinFnzboxTitle3",
                                      kWindow, "颜色与底纹"),
                          windowLabel(label(16), "标签页面分组框3", 12, 22, 64, "LabTriLabPagWinLabelTitle13",
                                      kWindow, "标签背景"),
                          listControl(list(3), "标签页面分组框3", 80, 22, 70, yesNoList()),
                          windowLabel(label(6), "标签页面分组框3", 12, 52, 64, "LabTriLabPagWinLabelTitle6",
                                      kWindow, "标签底色"),
                          windowControl(ControlKind::ColourPicker, picker(1), "标签页面分组框3", 80, 52, 100),
                          windowLabel(label(8), "标签页面分组框3", 194, 52, 68, "LabTriLabPagWinLabelTitle8",
                                      kWindow, "底纹颜色"),
                          windowControl(ControlKind::ColourPicker, picker(2), "标签页面分组框3", 266, 52, 90),
                          windowLabel(label(7), "标签页面分组框3", 12, 82, 64, "LabTriLabPagWinLabelTitle7",
                                      kWindow, "标签底纹"),
                          listControl(list(1), "标签页面分组框3", 80, 82, 176, fillPatternList()),
                      });
    return c;
}

FieldRule labelSizeRule() { return fieldRule(FieldParse::Millimetres); }

}  // namespace

LabelPageWindow::LabelPageWindow()
    : PropertyWindow(labelPageLayout(), labelPageControls()),
      preview_(std::make_unique<PainterSurface>(kPreviewWidth, kPreviewHeight)) {
    // Shown only: the name and description belong to the label's information window.
    for (int n : {4, 5, 6, 7})
        if (auto* b = control<EditBox>(box(n))) b->setReadOnly(true);
    // Bound first, then filled from the record, so the preview and enabled states reflect the
    // values now shown.
    bindControls();
    loadLabelPageWindow();
    takeHelpFile(*this, 0);
}

LabelPageWindow::~LabelPageWindow() = default;

QImage LabelPageWindow::previewPicture() const { return preview_->image(); }

void LabelPageWindow::bindControls() {
    const BindingContext context = bindingContext();
    const RecordState state{};  // the label page has no lock
    // A label of no extent cannot be laid out or printed: the old size stays.
    const auto positive = [](const ParsedField& f) { return f.number > 0; };
    const auto sizeBox = [&](int n, std::string LabelPage::*field) {
        if (auto* b = control<EditBox>(box(n)))
            bindEditField(*b, context,
                          {labelSizeRule(), state,
                           [this, field](const ParsedField& f) {
                               // The text as typed is stored, not the parsed number; loading shows
                               // it again reformatted to two decimals.
                               labelRecord().*field = f.boxText;
                               drawShapePreview();
                           },
                           positive});
    };
    sizeBox(1, &LabelPage::labelWidth);
    sizeBox(2, &LabelPage::labelHeight);
    if (auto* b = control<EditBox>(box(3)))
        bindEditField(
            *b, context,
            {fieldRule(FieldParse::Pixels, std::pair{1.0, 350.0}, true), state, [this](const ParsedField& f) {
                 // The box is edited in pixels, but the record keeps f.units; loading converts
                 // back with unitsToPixels.
                 labelRecord().cornerSize = f.units;
                 drawShapePreview();
             }});
    const auto bindList = [&](int n, std::function<void(int)> store) {
        if (auto* l = control<ComboBox>(list(n))) {
            ListField f;
            f.state = state;
            f.store = std::move(store);
            bindListField(*l, context, f);
        }
    };
    bindList(2, [this](int index) {
        // The combo index is stored as the shape itself, so labelShapeList's order must match the
        // LabelShape numbers that drawLabelShapePreview switches on.
        labelRecord().shape = index;
        showShape(index);
        drawShapePreview();
    });
    bindList(3, [this](int index) {
        // yesNoValueOf and fillPatternValueOf map an index to the record's value; loading uses
        // yesNoIndexOf and fillPatternIndexOf to map back.
        labelRecord().showBackground = yesNoValueOf(index);
        updateBackgroundControls();
    });
    bindList(1, [this](int index) {
        labelRecord().fillPattern = fillPatternValueOf(index);
        updateBackgroundControls();
    });
    if (auto* p = control(picker(1)))
        bindColourField(*p, context, {state, [](uint32_t c) { labelRecord().labelColour = c; }});
    if (auto* p = control(picker(2)))
        bindColourField(*p, context, {state, [](uint32_t c) { labelRecord().patternColour = c; }});
}

void LabelPageWindow::loadLabelPageWindow() {
    fillWith([this] {
        const LabelPage& p = labelRecord();
        const LabelInfo& info = program().currentDocument.info;
        const auto show = [this](int n, const std::string& text) {
            if (auto* b = control<EditBox>(box(n))) showFieldText(*b, text);
        };
        // Width and height are shown parsed and reformatted to two decimals, whatever text the
        // record holds.
        show(1, formatFixed(textToNumber(p.labelWidth), 2));
        show(2, formatFixed(textToNumber(p.labelHeight), 2));
        show(4, info.workName);
        show(5, info.description);
        show(6, formatFixed(p.designAreaX, 2));
        show(7, formatFixed(p.designAreaY, 2));
        if (auto* l = control<ComboBox>(list(2))) l->setCurrentIndex(p.shape);
        show(3, std::to_string(panelPixelConverter().unitsToPixels(p.cornerSize)));
        showShape(p.shape);
        showPickerColour(control(picker(1)), p.labelColour);
        if (auto* l = control<ComboBox>(list(1))) l->setCurrentIndex(fillPatternIndexOf(p.fillPattern));
        showPickerColour(control(picker(2)), p.patternColour);
        if (auto* l = control<ComboBox>(list(3))) l->setCurrentIndex(yesNoIndexOf(p.showBackground));
        // Run after the combos are set, since it reads showBackground and fillPattern back from
        // the record.
        updateBackgroundControls();
        drawShapePreview();
    });
}

void LabelPageWindow::showShape(int shape) {
    // The corner size box is enabled, and its caption black, only for a rounded rectangle;
    // otherwise the caption is grey.
    const bool rounded = shape == LabelShape::RoundedRectangle;
    if (auto* b = control(box(3))) b->setEnabled(rounded);
    if (auto* caption = control(label(5))) setTextColour(*caption, rounded ? kBlackText : kGreyText);
}

void LabelPageWindow::updateBackgroundControls() {
    const LabelPage& p = labelRecord();
    // Captions 6 to 8, the pattern list and the label colour picker follow showBackground alone.
    for (int n : {6, 7, 8})
        if (auto* caption = control(label(n)))
            setTextColour(*caption, p.showBackground ? kBlackText : kGreyText);
    for (const std::string& name : {list(1), picker(1)})
        if (auto* c = control(name)) c->setEnabled(p.showBackground);
    // The pattern colour picker also needs fillPattern other than 1.
    if (auto* c = control(picker(2))) c->setEnabled(p.showBackground && p.fillPattern != 1);
}

void LabelPageWindow::drawShapePreview() {
    const LabelPage& p = labelRecord();
    // The record is read afresh on each call, so any handler that changes the size, shape or
    // corner can call this directly.
    drawLabelShapePreview(*preview_, p.shape, p.labelWidth, p.labelHeight, p.cornerSize);
    if (auto* board = control<QLabel>("标签页面画板2"))
        board->setPixmap(QPixmap::fromImage(preview_->image()));
}

void showLabelPageWindow() {
    // The window lives only for the modal run; its preview surface is released when it goes out of
    // scope.
    LabelPageWindow window;
    runPropertyWindow(window);
}

}  // namespace pelvanto
