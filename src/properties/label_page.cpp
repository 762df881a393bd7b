/*
 * Builds and runs the label page of the property panel. makeLabelPage lays out twelve rows of
 * caption and control. LabelPagePanel binds each edit box, list and colour picker to a store into
 * the current document's page record. showValues fills the controls back from that record and the
 * document info. showShape and updateBackgroundControls enable the corner-size box and the
 * background controls only while the shape or the background choice calls for them. Both the
 * bindings and showValues call these two routines, so editing and showing agree.
 */
#include "properties/label_page.h"

#include "core/translation.h"
#include "properties/common_fields.h"

namespace pelvanto {
namespace {

using K = ControlKind;

// Bindings look up controls by these names; a name with no matching control leaves that control
// unbound.
std::string box(int n) { return "标签页面编辑框" + std::to_string(n); }
std::string list(int n) { return "标签页面组合框" + std::to_string(n); }
std::string picker(int n) { return "标签页面颜色选择器" + std::to_string(n); }
std::string label(int n) { return "标签页面标签" + std::to_string(n); }

LabelPage& labelRecord() { return program().currentDocument.page; }

// The caption is black while its row applies and grey otherwise; a missing label is skipped.
void setCaptionColour(PanelPage& page, const std::string& name, bool black) {
    if (auto* caption = page.control<QLabel>(name))
        caption->setStyleSheet(black ? "color: #000000" : "color: #808080");
}

class LabelPagePanel : public PanelPage {
  public:
    using PanelPage::PanelPage;

    void translateCaptions() override {
        PanelPage::translateCaptions();
        // The corner-size row has an empty key, which the base routine skips, so its caption is
        // translated here with the same two leading blanks.
        if (auto* corner = control<QLabel>(label(5)))
            corner->setText("  " + QString::fromStdString(
                                       translateText(7, 711, "LabTriLabPagWinLabelTitle5", "圆角大小")));
    }

    void bind(const BindingContext& context) override {
        // The label page has no lock and is never hidden.
        const RecordState state{};
        FieldRule size = fieldRule(FieldParse::Millimetres);
        // A label of no extent cannot be laid out or printed: refused.
        auto positive = [](const ParsedField& f) { return f.number > 0; };
        if (auto* b = control<EditBox>(box(1)))
            bindEditField(
                *b, context,
                {size, state, [](const ParsedField& f) { labelRecord().labelWidth = f.boxText; }, positive});
        if (auto* b = control<EditBox>(box(2)))
            bindEditField(
                *b, context,
                {size, state, [](const ParsedField& f) { labelRecord().labelHeight = f.boxText; }, positive});
        // The corner size is typed in pixels, from 1 to 350, and stored as the record's units;
        // showValues turns it back into pixels.
        if (auto* b = control<EditBox>(box(3)))
            bindEditField(*b, context,
                          {fieldRule(FieldParse::Pixels, std::pair{1.0, 350.0}, true), state,
                           [](const ParsedField& f) { labelRecord().cornerSize = f.units; }});
        // Choosing a shape stores it and at once enables or greys the corner-size row.
        bindList(context, list(2), [this](int index) {
            labelRecord().shape = index;
            showShape(index);
        });
        bindList(context, list(3), [this](int index) {
            // Index 0 of the yes/no list means the background is shown; showValues writes the same
            // mapping back.
            labelRecord().showBackground = index == 0;
            updateBackgroundControls();
        });
        bindList(context, list(1), [this](int index) {
            // The list index maps to the record's pattern value, and any index other than 0
            // enables the pattern colour picker.
            labelRecord().fillPattern = fillPatternValueOf(index);
            setEnabled(*this, picker(2), index != 0);
        });
        bindColourField(*control(picker(1)), context, {state, [](uint32_t c) {
                                                           // Each colour goes to an arrange-toolbar swatch as
                                                           // well as to the record: the label colour to swatch
                                                           // 1, the pattern colour to swatch 3.
                                                           setSwatch(1, c);
                                                           labelRecord().labelColour = c;
                                                       }});
        bindColourField(*control(picker(2)), context, {state, [](uint32_t c) {
                                                           setSwatch(3, c);
                                                           labelRecord().patternColour = c;
                                                       }});
    }

