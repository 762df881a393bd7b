/*
 * Connects the barcode property widgets, found by name, to the fields of a BarcodeObject. bind
 * wires each edit box, list and colour picker to a store callback that writes through
 * writeKind<B>, and show fills the widgets back from kindDefaults<B>(). bind must run before any
 * store, since it keeps the BindingContext that bindEdit and bindList pass on. Symbology,
 * rotation, ratio and narrow width are linked, and changing one recomputes the length or the
 * module width from the stored record. The order of writes and recomputations inside each handler
 * therefore matters.
 */
#include "properties/barcode_fields.h"

#include <QAbstractButton>
#include <QSignalBlocker>
#include <cmath>

#include "barcode/catalogue.h"
#include "barcode/dispatch.h"
#include "barcode/input_rules.h"
#include "barcode/validation.h"
#include "datawindows/data_binding_combos.h"
#include "properties/barcode_page.h"
#include "properties/combo_items.h"
#include "properties/common_fields.h"
#include "properties/format_rule.h"
#include "properties/shared_lists.h"

namespace pelvanto {
namespace {

using B = BarcodeObject;

// The electronic supervision code: its data starts with a two-digit AI value.
constexpr int32_t kSupervisionCode = 24;
// Used both as the AI box's length limit and as the split point in showAiSplit, so the two stay in
// step.
constexpr int kAiLength = 2;

// Controls without a number, found by these fixed names instead of through edit(), list() or
// label().
const std::string kAiBox = "条码属性AI编辑框1";
const std::string kAiLabel = "条码属性AI标签1";
const std::string kDataButton = "条码属性按钮1";
const std::string kFontButton = "条码属性按钮2";

// True when the barcode's length runs along x, so the length is the width; at 90 and 270 the
// length is the height. Any other value also counts as not along x.
bool readsAlongX(int32_t rotation) { return rotation == 0 || rotation == 180; }

// The three field groups of the data types, each a caption and a control in
// two rows.
struct FieldGroup {
    std::string captions[2];
    std::string controls[2];
};

}  // namespace

BarcodeFields::BarcodeFields(Lookup find, BarcodeFormatBoxes format, BarcodeFieldHooks hooks)
    : find_(std::move(find)), format_(std::move(format)), hooks_(std::move(hooks)) {}

// context_ is set first because every bindEdit and bindList below passes it on. The symbology list
// is filled before its handler is bound.
void BarcodeFields::bind(const BindingContext& context) {
    context_ = context;
    fillSymbologyList();
    bindSizeFields();
    bindSymbology();
    bindDataFields();
    bindTextFields();
    bindLists();
    bindDataTypeFields();
    bindFormatFields();
    if (auto* button = control<QAbstractButton>(kDataButton))
        QObject::connect(button, &QAbstractButton::clicked, button, [this] {
            if (runInputAid()) afterStore(true);
        });
}

void BarcodeFields::bindEdit(const std::string& name, FieldRule rule,
                             std::function<void(const ParsedField&)> store,
                             std::function<bool(const ParsedField&)> accept) {
    // A control that is not found is left unbound without notice.
    if (auto* box = control<EditBox>(name))
        bindEditField(*box, context_, {rule, kindState<B>(), std::move(store), std::move(accept)});
}

void BarcodeFields::bindList(const std::string& name, std::function<void(int)> store, bool redraws,
                             std::function<void(int)> after) {
    if (auto* l = control<ComboBox>(name)) {
        ListField f;
        f.state = kindState<B>();
        f.store = std::move(store);
        f.redraws = redraws;
        f.afterRecorded = std::move(after);
        bindListField(*l, context_, f);
    }
}

// The list is cleared and refilled with its signals blocked, so no index change is stored as a new
// symbology. Each item carries its symbology code as data.
void BarcodeFields::fillSymbologyList() {
    auto* l = control<QComboBox>(list(1));
    if (!l) return;
    const QSignalBlocker block(l);
    l->clear();
    for (const SymbologyListItem& item : symbologyListItems())
        l->addItem(QString::fromStdString(item.text), item.code);
}

void BarcodeFields::bindSizeFields() {
    const FieldRule size = fieldRule(FieldParse::Millimetres);
    // edit(1) is the width and edit(2) the height; storeLength decides from the rotation which of
    // them drives the module width.
    bindEdit(edit(1), size,
             [this](const ParsedField& f) { storeLength(true, static_cast<float>(f.number)); });
    bindEdit(edit(2), size,
             [this](const ParsedField& f) { storeLength(false, static_cast<float>(f.number)); });
    // The stored narrow width is read before the write below, so rescaleLength gets the new value
    // (5 to 100) and the old one.
    bindEdit(edit(5), fieldRule(FieldParse::Number, std::pair{5.0, 100.0}, true),
             [this](const ParsedField& f) {
                 rescaleLength(f.number, textToNumber(kindDefaults<B>().narrowWidth));
                 writeKind<B>([&](B& r) { r.narrowWidth = f.boxText; });
             });
    bindList(list(8), [this](int) {
        auto* l = control<QComboBox>(list(8));
        const std::string text = l ? l->currentText().toStdString() : std::string();
        // As for the narrow width, the ratio still stored is the old value, because the write
        // comes after the rescale.
        rescaleLength(textToNumber(text), textToNumber(kindDefaults<B>().wideNarrowRatio));
        writeKind<B>([&](B& r) { r.wideNarrowRatio = text; });
    });
    bindList(list(2), [this](int) {
        auto* l = control<QComboBox>(list(2));
        const std::string text = l ? l->currentText().toStdString() : std::string();
        const float factor = static_cast<float>(textToNumber(text));
        const bool alongX = readsAlongX(kindDefaults<B>().rotation);
        // Length and bar height become width and height by the rotation. At 90 degrees, a length
        // of 30 and a bar height of 10 give width 10 and height 30.
        const float length = nominalBarcodeDimension(symbologyIndex(), factor, 1);
        const float barHeight = nominalBarcodeDimension(symbologyIndex(), factor, 3);
        const float w = alongX ? length : barHeight, h = alongX ? barHeight : length;
        setBox(edit(1), formatFixed(w, 2));
        setBox(edit(2), formatFixed(h, 2));
        writeKind<B>([&](B& r) {
            r.magnification = text;
            resizeKind(r, true, w);
            resizeKind(r, false, h);
        });
        recomputeModuleWidth(kindDefaults<B>().width, kindDefaults<B>().height);
    });
    // Index 1 to 3 gives 90, 180 or 270 degrees; index 0 and any other index give 0. For example,
    // index 2 turns to 180.
    bindList(list(14), [this](int index) { rotateTo(index >= 1 && index <= 3 ? index * 90 : 0); });
}

// A chosen symbology brings its sample data (split at the AI value of the
// supervision code), its grouping and the length of that data.
void BarcodeFields::bindSymbology() {
    bindList(list(1), [this](int) {
        auto* l = control<QComboBox>(list(1));
        // The code comes from the item data that fillSymbologyList stored, while the rule controls
        // below are chosen by symbologyIndex, the list position.
        const int32_t code = l ? l->currentData().toInt() : 0;
        writeKind<B>([&](B& r) { r.symbology = code; });
        configureBarcodeControlsForSymbology(symbologyIndex(), ruleControls(), true);
        enable(edit(1), true);
        enable(edit(2), true);
        // The configure call with the sample has just replaced the box's data, so the sample is
        // what gets split into AI and data. For a code outside the catalogue, the box keeps its
        // text.
        const std::string sample = boxText(edit(3));
        showAiSplit(code, sample);
        const bool supervision = code == kSupervisionCode;
        setIndex(list(17), yesNoIndexOf(supervision));
        showGrouping(supervision);
        // The supervision code gets grouping on with the rule "5,5,5,5"; every other code gets
        // grouping off and an empty rule.
        setBox(edit(10), supervision ? "5,5,5,5" : "");
        const std::string data = composedData(), separator = boxText(edit(9)), rule = boxText(edit(10));
        writeKind<B>([&](B& r) {
            r.barcodeData = data;
            r.showGrouped = supervision;
            r.groupSeparator = separator;
            r.groupRule = rule;
        });
        recomputeLength();
        if (hooks_.afterSymbology) hooks_.afterSymbology();
    });
}

void BarcodeFields::bindDataFields() {
    // The data box and the AI value box take the keys of the symbology's
    // rule.
    for (const std::string& name : {edit(3), kAiBox})
        if (auto* box = control<EditBox>(name))
            box->keyFilter = [this](int code, int state) {
                return filterBarcodeKey(symbologyIndex(), code, state);
            };
    // A held Shift lets every key through the key filter, and pasting passes
    // no key: the AI value box also refuses every character its rule does not
    // allow, and holds the two characters of the AI.
    if (auto* ai = control<EditBox>(kAiBox)) {
        ai->characterFilter = [this](char32_t c) {
            // Characters outside 0 to 9 are refused only when the rule is digits only; otherwise
            // every character passes.
            return !barcodeInputRules(symbologyIndex()).digitsOnly || (c >= U'0' && c <= U'9');
        };
        ai->setLengthLimit(kAiLength);
    }
    const FieldRule text = fieldRule(FieldParse::Text);
    // Data that breaks the symbology's rule is refused with its message; the
    // box shows the stored data again.
    bindEdit(
        edit(3), text,
        [this](const ParsedField&) {
            // Stores the composed data rather than the box text alone, so the supervision code
            // keeps its AI in front.
            const std::string data = composedData();
            writeKind<B>([&](B& r) { r.barcodeData = data; });
        },
        [this](const ParsedField&) {
            // When the owner's gated hook is set, it runs the check itself. A refusal moves focus
            // to the canvas.
            const auto check = [this] { return validateBarcodeData(symbologyIndex(), composedData(), true); };
            const bool valid = hooks_.gated ? hooks_.gated(check) : check();
            if (!valid && context_.focusCanvas) context_.focusCanvas();
            return valid;
        });
    // The AI value is not checked: the whole code is, when the data is stored.
    bindEdit(kAiBox, text, [this](const ParsedField&) {
        const std::string data = composedData();
        writeKind<B>([&](B& r) { r.barcodeData = data; });
    });
}

void BarcodeFields::bindTextFields() {
    FieldRule text = fieldRule(FieldParse::Text);
    bindEdit(edit(8), text, [](const ParsedField& f) { writeKind<B>([&](B& r) { r.promptText = f.text; }); });
    bindEdit(edit(9), text,
             [](const ParsedField& f) { writeKind<B>([&](B& r) { r.groupSeparator = f.text; }); });
    bindEdit(edit(10), text, [](const ParsedField& f) { writeKind<B>([&](B& r) { r.groupRule = f.text; }); });
    // "face,size": without a comma nothing is stored.
    bindEdit(
        edit(14), text,
        [this](const ParsedField& f) {
            // Splits "face,size[,...]": "Arial,12,bold" stores face Arial and size 12. The accept
            // check below makes sure a comma is present before this runs.
            const size_t comma = f.text.find(',');
            const std::string face = f.text.substr(0, comma);
            const std::string rest = f.text.substr(comma + 1);
            const int32_t size = textToInt(rest.substr(0, rest.find(',')));
            writeKind<B>([&](B& r) {
                r.fontName = face;
                r.fontSize = size;
            });
            if (hooks_.afterFont) hooks_.afterFont(f.text);
        },
        [](const ParsedField& f) { return f.text.find(',') != std::string::npos; });
    // bindEdit takes the rule by value, so changing the bounds to 0 to 100 below leaves the
    // increment box at 0 to 10, without redraw.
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

void BarcodeFields::bindLists() {
    // Binds list n to a bool member through a member pointer, so the four yes/no lists share one
    // handler shape.
    const auto yesNo = [this](int n, bool B::*field) {
        bindList(list(n), [field](int i) { writeKind<B>([&](B& r) { r.*field = yesNoValueOf(i); }); });
    };
    yesNo(9, &B::showText);
    yesNo(10, &B::showQuietZoneMarks);
    yesNo(11, &B::showStartStop);
    yesNo(12, &B::checkDigit);
    // Index 1 puts the text above; index 0 or any other index puts it below.
    bindList(list(18), [](int i) { writeKind<B>([&](B& r) { r.textAbove = i == 1; }); });
    bindList(list(13), [this](int i) {
        writeKind<B>([&](B& r) { r.textAlignment = i; });
        if (hooks_.afterAlignment) hooks_.afterAlignment();
    });
    bindList(list(17), [this](int i) {
        writeKind<B>([&](B& r) { r.showGrouped = yesNoValueOf(i); });
        showGrouping(yesNoValueOf(i));
    });
    const auto colour = [this](int n, Colour B::*field) {
        if (auto* p = control(picker(n)))
            bindColourField(*p, context_, {kindState<B>(), [this, n, field](uint32_t c) {
                                               // The hook gets the picker number plus one (picker 1
                                               // reports 2). It runs before the write, while the
                                               // stored colour is still the old one.
                                               if (hooks_.afterColour) hooks_.afterColour(n + 1, c);
                                               writeKind<B>([&](B& r) { r.*field = static_cast<Colour>(c); });
                                           }});
    };
    colour(1, &B::foregroundColour);
    colour(2, &B::backgroundColour);
}

void BarcodeFields::bindDataTypeFields() {
    bindList(
        list(15),
        [this](int i) {
            writeKind<B>([&](B& r) { r.dataType = i; });
            // Data type 0 is the only one that leaves the data box editable.
            enableFieldsByDataType(i);
            enable(edit(3), i == 0);
            applyInputRules();
        },
        true, hooks_.afterDataTypeRecorded);
    bindList(list(5), [this](int i) {
        writeKind<B>([&](B& r) { r.serialStyle = i; });
        applyInputRules();
    });
    bindList(
        list(16), [](int i) { writeKind<B>([&](B& r) { r.incrementMode = i; }); }, false);
    // The field caption and list follow the source even on a locked barcode;
    // the field list is refilled from the record either way.
    if (auto* sources = control<ComboBox>(list(6))) {
        // Connected directly rather than through bindList, so a locked barcode still updates its
        // caption and field list. Index 0 means no source.
        QObject::connect(sources, &ComboBox::chosen, sources, [this](int i) {
            setCaptionUsable(control(label(5)), i > 0);
            enable(list(7), i > 0);
            // A locked barcode keeps its stored source, so the field list below is filled for that
            // source rather than the chosen one.
            if (!kindDefaults<B>().locked) {
                writeKind<B>([&](B& r) { r.dataSourceNumber = i; });
                afterStore(false);
            }
            if (auto* fields = control<QComboBox>(list(7)))
                fillFieldNameCombo(kindDefaults<B>().dataSourceNumber, *fields);
        });
    }
    // The field is read back by its name when the label is printed.
    bindList(list(7), [this](int i) {
        auto* fields = control<QComboBox>(list(7));
        const std::string name = fields ? fields->itemText(i).toStdString() : std::string();
        writeKind<B>([&](B& r) {
            r.dataField = i;
            r.reservedText = name;
        });
    });
}

void BarcodeFields::bindFormatFields() {
    const FieldRule text = fieldRule(FieldParse::Text);
    for (const std::string* name : {&format_.prefix, &format_.suffix, &format_.insertText})
        bindEdit(*name, text, [this](const ParsedField&) { storeFormatRule(); });
    bindEdit(format_.insertPosition, fieldRule(FieldParse::Number, std::pair{0.0, 1000.0}, true),
             [this](const ParsedField&) { storeFormatRule(); });
    for (int n : {21, 22, 23}) bindList(list(n), [this](int) { storeFormatRule(); });
}

int BarcodeFields::symbologyIndex() const {
    auto* l = control<QComboBox>(list(1));
    // The list position stands for the symbology; without the list, the stored symbology is used.
    return l ? l->currentIndex() : kindDefaults<B>().symbology;
}

std::string BarcodeFields::boxText(const std::string& name) const {
    auto* box = control<EditBox>(name);
    return box ? box->text().toStdString() : std::string();
}

void BarcodeFields::setBox(const std::string& name, const std::string& text) {
    if (auto* box = control<EditBox>(name)) showFieldText(*box, text);
}

void BarcodeFields::setIndex(const std::string& name, int index) {
    if (auto* l = control<QComboBox>(name)) l->setCurrentIndex(index);
}

void BarcodeFields::enable(const std::string& name, bool on) {
    if (auto* w = control(name)) w->setEnabled(on);
}

void BarcodeFields::afterStore(bool redraw) {
    // A hidden barcode never asks for a redraw, and without an afterStore in the context nothing
    // happens.
    if (context_.afterStore) context_.afterStore(redraw && !kindDefaults<B>().hidden);
}

std::string BarcodeFields::composedData() const {
    const std::string data = boxText(edit(3));
    // For the supervision code, the AI box's text goes in front: AI "01" and data "12345" give
    // "0112345".
    return symbologyIndex() == kSupervisionCode ? boxText(kAiBox) + data : data;
}

SymbologyRuleControls BarcodeFields::ruleControls() const {
    // Positional initialisation: the order must match the fields of SymbologyRuleControls, which
    // are data, quiet zone, scaling, start/stop, check digit, ratio, narrow width, font button and
    // serial style.
    return {control<EditBox>(edit(3)), control(list(10)),    control<QComboBox>(list(2)),
            control(list(11)),         control(list(12)),    control(list(8)),
            control(edit(5)),          control(kFontButton), control<QComboBox>(list(5))};
}

void BarcodeFields::applyInputRules() {
    auto* box = control<EditBox>(edit(3));
    if (!box) return;
    // Uses barcodeInputRules of the symbology rather than the catalogue row, so the data box is
    // reset without touching the other controls.
    const BarcodeInputRules rules = barcodeInputRules(symbologyIndex());
    box->setInputMode(rules.digitsOnly ? EditBox::InputMode::Digits : EditBox::InputMode::Any);
    box->setUpperCase(rules.upperCase);
    box->setLengthLimit(rules.maxLength);
}

void BarcodeFields::showAiSplit(int32_t symbology, const std::string& data) {
    const bool supervision = symbology == kSupervisionCode;
    // The AI takes up to two leading characters. "0112345" shows "01" and "12345", while "7" shows
    // "7" and an empty data box; other codes show all the data in the data box.
    const size_t ai = supervision ? std::min<size_t>(kAiLength, data.size()) : 0;
    setBox(edit(3), data.substr(ai));
    setBox(kAiBox, data.substr(0, ai));
    setCaptionUsable(control(kAiLabel), supervision);
    enable(kAiBox, supervision);
}

void BarcodeFields::showGrouping(bool on) {
    for (int n : {20, 18}) setCaptionUsable(control(label(n)), on);
    enable(edit(9), on);
    enable(edit(10), on);
}

void BarcodeFields::enableFieldsByDataType(int32_t dataType) {
    // Built once on the first call; each caption at position i pairs with the control at position
    // i.
    static const FieldGroup serialGroup{{label(32), label(13)}, {list(16), edit(6)}};
    static const FieldGroup sourceGroup{{label(14), label(5)}, {list(6), list(7)}};
    static const FieldGroup inputGroup{{label(16), label(7)}, {edit(8), edit(7)}};
    const auto showGroup = [this](const FieldGroup& g, bool shown, bool usable) {
        for (int i = 0; i < 2; ++i) {
            for (const std::string* name : {&g.captions[i], &g.controls[i]})
                if (QWidget* w = control(*name)) w->setVisible(shown);
            setCaptionUsable(control(g.captions[i]), usable);
            enable(g.controls[i], usable);
        }
    };
    // Data type 1 is serial, 2 is source and 3 is input. The source group is shown for types 0 and
    // 2 but is usable only for 2, so type 0 shows it greyed.
    const bool serial = dataType == 1, source = dataType == 2, input = dataType == 3;
    setCaptionUsable(control(label(12)), serial);
    enable(list(5), serial);
    showGroup(serialGroup, serial, serial);
    showGroup(sourceGroup, !serial && !input, source);
    showGroup(inputGroup, input, input);
    // The field list is usable only once a source is chosen.
    if (auto* sources = control<QComboBox>(list(6))) enable(list(7), source && sources->currentIndex() >= 1);
    auto* groups = control<QComboBox>(list(17));
    // The grouping controls are usable only at index 0 of the grouping list; a missing list
    // disables them.
    showGrouping(groups && groups->currentIndex() == 0);
    if (hooks_.afterDataType) hooks_.afterDataType(dataType);
}

// The module width follows the length along the reading direction; only
// inside a marked commit, so a refresh or a stray focus change never
// rewrites the narrow width.
void BarcodeFields::storeLength(bool horizontal, float length) {
    const B& d = kindDefaults<B>();
    // Only the length along the reading direction feeds the module width, paired with the stored
    // other dimension. It is computed from the new length before the write.
    if (readsAlongX(d.rotation) == horizontal)
        recomputeModuleWidth(horizontal ? length : d.width, horizontal ? d.height : length);
    writeKind<B>([&](B& r) { resizeKind(r, horizontal, length); });
}

void BarcodeFields::recomputeModuleWidth(float width, float height) {
    const B& d = kindDefaults<B>();
    const float m = computeBarcodeModuleWidth(d.symbology, d.barcodeData, d.checkDigit, d.rotation,
                                              d.wideNarrowRatio, width * 100, height * 100);
    // The box shows the module width rounded to a whole number, while the stored text is
    // formatNumber of the unrounded value; for example, 12.6 shows 13.
    setBox(edit(5), formatFixed(std::round(m), 0));
    const std::string text = formatNumber(m);
    writeKind<B>([&](B& r) { r.narrowWidth = text; });
}

void BarcodeFields::recomputeLength() {
    const B& d = kindDefaults<B>();
    float w = d.width, h = d.height;
    // The narrow width text is read as mils and converted to hundredths of a millimetre. The call
    // is given the stored width and height, and only the one along the reading direction is kept.
    computeBarcodeLength(d.symbology, d.barcodeData, d.checkDigit, d.rotation, d.wideNarrowRatio,
                         milsToHundredthsMm(static_cast<float>(textToNumber(d.narrowWidth))), w, h);
    const bool alongX = readsAlongX(d.rotation);
    const float length = alongX ? w : h;
    setBox(edit(alongX ? 1 : 2), formatFixed(length, 2));
    writeKind<B>([&](B& r) { resizeKind(r, alongX, length); });
}

// A ratio or narrow width of 0 (or a length that would not be finite)
// leaves the length as it is.
void BarcodeFields::rescaleLength(double value, double old) {
    const bool alongX = readsAlongX(kindDefaults<B>().rotation);
    const float length = alongX ? kindDefaults<B>().width : kindDefaults<B>().height;
    // In the cases named above, rescaledLength returns nothing, and then neither the box nor the
    // record changes.
    const std::optional<float> scaled = rescaledLength(length, value, old);
    if (!scaled) return;
    setBox(edit(alongX ? 1 : 2), formatFixed(*scaled, 2));
    writeKind<B>([&](B& r) { resizeKind(r, alongX, *scaled); });
}

void BarcodeFields::rotateTo(int32_t rotation) {
    B& d = kindDefaults<B>();
    if (d.rotation == rotation) return;
    // Captured before either turn, so the current object and the stored record are both turned
    // from this same box, each from its own previous rotation.
    const Box reference{d.x1, d.y1, d.x2, d.y2, d.width, d.height};
    const auto turn = [&](B& r) {
        const Box b = turnedBox(reference, r.rotation, rotation);
        r.x1 = b.x1, r.y1 = b.y1, r.x2 = b.x2, r.y2 = b.y2, r.width = b.width, r.height = b.height;
        r.rotation = rotation;
    };
    if (B* current = currentObjectOf<B>()) turn(*current);
    turn(d);
    setBox(edit(1), formatFixed(d.width, 2));
    setBox(edit(2), formatFixed(d.height, 2));
    enable(edit(1), true);
    enable(edit(2), true);
    if (hooks_.afterTurn) hooks_.afterTurn();
}

void BarcodeFields::storeFormatRule() {
    const auto index = [this](int n) {
        auto* l = control<QComboBox>(list(n));
        // Any list position other than 0 counts as on.
        return l && l->currentIndex() != 0;
    };
    const std::string rule = packBarcodeFormatRule(
        boxText(format_.prefix), index(21), boxText(format_.suffix), index(22), index(23),
        boxText(format_.insertText), textToInt(boxText(format_.insertPosition)));
    writeKind<B>([&](B& r) { r.formatRule = rule; });
}

bool BarcodeFields::runInputAid() {
    int32_t symbology = symbologyIndex();
    // The helper is opened with the data box text only, without the AI.
    const std::optional<std::string> answer = openBarcodeInputHelper(symbology, boxText(edit(3)));
    if (!answer) return false;
    const std::string composed = symbology == kSupervisionCode ? boxText(kAiBox) + *answer : *answer;
    // A composed entry that breaks the rule, or a locked barcode, stores nothing and returns
    // false.
    if (!validateBarcodeData(symbology, composed, true) || kindDefaults<B>().locked) return false;
    if (auto* l = control<QComboBox>(list(1))) {
        // The list's signals are blocked so its bound handler does not run for this change; this
        // method stores the symbology itself.
        const QSignalBlocker block(l);
        l->setCurrentIndex(symbology);
    }
    const int32_t code = symbologyIndex();
    writeKind<B>([&](B& r) { r.symbology = code; });
    configureBarcodeControlsForSymbology(code, ruleControls(), true);
    enable(edit(1), true);
    enable(edit(2), true);
    // Set after the configure call, which put the sample into the box, so the helper's answer
    // replaces the sample.
    setBox(edit(3), *answer);
    const std::string data = composedData();
    writeKind<B>([&](B& r) { r.barcodeData = data; });
    recomputeLength();
    return true;
}

void BarcodeFields::show() {
    const B& d = kindDefaults<B>();
    // The list is set before symbologyIndex is read, so when the list exists the index matches the
    // stored symbology.
    setIndex(list(1), d.symbology);
    const int32_t symbology = symbologyIndex();
    showAiSplit(symbology, d.barcodeData);
    // Called without the sample, so showing a barcode never overwrites its data.
    configureBarcodeControlsForSymbology(symbology, ruleControls(), false);
    enable(edit(1), true);
    enable(edit(2), true);
    setIndex(list(9), yesNoIndexOf(d.showText));
    setIndex(list(10), yesNoIndexOf(d.showQuietZoneMarks));
    if (auto* l = control<QComboBox>(list(2))) l->setCurrentIndex(findComboItemByText(*l, d.magnification));
    setIndex(list(11), yesNoIndexOf(d.showStartStop));
    setIndex(list(12), yesNoIndexOf(d.checkDigit));
    if (auto* l = control<QComboBox>(list(8))) l->setCurrentIndex(findComboItemByText(*l, d.wideNarrowRatio));
    setBox(edit(5), formatFixed(std::round(textToNumber(d.narrowWidth)), 0));
    setBox(edit(14), fontBoxText(d.fontName, d.fontSize));
    setIndex(list(13), d.textAlignment);
    showPickerColour(control(picker(1)), static_cast<uint32_t>(d.foregroundColour));
    showPickerColour(control(picker(2)), static_cast<uint32_t>(d.backgroundColour));
    // 90, 180 and 270 map to list positions 1 to 3; any other rotation shows position 0.
    const int turn = d.rotation == 90 ? 1 : d.rotation == 180 ? 2 : d.rotation == 270 ? 3 : 0;
    setIndex(list(14), turn);
    setIndex(list(15), d.dataType);
    enable(edit(3), d.dataType == 0);
    setIndex(list(5), d.serialStyle);
    setIndex(list(16), d.incrementMode);
    setBox(edit(6), std::to_string(d.increment));
    setIndex(list(18), d.textAbove ? 1 : 0);
    setIndex(list(17), yesNoIndexOf(d.showGrouped));
    setBox(edit(9), d.groupSeparator);
    setBox(edit(10), d.groupRule);
    auto* sources = control<QComboBox>(list(6));
    auto* fields = control<QComboBox>(list(7));
    if (sources && fields) fillDataSourceCombos(*sources, *fields, d);
    enableFieldsByDataType(d.dataType);
    setBox(edit(8), d.promptText);
    setBox(edit(7), std::to_string(d.maxLength));
    // Only the parts the packed rule holds are shown. For an absent part, the box or list keeps
    // what it showed before.
    const BarcodeFormatFields rule = unpackBarcodeFormatRule(d.formatRule);
    if (rule.prefix) setBox(format_.prefix, *rule.prefix);
    if (rule.prefixEncoded) setIndex(list(21), *rule.prefixEncoded);
    if (rule.suffix) setBox(format_.suffix, *rule.suffix);
    if (rule.suffixEncoded) setIndex(list(22), *rule.suffixEncoded);
    if (rule.insertFromRight) setIndex(list(23), *rule.insertFromRight);
    if (rule.insertText) setBox(format_.insertText, *rule.insertText);
    if (rule.insertPosition) setBox(format_.insertPosition, *rule.insertPosition);
}

}  // namespace pelvanto
