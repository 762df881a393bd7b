// Page 9, the paragraph page: the common field group, the content type with
// its content, data-source or print-time input group, the grouping of a
// bound value, the data-processing rule, the font, alignment and colours.
#include "properties/paragraph_page.h"

#include <QAbstractButton>

#include "datawindows/formula_window.h"
#include "properties/barcode_controls.h"
#include "properties/common_fields.h"
#include "properties/font_commands.h"
#include "properties/styled_text_fields.h"

namespace pelvanto {
namespace {

using K = ControlKind;
using P = ParagraphObject;

// Each control name is a fixed prefix plus a number; the numbers match the names used in the
// layout rows below.
std::string edit(int n) { return "段落属性编辑框" + std::to_string(n); }
std::string list(int n) { return "段落属性组合框" + std::to_string(n); }
std::string label(int n) { return "段落属性标签" + std::to_string(n); }
const std::string kTextPicker = "段落属性颜色选择器1";
const std::string kBackgroundPicker = "段落属性颜色选择器2";
const std::string kRuleButton = "段落属性图形按钮1";
const std::string kFontButton = "段落属性图形按钮2";

// Sixteen names in the order CommonFieldNames expects; the same set feeds binding, showing and the
// layout rows, so changing one entry changes all three.
CommonFieldNames commonNames() {
    return {edit(7),  edit(8),  edit(9),   edit(10),  edit(1),  edit(2),  list(5),   list(6),
            label(2), label(4), label(20), label(21), label(1), label(3), label(22), label(23)};
}

// The indices are the stored contentType; enableFieldsByContentType and the formula check compare
// them with ParagraphContentType values.
const SharedList& contentTypeList() {
    static const SharedList l{
        {"0.静态数据", "1.数据源", "2.动态实时输入", "3.公式"}, "LabTriDuanLuoTrWinZnhboxaText", 7, 720};
    return l;
}
const SharedList& alignmentList() {
    static const SharedList l{{"0.左对齐", "1.居中", "2.右对齐"}, "LabTriDuanLuoTrWinZnhboxbText", 7, 720};
    return l;
}

StyledTextNames styledNames() {
    return {list(3), list(4), label(12), kRuleButton, edit(12), kTextPicker, kBackgroundPicker};
}

// Presses at most one of buttons 4 to 6 and releases the others. Alignment 1 presses 5, and an
// alignment outside 0 to 2 releases all three. Without a toolbar callback it does nothing.
void showAlignmentButtons(int32_t alignment) {
    auto& setButton = panelHost().setArrangeButton;
    if (!setButton) return;
    const std::optional<int> pressed = paragraphAlignmentButton(alignment);
    for (int b : {4, 5, 6}) setButton(b, pressed && *pressed == b);
}

// The alignment list: stored unless locked; the toolbar's buttons 4-6 show
// the stored alignment in every case.
void commitParagraphAlignment(int32_t alignment) {
    if (!kindDefaults<P>().locked) {
        writeKind<P>([&](P& r) { r.alignment = alignment; });
        redrawAndRecordStyledText<P>();
    }
    showAlignmentButtons(kindDefaults<P>().alignment);
}

// bind wires every control once, and showValues refills them from the paragraph defaults.
class ParagraphPage : public PanelPage {
  public:
    using PanelPage::PanelPage;

    void bind(const BindingContext& context) override {
        // context_ must be set first, because the private binding helpers called below read it.
        context_ = context;
        bindCommonFields<P>(*this, commonNames(), context);
        bindEditBoxes();
        bindLists();
        bindStyledTextFields<P>(*this, context, styledNames());
        if (auto* b = control<QAbstractButton>(kFontButton))
            QObject::connect(b, &QAbstractButton::clicked, b, [] { chooseParagraphFont(); });
    }

    void showValues() override {
        // The filling guard stays alive until every setter below has run.
        PanelFilling filling;
        const P& d = kindDefaults<P>();
        showCommonFields<P>(*this, commonNames());
        setBoxText(*this, edit(11), d.content);
        setListIndex(*this, list(10), d.alignment);
        setListIndex(*this, list(7), d.contentType);
        setListIndex(*this, list(8), yesNoIndexOf(d.showGrouped));
        showGrouping(d.showGrouped);
        enableFieldsByContentType(d.contentType);
        showStyledTextFields<P>(*this, styledNames());
        setBoxText(*this, edit(3), d.promptText);
        setBoxText(*this, edit(4), std::to_string(d.maxLength));
        setBoxText(*this, edit(5), d.groupSeparator);
        setBoxText(*this, edit(6), d.groupRule);
        showAlignmentButtons(d.alignment);
        showCurrentObjectLabel(9, d.name);
    }