    void showValues() override {
        PanelFilling filling;
        const LabelPage& p = labelRecord();
        const LabelInfo& info = program().currentDocument.info;
        // Width and height are kept as text and shown reformatted to two decimals.
        setBoxText(*this, box(1), formatFixed(textToNumber(p.labelWidth), 2));
        setBoxText(*this, box(2), formatFixed(textToNumber(p.labelHeight), 2));
        // The design-area position is formatted once. It is shown in the host's position bar when
        // that hook is set, and in boxes 6 and 7.
        const std::string left = formatFixed(p.designAreaX, 2), top = formatFixed(p.designAreaY, 2);
        if (panelHost().showPosition) panelHost().showPosition(left, top);
        setBoxText(*this, box(4), info.workName);
        setBoxText(*this, box(5), info.description);
        setBoxText(*this, box(6), left);
        setBoxText(*this, box(7), top);
        setListIndex(*this, list(2), p.shape);
        // Stored units are turned back into whole pixels for the corner box.
        setBoxText(*this, box(3), std::to_string(panelPixelConverter().unitsToPixels(p.cornerSize)));
        showShape(p.shape);
        setPickerColour(*this, picker(1), p.labelColour);
        setListIndex(*this, list(1), fillPatternIndexOf(p.fillPattern));
        setPickerColour(*this, picker(2), p.patternColour);
        setListIndex(*this, list(3), p.showBackground ? 0 : 1);
        // This runs after the background list is set, so the dependent captions and pickers match
        // the record.
        updateBackgroundControls();
        setSwatch(1, p.labelColour);
        setSwatch(3, p.patternColour);
        showCurrentObjectLabel(0, info.workName);
    }

  private:
    // A list missing from the page is left unbound without error.
    void bindList(const BindingContext& context, const std::string& name, std::function<void(int)> store) {
        if (auto* l = control<ComboBox>(name)) {
            ListField f;
            f.store = std::move(store);
            bindListField(*l, context, f);
        }
    }
    void showShape(int shape) {
        setEnabled(*this, box(3), shape == 3);
        setCaptionColour(*this, label(5), shape == 3);
    }
    void updateBackgroundControls() {
        const LabelPage& p = labelRecord();
        for (int n : {6, 7, 8}) setCaptionColour(*this, label(n), p.showBackground);
        setEnabled(*this, list(1), p.showBackground);
        setEnabled(*this, picker(1), p.showBackground);
        // The pattern colour picker also needs a pattern value other than 1.
        setEnabled(*this, picker(2), p.showBackground && p.fillPattern != 1);
    }
};

}  // namespace

// Page 0 is 220 pixels high. Every row takes module 7 and window 711 for its translation key and
// one of the first twelve standard tops, in order.
std::unique_ptr<PanelPage> makeLabelPage() {
    PageLayout l;
    l.page = 0;
    l.base = "标签页面底板图片框";
    l.backing = "标签页面图片框1";
    l.height = 220;
    auto row = [](int i, const char* key, int labelNo, const char* caption, K kind, std::string control,
                  const SharedList* shared = nullptr, bool spin = false) {
        return PageRow{kRowTops[i], label(labelNo),     key,    7,   711, caption,
                       kind,        std::move(control), shared, spin};
    };
    // Row 7 is the corner-size spin box; its caption holds its leading blanks and it has an empty
    // key, so the page class translates it.
    l.rows = {
        row(0, "LabTriLabPagWinLabelTitle2", 2, "名称", K::Edit, box(4)),
        row(1, "LabTriLabPagWinLabelTitle4", 4, "说明", K::Edit, box(5)),
        row(2, "LabTriLabPagWinLabelTitle10", 10, "左边", K::Edit, box(6)),
        row(3, "LabTriLabPagWinLabelTitle11", 11, "顶边", K::Edit, box(7)),
        row(4, "LabTriLabPagWinLabelTitle1", 1, "宽度", K::Edit, box(1)),
        row(5, "LabTriLabPagWinLabelTitle3", 3, "高度", K::Edit, box(2)),
        row(6, "LabTriLabPagWinLabelTitle9", 9, "外观形状", K::ComboBox, list(2), &labelShapeList()),
        row(7, "", 5, "  圆角大小", K::Edit, box(3), nullptr, true),
        row(8, "LabTriLabPagWinLabelTitle13", 12, "标签背景", K::ComboBox, list(3), &yesNoList()),
        row(9, "LabTriLabPagWinLabelTitle6", 6, "标签底色", K::ColourPicker, picker(1)),
        row(10, "LabTriLabPagWinLabelTitle7", 7, "标签底纹", K::ComboBox, list(1), &fillPatternList()),
        row(11, "LabTriLabPagWinLabelTitle8", 8, "底纹颜色", K::ColourPicker, picker(2)),
    };
    return std::make_unique<LabelPagePanel>(std::move(l));
}

}  // namespace pelvanto
