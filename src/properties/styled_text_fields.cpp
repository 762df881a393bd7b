/*
 * Binds and fills the controls that the paragraph and text pages share, for either record kind T.
 * The templates are explicitly instantiated at the end for `ParagraphObject` and `TextObject`.
 * `bindStyledTextFields` connects the source and field lists, the two colour pickers, the font box
 * and the rule button. Each of these writes into the kind's defaults record through `writeKind`,
 * mostly via the shared field binders. `showStyledTextFields` copies that record back onto the
 * same controls, the swatches and the toolbar. The rule button alone repaints and records through
 * `redrawAndRecordStyledText`.
 */
#include "properties/styled_text_fields.h"

#include <QAbstractButton>
#include <type_traits>

#include "datawindows/data_binding_combos.h"
#include "datawindows/data_processing_window.h"
#include "properties/barcode_controls.h"
#include "properties/common_fields.h"
#include "properties/font_commands.h"
#include "properties/text_rules.h"

namespace pelvanto {
namespace {

// The choice is made at compile time. Only `TextObject` refreshes the text toolbar font; every
// other T takes the paragraph variant.
template <class T>
void showFontOnToolbar() {
    if constexpr (std::is_same_v<T, TextObject>)
        showTextFontOnToolbar();
    else
        showParagraphFontOnToolbar();
}

template <class T>
void bindSourceLists(PanelPage& page, const BindingContext& context, const StyledTextNames& n) {
    // The source list colours and refills the field list even on a locked
    // record; the field is kept until one is chosen.
    if (auto* sources = page.control<ComboBox>(n.sources))
        QObject::connect(sources, &ComboBox::chosen, sources, [&page, n](int i) {
            // Index 0 means no source: the caption is greyed and the field list disabled. Any
            // index above 0 makes both usable.
            setCaptionUsable(page.control(n.fieldCaption), i > 0);
            setEnabled(page, n.fields, i > 0);
            // On a locked record the choice is neither stored nor recorded as an undo step, yet
            // the caption, the field list and the refill below still follow it.
            if (!kindDefaults<T>().locked) {
                writeKind<T>([&](T& r) { r.dataSourceNumber = i; });
                pushUndoSnapshot();
            }
            // The field list is refilled from the record's stored source number. On a locked
            // record that is still the previous source, not index i.
            if (auto* fields = page.control<QComboBox>(n.fields))
                fillFieldNameCombo(kindDefaults<T>().dataSourceNumber, *fields);
        });
    if (auto* fields = page.control<ComboBox>(n.fields)) {
        ListField f;
        f.state = kindState<T>();
        // The chosen position and its visible text are stored together. The text is read from the
        // combo at the moment of the choice.
        f.store = [fields](int i) {
            const std::string name = fields->itemText(i).toStdString();
            writeKind<T>([&](T& r) {
                r.dataField = i;
                r.reservedText = name;
            });
        };
        bindListField(*fields, context, f);
    }
}

template <class T>
void bindColours(PanelPage& page, const BindingContext& context, const StyledTextNames& n) {
    const RecordState state = kindState<T>();
    if (auto* picker = page.control(n.textPicker))
        bindColourField(*picker, context,
                        {state, [](uint32_t c) {
                             // Swatch 1 belongs to the text colour and swatch 3 to the background,
                             // matching `showStyledTextFields`. The swatch is updated before the
                             // record is written.
                             setSwatch(1, c);
                             writeKind<T>([&](T& r) { r.textColour = static_cast<Colour>(c); });
                         }});
    if (auto* picker = page.control(n.backgroundPicker))
        bindColourField(*picker, context,
                        {state, [](uint32_t c) {
                             setSwatch(3, c);
                             writeKind<T>([&](T& r) { r.backgroundColour = static_cast<Colour>(c); });
                         }});
}

template <class T>
void bindFontBox(PanelPage& page, const BindingContext& context, const std::string& name) {
    auto* box = page.control<EditBox>(name);
    // A page without a box of this name binds nothing here.
    if (!box) return;
    // "face,size": without a comma nothing is stored; further parts are ignored.
    bindEditField(*box, context,
                  {fieldRule(FieldParse::Text), kindState<T>(),
                   [](const ParsedField& f) {
                       if constexpr (std::is_same_v<T, TextObject>)
                           storeTextFontBox(f.text);
                       else
                           storeParagraphFontBox(f.text);
                       showFontOnToolbar<T>();
                   },
                   [](const ParsedField& f) { return parseFontBox(f.text).has_value(); }});
}

}  // namespace

template <class T>
void redrawAndRecordStyledText() {
    // A hidden record is not repainted, but the undo snapshot is pushed in both cases.
    if (!kindDefaults<T>().hidden) notifyRedraw();
    pushUndoSnapshot();
}

template <class T>
void editStyledTextProcessingRule() {
    // A locked record ignores the rule button completely: no window opens and no undo step is
    // pushed.
    if (kindDefaults<T>().locked) return;
    // The window starts from the rule stored in `reservedText2`, and whatever it returns replaces
    // that rule.
    const std::string rule = editDataProcessingRuleFromPanel(kindDefaults<T>().reservedText2);
    writeKind<T>([&](T& r) { r.reservedText2 = rule; });
    redrawAndRecordStyledText<T>();
}

template <class T>
void bindStyledTextFields(PanelPage& page, const BindingContext& context, const StyledTextNames& names) {
    bindSourceLists<T>(page, context, names);
    bindColours<T>(page, context, names);
    bindFontBox<T>(page, context, names.fontBox);
    if (auto* b = page.control<QAbstractButton>(names.ruleButton))
        QObject::connect(b, &QAbstractButton::clicked, b, [] { editStyledTextProcessingRule<T>(); });
}

template <class T>
void showStyledTextFields(PanelPage& page, const StyledTextNames& names) {
    const T& d = kindDefaults<T>();
    // The box shows name and size through `fontBoxText`, which is the form `parseFontBox` accepts
    // back in the bound box.
    setBoxText(page, names.fontBox, fontBoxText(d.fontName, d.fontSize));
    setPickerColour(page, names.textPicker, static_cast<uint32_t>(d.textColour));
    setPickerColour(page, names.backgroundPicker, static_cast<uint32_t>(d.backgroundColour));
    auto* sources = page.control<QComboBox>(names.sources);
    auto* fields = page.control<QComboBox>(names.fields);
    // Both lists must exist; if either is missing, neither is filled and the field list's enabled
    // state is left as it was.
    if (sources && fields) {
        fillDataSourceCombos(*sources, *fields, d);
        // A chosen source enables its field list whatever the type.
        fields->setEnabled(sources->currentIndex() >= 1);
    }
    // The swatches repeat the picker colours so the toolbar matches the record after a fill.
    setSwatch(1, static_cast<uint32_t>(d.textColour));
    setSwatch(3, static_cast<uint32_t>(d.backgroundColour));
    showFontOnToolbar<T>();
}

// Because the templates are defined in this file, only the kinds instantiated here can be used.
// Any other T would fail to link.
#define PV_STYLED_TEXT_FIELDS(T)                                                                      \
    template void bindStyledTextFields<T>(PanelPage&, const BindingContext&, const StyledTextNames&); \
    template void showStyledTextFields<T>(PanelPage&, const StyledTextNames&);                        \
    template void editStyledTextProcessingRule<T>();                                                  \
    template void redrawAndRecordStyledText<T>();
PV_STYLED_TEXT_FIELDS(ParagraphObject)
PV_STYLED_TEXT_FIELDS(TextObject)
#undef PV_STYLED_TEXT_FIELDS

}  // namespace pelvanto
