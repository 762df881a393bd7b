/*
 * Applies font choices to barcode, paragraph and text records. The take functions open the font
 * dialog seeded from the kind's defaults record, write the result through writeKind, and return
 * what was chosen. The choose functions then bring the panel in line: the page's font box and
 * colour picker, the toolbar, a redraw unless the record is hidden, and one undo snapshot.
 * Paragraph and text share templates because both records carry the same font fields, while the
 * barcode keeps only face and size. A locked record or a cancelled dialog changes nothing.
 */
#include "properties/font_commands.h"

#include "core/undo_history.h"
#include "platform/prompts.h"
#include "properties/common_fields.h"
#include "properties/property_panel.h"
#include "properties/text_rules.h"

namespace pelvanto {
namespace {

// The page's font box, when the panel is installed and the page has one.
void showFontBox(int page, const char* box, const std::string& text) {
    // Without an installed panel, or without that page, nothing is shown.
    if (PropertyPanel* panel = propertyPanel())
        if (PanelPage* p = panel->page(page)) setBoxText(*p, box, text);
}

void showStylesOnToolbar(bool bold, bool italic, bool underline) {
    // Buttons 0, 1 and 2 carry bold, italic and underline.
    if (auto& setButton = panelHost().setArrangeButton) {
        setButton(0, bold);
        setButton(1, italic);
        setButton(2, underline);
    }
}

void showFontOnToolbar(const std::string& text) {
    if (panelHost().showArrangeFont) panelHost().showArrangeFont(text);
}

void finish(bool hidden) {
    if (!hidden) notifyRedraw();
}

template <class T>
bool storeFontBox(const std::string& text) {
    const std::optional<FontBoxValue> font = parseFontBox(text);
    // Text that does not parse stores nothing and returns false, so the caller can react.
    if (!font) return false;
    writeKind<T>([&](T& r) {
        r.fontName = font->face;
        r.fontSize = font->size;
    });
    return true;
}

template <class T>
void showStyledFontOnToolbar() {
    const T& d = kindDefaults<T>();
    showFontOnToolbar(fontBoxText(d.fontName, d.fontSize));
    showStylesOnToolbar(d.bold, d.italic, d.underline);
}

// The dialog on a paragraph or text record: the same fields for both kinds.
template <class T>
std::optional<FontChoice> takeStyledFont() {
    T& d = kindDefaults<T>();
    // A locked record returns before the dialog opens.
    if (d.locked) return std::nullopt;
    const FontChoice initial{d.fontName,  static_cast<float>(d.fontSize),     d.bold, d.italic, d.underline,
                             d.strikeOut, static_cast<uint32_t>(d.textColour)};
    std::optional<FontChoice> font = prompts().chooseFont(initial);
    if (!font) return std::nullopt;
    // The dialog's size is truncated to a whole number: 10.5 is stored as 10.
    const int32_t size = truncToInt32(font->size);
    writeKind<T>([&](T& r) {
        r.fontName = font->name;
        r.fontSize = size;
        r.textColour = static_cast<Colour>(font->colour);
        r.bold = font->bold;
        r.italic = font->italic;
        r.underline = font->underline;
        r.strikeOut = font->strikeout;
        r.fontReserved = 0;
        // The reserved field and the size text are reset, so nothing left from the old font
        // remains in the record.
        r.fontSizeText.clear();
    });
    // The returned choice carries the truncated size, the same size that was stored.
    font->size = static_cast<float>(size);
    return font;
}

// The panel's choosers: the dialog, then the page, the toolbar, the redraw
// and one undo step.
template <class T>
void chooseStyledFont(int page, const char* fontBox, const char* colourPicker) {
    const std::optional<FontChoice> font = takeStyledFont<T>();
    if (!font) return;
    const T& d = kindDefaults<T>();
    // The picker takes the dialog's colour. The font box text is built from the record as written.
    if (PropertyPanel* panel = propertyPanel())
        if (PanelPage* p = panel->page(page)) setPickerColour(*p, colourPicker, font->colour);
    showFontBox(page, fontBox, fontBoxText(d.fontName, d.fontSize));
    finish(d.hidden);
    showStyledFontOnToolbar<T>();
    pushUndoSnapshot();
}

}  // namespace

void chooseFontForCurrentType(int32_t typeCode) {
    // Only state 1 of objectSelected lets a font be chosen; any other value returns at once.
    if (program().objectSelected != 1) return;
    if (typeCode == BarcodeObject::kTypeCode) chooseBarcodeFont();
    if (typeCode == ParagraphObject::kTypeCode) chooseParagraphFont();
    if (typeCode == TextObject::kTypeCode) chooseTextFont();
}

std::optional<std::string> takeBarcodeFont() {
    BarcodeObject& d = kindDefaults<BarcodeObject>();
    if (d.locked) return std::nullopt;
    FontChoice initial;
    initial.name = d.fontName;
    initial.size = static_cast<float>(d.fontSize);
    const std::optional<FontChoice> font = prompts().chooseFont(initial);
    if (!font) return std::nullopt;
    writeKind<BarcodeObject>([&](BarcodeObject& r) {
        r.fontName = font->name;
        r.fontSize = truncToInt32(font->size);
        r.fontReserved = 0;
        r.fontSizeText.clear();
    });
    // d refers to the defaults record writeKind has just written, so the text shows the stored
    // face and truncated size.
    return fontBoxText(d.fontName, d.fontSize);
}

void chooseBarcodeFont() {
    const std::optional<std::string> text = takeBarcodeFont();
    if (!text) return;
    // Here the redraw comes before the font box and the toolbar are updated, while the styled
    // choosers redraw after the box.
    finish(kindDefaults<BarcodeObject>().hidden);
    showFontBox(1, "条码属性编辑框14", *text);
    showFontOnToolbar(*text);
    pushUndoSnapshot();
}

std::optional<FontChoice> takeParagraphFont() { return takeStyledFont<ParagraphObject>(); }
std::optional<FontChoice> takeTextFont() { return takeStyledFont<TextObject>(); }

void chooseParagraphFont() {
    chooseStyledFont<ParagraphObject>(9, "段落属性编辑框12", "段落属性颜色选择器1");
}

void chooseTextFont() { chooseStyledFont<TextObject>(10, "文字属性编辑框57", "文字属性颜色选择器1"); }

bool storeParagraphFontBox(const std::string& text) { return storeFontBox<ParagraphObject>(text); }
bool storeTextFontBox(const std::string& text) { return storeFontBox<TextObject>(text); }

void showParagraphFontOnToolbar() { showStyledFontOnToolbar<ParagraphObject>(); }
void showTextFontOnToolbar() { showStyledFontOnToolbar<TextObject>(); }

void updateAlignButtonsForBarcode() {
    auto& setButton = panelHost().setArrangeButton;
    if (!setButton) return;
    const std::optional<int> pressed = barcodeAlignmentButton(kindDefaults<BarcodeObject>().textAlignment);
    // Of buttons 4 to 6, at most the one named by the alignment is pressed. When
    // barcodeAlignmentButton gives none, all three are released.
    for (int b : {4, 5, 6}) setButton(b, pressed && *pressed == b);
}

}  // namespace pelvanto
