// Page 1, the barcode page: the common field group, the symbology with its
// sample data and length, the data (with the AI value of the electronic
// supervision code), the text, size, colour and rotation fields, the data
// type with its three field groups, the data-format rule and the grouping.
#include "properties/barcode_page.h"

#include <QAbstractButton>
#include <QSignalBlocker>
#include <cmath>

#include "barcode/catalogue.h"
#include "barcode/dispatch.h"
#include "barcode/input_rules.h"
#include "barcode/validation.h"
#include "datawindows/data_binding_combos.h"
#include "properties/barcode_controls.h"
#include "properties/combo_items.h"
#include "properties/common_fields.h"
#include "properties/font_commands.h"
#include "properties/format_rule.h"
#include "properties/shared_lists.h"

namespace pelvanto {
namespace {

using K = ControlKind;
using B = BarcodeObject;

// The electronic supervision code: its data starts with a two-digit AI value.
constexpr int32_t kSupervisionCode = 24;

std::string edit(int n) { return "条码属性编辑框" + std::to_string(n); }
std::string list(int n) { return "条码属性组合框" + std::to_string(n); }
std::string picker(int n) { return "条码属性颜色选择器" + std::to_string(n); }
std::string label(int n) { return "条码属性标签" + std::to_string(n); }
const std::string kAiBox = "条码属性AI编辑框1";
const std::string kAiLabel = "条码属性AI标签1";
const std::string kDataButton = "条码属性按钮1";
const std::string kFontButton = "条码属性按钮2";

bool readsAlongX(int32_t rotation) { return rotation == 0 || rotation == 180; }

CommonFieldNames commonNames() {
    return {edit(4),  edit(11), edit(12),  edit(13),  edit(1),  edit(2),  list(19),  list(20),
            label(2), label(4), label(21), label(33), label(1), label(3), label(34), label(35)};
}

// The three field groups that share rows 27 and 28.
struct FieldGroup {
    std::string captions[2];
    std::string controls[2];
};
const FieldGroup kSerialGroup{{label(32), label(13)}, {list(16), edit(6)}};
const FieldGroup kSourceGroup{{label(14), label(5)}, {list(6), list(7)}};
const FieldGroup kInputGroup{{label(16), label(7)}, {edit(8), edit(7)}};

class BarcodePage : public PanelPage {
  public:
    using PanelPage::PanelPage;

    void bind(const BindingContext& context) override {
        context_ = context;
        // Width and height recompute the module width: bound below.
        CommonFieldNames common = commonNames();
        common.width.clear();
        common.height.clear();
        bindCommonFields<B>(*this, common, context);
        fillSymbologyList();
        bindSizeFields();
        bindDataFields();
        bindTextFields();
        bindLists();
        bindDataTypeFields();
        bindFormatFields();
        if (auto* button = control<QAbstractButton>(kFontButton))
            QObject::connect(button, &QAbstractButton::clicked, button, [] { chooseBarcodeFont(); });
        if (auto* button = control<QAbstractButton>(kDataButton))
            QObject::connect(button, &QAbstractButton::clicked, button, [this] { openInputAid(); });
    }

    void showValues() override;

  private:
    // Binding helpers.
    void bindEdit(const std::string& name, FieldRule rule, std::function<void(const ParsedField&)> store,
                  std::function<bool(const ParsedField&)> accept = {}) {
        if (auto* box = control<EditBox>(name))
            bindEditField(*box, context_, {rule, kindState<B>(), std::move(store), std::move(accept)});
    }
    void bindList(const std::string& name, std::function<void(int)> store, bool redraws = true,
                  std::function<void(int)> companion = {}, std::function<void(int)> after = {}) {
        if (auto* l = control<ComboBox>(name)) {
            ListField f;
            f.state = kindState<B>();
            f.companion = std::move(companion);
            f.store = std::move(store);
            f.redraws = redraws;
            f.afterRecorded = std::move(after);
            bindListField(*l, context_, f);
        }
    }
    void bindYesNo(const std::string& name, bool B::*field) {
        bindList(name, [field](int i) { writeKind<B>([&](B& r) { r.*field = yesNoValueOf(i); }); });
    }