  private:
    // Binds a named edit box to the paragraph state; a box that is not on the page is skipped.
    void bindEdit(const std::string& name, FieldRule rule, std::function<void(const ParsedField&)> store,
                  std::function<bool(const ParsedField&)> accept = {}) {
        if (auto* box = control<EditBox>(name))
            bindEditField(*box, context_, {rule, kindState<P>(), std::move(store), std::move(accept)});
    }
    // Binds a list the same way: store writes the record, and after runs once the step is
    // recorded.
    void bindList(const std::string& name, std::function<void(int)> store,
                  std::function<void(int)> after = {}) {
        if (auto* l = control<ComboBox>(name)) {
            ListField f;
            f.state = kindState<P>();
            f.store = std::move(store);
            f.afterRecorded = std::move(after);
            bindListField(*l, context_, f);
        }
    }

    void bindEditBoxes() {
        const FieldRule text = fieldRule(FieldParse::Text);
        bindEdit(edit(11), text,
                 [](const ParsedField& f) { writeKind<P>([&](P& r) { r.content = f.text; }); });
        bindEdit(edit(3), text,
                 [](const ParsedField& f) { writeKind<P>([&](P& r) { r.promptText = f.text; }); });
        bindEdit(edit(5), text,
                 [](const ParsedField& f) { writeKind<P>([&](P& r) { r.groupSeparator = f.text; }); });
        bindEdit(edit(6), text,
                 [](const ParsedField& f) { writeKind<P>([&](P& r) { r.groupRule = f.text; }); });
        // The maximum length accepts whole numbers from 0 to 100, and it is the only box on this
        // page bound with redraws off.
        FieldRule length = fieldRule(FieldParse::WholeNumber, std::pair{0.0, 100.0}, true);
        length.redraws = false;
        bindEdit(edit(4), length, [](const ParsedField& f) {
            writeKind<P>([&](P& r) { r.maxLength = static_cast<int32_t>(f.number); });
        });
    }

    void bindLists() {
        bindList(
            list(7), [](int i) { writeKind<P>([&](P& r) { r.contentType = i; }); },
            [this](int i) {
                enableFieldsByContentType(i);
                // Choosing Formula opens the formula window only while the defaults hold no
                // formula yet.
                if (i == ParagraphContentType::Formula && kindDefaults<P>().formula.empty())
                    openFormulaWindow(P::kTypeCode);
            });
        bindList(list(8), [this](int i) {
            // Index 0 of the yes/no list means grouped; the enabling of the two grouping boxes
            // follows inside the store itself.
            writeKind<P>([&](P& r) { r.showGrouped = i == 0; });
            showGrouping(i == 0);
        });
        // Alignment skips bindListField, because commitParagraphAlignment does its own lock check,
        // redraw, recording and toolbar update.
        if (auto* l = control<ComboBox>(list(10)))
            QObject::connect(l, &ComboBox::chosen, l, [](int i) { commitParagraphAlignment(i); });
    }

    // The separator and rule boxes and their captions 16 and 18 are usable only while grouping is
    // on.
    void showGrouping(bool on) {
        for (int n : {5, 6}) setEnabled(*this, edit(n), on);
        for (int n : {16, 18}) setCaptionUsable(control(label(n)), on);
    }

    // Greys or restores a caption together with its field.
    void use(const std::string& caption, const std::string& field, bool usable) {
        setCaptionUsable(control(caption), usable);
        setEnabled(*this, field, usable);
    }
    // Hides or shows a control by name; a name missing from the page is ignored.
    void show(const std::string& name, bool visible) {
        if (auto* w = control(name)) w->setVisible(visible);
    }

    // Rows 11 and 12 carry the data-source group or, for print-time input,
    // the prompt and maximum length; any unknown type is arranged as static.
    void enableFieldsByContentType(int type) {
        const bool source = type == ParagraphContentType::DataSource;
        const bool input = type == ParagraphContentType::TypedInput;
        // The data-source pair and the input pair share rows 172 and 189, so exactly one pair is
        // visible: the input pair for TypedInput and the source pair for every other type.
        for (const std::string& n : {label(11), list(3), label(12), list(4)}) show(n, !input);
        for (const std::string& n : {label(13), edit(3), label(14), edit(4)}) show(n, input);
        // The content box is usable for every type except data source and typed input.
        use(label(25), edit(11), !source && !input);
        use(label(11), list(3), source);
        auto* sources = control<QComboBox>(list(3));
        // The field list also needs a chosen source. With the source list at index 0 it stays grey
        // even for a data-source paragraph, and a missing source list counts as no source.
        use(label(12), list(4), source && sources && sources->currentIndex() > 0);
        use(label(13), edit(3), input);
        use(label(14), edit(4), input);
    }

