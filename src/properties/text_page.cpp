// Page 10, the text page: the common field group, the content type with the
// settings of each type (serial, date, data source, time, print-time input),
// the shared prefix, suffix and grouping boxes, the data-processing rule,
// the font, colours, variant glyphs and the quarter-turn rotation.
#include "properties/text_page.h"

#include <QAbstractButton>

#include "properties/barcode_controls.h"
#include "properties/common_fields.h"
#include "properties/font_commands.h"
#include "properties/property_panel.h"
#include "properties/styled_text_fields.h"
#include "properties/text_field_groups.h"
#include "properties/text_rules.h"

namespace pelvanto {
namespace {

using K = ControlKind;
using T = TextObject;
namespace Type = TextContentType;

// Control names are a fixed prefix followed by a number; for example, edit(3) is the content box
// and list(10) is the content-type list.
std::string edit(int n) { return "文字属性编辑框" + std::to_string(n); }
std::string list(int n) { return "文字属性组合框" + std::to_string(n); }
std::string label(int n) { return "文字属性标签" + std::to_string(n); }
const std::string kTextPicker = "文字属性颜色选择器1";
const std::string kBackgroundPicker = "文字属性颜色选择器2";
const std::string kRuleButton = "文字属性图形按钮1";
const std::string kFontButton = "文字属性图形按钮2";
const std::string kContentBox = edit(3);
const std::string kContentCaption = label(5);

// The names follow the member order of `CommonFieldNames`. The same list feeds binding, showing,
// the rotation refresh and the page layout.
CommonFieldNames commonNames() {
    return {edit(19), edit(20), edit(21),  edit(22),  edit(1),  edit(2),  list(8),   list(9),
            label(2), label(4), label(36), label(37), label(1), label(3), label(38), label(39)};
}

// The chosen index is stored directly as `contentType` and compared with the `TextContentType`
// values, so the order of the items is the stored value.
const SharedList& contentTypeList() {
    static const SharedList l{
        {"0.静态数据", "1.流水数据", "2.日期", "3.数据源", "4.时间", "5.动态实时输入", "6.公式"},
        "LabTriWinTextTrWinZnhboxaText",
        7,
        721};
    return l;
}

// The source list is list 5, the field list list 6, the field caption label 19 and the font box
// edit 57.
StyledTextNames styledNames() {
    return {list(5), list(6), label(19), kRuleButton, edit(57), kTextPicker, kBackgroundPicker};
}

// Panel page 10. `bind` connects each control once to write into the `TextObject` defaults record,
// and `showValues` copies that record back onto the controls.
class TextPage : public PanelPage {
  public:
    using PanelPage::PanelPage;

    void bind(const BindingContext& context) override {
        // The context is kept so that the helper binders below can bind their controls with it.
        context_ = context;
        bindCommonFields<T>(*this, commonNames(), context);
        bindEditBoxes();
        bindTypeLists();
        bindLists();
        bindStyledTextFields<T>(*this, context, styledNames());
        if (auto* box = control<EditBox>(kContentBox))
            box->characterFilter = [](char32_t c) {
                const T& d = kindDefaults<T>();
                return !refusesContentCharacter(d.contentType, d.serialStyle, c);
            };
        if (auto* b = control<QAbstractButton>(kFontButton))
            QObject::connect(b, &QAbstractButton::clicked, b, [] { chooseTextFont(); });
        if (auto* l = control<ComboBox>(list(14)))
            QObject::connect(l, &ComboBox::chosen, l, [](int i) { turnCurrentText(textRotationOfIndex(i)); });
    }

    // The order matters: the grouping and source lists are set before the
    // groups are arranged, and the field list's state comes last.
    void showValues() override {
        PanelFilling filling;
        const T& d = kindDefaults<T>();
        showCommonFields<T>(*this, commonNames());
        setBoxText(*this, kContentBox, d.content);
        // The input mode comes from the stored type and serial style, so a decimal serial text
        // accepts digits only.
        setContentInput(contentBoxNumeric(d.contentType, d.serialStyle));
        setListIndex(*this, list(13), yesNoIndexOf(d.variantGlyphs));
        setListIndex(*this, list(10), d.contentType);
        setListIndex(*this, list(14), textRotationIndex(d.rotation));
        setListIndex(*this, list(3), d.serialStyle);
        setListIndex(*this, list(11), d.incrementMode);
        setBoxText(*this, edit(4), std::to_string(d.increment));
        for (const TextSharedBoxControl& b : kTextSharedBoxes)
            setBoxText(*this, edit(b.edit), textSharedFieldText(d, b.box));
        // The grouping boxes follow the index the list actually shows. A missing list reads as -1
        // and disables them.
        setListIndex(*this, list(12), yesNoIndexOf(textShowsGroups(d)));
        showGrouping(listIndex(list(12)) == 0);
        setListIndex(*this, list(4), d.dateStyle);
        arrangeGroups(d.contentType);
        showStyledTextFields<T>(*this, styledNames());
        setListIndex(*this, list(7), d.timeStyle);
        setBoxText(*this, edit(11), d.promptText);
        setBoxText(*this, edit(12), std::to_string(d.maxLength));
        // The current-object label of page 10 shows the record's name.
        showCurrentObjectLabel(10, d.name);
    }

