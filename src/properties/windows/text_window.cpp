/*
 * Builds the text property window and ties its controls to the TextObject kind. A layout with
 * three pages and a control list are built from the general page rows, the text page rows, the
 * data page rows and a button board. Each control is bound to a store that writes the kind, and is
 * filled from the kind's defaults record. makeTextPropertiesWindow keeps a fixed order: construct
 * the window, add the focus hook, bind the general, flag, text and data pages, then fill last, so
 * every handler already exists when the controls receive their first values. The control name
 * helpers are repeated in text_window_data_page.cpp, so both files reach the same controls by the
 * same names.
 */
#include "properties/windows/text_window.h"

#include <QPushButton>

#include "datawindows/data_processing_window.h"
#include "properties/font_commands.h"
#include "properties/panel_rules.h"
#include "properties/text_rules.h"
#include "properties/windows/general_page.h"
#include "properties/windows/text_window_controls.h"
#include "properties/windows/text_window_data_page.h"

namespace pelvanto {

namespace {

using K = ControlKind;
using T = TextObject;

// Passed as the caption window wherever a caption key belongs to this window, and as the page
// key's window; captions borrowed from other windows carry their own numbers instead.
constexpr int kWindow = 721;

// Each control name is a fixed prefix followed by a decimal number, so edit(57) is the edit prefix
// with "57" appended; the data page builds identical names to address the same controls.
std::string edit(int n) { return "文字属性编辑框" + std::to_string(n); }
std::string list(int n) { return "文字属性组合框" + std::to_string(n); }
std::string label(int n) { return "文字属性标签" + std::to_string(n); }
std::string group(int n) { return "文字属性分组框" + std::to_string(n); }
std::string button(int n) { return "文字属性图形按钮" + std::to_string(n); }

// Fixed names shared by the control rows and by the bind and show calls, so a row and its handler
// cannot drift apart.
const std::string kTextPicker = "文字属性颜色选择器1";
const std::string kBackgroundPicker = "文字属性颜色选择器2";
const std::string kHide = "文字属性选择框1";
const std::string kLock = "文字属性选择框2";

// Built once on first use and shared by every window made afterwards; the page key and its window
// are assigned after the brace initialisation, inside the same one-time lambda.
const PropertyWindowLayout& textLayout() {
    static const PropertyWindowLayout layout = [] {
        PropertyWindowLayout l{
            "TextPropertiesWindow",    "文字属性", "LabTriWinTextTrWinTitle1", kWindow, "文字属性", 446, 461,
            {"常规", "文字", "数据源"}};
        l.pageKey = "LabTriWinTextTrWinSelFoldaName";
        l.pageKeyWindow = kWindow;
        return l;
    }();
    return layout;
}

// One static description of the general page, used three times: to build its rows, to bind its
// boxes and to show them.
const GeneralLayout& textGeneral() {
    static const GeneralLayout g{"文字属性页1",
                                 group(1),
                                 {edit(19), edit(20), edit(21), edit(22), edit(1), edit(2)},
                                 {label(2), label(4), label(36), label(37), label(1), label(3)},
                                 {label(5), label(38), label(8), label(40)}};
    return g;
}

// Starts from the shared general page rows and alters only the row named group(1); if no row has
// that name, the list comes back unchanged.
std::vector<ControlDefinition> generalControls() {
    std::vector<ControlDefinition> c = generalPageControls(textGeneral());
    // This window looks the size group up among the barcode window's keys.
    for (ControlDefinition& d : c)
        if (d.name == group(1)) {
            d.captionKey = "LabTriBarCodeTrWinFnzboxTitle1";
            d.captionWindow = 712;
        }
    return c;
}

// Coordinates are relative to each row's parent, so rows whose parent is `shown` or `fonts` are
// placed inside those groups, and a group must come before its children in the list.
std::vector<ControlDefinition> textPageControls() {
    const std::string p = "文字属性页2", shown = group(16), fonts = group(2);
    return {
        windowLabel(label(17), p, 15, 16, 120, "LabTriWinTextTrWinLabelTitle5", kWindow, "文字数据格式示例"),
        windowControl(K::Edit, edit(7), p, 140, 16, 222, {{"readOnly", "1"}}),
        captionButton(button(1), p, 366, 16, 24, "…"),
        windowGroup(shown, p, 15, 48, 390, 52, "LabTriBarCodeTrWinLabelTitle29", 712, "显示方式"),
        fixedList(list(14), shown, 12, 22, 100, rotationList()),
        windowGroup(fonts, p, 15, 108, 390, 130, "LabTriDuanLuoTrWinFnzboxTitle1", 720, "字体样式"),
        windowLabel(label(6), fonts, 20, 24, 68, "LabTriPubTriInfo84", 70, "字体"),
        windowControl(K::Edit, edit(57), fonts, 92, 24, 200),
        captionButton(button(2), fonts, 296, 24, 24, "…"),
        windowLabel(label(7), fonts, 20, 54, 68, "LabTriWinTextTrWinLabelTitle1", kWindow, "变体字型"),
        fixedList(list(13), fonts, 92, 54, 60, yesNoList()),
        sizedControl(windowControl(K::Shape, "文字属性外形框1", fonts, 10, 84, 370), 2),
        windowLabel(label(9), fonts, 20, 96, 68, "LabTriDuanLuoTrWinLabelTitle3", 720, "文本颜色"),
        windowControl(K::ColourPicker, kTextPicker, fonts, 92, 96, 92),
        windowLabel(label(10), fonts, 200, 96, 68, "LabTriBarCodeTrWinLabelTitle5", 712, "背景颜色"),
        windowControl(K::ColourPicker, kBackgroundPicker, fonts, 272, 96, 92, {{"noColour", "1"}}),
    };
}

// The order is general page, text page, data page, then the button board last; the data page rows
// go onto "文字属性页3".
std::vector<ControlDefinition> textControls() {
    std::vector<ControlDefinition> c = generalControls();
    for (auto part : {textPageControls(), textDataPageControls("文字属性页3")})
        c.insert(c.end(), part.begin(), part.end());
    c.push_back(buttonBoard());
    return c;
}

// The kind's defaults record, which every store writes first; each show and check in this file
// reads it, not the current object.
T& defaults() { return kindDefaults<T>(); }

// Called after a turn so the width and height boxes match the turned box; the left and top boxes
// keep their text.
void showSize(PropertyWindow& w) {
    showWindowText(w, edit(1), formatFixed(defaults().width, 2));
    showWindowText(w, edit(2), formatFixed(defaults().height, 2));
}

// One record state is captured here and shared by every binding on the page.
void bindTextPage(PropertyWindow& w) {
    const RecordState state = kindState<T>();
    // Without a comma nothing is stored; the box is never rewritten.
    bindWindowEdit(w, edit(57), fieldRule(FieldParse::Text), state,
                   [](const ParsedField& f) { storeTextFontBox(f.text); });
    if (auto* box = w.control<ComboBox>(list(13))) {
        ListField f;
        f.state = state;
        f.store = [](int i) { writeKind<T>([&](T& r) { r.variantGlyphs = yesNoValueOf(i); }); };
        bindListField(*box, w.bindingContext(), f);
    }
    // The turn about the centre of the defaults' box; nothing when locked or
    // already at that angle.
    if (auto* box = w.control<ComboBox>(list(14)))
        QObject::connect(box, &ComboBox::chosen, &w, [&w](int i) {
            // The size boxes are rewritten only when the turn reports a change, so choosing the
            // current angle, or choosing on a locked text, leaves them as they are.
            if (turnTextRecords(defaults(), currentObjectOf<T>(), textRotationOfIndex(i))) showSize(w);
        });
    if (auto* picker = w.control(kTextPicker))
        bindColourField(*picker, w.bindingContext(),
                        {state, [](uint32_t c) { writeKind<T>([&](T& r) { r.textColour = c; }); }});
    if (auto* picker = w.control(kBackgroundPicker))
        bindColourField(*picker, w.bindingContext(),
                        {state, [](uint32_t c) { writeKind<T>([&](T& r) { r.backgroundColour = c; }); }});
    if (auto* b = w.control<QPushButton>(button(2)))
        QObject::connect(b, &QPushButton::clicked, &w, [&w] {
            // An empty result means no font was taken, and both the font box and the picker stay
            // untouched.
            const std::optional<FontChoice> font = takeTextFont();
            if (!font) return;
            // The font box is rebuilt from the defaults record rather than from the returned
            // choice, so it shows whatever name and size were stored there; the picker shows the
            // returned colour.
            showWindowText(w, edit(57), fontBoxText(defaults().fontName, defaults().fontSize));
            showPickerColour(w.control(kTextPicker), font->colour);
        });
    // The rule is stored as the processing window hands it back.
    if (auto* b = w.control<QPushButton>(button(1)))
        QObject::connect(b, &QPushButton::clicked, &w, [] {
            // A locked text ignores the button, and the processing window is not opened at all.
            if (defaults().locked) return;
            const std::string rule = editDataProcessingRule(defaults().reservedText2);
            writeKind<T>([&](T& r) { r.reservedText2 = rule; });
        });
}

// Reads only the defaults record; the rotation list is set through textRotationIndex, so the
// stored rotation and the list index are kept separate.
void fillTextPage(PropertyWindow& w) {
    const T& d = defaults();
    showWindowText(w, edit(57), fontBoxText(d.fontName, d.fontSize));
    if (auto* box = w.control<QComboBox>(list(13))) box->setCurrentIndex(yesNoIndexOf(d.variantGlyphs));
    showPickerColour(w.control(kTextPicker), d.textColour);
    showPickerColour(w.control(kBackgroundPicker), d.backgroundColour);
    if (auto* box = w.control<QComboBox>(list(14))) box->setCurrentIndex(textRotationIndex(d.rotation));
}

// Every show call of the window runs inside a single fillWith call: the general boxes, the flags,
// the text page, then the data page.
void fillTextWindow(PropertyWindow& w) {
    w.fillWith([&] {
        showGeneralFields<T>(w, textGeneral().boxes);
        showFlagBoxes<T>(w, kHide, kLock);
        fillTextPage(w);
        fillTextDataPage(w);
    });
}

}  // namespace

// The window is not shown here; the caller runs it or keeps it.
std::unique_ptr<PropertyWindow> makeTextPropertiesWindow() {
    auto w = std::make_unique<PropertyWindow>(textLayout(), textControls());
    focusButtonBoardOnPageChange(*w);
    bindGeneralFields<T>(*w, textGeneral().boxes);
    bindFlagBoxes<T>(*w, kHide, kLock);
    bindTextPage(*w);
    bindTextDataPage(*w);
    // Filling runs after all bindings so the controls start with the defaults' values.
    fillTextWindow(*w);
    return w;
}

// Each call builds a fresh window; the temporary lives until runPropertyWindow returns and is then
// destroyed.
void openTextPropertiesWindow() { runPropertyWindow(*makeTextPropertiesWindow()); }

}  // namespace pelvanto