    void fillSymbologyList();
    void bindSizeFields();
    void bindDataFields();
    void bindTextFields();
    void bindLists();
    void bindDataTypeFields();
    void bindFormatFields();

    // Rules the handlers share.
    int symbologyIndex() const {
        auto* l = control<QComboBox>(list(1));
        return l ? l->currentIndex() : kindDefaults<B>().symbology;
    }
    std::string boxText(const std::string& name) const {
        auto* box = control<EditBox>(name);
        return box ? box->text().toStdString() : std::string();
    }
    std::string composedData() const {
        const std::string data = boxText(edit(3));
        return symbologyIndex() == kSupervisionCode ? boxText(kAiBox) + data : data;
    }
    SymbologyRuleControls ruleControls() const {
        return {control<EditBox>(edit(3)), control(list(10)),    control<QComboBox>(list(2)),
                control(list(11)),         control(list(12)),    control(list(8)),
                control(edit(5)),          control(kFontButton), control<QComboBox>(list(5))};
    }
    void applyInputRules() {
        auto* box = control<EditBox>(edit(3));
        if (!box) return;
        const BarcodeInputRules rules = barcodeInputRules(symbologyIndex());
        box->setInputMode(rules.digitsOnly ? EditBox::InputMode::Digits : EditBox::InputMode::Any);
        box->setUpperCase(rules.upperCase);
        box->setLengthLimit(rules.maxLength);
    }
    void showAiSplit(int32_t symbology, const std::string& data);
    void showGrouping(bool on);
    void enableFieldsByDataType(int32_t dataType);
    void recomputeLength();
    void recomputeModuleWidth(float width, float height);
    void rescaleLength(double value, double old);
    void rotateTo(int32_t rotation);
    void storeFormatRule();
    void openInputAid();

