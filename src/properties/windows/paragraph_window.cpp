/*
 * Builds the paragraph property window on three pages. The first is the shared general page. The
 * second is a paragraph page with a read-only format example, a font box, the alignment and the
 * text and background colours. The third is a data-source page whose content type list selects one
 * of four tab pages (static text, database, typed input, formula) above the grouped display
 * settings. Controls are named through numbered helpers shared by definitions, bindings and show
 * functions. Each binding writes one ParagraphObject field through writeKind, and the show
 * functions read the record back through defaults(). The content type and grouping choices also
 * switch which controls are visible or usable.
 */
#include "properties/windows/paragraph_window.h"

#include <QPushButton>
#include <QTabWidget>

#include "datawindows/data_binding_combos.h"
#include "datawindows/data_processing_window.h"
#include "datawindows/formula_window.h"
#include "properties/barcode_controls.h"
#include "properties/font_commands.h"
#include "properties/panel_rules.h"
#include "properties/shared_lists.h"
#include "properties/text_rules.h"
#include "properties/windows/general_page.h"
#include "properties/windows/text_window_controls.h"

namespace pelvanto {

namespace {

using K = ControlKind;
using P = ParagraphObject;

// Caption window for this window's own strings; several captions reuse keys from windows 712 and
// 70.
constexpr int kWindow = 720;

// Name builders, so edit(7) is "段落属性编辑框7"; definitions, bindings and shows must use the same
// numbers.
std::string edit(int n) { return "段落属性编辑框" + std::to_string(n); }
std::string list(int n) { return "段落属性组合框" + std::to_string(n); }
std::string label(int n) { return "段落属性标签" + std::to_string(n); }
std::string group(int n) { return "段落属性分组框" + std::to_string(n); }
std::string button(int n) { return "段落属性图形按钮" + std::to_string(n); }
std::string page(int n) { return "段落属性页" + std::to_string(n); }

const std::string kTextPicker = "段落属性颜色选择器1";
const std::string kBackgroundPicker = "段落属性颜色选择器2";
const std::string kDataTabs = "段落属性选择夹2";
const std::string kHide = "段落属性选择框1";
const std::string kLock = "段落属性选择框2";

// Built once; the three page captions are looked up under pageKey in this window.
const PropertyWindowLayout& paragraphLayout() {
    static const PropertyWindowLayout layout = [] {
        PropertyWindowLayout l{"ParagraphPropertiesWindow",
                               "段落属性",
                               "LabTriDuanLuoTrWinTitle1",
                               kWindow,
                               "段落属性",
                               446,
                               396,
                               {"常规", "段落", "数据源"}};
        l.pageKey = "LabTriDuanLuoTrWinSelFoldaName";
        l.pageKeyWindow = kWindow;
        return l;
    }();
    return layout;
}

const GeneralLayout& paragraphGeneral() {
    static const GeneralLayout g{page(1),
                                 group(1),
                                 {edit(7), edit(8), edit(9), edit(10), edit(1), edit(2)},
                                 {label(2), label(4), label(20), label(21), label(1), label(3)},
                                 {label(8), label(22), label(23), label(24)}};
    return g;
}

// The list position is the content type value and follows the order of the four data tabs, so
// showContentPage selects the tab by the same index.
const SharedList& contentTypeList() {
    static const SharedList l{
        {"0.静态数据", "1.数据源", "2.动态实时输入", "3.公式"}, "LabTriDuanLuoTrWinZnhboxaText", 7, kWindow};
    return l;
}
// The list position is stored as the alignment.
const SharedList& alignmentList() {
    static const SharedList l{
        {"0.左对齐", "1.居中", "2.右对齐"}, "LabTriDuanLuoTrWinZnhboxbText", 7, kWindow};
    return l;
}

// The format example edit(13) is read-only and is kept in step with the static content box by
// bindTexts. Button 1 beside it edits the data processing rule, and button 2 opens the font
// choice.
std::vector<ControlDefinition> paragraphPage() {
    const std::string p = page(2), fonts = group(2);
    ControlDefinition line = sizedControl(windowControl(K::Shape, "段落属性外形框1", fonts, 10, 84, 370), 2);
    return {
        windowLabel(label(6), p, 15, 16, 120, "LabTriDuanLuoTrWinLabelTitle1", kWindow, "段落数据格式示例"),
        windowControl(K::Edit, edit(13), p, 140, 16, 222, {{"readOnly", "1"}}),
        captionButton(button(1), p, 366, 16, 24, "…"),
        windowGroup(fonts, p, 15, 48, 390, 130, "LabTriDuanLuoTrWinFnzboxTitle1", kWindow, "字体样式"),
        windowLabel(label(5), fonts, 20, 24, 68, "LabTriPubTriInfo84", 70, "字体"),
        windowControl(K::Edit, edit(12), fonts, 92, 24, 200),
        captionButton(button(2), fonts, 296, 24, 24, "…"),
        windowLabel(label(7), fonts, 20, 54, 68, "LabTriDuanLuoTrWinLabelTitle2", kWindow, "对齐方式"),
        fixedList(list(10), fonts, 92, 54, 120, alignmentList()),
        line,
        windowLabel(label(9), fonts, 20, 96, 68, "LabTriDuanLuoTrWinLabelTitle3", kWindow, "文本颜色"),
        windowControl(K::ColourPicker, kTextPicker, fonts, 92, 96, 92),
        windowLabel(label(10), fonts, 200, 96, 68, "LabTriBarCodeTrWinLabelTitle5", 712, "背景颜色"),
        windowControl(K::ColourPicker, kBackgroundPicker, fonts, 272, 96, 92, {{"noColour", "1"}}),
    };
}

// Each data tab is a page of kDataTabs carrying its caption.
ControlDefinition dataPage(int n, const std::string& caption) { return tabPage(page(n), kDataTabs, caption); }

std::vector<ControlDefinition> dataSourcePage() {
    const std::string p = page(3);
    // The tab widget holding pages 4 to 7 sits below the content type group; its captions are
    // looked up under module 7 and this window.
    ControlDefinition tabs = sizedControl(windowControl(K::TabPages, kDataTabs, p, 10, 56, 396,
                                                        {{"itemKey", "LabTriDuanLuoTrWinSelFoldbName"}}),
                                          118);
    tabs.captionModule = 7;
    tabs.captionWindow = kWindow;
    // The display group holds the grouping switch, separator and rule; the separator and rule are
    // usable only while grouping is on.
    const std::string display = group(9);
    return {
        windowGroup(group(4), p, 10, 4, 396, 48, "LabTriDuanLuoTrWinFnzboxTitle2", kWindow, "段落数据类型"),
        fixedList(list(7), group(4), 12, 20, 160, contentTypeList()),
        tabs,
        dataPage(4, "静态数据"),
        dataPage(5, "数据库"),
        dataPage(6, "动态实时输入"),
        dataPage(7, "公式"),
        windowControl(K::Edit, edit(11), page(4), 8, 10, 376),
        windowGroup(group(5), page(5), 8, 2, 376, 82, "LabTriBarCodeTrWinFnzboxTitle6", 712, "连接数据库"),
        windowLabel(label(11), group(5), 12, 22, 68, "LabTriBarCodeTrWinLabelTitle11", 712, "数据源名"),
        windowControl(K::ComboBox, list(3), group(5), 84, 22, 220),
        windowLabel(label(12), group(5), 12, 50, 68, "LabTriBarCodeTrWinLabelTitle2", 712, "连接字段"),
        windowControl(K::ComboBox, list(4), group(5), 84, 50, 220),
        windowGroup(group(6), page(6), 8, 2, 376, 82, "LabTriBarCodeTrWinFnzboxTitle7", 712, "动态实时输入"),
        windowLabel(label(13), group(6), 12, 22, 68, "LabTriBarCodeTrWinLabelTitle13", 712, "提示信息"),
        windowControl(K::Edit, edit(3), group(6), 84, 22, 220),
        windowLabel(label(14), group(6), 12, 50, 68, "LabTriBarCodeTrWinLabelTitle4", 712, "最大长度"),
        windowControl(K::Edit, edit(4), group(6), 84, 50, 50, {{"spin", "1"}, {"min", "0"}, {"max", "100"}}),
        windowGroup(group(8), page(7), 8, 2, 376, 82, "LabTriBarCodeTrWinFnzboxTitle8", 712, "公式"),
        windowControl(K::Edit, edit(16), group(8), 12, 22, 352, {{"readOnly", "1"}}),
        captionButton(button(3), group(8), 12, 50, 72, "编辑(E)", "LabTriLabPagObTrWinButTitle1"),
        captionButton(button(4), group(8), 92, 50, 72, "删除(D)", "LabTriLabPagObTrWinButTitle2"),
        windowGroup(display, p, 10, 180, 396, 104, "LabTriBarCodeTrWinFnzboxTitle9", 712, "数据显示方式"),
        windowLabel(label(15), display, 12, 20, 92, "LabTriDuanLuoTrWinLabelTitle4", kWindow, "数据分段显示"),
        fixedList(list(8), display, 108, 20, 60, yesNoList()),
        windowLabel(label(16), display, 12, 48, 92, "LabTriBarCodeTrWinLabelTitle17", 712, "分段符号"),
        windowControl(K::Edit, edit(5), display, 108, 48, 60),
        windowLabel(label(17), display, 176, 48, 120, "LabTriBarCodeTrWinLabelTitle19", 712, "(默认空格)",
                    false),
        windowLabel(label(18), display, 12, 76, 92, "LabTriBarCodeTrWinLabelTitle15", 712, "分段规则"),
        windowControl(K::Edit, edit(6), display, 108, 76, 60),
        windowLabel(label(19), display, 176, 76, 200, "LabTriBarCodeTrWinLabelTitle27", 712,
                    "(逗号分割,如: 1,2,3,4)", false),
    };
}

std::vector<ControlDefinition> paragraphControls() {
    std::vector<ControlDefinition> c = generalPageControls(paragraphGeneral());
    // Order: general page, paragraph page, data-source page, then the button board.
    for (auto part : {paragraphPage(), dataSourcePage()}) c.insert(c.end(), part.begin(), part.end());
    c.push_back(buttonBoard());
    return c;
}

// The paragraph kind's record that every show function reads.
P& defaults() { return kindDefaults<P>(); }

// -1 when the combo box is not found.
int indexOf(PropertyWindow& w, const std::string& name) {
    auto* box = w.control<QComboBox>(name);
    return box ? box->currentIndex() : -1;
}

// A name with no control is skipped.
void setVisible(PropertyWindow& w, const std::string& name, bool visible) {
    if (auto* c = w.control(name)) c->setVisible(visible);
}

// A caption in black and its control enabled, or grey and disabled.
void use(PropertyWindow& w, const std::string& caption, const std::string& control, bool usable) {
    setCaptionUsable(w.control(caption), usable);
    setWindowEnabled(w, control, usable);
}

// The separator and rule boxes and their captions are usable only while grouping is on.
void showGrouping(PropertyWindow& w, bool on) {
    use(w, label(16), edit(5), on);
    use(w, label(18), edit(6), on);
}

// The field list is usable only when a source above index 0 is chosen.
void showFieldChoice(PropertyWindow& w) { use(w, label(12), list(4), indexOf(w, list(3)) > 0); }

// The data page of a content type; only its controls can be used. A type
// outside the list is arranged as a formula.
void showContentPage(PropertyWindow& w, int type) {
    // For a formula type the database controls stay visible but unusable and the typed-input ones
    // are hidden; for typed input it is the reverse.
    const bool source = type == ParagraphContentType::DataSource;
    const bool input = type == ParagraphContentType::TypedInput;
    setWindowEnabled(w, edit(11), type == ParagraphContentType::Static);
    for (const std::string& n : {label(11), list(3), label(12), list(4)}) setVisible(w, n, !input);
    use(w, label(11), list(3), source);
    if (source)
        showFieldChoice(w);
    else
        use(w, label(12), list(4), false);
    for (const std::string& n : {label(13), edit(3), label(14), edit(4)}) setVisible(w, n, input);
    use(w, label(13), edit(3), input);
    use(w, label(14), edit(4), input);
    if (auto* tabs = w.control<QTabWidget>(kDataTabs)) tabs->setCurrentIndex(type);
}

void showAlignment(PropertyWindow& w) {
    if (auto* box = w.control<QComboBox>(list(10))) box->setCurrentIndex(defaults().alignment);
}

void showFormula(PropertyWindow& w) { showWindowText(w, edit(16), defaults().formula); }

void bindTexts(PropertyWindow& w) {
    const RecordState state = kindState<P>();
    const FieldRule text = fieldRule(FieldParse::Text);
    // Binds an edit to a string field by pointer to member; for example, box 3 writes promptText.
    const auto bindText = [&](int box, std::string P::*field) {
        bindWindowEdit(w, edit(box), text, state,
                       [field](const ParsedField& f) { writeKind<P>([&](P& r) { r.*field = f.text; }); });
    };
    bindText(11, &P::content);
    bindText(3, &P::promptText);
    bindText(5, &P::groupSeparator);
    bindText(6, &P::groupRule);
    // Without a comma nothing is stored and the box keeps what was typed.
    bindWindowEdit(w, edit(12), text, state, [](const ParsedField& f) { storeParagraphFontBox(f.text); });
    // The maximum length edit takes whole numbers from 0 to 100, matching its spin range, and
    // stores them converted to int32_t.
    bindWindowEdit(w, edit(4), fieldRule(FieldParse::WholeNumber, std::pair{0.0, 100.0}, true), state,
                   [](const ParsedField& f) {
                       writeKind<P>([&](P& r) { r.maxLength = static_cast<int32_t>(f.number); });
                   });
    // Mirrors each change of the static content box into the read-only example.
    if (auto* content = w.control<EditBox>(edit(11)))
        QObject::connect(content, &QLineEdit::textChanged, content, [&w](const QString& t) {
            if (auto* example = w.control<EditBox>(edit(13))) example->setText(t);
        });
}

// Wraps bindListField with the paragraph record state, the store action and an optional companion.
void bindList(PropertyWindow& w, const std::string& name, std::function<void(int)> store,
              std::function<void(int)> companion = {}) {
    if (auto* box = w.control<ComboBox>(name)) {
        ListField f;
        f.state = kindState<P>();
        f.companion = std::move(companion);
        f.store = std::move(store);
        bindListField(*box, w.bindingContext(), f);
    }
}

void bindLists(PropertyWindow& w) {
    // Choosing a content type stores it and at once rearranges the data page to match.
    bindList(w, list(7), [&w](int i) {
        writeKind<P>([&](P& r) { r.contentType = i; });
        showContentPage(w, i);
    });
    // The field list follows the source choice even on a locked paragraph;
    // the stored field stays until one is chosen.
    bindList(
        w, list(3), [](int i) { writeKind<P>([&](P& r) { r.dataSourceNumber = i; }); },
        [&w](int) { showFieldChoice(w); });
    // Refills the field list from the record's source number, not from the list's index.
    if (auto* sources = w.control<ComboBox>(list(3)))
        QObject::connect(sources, &ComboBox::chosen, &w, [&w] {
            if (auto* fields = w.control<QComboBox>(list(4)))
                fillFieldNameCombo(defaults().dataSourceNumber, *fields);
        });
    // Stores both the field index and its visible text; choosing item 2 stores 2 in dataField and
    // that item's text in reservedText.
    bindList(w, list(4), [&w](int i) {
        auto* fields = w.control<QComboBox>(list(4));
        const std::string name = fields ? fields->itemText(i).toStdString() : std::string();
        writeKind<P>([&](P& r) {
            r.dataField = i;
            r.reservedText = name;
        });
    });
    // Index 0 of the yes/no list turns the separator and rule on.
    bindList(w, list(8), [&w](int i) {
        writeKind<P>([&](P& r) { r.showGrouped = yesNoValueOf(i); });
        showGrouping(w, i == 0);
    });
    // Stored unless locked; the list then shows the stored alignment, so a
    // locked paragraph's list springs back.
    if (auto* box = w.control<ComboBox>(list(10)))
        QObject::connect(box, &ComboBox::chosen, &w, [&w](int i) {
            if (!defaults().locked) writeKind<P>([&](P& r) { r.alignment = i; });
            showAlignment(w);
        });
    // Each colour picker writes its own colour field of the record.
    const RecordState state = kindState<P>();
    if (auto* picker = w.control(kTextPicker))
        bindColourField(*picker, w.bindingContext(),
                        {state, [](uint32_t c) { writeKind<P>([&](P& r) { r.textColour = c; }); }});
    if (auto* picker = w.control(kBackgroundPicker))
        bindColourField(*picker, w.bindingContext(),
                        {state, [](uint32_t c) { writeKind<P>([&](P& r) { r.backgroundColour = c; }); }});
}

// Nothing happens when no font is chosen; otherwise the text picker takes the choice's colour, and
// the font box is rebuilt from the record's font name and size.
void chooseFont(PropertyWindow& w) {
    const std::optional<FontChoice> font = takeParagraphFont();
    if (!font) return;
    showPickerColour(w.control(kTextPicker), font->colour);
    showWindowText(w, edit(12), fontBoxText(defaults().fontName, defaults().fontSize));
}

// A locked paragraph ignores the rule editor; otherwise the current rule in reservedText2 is
// edited and the result is stored.
void editRule() {
    if (defaults().locked) return;
    const std::string rule = editDataProcessingRule(defaults().reservedText2);
    writeKind<P>([&](P& r) { r.reservedText2 = rule; });
}

// Opens the formula window for the paragraph type, then shows whatever formula the record holds
// afterwards.
void editFormula(PropertyWindow& w) {
    if (defaults().locked) return;
    openFormulaWindow(P::kTypeCode);
    showFormula(w);
}

// Clears both the shown formula and the stored one, unless the paragraph is locked.
void clearFormula(PropertyWindow& w) {
    if (defaults().locked) return;
    showWindowText(w, edit(16), {});
    writeKind<P>([](P& r) { r.formula.clear(); });
}

// Connects with the window as context, so the connection ends with the window.
void onClick(PropertyWindow& w, const std::string& name, std::function<void()> action) {
    if (auto* b = w.control<QPushButton>(name))
        QObject::connect(b, &QPushButton::clicked, &w, std::move(action));
}

// Button 1 edits the data processing rule, 2 chooses the font, 3 edits the formula and 4 deletes
// it.
void bindButtons(PropertyWindow& w) {
    onClick(w, button(1), [] { editRule(); });
    onClick(w, button(2), [&w] { chooseFont(w); });
    onClick(w, button(3), [&w] { editFormula(w); });
    onClick(w, button(4), [&w] { clearFormula(w); });
}

void fillParagraphWindow(PropertyWindow& w) {
    w.fillWith([&] {
        const P& d = defaults();
        showGeneralFields<P>(w, paragraphGeneral().boxes);
        showFormula(w);
        showFlagBoxes<P>(w, kHide, kLock);
        showWindowText(w, edit(11), d.content);
        showWindowText(w, edit(12), fontBoxText(d.fontName, d.fontSize));
        showAlignment(w);
        showPickerColour(w.control(kTextPicker), d.textColour);
        showPickerColour(w.control(kBackgroundPicker), d.backgroundColour);
        if (auto* box = w.control<QComboBox>(list(7))) box->setCurrentIndex(d.contentType);
        if (auto* box = w.control<QComboBox>(list(8))) box->setCurrentIndex(yesNoIndexOf(d.showGrouped));
        // Grouping and the content page are arranged from the stored values directly rather than
        // from the list indexes.
        showGrouping(w, d.showGrouped);
        showContentPage(w, d.contentType);
        auto* sources = w.control<QComboBox>(list(3));
        auto* fields = w.control<QComboBox>(list(4));
        if (sources && fields) {
            // Fills both the source and field lists from the record before the field index and
            // enabled state are applied.
            fillDataSourceCombos(*sources, *fields, d);
            // A chosen source enables its field list whatever the type; a
            // bound paragraph's field caption follows the filled list.
            fields->setEnabled(sources->currentIndex() > 0);
            fields->setCurrentIndex(d.dataField);
            // The field caption is synced with the list's usability only for the data-source type.
            if (d.contentType == ParagraphContentType::DataSource) showFieldChoice(w);
        }
        showWindowText(w, edit(3), d.promptText);
        // The maximum length appears as decimal text; 20 shows as "20".
        showWindowText(w, edit(4), std::to_string(d.maxLength));
        showWindowText(w, edit(5), d.groupSeparator);
        showWindowText(w, edit(6), d.groupRule);
    });
}

}  // namespace

// Every binding is made before the fill, so the fill shows the record with all handlers in place.
std::unique_ptr<PropertyWindow> makeParagraphPropertiesWindow() {
    auto w = std::make_unique<PropertyWindow>(paragraphLayout(), paragraphControls());
    focusButtonBoardOnPageChange(*w);
    bindGeneralFields<P>(*w, paragraphGeneral().boxes);
    bindFlagBoxes<P>(*w, kHide, kLock);
    bindTexts(*w);
    bindLists(*w);
    bindButtons(*w);
    fillParagraphWindow(*w);
    return w;
}

// Each opening builds, binds and fills a fresh window.
void openParagraphPropertiesWindow() { runPropertyWindow(*makeParagraphPropertiesWindow()); }

}  // namespace pelvanto