  private:
    // A missing box binds nothing. When no accept test is passed, it stays empty.
    void bindEdit(const std::string& name, FieldRule rule, std::function<void(const ParsedField&)> store,
                  std::function<bool(const ParsedField&)> accept = {}) {
        if (auto* box = control<EditBox>(name))
            bindEditField(*box, context_, {rule, kindState<T>(), std::move(store), std::move(accept)});
    }
    // A list repaints by default. `after` is stored as `afterRecorded` and runs once the choice
    // has been recorded.
    void bindList(const std::string& name, std::function<void(int)> store, bool redraws = true,
                  std::function<void(int)> after = {}) {
        if (auto* l = control<ComboBox>(name)) {
            ListField f;
            f.state = kindState<T>();
            f.store = std::move(store);
            f.redraws = redraws;
            f.afterRecorded = std::move(after);
            bindListField(*l, context_, f);
        }
    }

    void bindEditBoxes() {
        const FieldRule text = fieldRule(FieldParse::Text);
        bindEdit(kContentBox, text,
                 [](const ParsedField& f) { writeKind<T>([&](T& r) { r.content = f.text; }); });
        bindEdit(edit(11), text,
                 [](const ParsedField& f) { writeKind<T>([&](T& r) { r.promptText = f.text; }); });
        // Each record writes the field of its own content type.
        for (const TextSharedBoxControl& b : kTextSharedBoxes)
            bindEdit(edit(b.edit), text, [box = b.box](const ParsedField& f) {
                // `box` is copied into each lambda, so each shared box writes its own field.
                writeKind<T>([&](T& r) { setTextSharedField(r, box, f.text); });
            });
        // The increment must be a whole number from 0 to 10, and storing it triggers no repaint.
        FieldRule increment = fieldRule(FieldParse::WholeNumber, std::pair{0.0, 10.0}, true);
        increment.redraws = false;
        bindEdit(edit(4), increment, [](const ParsedField& f) {
            // The cast is exact because the rule accepts only whole numbers in range; for example,
            // 7 is stored as 7.
            writeKind<T>([&](T& r) { r.increment = static_cast<int32_t>(f.number); });
        });
        // The maximum length must be a whole number from 0 to 100, and it is stored without a
        // repaint.
        FieldRule length = fieldRule(FieldParse::WholeNumber, std::pair{0.0, 100.0}, true);
        length.redraws = false;
        bindEdit(edit(12), length, [](const ParsedField& f) {
            writeKind<T>([&](T& r) { r.maxLength = static_cast<int32_t>(f.number); });
        });
    }

    // The content type and the settings that put a sample into the content
    // box; the samples are shown only, never stored as the content.
    void bindTypeLists() {
        bindList(
            list(10),
            [this](int i) {
                // The type is stored, the boxes are loaded for the list's current index, and the
                // groups are rearranged for i, in that order.
                writeKind<T>([&](T& r) { r.contentType = i; });
                loadTypeBoxes(listIndex(list(10)));
                arrangeGroups(i);
            },
            true,
            [](int i) {
                // The formula is written in the text's property window.
                if (i == Type::Formula && kindDefaults<T>().formula.empty() && currentObjectOf<T>() &&
                    panelHost().openPropertyWindow)
                    panelHost().openPropertyWindow(T::kTypeCode);
            });
        bindList(list(3), [this](int i) {
            writeKind<T>([&](T& r) { r.serialStyle = i; });
            // Only the decimal serial style restricts the content box to digits; every other style
            // accepts any character.
            setContentInput(i == SerialStyle::Decimal);
            setBoxText(*this, kContentBox, serialSampleText(i));
        });
        bindList(list(4), [this](int i) {
            writeKind<T>([&](T& r) { r.dateStyle = i; });
            // The sample is the chosen date style's own item text. The time list below works the
            // same way.
            setBoxText(*this, kContentBox, itemText(list(4), i));
        });
        bindList(list(7), [this](int i) {
            writeKind<T>([&](T& r) { r.timeStyle = i; });
            setBoxText(*this, kContentBox, itemText(list(7), i));
        });
    }