    BindingContext context_;
};

void BarcodePage::fillSymbologyList() {
    auto* l = control<QComboBox>(list(1));
    if (!l) return;
    const QSignalBlocker block(l);
    l->clear();
    for (const SymbologyListItem& item : symbologyListItems())
        l->addItem(QString::fromStdString(item.text), item.code);
}

void BarcodePage::bindSizeFields() {
    const FieldRule size = fieldRule(FieldParse::Millimetres);
    // The module width follows the length along the reading direction; only
    // inside a marked commit, so a refresh or a stray focus change never
    // rewrites the narrow width.
    bindEdit(edit(1), size, [this](const ParsedField& f) {
        const B& d = kindDefaults<B>();
        if (readsAlongX(d.rotation)) recomputeModuleWidth(static_cast<float>(f.number), d.height);
        writeKind<B>([&](B& r) { resizeKind(r, true, static_cast<float>(f.number)); });
    });
    bindEdit(edit(2), size, [this](const ParsedField& f) {
        const B& d = kindDefaults<B>();
        if (!readsAlongX(d.rotation)) recomputeModuleWidth(d.width, static_cast<float>(f.number));
        writeKind<B>([&](B& r) { resizeKind(r, false, static_cast<float>(f.number)); });
    });
    bindEdit(edit(5), fieldRule(FieldParse::Number, std::pair{5.0, 100.0}, true),
             [this](const ParsedField& f) {
                 rescaleLength(f.number, textToNumber(kindDefaults<B>().narrowWidth));
                 writeKind<B>([&](B& r) { r.narrowWidth = f.boxText; });
             });
    bindList(list(8), [this](int) {
        auto* l = control<QComboBox>(list(8));
        const std::string text = l ? l->currentText().toStdString() : std::string();
        rescaleLength(textToNumber(text), textToNumber(kindDefaults<B>().wideNarrowRatio));
        writeKind<B>([&](B& r) { r.wideNarrowRatio = text; });
    });
    bindList(list(2), [this](int) {
        auto* l = control<QComboBox>(list(2));
        const std::string text = l ? l->currentText().toStdString() : std::string();
        const float factor = static_cast<float>(textToNumber(text));
        const bool alongX = readsAlongX(kindDefaults<B>().rotation);
        const float length = nominalBarcodeDimension(symbologyIndex(), factor, 1);
        const float barHeight = nominalBarcodeDimension(symbologyIndex(), factor, 3);
        const float w = alongX ? length : barHeight, h = alongX ? barHeight : length;
        setBoxText(*this, edit(1), formatFixed(w, 2));
        setBoxText(*this, edit(2), formatFixed(h, 2));
        writeKind<B>([&](B& r) {
            r.magnification = text;
            resizeKind(r, true, w);
            resizeKind(r, false, h);
        });
        recomputeModuleWidth(kindDefaults<B>().width, kindDefaults<B>().height);
    });
    bindList(list(14), [this](int index) { rotateTo(index >= 1 && index <= 3 ? index * 90 : 0); });
    bindList(list(1), [this](int) {
        auto* l = control<QComboBox>(list(1));
        const int32_t code = l ? l->currentData().toInt() : 0;
        writeKind<B>([&](B& r) { r.symbology = code; });
        configureBarcodeControlsForSymbology(symbologyIndex(), ruleControls(), true);
        setEnabled(*this, edit(1), true);
        setEnabled(*this, edit(2), true);
        const std::string sample = boxText(edit(3));
        showAiSplit(code, sample);
        const bool supervision = code == kSupervisionCode;
        setListIndex(*this, list(17), yesNoIndexOf(supervision));
        showGrouping(supervision);
        setBoxText(*this, edit(10), supervision ? "5,5,5,5" : "");
        const std::string data = composedData(), separator = boxText(edit(9)), rule = boxText(edit(10));
        writeKind<B>([&](B& r) {
            r.barcodeData = data;
            r.showGrouped = supervision;
            r.groupSeparator = separator;
            r.groupRule = rule;
        });
        recomputeLength();
    });
}

void BarcodePage::bindDataFields() {
    if (auto* box = control<EditBox>(edit(3)))
        box->keyFilter = [this](int code, int state) {
            return filterBarcodeKey(symbologyIndex(), code, state);
        };
    const FieldRule text = fieldRule(FieldParse::Text);
    // Data that breaks the symbology's rule is refused with its message; the
    // box shows the stored data again and the focus goes to the canvas.
    bindEdit(
        edit(3), text,
        [this](const ParsedField&) {
            const std::string data = composedData();
            writeKind<B>([&](B& r) { r.barcodeData = data; });
        },
        [this](const ParsedField&) {
            program().panelUpdating = true;
            const bool valid = validateBarcodeData(symbologyIndex(), composedData(), true);
            program().panelUpdating = false;
            if (!valid && context_.focusCanvas) context_.focusCanvas();
            return valid;
        });
    // The AI value is not checked: the whole code is, when the data is stored.
    bindEdit(kAiBox, text, [this](const ParsedField&) {
        const std::string data = composedData();
        writeKind<B>([&](B& r) { r.barcodeData = data; });
    });
}

void BarcodePage::bindTextFields() {
    FieldRule text = fieldRule(FieldParse::Text);
    bindEdit(edit(8), text, [](const ParsedField& f) { writeKind<B>([&](B& r) { r.promptText = f.text; }); });
    bindEdit(edit(9), text,
             [](const ParsedField& f) { writeKind<B>([&](B& r) { r.groupSeparator = f.text; }); });
    bindEdit(edit(10), text, [](const ParsedField& f) { writeKind<B>([&](B& r) { r.groupRule = f.text; }); });
    // "face,size": without a comma nothing is stored.
    bindEdit(
        edit(14), text,
        [](const ParsedField& f) {
            const size_t comma = f.text.find(',');
            const std::string face = f.text.substr(0, comma);
            const std::string rest = f.text.substr(comma + 1);
            const int32_t size = textToInt(rest.substr(0, rest.find(',')));
            writeKind<B>([&](B& r) {
                r.fontName = face;
                r.fontSize = size;
            });
            if (panelHost().showArrangeFont) panelHost().showArrangeFont(f.text);
        },
        [](const ParsedField& f) { return f.text.find(',') != std::string::npos; });
    FieldRule count = fieldRule(FieldParse::WholeNumber, std::pair{0.0, 10.0}, true);
    count.redraws = false;
    bindEdit(edit(6), count, [](const ParsedField& f) {
        writeKind<B>([&](B& r) { r.increment = static_cast<int32_t>(f.number); });
    });
    count.bounds = std::pair{0.0, 100.0};
    bindEdit(edit(7), count, [](const ParsedField& f) {
        writeKind<B>([&](B& r) { r.maxLength = static_cast<int32_t>(f.number); });
    });
}

void BarcodePage::bindLists() {
    bindYesNo(list(9), &B::showText);
    bindYesNo(list(10), &B::showQuietZoneMarks);
    bindYesNo(list(11), &B::showStartStop);
    bindYesNo(list(12), &B::checkDigit);
    bindList(list(18), [](int i) { writeKind<B>([&](B& r) { r.textAbove = i == 1; }); });
    bindList(list(13), [](int i) {
        writeKind<B>([&](B& r) { r.textAlignment = i; });
        updateAlignButtonsForBarcode();
    });
    bindList(list(17), [this](int i) {
        writeKind<B>([&](B& r) { r.showGrouped = yesNoValueOf(i); });
        showGrouping(yesNoValueOf(i));
    });
    if (auto* p = control(picker(1)))
        bindColourField(*p, context_,
                        {kindState<B>(), [](uint32_t c) {
                             setSwatch(2, c);
                             writeKind<B>([&](B& r) { r.foregroundColour = static_cast<Colour>(c); });
                         }});
    if (auto* p = control(picker(2)))
        bindColourField(*p, context_,
                        {kindState<B>(), [](uint32_t c) {
                             setSwatch(3, c);
                             writeKind<B>([&](B& r) { r.backgroundColour = static_cast<Colour>(c); });
                         }});
}

void BarcodePage::bindDataTypeFields() {
    bindList(
        list(15),
        [this](int i) {
            writeKind<B>([&](B& r) { r.dataType = i; });
            enableFieldsByDataType(i);
            setEnabled(*this, edit(3), i == 0);
            applyInputRules();
        },
        true, {},
        [](int i) {
            // The formula is set in the property window of the barcode, and
            // only a barcode that exists has one.
            if (i != 4 || !kindDefaults<B>().formula.empty() || !currentObjectOf<B>()) return;
            if (panelHost().openPropertyWindow) panelHost().openPropertyWindow(B::kTypeCode);
        });
    bindList(list(5), [this](int i) {
        writeKind<B>([&](B& r) { r.serialStyle = i; });
        applyInputRules();
    });
    bindList(
        list(16), [](int i) { writeKind<B>([&](B& r) { r.incrementMode = i; }); }, false);
    // The field caption and list follow the source even on a locked barcode;
    // the field list is refilled from the record either way.
    if (auto* sources = control<ComboBox>(list(6))) {
        QObject::connect(sources, &ComboBox::chosen, sources, [this](int i) {
            setCaptionUsable(control(label(5)), i > 0);
            setEnabled(*this, list(7), i > 0);
            if (!kindDefaults<B>().locked) {
                writeKind<B>([&](B& r) { r.dataSourceNumber = i; });
                if (context_.afterStore) context_.afterStore(false);
            }
            if (auto* fields = control<QComboBox>(list(7)))
                fillFieldNameCombo(kindDefaults<B>().dataSourceNumber, *fields);
        });
    }
    bindList(list(7), [](int i) { writeKind<B>([&](B& r) { r.dataField = i; }); });
}

void BarcodePage::bindFormatFields() {
    const FieldRule text = fieldRule(FieldParse::Text);
    for (int n : {15, 16, 17}) bindEdit(edit(n), text, [this](const ParsedField&) { storeFormatRule(); });
    bindEdit(edit(18), fieldRule(FieldParse::Number, std::pair{0.0, 1000.0}, true),
             [this](const ParsedField&) { storeFormatRule(); });
    for (int n : {21, 22, 23}) bindList(list(n), [this](int) { storeFormatRule(); });
}

void BarcodePage::storeFormatRule() {
    const auto index = [this](int n) {
        auto* l = control<QComboBox>(list(n));
        return l && l->currentIndex() != 0;
    };
    const std::string rule =
        packBarcodeFormatRule(boxText(edit(15)), index(21), boxText(edit(16)), index(22), index(23),
                              boxText(edit(17)), textToInt(boxText(edit(18))));
    writeKind<B>([&](B& r) { r.formatRule = rule; });
}

void BarcodePage::showAiSplit(int32_t symbology, const std::string& data) {
    const bool supervision = symbology == kSupervisionCode;
    const size_t ai = supervision ? std::min<size_t>(2, data.size()) : 0;
    setBoxText(*this, edit(3), data.substr(ai));
    setBoxText(*this, kAiBox, data.substr(0, ai));
    setCaptionUsable(control(kAiLabel), supervision);
    setEnabled(*this, kAiBox, supervision);
}

void BarcodePage::showGrouping(bool on) {
    for (int n : {20, 18}) setCaptionUsable(control(label(n)), on);
    setEnabled(*this, edit(9), on);
    setEnabled(*this, edit(10), on);
}

void BarcodePage::enableFieldsByDataType(int32_t dataType) {
    const auto showGroup = [this](const FieldGroup& g, bool shown, bool usable) {
        for (int i = 0; i < 2; ++i) {
            for (const std::string* name : {&g.captions[i], &g.controls[i]})
                if (QWidget* w = control(*name)) w->setVisible(shown);
            setCaptionUsable(control(g.captions[i]), usable);
            setEnabled(*this, g.controls[i], usable);
        }
    };
    const bool serial = dataType == 1, source = dataType == 2, input = dataType == 3;
    setCaptionUsable(control(label(12)), serial);
    setEnabled(*this, list(5), serial);
    showGroup(kSerialGroup, serial, serial);
    showGroup(kSourceGroup, !serial && !input, source);
    showGroup(kInputGroup, input, input);
    auto* groups = control<QComboBox>(list(17));
    showGrouping(groups && groups->currentIndex() == 0);
}

void BarcodePage::recomputeModuleWidth(float width, float height) {
    const B& d = kindDefaults<B>();
    const float m = computeBarcodeModuleWidth(d.symbology, d.barcodeData, d.checkDigit, d.rotation,
                                              d.wideNarrowRatio, width * 100, height * 100);
    setBoxText(*this, edit(5), formatFixed(std::round(m), 0));
    const std::string text = formatNumber(m);
    writeKind<B>([&](B& r) { r.narrowWidth = text; });
}

void BarcodePage::recomputeLength() {
    const B& d = kindDefaults<B>();
    float w = d.width, h = d.height;
    computeBarcodeLength(d.symbology, d.barcodeData, d.checkDigit, d.rotation, d.wideNarrowRatio,
                         milsToHundredthsMm(static_cast<float>(textToNumber(d.narrowWidth))), w, h);
    const bool alongX = readsAlongX(d.rotation);
    const float length = alongX ? w : h;
    setBoxText(*this, edit(alongX ? 1 : 2), formatFixed(length, 2));
    writeKind<B>([&](B& r) { resizeKind(r, alongX, length); });
}

// A ratio or narrow width of 0 (or a length that would not be finite)
// leaves the length as it is.
void BarcodePage::rescaleLength(double value, double old) {
    const bool alongX = readsAlongX(kindDefaults<B>().rotation);
    const float length = alongX ? kindDefaults<B>().width : kindDefaults<B>().height;
    const std::optional<float> scaled = rescaledLength(length, value, old);
    if (!scaled) return;
    setBoxText(*this, edit(alongX ? 1 : 2), formatFixed(*scaled, 2));
    writeKind<B>([&](B& r) { resizeKind(r, alongX, *scaled); });
}

void BarcodePage::rotateTo(int32_t rotation) {
    B& d = kindDefaults<B>();
    if (d.rotation == rotation) return;
    const Box reference{d.x1, d.y1, d.x2, d.y2, d.width, d.height};
    const auto turn = [&](B& r) {
        const Box b = turnedBox(reference, r.rotation, rotation);
        r.x1 = b.x1, r.y1 = b.y1, r.x2 = b.x2, r.y2 = b.y2, r.width = b.width, r.height = b.height;
        r.rotation = rotation;
    };
    if (B* current = currentObjectOf<B>()) turn(*current);
    turn(d);
    setBoxText(*this, edit(1), formatFixed(d.width, 2));
    setBoxText(*this, edit(2), formatFixed(d.height, 2));
    setEnabled(*this, edit(1), true);
    setEnabled(*this, edit(2), true);
}

void BarcodePage::openInputAid() {
    int32_t symbology = symbologyIndex();
    const std::optional<std::string> answer = openBarcodeInputHelper(symbology, boxText(edit(3)));
    if (!answer) return;
    const std::string composed = symbology == kSupervisionCode ? boxText(kAiBox) + *answer : *answer;
    if (!validateBarcodeData(symbology, composed, true) || kindDefaults<B>().locked) return;
    if (auto* l = control<QComboBox>(list(1))) {
        const QSignalBlocker block(l);
        l->setCurrentIndex(symbology);
    }
    const int32_t code = symbologyIndex();
    writeKind<B>([&](B& r) { r.symbology = code; });
    configureBarcodeControlsForSymbology(code, ruleControls(), true);
    setEnabled(*this, edit(1), true);
    setEnabled(*this, edit(2), true);
    setBoxText(*this, edit(3), *answer);
    const std::string data = composedData();
    writeKind<B>([&](B& r) { r.barcodeData = data; });
    recomputeLength();
    if (context_.afterStore) context_.afterStore(!kindDefaults<B>().hidden);
}

void BarcodePage::showValues() {
    PanelFilling filling;
    const B& d = kindDefaults<B>();
    showCommonFields<B>(*this, commonNames());
    setListIndex(*this, list(1), d.symbology);
    const int32_t symbology = symbologyIndex();
    showAiSplit(symbology, d.barcodeData);
    configureBarcodeControlsForSymbology(symbology, ruleControls(), false);
    setEnabled(*this, edit(1), true);
    setEnabled(*this, edit(2), true);
    setListIndex(*this, list(9), yesNoIndexOf(d.showText));
    setListIndex(*this, list(10), yesNoIndexOf(d.showQuietZoneMarks));
    if (auto* l = control<QComboBox>(list(2))) l->setCurrentIndex(findComboItemByText(*l, d.magnification));
    setListIndex(*this, list(11), yesNoIndexOf(d.showStartStop));
    setListIndex(*this, list(12), yesNoIndexOf(d.checkDigit));
    if (auto* l = control<QComboBox>(list(8))) l->setCurrentIndex(findComboItemByText(*l, d.wideNarrowRatio));
    setBoxText(*this, edit(5), formatFixed(std::round(textToNumber(d.narrowWidth)), 0));
    setBoxText(*this, edit(14), fontBoxText(d.fontName, d.fontSize));
    setListIndex(*this, list(13), d.textAlignment);
    setPickerColour(*this, picker(1), static_cast<uint32_t>(d.foregroundColour));
    setPickerColour(*this, picker(2), static_cast<uint32_t>(d.backgroundColour));
    const int turn = d.rotation == 90 ? 1 : d.rotation == 180 ? 2 : d.rotation == 270 ? 3 : 0;
    setListIndex(*this, list(14), turn);
    setListIndex(*this, list(15), d.dataType);
    setEnabled(*this, edit(3), d.dataType == 0);
    setListIndex(*this, list(5), d.serialStyle);
    setListIndex(*this, list(16), d.incrementMode);
    setBoxText(*this, edit(6), std::to_string(d.increment));
    setListIndex(*this, list(18), d.textAbove ? 1 : 0);
    setListIndex(*this, list(17), yesNoIndexOf(d.showGrouped));
    setBoxText(*this, edit(9), d.groupSeparator);
    setBoxText(*this, edit(10), d.groupRule);
    enableFieldsByDataType(d.dataType);
    auto* sources = control<QComboBox>(list(6));
    auto* fields = control<QComboBox>(list(7));
    if (sources && fields) {
        fillDataSourceCombos(*sources, d.dataSourceNumber, *fields, d.dataField);
        fields->setEnabled(sources->currentIndex() >= 1);
    }
    setBoxText(*this, edit(8), d.promptText);
    setBoxText(*this, edit(7), std::to_string(d.maxLength));
    const BarcodeFormatFields rule = unpackBarcodeFormatRule(d.formatRule);
    if (rule.prefix) setBoxText(*this, edit(15), *rule.prefix);
    if (rule.prefixEncoded) setListIndex(*this, list(21), *rule.prefixEncoded);
    if (rule.suffix) setBoxText(*this, edit(16), *rule.suffix);
    if (rule.suffixEncoded) setListIndex(*this, list(22), *rule.suffixEncoded);
    if (rule.insertFromRight) setListIndex(*this, list(23), *rule.insertFromRight);
    if (rule.insertText) setBoxText(*this, edit(17), *rule.insertText);
    if (rule.insertPosition) setBoxText(*this, edit(18), *rule.insertPosition);
    setSwatch(2, static_cast<uint32_t>(d.foregroundColour));
    setSwatch(3, static_cast<uint32_t>(d.backgroundColour));
    if (panelHost().showArrangeFont) panelHost().showArrangeFont(boxText(edit(14)));
    updateAlignButtonsForBarcode();
    showCurrentObjectLabel(1, d.name);
}

PageRow row(int top, int labelNo, const char* caption, const std::string& key, int module, int window, K kind,
            std::string control, const SharedList* shared = nullptr, bool spin = false, int blanks = 0) {
    return pageRow(top, label(labelNo), caption, key, module, window, kind, std::move(control), shared, spin,
                   blanks);
}

}  // namespace

std::optional<std::string> openBarcodeInputHelper(int32_t& symbology, const std::string& data) {
    if (!panelHost().openBarcodeInputHelper) return std::nullopt;
    return panelHost().openBarcodeInputHelper(symbology, data);
}

std::unique_ptr<PanelPage> makeBarcodePage() {
    PageLayout l;
    l.page = 1;
    l.base = "条码属性底板图片框";
    l.backing = "条码属性图片框1";
    l.height = 689;
    l.widthBox = edit(1);
    l.heightBox = edit(2);
    l.rows = commonFieldRows(commonNames());
    const auto title = [](int n) { return "LabTriBarCodeTrWinLabelTitle" + std::to_string(n); };
    std::vector<PageRow> rows = {
        row(138, 22, "条形码类型", "MaConMoManConWinLabTitle8", 8, 82, K::ComboBox, list(1)),
        row(155, 23, "字符数据", "MaConMoManConWinLabTitle9", 8, 82, K::Edit, edit(3)),
        pageButton(155, kDataButton),
        row(189, 24, "显示字符", title(20), 7, 712, K::ComboBox, list(9), &yesNoList()),
        row(206, 25, "显示空白区标记", title(21), 7, 712, K::ComboBox, list(10), &yesNoList()),
        row(223, 19, "字符显示位置", title(16), 7, 712, K::ComboBox, list(18), &barcodeList('e')),
        row(240, 15, "缩放系数", title(12), 7, 712, K::ComboBox, list(2), &scalingList()),
        row(257, 26, "起始终止符*", "MaConMoManConWinLabTitle21", 8, 82, K::ComboBox, list(11), &yesNoList()),
        row(274, 27, "自校验", title(23), 7, 712, K::ComboBox, list(12), &yesNoList()),
        row(291, 10, "窄单元x值", title(7), 7, 712, K::Edit, edit(5), nullptr, true),
        row(308, 9, "宽窄比率", title(6), 7, 712, K::ComboBox, list(8), &ratioList()),
        row(326, 11, "字体", title(8), 7, 712, K::Edit, edit(14)),
        pageButton(326, kFontButton),
        row(343, 29, "对齐方式", title(25), 7, 712, K::ComboBox, list(13), &barcodeList('b')),
        row(360, 6, "前景颜色", title(3), 7, 712, K::ColourPicker, picker(1)),
        row(377, 8, "背景颜色", title(5), 7, 712, K::ColourPicker, picker(2)),
        row(394, 30, "显示方式", title(29), 7, 712, K::ComboBox, list(14), &rotationList()),
        row(412, 31, "条形码数据类型", "MaConMoManConWinLabTitle10", 8, 82, K::ComboBox, list(15),
            &barcodeList('c')),
        row(429, 12, "流水样式", title(9), 7, 712, K::ComboBox, list(5), &barcodeList('a'), false, 2),
        row(446, 32, "增减方式", title(28), 7, 712, K::ComboBox, list(16), &barcodeList('d'), false, 2),
        row(463, 13, "增减量", title(10), 7, 712, K::Edit, edit(6), nullptr, true, 4),
        row(446, 14, "数据源名", title(11), 7, 712, K::ComboBox, list(6), nullptr, false, 2),
        row(463, 5, "连接字段", title(2), 7, 712, K::ComboBox, list(7), nullptr, false, 2),
        row(446, 16, "提示信息", title(13), 7, 712, K::Edit, edit(8), nullptr, false, 2),
        row(463, 7, "最大长度", title(4), 7, 712, K::Edit, edit(7), nullptr, true, 4),
        row(481, 36, "附加字符首", title(30), 7, 712, K::Edit, edit(15)),
        row(498, 37, "字符参与编码", title(31), 7, 712, K::ComboBox, list(21), &barcodeList('f'), false, 2),
        row(515, 38, "附加字符尾", title(32), 7, 712, K::Edit, edit(16)),
        row(532, 39, "字符参与编码", title(31), 7, 712, K::ComboBox, list(22), &barcodeList('f'), false, 2),
        row(549, 40, "插入字符", title(33), 7, 712, K::Edit, edit(17)),
        row(566, 41, "字符插入位置", "MaConMoManConWinLabTitle11", 8, 82, K::Edit, edit(18), nullptr, true,
            2),
        row(583, 42, "从右边插入", "MaConMoManConWinLabTitle12", 8, 82, K::ComboBox, list(23),
            &barcodeList('f'), false, 2),
        row(601, 17, "分段显示字符", title(14), 7, 712, K::ComboBox, list(17), &yesNoList()),
        row(618, 20, "分段符号", title(17), 7, 712, K::Edit, edit(9), nullptr, false, 2),
        row(635, 18, "分段规则", title(15), 7, 712, K::Edit, edit(10), nullptr, false, 2),
    };
    // The data and font boxes leave room for their "…" buttons.
    for (PageRow& r : rows)
        if (r.control == edit(3) || r.control == edit(14)) r.width = 75;
    // The AI value row: its label has a name of its own.
    PageRow ai = row(172, 0, "AI值", title(1), 7, 712, K::Edit, kAiBox, nullptr, false, 2);
    ai.label = kAiLabel;
    rows.insert(rows.begin() + 3, ai);
    for (PageRow& r : rows)
        if (r.list == &ratioList()) r.properties.emplace_back("editable", "1");
    for (PageRow& r : rows)
        if (r.control == picker(2)) r.properties.emplace_back("noColour", "1");
    l.rows.insert(l.rows.end(), rows.begin(), rows.end());
    return std::make_unique<BarcodePage>(std::move(l));
}

}  // namespace pelvanto