    // Copy of the binding context, set at the start of bind.
    BindingContext context_;
};

// A layout row captioned by this page's label(labelNo); the false flag and the blanks count go
// straight to pageRow.
PageRow row(int top, int labelNo, const char* caption, const std::string& key, int module, int window, K kind,
            std::string control, const SharedList* shared = nullptr, int blanks = 0) {
    return pageRow(top, label(labelNo), caption, key, module, window, kind, std::move(control), shared, false,
                   blanks);
}

}  // namespace

// Works like commitParagraphAlignment, with toolbar button 2 showing the underline.
void setParagraphUnderline(bool underline) {
    if (!kindDefaults<P>().locked) {
        writeKind<P>([&](P& r) { r.underline = underline; });
        redrawAndRecordStyledText<P>();
    }
    if (auto& setButton = panelHost().setArrangeButton) setButton(2, kindDefaults<P>().underline);
}

// Common field rows come first, then this page's rows from top 138 to 310, in a page base 550
// high.
std::unique_ptr<PanelPage> makeParagraphPage() {
    PageLayout l;
    l.page = 9;
    l.base = "段落属性底板图片框";
    l.backing = "段落属性图片框1";
    l.height = 550;
    l.widthBox = edit(1);
    l.heightBox = edit(2);
    l.rows = commonFieldRows(commonNames());
    // Some positions hold more than one row: 172 and 189 each carry both a data-source row and an
    // input row, and 155 and 259 put a button beside the content and font boxes.
    std::vector<PageRow> rows = {
        row(138, 24, "类型", "MaConMoManConWinLabTitle15", 8, 82, K::ComboBox, list(7), &contentTypeList()),
        row(155, 25, "内容", "MaConMoManConWinLabTitle16", 8, 82, K::Edit, edit(11), nullptr, 2),
        pageButton(155, kRuleButton),
        row(172, 11, "数据源名", "LabTriBarCodeTrWinLabelTitle11", 7, 712, K::ComboBox, list(3), nullptr, 2),
        row(172, 13, "提示信息", "LabTriBarCodeTrWinLabelTitle13", 7, 712, K::Edit, edit(3), nullptr, 2),
        row(189, 12, "连接字段", "LabTriBarCodeTrWinLabelTitle2", 7, 712, K::ComboBox, list(4), nullptr, 2),
        row(189, 14, "最大长度", "LabTriBarCodeTrWinLabelTitle4", 7, 712, K::Edit, edit(4), nullptr, 4),
        row(207, 15, "数据分段显示", "LabTriDuanLuoTrWinLabelTitle4", 7, 720, K::ComboBox, list(8),
            &yesNoList()),
        row(224, 16, "符号(默认空格)", "MaConMoManConWinLabTitle13", 8, 82, K::Edit, edit(5), nullptr, 2),
        row(241, 18, "规则(逗号分割)", "MaConMoManConWinLabTitle14", 8, 82, K::Edit, edit(6), nullptr, 2),
        row(259, 5, "字体", "LabTriPubTriInfo84", 7, 70, K::Edit, edit(12)),
        pageButton(259, kFontButton),
        row(276, 7, "对齐方式", "LabTriDuanLuoTrWinLabelTitle2", 7, 720, K::ComboBox, list(10),
            &alignmentList()),
        row(293, 9, "文本颜色", "LabTriDuanLuoTrWinLabelTitle3", 7, 720, K::ColourPicker, kTextPicker),
        row(310, 10, "背景颜色", "LabTriBarCodeTrWinLabelTitle5", 7, 712, K::ColourPicker, kBackgroundPicker),
    };
    for (PageRow& r : rows) {
        // Only the maximum length box is a spin box.
        if (r.control == edit(4)) r.spin = true;
        // The content and font boxes leave room for their "…" buttons.
        if (r.control == edit(11) || r.control == edit(12)) r.width = 75;
    }
    l.rows.insert(l.rows.end(), rows.begin(), rows.end());
    return std::make_unique<ParagraphPage>(std::move(l));
}

}  // namespace pelvanto
