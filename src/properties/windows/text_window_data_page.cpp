/*
 * Defines and wires the data page of the text window. The type list (list(10)) holds seven types
 * whose indexes match the seven tab pages, page(4) to page(10). Choosing a type stores it, updates
 * the data box, reloads the shared boxes from the new type's fields, and switches the tab. The
 * other lists and boxes store single TextObject fields through writeKind and sometimes rewrite the
 * data box with a sample. The fill reads the defaults record and fills the date, time and source
 * combos before setting their indexes, so those indexes exist when they are set. Every text typed
 * into the data box is mirrored into the example box on the text page.
 */
#include "properties/windows/text_window_data_page.h"

#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "datawindows/data_binding_combos.h"
#include "datawindows/formula_window.h"
#include "properties/barcode_controls.h"
#include "properties/date_time_lists.h"
#include "properties/shared_lists.h"
#include "properties/text_field_groups.h"
#include "properties/text_rules.h"
#include "properties/windows/text_window_controls.h"
#include "properties/windows/window_fields.h"

namespace pelvanto {

namespace {

using K = ControlKind;
using T = TextObject;
namespace Type = TextContentType;

// The same window number as in text_window.cpp, used with this window's own caption keys.
constexpr int kWindow = 721;

std::string edit(int n) { return "文字属性编辑框" + std::to_string(n); }
std::string list(int n) { return "文字属性组合框" + std::to_string(n); }
std::string label(int n) { return "文字属性标签" + std::to_string(n); }
std::string group(int n) { return "文字属性分组框" + std::to_string(n); }
std::string button(int n) { return "文字属性图形按钮" + std::to_string(n); }
// Tab pages continue the numbering of the window pages; the type tabs start at page(4).
std::string page(int n) { return "文字属性页" + std::to_string(n); }

const std::string kTabs = "文字属性选择夹2";
// The data box is edit(3), and the example box edit(7) belongs to the text page; both names must
// match text_window.cpp.
const std::string kDataBox = edit(3);
const std::string kExampleBox = edit(7);
const std::string kFormulaBox = edit(23);

// The entry order is the content type value and the tab index: entry 0 shows page(4) and entry 6
// shows page(10).
const SharedList& contentTypeList() {
    static const SharedList l{
        {"0.静态数据", "1.流水数据", "2.日期", "3.数据源", "4.时间", "5.动态实时输入", "6.公式"},
        "LabTriWinTextTrWinZnhboxaText",
        7,
        kWindow};
    return l;
}

// The settings group that fills a page of the type tabs.
ControlDefinition settingsGroup(const std::string& name, const std::string& parent, const std::string& key,
                                int window, const std::string& caption) {
    // Every type's settings group gets the same place and size inside its tab page, so the pages
    // line up when switching.
    return windowGroup(name, parent, 8, 2, 376, 86, key, window, caption);
}

// The maximum given here also appears in the edit rules of bindNumber (10 for edit(4), 100 for
// edit(12)).
ControlDefinition numberBox(const std::string& name, const std::string& parent, int x, int y, int max) {
    return windowControl(K::Edit, name, parent, x, y, 44,
                         {{"spin", "1"}, {"min", "0"}, {"max", std::to_string(max)}});
}

}  // namespace

std::vector<ControlDefinition> textDataPageControls(const std::string& p) {
    // The tab control takes its tab captions from the item key, and module 7 and this window are
    // set on the copy.
    ControlDefinition tabs = sizedControl(
        windowControl(K::TabPages, kTabs, p, 6, 56, 404, {{"itemKey", "LabTriWinTextTrWinSelFoldbName"}}),
        122);
    tabs.captionModule = 7;
    tabs.captionWindow = kWindow;
    // The group names are taken once because several rows name them as their parent.
    const std::string added = group(13), display = group(3);
    return {
        windowGroup(group(4), p, 10, 4, 396, 48, "LabTriWinTextTrWinFnzboxTitle1", kWindow, "文字数据类型"),
        fixedList(list(10), group(4), 12, 20, 160, contentTypeList()),
        tabs,
        tabPage(page(4), kTabs, "静态数据"),
        tabPage(page(5), kTabs, "流水数据"),
        tabPage(page(6), kTabs, "日期"),
        tabPage(page(7), kTabs, "数据库"),
        tabPage(page(8), kTabs, "时间"),
        tabPage(page(9), kTabs, "动态输入"),
        tabPage(page(10), kTabs, "公式"),
        windowControl(K::Edit, kDataBox, page(4), 8, 10, 376),
        settingsGroup(group(5), page(5), "LabTriBarCodeTrWinFnzboxTitle5", 712, "流水数据"),
        windowLabel(label(11), group(5), 12, 22, 68, "LabTriBarCodeTrWinLabelTitle9", 712, "流水样式"),
        fixedList(list(3), group(5), 84, 22, 180, barcodeList('a')),
        windowLabel(label(41), group(5), 12, 52, 68, "LabTriBarCodeTrWinLabelTitle28", 712, "增减方式"),
        fixedList(list(11), group(5), 84, 52, 100, barcodeList('d')),
        windowLabel(label(12), group(5), 200, 52, 56, "LabTriBarCodeTrWinLabelTitle10", 712, "增减量"),
        numberBox(edit(4), group(5), 260, 52, 10),
        settingsGroup(group(6), page(6), "LabTriWinTextTrWinFnzboxTitle2", kWindow, "日期数据"),
        windowLabel(label(15), group(6), 12, 22, 68, "LabTriWinTextTrWinLabelTitle4", kWindow, "日期样式"),
        windowControl(K::ComboBox, list(4), group(6), 84, 22, 260),
        settingsGroup(group(7), page(7), "LabTriBarCodeTrWinFnzboxTitle6", 712, "连接数据库"),
        windowLabel(label(18), group(7), 12, 22, 68, "LabTriBarCodeTrWinLabelTitle11", 712, "数据源名"),
        windowControl(K::ComboBox, list(5), group(7), 84, 22, 220),
        windowLabel(label(19), group(7), 12, 52, 68, "LabTriBarCodeTrWinLabelTitle2", 712, "连接字段"),
        windowControl(K::ComboBox, list(6), group(7), 84, 52, 220),
        settingsGroup(group(8), page(8), "LabTriWinTextTrWinFnzboxTitle3", kWindow, "时间数据"),
        windowLabel(label(20), group(8), 12, 22, 68, "LabTriWinTextTrWinLabelTitle6", kWindow, "时间样式"),
        windowControl(K::ComboBox, list(7), group(8), 84, 22, 260),
        settingsGroup(group(9), page(9), "LabTriWinTextTrWinFnzboxTitle4", kWindow, "动态实时数据"),
        windowLabel(label(23), group(9), 12, 22, 68, "LabTriBarCodeTrWinLabelTitle13", 712, "提示信息"),
        windowControl(K::Edit, edit(11), group(9), 84, 22, 220),
        windowLabel(label(24), group(9), 12, 52, 68, "LabTriBarCodeTrWinLabelTitle4", 712, "最大长度"),
        numberBox(edit(12), group(9), 84, 52, 100),
        settingsGroup(group(17), page(10), "LabTriBarCodeTrWinFnzboxTitle8", 712, "公式"),
        windowControl(K::Edit, kFormulaBox, group(17), 12, 22, 352, {{"readOnly", "1"}}),
        captionButton(button(3), group(17), 12, 52, 72, "编辑(E)", "LabTriLabPagObTrWinButTitle1"),
        captionButton(button(4), group(17), 92, 52, 72, "删除(D)", "LabTriLabPagObTrWinButTitle2"),
        windowGroup(added, p, 10, 184, 396, 52, "LabTriWinTextTrWinFnzboxTitle5", kWindow, "附加字符"),
        windowLabel(label(13), added, 12, 22, 56, "LabTriWinTextTrWinLabelTitle2", kWindow, "字符首部",
                    false),
        windowControl(K::Edit, edit(5), added, 72, 22, 110),
        windowLabel(label(14), added, 200, 22, 56, "LabTriWinTextTrWinLabelTitle3", kWindow, "字符尾部",
                    false),
        windowControl(K::Edit, edit(6), added, 260, 22, 110),
        windowGroup(display, p, 10, 240, 396, 104, "LabTriBarCodeTrWinFnzboxTitle9", 712, "数据显示方式"),
        windowLabel(label(16), display, 12, 20, 92, "LabTriDuanLuoTrWinLabelTitle4", 720, "数据分段显示",
                    false),
        fixedList(list(12), display, 108, 20, 60, yesNoList()),
        windowLabel(label(31), display, 12, 48, 92, "LabTriBarCodeTrWinLabelTitle17", 712, "分段符号"),
        windowControl(K::Edit, edit(16), display, 108, 48, 60),
        windowLabel(label(30), display, 176, 48, 120, "LabTriBarCodeTrWinLabelTitle19", 712, "(默认空格)",
                    false),
        windowLabel(label(29), display, 12, 76, 92, "LabTriBarCodeTrWinLabelTitle15", 712, "分段规则"),
        windowControl(K::Edit, edit(15), display, 108, 76, 60),
        windowLabel(label(28), display, 176, 76, 200, "LabTriBarCodeTrWinLabelTitle27", 712,
                    "(逗号分割,如: 1,2,3,4)", false),
    };
}

namespace {

// Same defaults record as the text page; each store updates it before the current object.
T& defaults() { return kindDefaults<T>(); }

// Returns -1 when the combo is missing, the same value Qt gives for an empty combo.
int indexOf(PropertyWindow& w, const std::string& name) {
    auto* box = w.control<QComboBox>(name);
    return box ? box->currentIndex() : -1;
}

// A missing box gives an empty string, and Qt also returns an empty string for an out-of-range
// index, so a -1 from indexOf yields "".
std::string itemText(PropertyWindow& w, const std::string& name, int index) {
    auto* box = w.control<QComboBox>(name);
    return box ? box->itemText(index).toStdString() : std::string();
}

// Does nothing when the combo is missing.
void setIndex(PropertyWindow& w, const std::string& name, int index) {
    if (auto* box = w.control<QComboBox>(name)) box->setCurrentIndex(index);
}

// A decimal serial's start value takes digits only, as on the panel.
void setDataBoxMode(PropertyWindow& w, bool numeric) {
    if (auto* box = w.control<EditBox>(kDataBox))
        box->setInputMode(numeric ? EditBox::InputMode::Digits : EditBox::InputMode::Any);
}

// The boxes several types share show the fields of the defaults' type;
// empty, and the grouping list "假", where the type has none (the fill).
void showSharedBoxes(PropertyWindow& w) {
    const T& d = defaults();
    // Each entry of kTextSharedBoxes pairs a shared field with the number of its edit box.
    for (const auto& [box, n] : kTextSharedBoxes) showWindowText(w, edit(n), textSharedFieldText(d, box));
    setIndex(w, list(12), yesNoIndexOf(textShowsGroups(d)));
}

void showTypePage(PropertyWindow& w, int type) {
    // Enables the fields of the chosen type first, then shows its tab; the tab index is the type
    // value itself.
    enableTextFieldsByContentType(w, type, {});
    if (auto* tabs = w.control<QTabWidget>(kTabs)) tabs->setCurrentIndex(type);
}

// What a newly chosen type shows in the data box; shown only, the content
// changes through the box's own commit.
void prepareDataBox(PropertyWindow& w, int type) {
    // The sample draws on the serial style index, the chosen date and time item texts, and the
    // stored content; an empty result leaves both the box mode and its text as they were.
    const std::optional<ContentBoxSample> sample =
        contentBoxSample(type, indexOf(w, list(3)), itemText(w, list(4), indexOf(w, list(4))),
                         itemText(w, list(7), indexOf(w, list(7))), defaults().content);
    if (!sample) return;
    setDataBoxMode(w, sample->digitsOnly);
    showWindowText(w, kDataBox, sample->text);
}

// A newly chosen type's boxes show its own settings; the boxes it has no
// field for keep their texts.
void loadSharedBoxes(PropertyWindow& w) {
    // The first callback writes a box by its number, and the second sets the grouping list from a
    // flag.
    loadTextSharedBoxes(
        defaults(), [&w](int n, const std::string& text) { showWindowText(w, edit(n), text); },
        [&w](bool grouped) { setIndex(w, list(12), yesNoIndexOf(grouped)); });
}

void applyContentType(PropertyWindow& w, int type) {
    // The type is stored first because loadSharedBoxes and the data box filter read the defaults
    // record, and its content type decides which fields they use.
    writeKind<T>([&](T& r) { r.contentType = type; });
    prepareDataBox(w, type);
    loadSharedBoxes(w);
    showTypePage(w, type);
}

void showGroupingChoice(PropertyWindow& w, bool on) {
    // Label 31 with edit 16 and label 29 with edit 15 are switched together, so a caption never
    // looks usable over a disabled box.
    for (const auto& [caption, box] : {std::pair{label(31), edit(16)}, std::pair{label(29), edit(15)}}) {
        setCaptionUsable(w.control(caption), on);
        setWindowEnabled(w, box, on);
    }
}

// The companion is optional; when it is left empty, only the store is bound.
void bindList(PropertyWindow& w, const std::string& name, std::function<void(int)> store,
              std::function<void(int)> companion = {}) {
    if (auto* box = w.control<ComboBox>(name)) {
        ListField f;
        f.state = kindState<T>();
        f.companion = std::move(companion);
        f.store = std::move(store);
        bindListField(*box, w.bindingContext(), f);
    }
}

void bindBoxes(PropertyWindow& w) {
    const RecordState state = kindState<T>();
    const FieldRule text = fieldRule(FieldParse::Text);
    // Takes a member pointer, so one lambda binds any string field of the text; the store captures
    // the pointer by value.
    const auto bindText = [&](int box, std::string T::*field) {
        bindWindowEdit(w, edit(box), text, state,
                       [field](const ParsedField& f) { writeKind<T>([&](T& r) { r.*field = f.text; }); });
    };
    bindText(3, &T::content);
    bindText(11, &T::promptText);
    // Each record writes the field of its own content type, or nothing.
    for (const auto& [shared, n] : kTextSharedBoxes)
        bindWindowEdit(w, edit(n), text, state, [box = shared](const ParsedField& f) {
            writeKind<T>([&](T& r) { setTextSharedField(r, box, f.text); });
        });
    const auto bindNumber = [&](int box, double max, int32_t T::*field) {
        // Whole numbers within 0 to max; the parsed number is cast to int32_t, so a value of 7
        // stores 7.
        bindWindowEdit(w, edit(box), fieldRule(FieldParse::WholeNumber, std::pair{0.0, max}, true), state,
                       [field](const ParsedField& f) {
                           writeKind<T>([&](T& r) { r.*field = static_cast<int32_t>(f.number); });
                       });
    };
    bindNumber(4, 10, &T::increment);
    bindNumber(12, 100, &T::maxLength);
    if (auto* box = w.control<EditBox>(kDataBox)) {
        // The filter reads the content type and serial style from the defaults record on every
        // keystroke, so a type or style change takes effect without rebinding.
        box->characterFilter = [](char32_t c) {
            return !refusesContentCharacter(defaults().contentType, defaults().serialStyle, c);
        };
        // Connected to textChanged rather than textEdited, so a programmatic rewrite of the data
        // box, such as a new sample, also reaches the example box.
        QObject::connect(box, &QLineEdit::textChanged, box, [&w](const QString& t) {
            if (auto* example = w.control<QLineEdit>(kExampleBox)) example->setText(t);
        });
    }
}

void bindLists(PropertyWindow& w) {
    // A type choice goes through applyContentType, which stores it and then refreshes the page.
    bindList(w, list(10), [&w](int i) { applyContentType(w, i); });
    bindList(w, list(3), [&w](int i) {
        writeKind<T>([&](T& r) { r.serialStyle = i; });
        // Serial style 0 makes the data box accept digits only, and the box then shows that
        // style's sample text.
        setDataBoxMode(w, i == 0);
        showWindowText(w, kDataBox, serialSampleText(i));
    });
    bindList(w, list(11), [](int i) { writeKind<T>([&](T& r) { r.incrementMode = i; }); });
    bindList(w, list(4), [&w](int i) {
        writeKind<T>([&](T& r) { r.dateStyle = i; });
        // The data box shows the chosen date format's item text as a sample.
        showWindowText(w, kDataBox, itemText(w, list(4), i));
    });
    bindList(w, list(7), [&w](int i) {
        writeKind<T>([&](T& r) { r.timeStyle = i; });
        showWindowText(w, kDataBox, itemText(w, list(7), i));
    });
    // The field list follows the source choice even on a locked text; the
    // stored field stays until one is chosen.
    bindList(
        w, list(5), [](int i) { writeKind<T>([&](T& r) { r.dataSourceNumber = i; }); },
        [&w](int i) {
            // The field caption and the field list are usable only for a source index above 0;
            // index 0 disables both.
            setCaptionUsable(w.control(label(19)), i > 0);
            setWindowEnabled(w, list(6), i > 0);
        });
    if (auto* sources = w.control<ComboBox>(list(5)))
        QObject::connect(sources, &ComboBox::chosen, &w, [&w] {
            if (auto* fields = w.control<QComboBox>(list(6)))
                fillFieldNameCombo(defaults().dataSourceNumber, *fields);
        });
    bindList(w, list(6), [&w](int i) {
        // The item text is read before the write so that the stored name matches the chosen index.
        const std::string name = itemText(w, list(6), i);
        writeKind<T>([&](T& r) {
            r.dataField = i;
            r.reservedText = name;
        });
    });
    bindList(w, list(12), [&w](int i) {
        writeKind<T>([&](T& r) {
            // Records whose type has no grouping flag are left unchanged.
            if (bool* flag = textGroupingFlag(r)) *flag = yesNoValueOf(i);
        });
        // Index 0 enables the separator and rule boxes; any other index disables them.
        showGroupingChoice(w, i == 0);
    });
}

void bindFormulaButtons(PropertyWindow& w) {
    if (auto* b = w.control<QPushButton>(button(3)))
        QObject::connect(b, &QPushButton::clicked, &w, [&w] {
            // A locked text ignores the edit button, and the formula window is not opened.
            if (defaults().locked) return;
            openFormulaWindow(T::kTypeCode);
            // After the formula window returns, the box shows the formula held in the defaults
            // record.
            showWindowText(w, kFormulaBox, defaults().formula);
        });
    if (auto* b = w.control<QPushButton>(button(4)))
        QObject::connect(b, &QPushButton::clicked, &w, [&w] {
            if (defaults().locked) return;
            // The box is cleared before the records, and neither happens on a locked text.
            showWindowText(w, kFormulaBox, {});
            writeKind<T>([](T& r) { r.formula.clear(); });
        });
}

}  // namespace

void bindTextDataPage(PropertyWindow& w) {
    // Seven type pages: a slightly smaller tab font keeps them all in view.
    if (auto* tabs = w.control<QTabWidget>(kTabs)) {
        // The tab bar font is scaled to 90 percent, for example 10 point becomes 9, and scroll
        // buttons are turned off so all seven tabs are placed at once.
        QFont font = tabs->tabBar()->font();
        font.setPointSizeF(font.pointSizeF() * 0.9);
        tabs->tabBar()->setFont(font);
        tabs->setUsesScrollButtons(false);
    }
    // Boxes are bound first, then lists, then the formula buttons.
    bindBoxes(w);
    bindLists(w);
    bindFormulaButtons(w);
}

void fillTextDataPage(PropertyWindow& w) {
    const T& d = defaults();
    // The date and time combos are filled before their indexes are set further down, so those
    // indexes refer to existing items.
    if (auto* dates = w.control<QComboBox>(list(4))) fillDateFormatCombo(*dates);
    if (auto* times = w.control<QComboBox>(list(7))) fillTimeFormatCombo(*times);
    showWindowText(w, kFormulaBox, d.formula);
    showWindowText(w, kDataBox, d.content);
    setIndex(w, list(10), d.contentType);
    setIndex(w, list(3), d.serialStyle);
    setIndex(w, list(11), d.incrementMode);
    // The increment and the maximum length are shown as plain decimal text, so an increment of 3
    // shows as "3".
    showWindowText(w, edit(4), std::to_string(d.increment));
    showSharedBoxes(w);
    setIndex(w, list(4), d.dateStyle);
    // Shows the stored type's tab and enables its fields, after the shared boxes have their text.
    showTypePage(w, d.contentType);
    auto* sources = w.control<QComboBox>(list(5));
    auto* fields = w.control<QComboBox>(list(6));
    if (sources && fields) {
        // Fills both source combos from the record first, so the enabled state and the field index
        // below refer to the filled lists.
        fillDataSourceCombos(*sources, *fields, d);
        // A chosen source enables its field list whatever the type; a bound
        // text's field caption follows the filled list.
        fields->setEnabled(sources->currentIndex() > 0);
        // The field index is set even when the list is disabled, so the stored field stays
        // visible.
        fields->setCurrentIndex(d.dataField);
        if (d.contentType == Type::DataSource)
            setCaptionUsable(w.control(label(19)), sources->currentIndex() > 0);
    }
    setIndex(w, list(7), d.timeStyle);
    showWindowText(w, edit(11), d.promptText);
    showWindowText(w, edit(12), std::to_string(d.maxLength));
}

}  // namespace pelvanto