    void bindLists() {
        bindList(
            list(11), [](int i) { writeKind<T>([&](T& r) { r.incrementMode = i; }); }, false);
        bindList(list(12), [this](int i) {
            writeKind<T>([&](T& r) {
                // A null flag leaves the record unchanged, but the grouping boxes still follow the
                // choice below.
                if (bool* flag = textGroupingFlag(r)) *flag = yesNoValueOf(i);
            });
            // Index 0 is "真", so it enables the grouping boxes.
            showGrouping(i == 0);
        });
        bindList(list(13), [](int i) { writeKind<T>([&](T& r) { r.variantGlyphs = yesNoValueOf(i); }); });
    }

    // The boxes of a newly chosen type show that type's settings.
    void loadTypeBoxes(int type) {
        const T& d = kindDefaults<T>();
        auto* content = control<EditBox>(kContentBox);
        if (content)
            content->setEnabled(type == Type::Static || type == Type::Serial || type < 0 || type > 6);
        // The sample is built from the current serial style index, the current date and time item
        // texts, and the stored content. When there is no sample, the box keeps both its text and
        // its input mode.
        const std::optional<ContentBoxSample> sample =
            contentBoxSample(type, listIndex(list(3)), itemText(list(4), listIndex(list(4))),
                             itemText(list(7), listIndex(list(7))), d.content);
        if (sample) {
            setContentInput(sample->digitsOnly);
            setBoxText(*this, kContentBox, sample->text);
        }
        // Data-source texts have no prefix or suffix: the boxes keep their texts.
        loadTextSharedBoxes(
            d, [this](int n, const std::string& text) { setBoxText(*this, edit(n), text); },
            [this](bool grouped) { setListIndex(*this, list(12), yesNoIndexOf(grouped)); });
    }

    void arrangeGroups(int type) {
        // Without a base widget nothing is rearranged.
        if (base_) enableTextFieldsByContentType(*base_, type, kContentCaption);
    }

    void showGrouping(bool on) {
        // Edits 15 and 16 with labels 29 and 31 are the grouping rule and symbol rows of the
        // layout.
        for (int n : {15, 16}) setEnabled(*this, edit(n), on);
        for (int n : {29, 31}) setCaptionUsable(control(label(n)), on);
    }

    void setContentInput(bool digits) {
        if (auto* box = control<EditBox>(kContentBox))
            box->setInputMode(digits ? EditBox::InputMode::Digits : EditBox::InputMode::Any);
    }

    // Returns -1 when the list is missing.
    int listIndex(const std::string& name) const {
        auto* l = control<QComboBox>(name);
        return l ? l->currentIndex() : -1;
    }
    std::string itemText(const std::string& name, int index) const {
        auto* l = control<QComboBox>(name);
        // A missing list gives an empty string, and so does an index outside the list, such as -1.
        return l ? l->itemText(index).toStdString() : std::string();
    }

    BindingContext context_;
};

// Names the caption by its label number and passes false in the argument before `blanks` for every
// row on this page.
PageRow row(int top, int labelNo, const char* caption, const std::string& key, int module, int window, K kind,
            std::string control, const SharedList* shared = nullptr, int blanks = 0) {
    return pageRow(top, label(labelNo), caption, key, module, window, kind, std::move(control), shared, false,
                   blanks);
}

}  // namespace

// Returns false and changes nothing more when `turnTextRecords` declines. Otherwise it refills
// only the common fields of page 10, if the panel and that page exist, then repaints and records
// one undo step.
bool turnCurrentText(int32_t angle) {
    T& d = kindDefaults<T>();
    if (!turnTextRecords(d, currentObjectOf<T>(), angle)) return false;
    // The turn about the centre moves the corner as well as the extents: the
    // left and top boxes (and the position bar) show the text as it now lies.
    if (PropertyPanel* panel = propertyPanel())
        if (PanelPage* page = panel->page(10)) {
            PanelFilling filling;
            showCommonFields<T>(*page, commonNames());
        }
    redrawAndRecordStyledText<T>();
    return true;
}

std::unique_ptr<PanelPage> makeTextPage() {
    PageLayout l;
    l.page = 10;
    l.base = "文字属性底板图片框";
    l.backing = "文字属性图片框1";
    l.height = 580;
    l.widthBox = edit(1);
    l.heightBox = edit(2);
    l.rows = commonFieldRows(commonNames());
    // Each row is given as top, label number, built-in caption, translation key, module, window,
    // control kind, control name, optional shared list and blanks.
    std::vector<PageRow> rows = {
        row(138, 40, "类型", "MaConMoManConWinLabTitle15", 8, 82, K::ComboBox, list(10), &contentTypeList()),
        row(155, 5, "内容", "MaConMoManConWinLabTitle16", 8, 82, K::Edit, kContentBox, nullptr, 2),
        pageButton(155, kRuleButton),
        row(172, 11, "流水样式", "LabTriBarCodeTrWinLabelTitle9", 7, 712, K::ComboBox, list(3),
            &barcodeList('a'), 2),
        row(172, 15, "日期样式", "LabTriWinTextTrWinLabelTitle4", 7, 721, K::ComboBox, list(4), nullptr, 2),
        row(172, 20, "时间样式", "LabTriWinTextTrWinLabelTitle6", 7, 721, K::ComboBox, list(7), nullptr, 2),
        row(189, 41, "增减方式", "LabTriBarCodeTrWinLabelTitle28", 7, 712, K::ComboBox, list(11),
            &barcodeList('d'), 2),
        row(189, 18, "数据源名", "LabTriBarCodeTrWinLabelTitle11", 7, 712, K::ComboBox, list(5), nullptr, 2),
        row(189, 23, "提示信息", "LabTriBarCodeTrWinLabelTitle13", 7, 712, K::Edit, edit(11), nullptr, 2),
        row(206, 12, "增减量", "LabTriBarCodeTrWinLabelTitle10", 7, 712, K::Edit, edit(4), nullptr, 4),
        row(206, 19, "连接字段", "LabTriBarCodeTrWinLabelTitle2", 7, 712, K::ComboBox, list(6), nullptr, 2),
        row(206, 24, "最大长度", "LabTriBarCodeTrWinLabelTitle4", 7, 712, K::Edit, edit(12), nullptr, 4),
        row(224, 13, "附加字符首部", "MaConMoManConWinLabTitle17", 8, 82, K::Edit, edit(5)),
        row(241, 14, "附加字符尾部", "MaConMoManConWinLabTitle18", 8, 82, K::Edit, edit(6)),
        row(258, 16, "数据分段显示", "LabTriDuanLuoTrWinLabelTitle4", 7, 720, K::ComboBox, list(12),
            &yesNoList()),
        row(275, 31, "符号(默认空格)", "MaConMoManConWinLabTitle13", 8, 82, K::Edit, edit(16), nullptr, 2),
        row(292, 29, "规则(逗号分割)", "MaConMoManConWinLabTitle14", 8, 82, K::Edit, edit(15), nullptr, 2),
        row(310, 6, "字体", "LabTriPubTriInfo84", 7, 70, K::Edit, edit(57)),
        pageButton(310, kFontButton),
        row(327, 7, "变体字型", "LabTriWinTextTrWinLabelTitle1", 7, 721, K::ComboBox, list(13), &yesNoList(),
            2),
        row(344, 9, "文本颜色", "LabTriDuanLuoTrWinLabelTitle3", 7, 720, K::ColourPicker, kTextPicker),
        row(361, 10, "背景颜色", "LabTriBarCodeTrWinLabelTitle5", 7, 712, K::ColourPicker, kBackgroundPicker),
        row(378, 8, "显示方式", "LabTriBarCodeTrWinLabelTitle29", 7, 712, K::ComboBox, list(14),
            &rotationList()),
    };
    for (PageRow& r : rows) {
        // The increment and maximum-length boxes are marked as spin boxes.
        if (r.control == edit(4) || r.control == edit(12)) r.spin = true;
        // The content and font boxes leave room for their "…" buttons.
        if (r.control == kContentBox || r.control == edit(57)) r.width = 75;
    }
    // The common rows come first, and this page's own rows are appended after them.
    l.rows.insert(l.rows.end(), rows.begin(), rows.end());
    return std::make_unique<TextPage>(std::move(l));
}

}  // namespace pelvanto
