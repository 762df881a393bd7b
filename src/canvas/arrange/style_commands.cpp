/*
 * Implements the arrange toolbar's style and alignment buttons for paragraphs, texts and barcodes.
 * onArrangeToolbarClick dispatches on the button and the current kind. With no object selected, or
 * a kind the button does not apply to, the clicked button is just released. Each setter writes the
 * kind's default record, then the current object found by the 1-based currentObjectIndex, repaints
 * unless the record is hidden and pushes one undo step, and skips all of this when the record is
 * locked. The pressed states come from the default record, so a click on a locked record puts the
 * button back to the stored value.
 */
#include "canvas/arrange/style_commands.h"

#include "core/program.h"
#include "core/undo_history.h"

namespace pelvanto {

namespace {

// A reference is returned so callers can read and write the same flag. Any style other than Bold
// or Italic maps to underline.
template <class T>
bool& styleField(T& r, TextStyle style) {
    return style == TextStyle::Bold ? r.bold : (style == TextStyle::Italic ? r.italic : r.underline);
}

int styleButton(TextStyle style) {
    return style == TextStyle::Bold
               ? ArrangeButton::Bold
               : (style == TextStyle::Italic ? ArrangeButton::Italic : ArrangeButton::Underline);
}

template <class T>
T* currentOf(std::vector<T>& list) {
    const int32_t index = program().currentObjectIndex;
    return index >= 1 && index <= static_cast<int32_t>(list.size()) ? &list[index - 1] : nullptr;
}

// Only the clicked button is forced up; every other entry stays empty, so the toolbar leaves it as
// it is.
ArrangeButtonStates released(int button) {
    ArrangeButtonStates s;
    s.pressed[button] = false;
    return s;
}

// The alignment group shows one alignment: the other two are released.
ArrangeButtonStates alignmentGroup(int pressedButton) {
    ArrangeButtonStates s;
    // Buttons Left..Right get one true and two false. With pressedButton -1, all three are
    // released.
    for (int b = ArrangeButton::Left; b <= ArrangeButton::Right; ++b) s.pressed[b] = b == pressedButton;
    return s;
}

// An unknown alignment gives -1, which alignmentGroup turns into all three buttons released.
int barcodeAlignmentButton(int32_t alignment) {
    if (alignment == BarcodeTextAlignment::Left) return ArrangeButton::Left;
    if (alignment == BarcodeTextAlignment::Centre) return ArrangeButton::Centre;
    if (alignment == BarcodeTextAlignment::Right) return ArrangeButton::Right;
    return -1;
}

void finish(bool hidden) {
    if (!hidden) notifyRedraw();
    pushUndoSnapshot();
}

ArrangeButtonStates toggleTextObjectStyle(TextStyle style) {
    Program& p = program();
    TextObject& defaults = p.textDefaults;
    ArrangeButtonStates s;
    if (!defaults.locked) {
        bool& own = styleField(defaults, style);
        own = !own;
        // Each record flips from its own value, so a record and an object
        // that differ still differ afterwards.
        if (TextObject* o = currentOf(p.currentDocument.texts))
            styleField(*o, style) = !styleField(*o, style);
        finish(defaults.hidden);
        // The panel refresh is asked for only when the text actually changed; a locked text just
        // sets its button back.
        s.refreshPanel = true;
    }
    // This reports the record's value even when locked, undoing the click's own toggle on the
    // button.
    s.pressed[styleButton(style)] = styleField(defaults, style);
    return s;
}

}  // namespace

ArrangeButtonStates setParagraphStyle(TextStyle style, bool value) {
    Program& p = program();
    ParagraphObject& defaults = p.paragraphDefaults;
    if (!defaults.locked) {
        styleField(defaults, style) = value;
        if (ParagraphObject* o = currentOf(p.currentDocument.paragraphs)) styleField(*o, style) = value;
        finish(defaults.hidden);
    }
    ArrangeButtonStates s;
    s.pressed[styleButton(style)] = styleField(defaults, style);
    return s;
}

ArrangeButtonStates toggleTextStyle(TextStyle style, int32_t typeCode) {
    Program& p = program();
    if (p.objectSelected != 1) return released(styleButton(style));
    if (typeCode == ObjectType::Paragraph) {
        // The new value is the record's flipped flag, so the current paragraph takes that value,
        // not the flip of its own. refreshPanel is set even when the record is locked.
        ArrangeButtonStates s = setParagraphStyle(style, !styleField(p.paragraphDefaults, style));
        s.refreshPanel = true;
        return s;
    }
    if (typeCode == ObjectType::Text) return toggleTextObjectStyle(style);
    return released(styleButton(style));
}

ArrangeButtonStates setParagraphAlignment(int32_t alignment) {
    Program& p = program();
    ParagraphObject& defaults = p.paragraphDefaults;
    // An out-of-range value returns empty states: nothing changes and no button is touched.
    if (alignment < ParagraphAlignment::Left || alignment > ParagraphAlignment::Right) return {};
    if (!defaults.locked) {
        defaults.alignment = alignment;
        if (ParagraphObject* o = currentOf(p.currentDocument.paragraphs)) o->alignment = alignment;
        finish(defaults.hidden);
    }
    // Button = Left + alignment, e.g. alignment 2 (right) gives button 4 + 2 = 6, the Right
    // button.
    return alignmentGroup(ArrangeButton::Left + defaults.alignment);
}

ArrangeButtonStates setBarcodeTextAlignment(int32_t alignment) {
    Program& p = program();
    BarcodeObject& defaults = p.barcodeDefaults;
    ArrangeButtonStates s;
    if (!defaults.locked) {
        // No range check here: any value is stored, and one outside the three known alignments
        // releases all three buttons.
        defaults.textAlignment = alignment;
        if (BarcodeObject* o = currentOf(p.currentDocument.barcodes)) o->textAlignment = alignment;
        finish(defaults.hidden);
        s.refreshPanel = true;
    }
    // The buttons show the stored alignment, the locked one included.
    const ArrangeButtonStates group = alignmentGroup(barcodeAlignmentButton(defaults.textAlignment));
    s.pressed = group.pressed;
    return s;
}

ArrangeButtonStates applyAlignmentButton(int button, int32_t typeCode) {
    if (button < ArrangeButton::Left || button > ArrangeButton::Right) return {};
    if (program().objectSelected != 1) return released(button);
    // offset is 0..2. A paragraph uses it directly as its alignment; a barcode uses it to index
    // the table below.
    const int offset = button - ArrangeButton::Left;
    if (typeCode == ObjectType::Barcode) {
        constexpr int32_t barcode[] = {BarcodeTextAlignment::Left, BarcodeTextAlignment::Centre,
                                       BarcodeTextAlignment::Right};
        return setBarcodeTextAlignment(barcode[offset]);
    }
    if (typeCode == ObjectType::Paragraph) {
        // refreshPanel is set even when the locked record left the paragraph unchanged.
        ArrangeButtonStates s = setParagraphAlignment(offset);
        s.refreshPanel = true;
        return s;
    }
    return released(button);
}

ArrangeButtonStates onArrangeToolbarClick(int buttonIndex) {
    const int32_t kind = program().currentObjectType;
    switch (buttonIndex) {
        case ArrangeButton::Bold:
            return toggleTextStyle(TextStyle::Bold, kind);
        case ArrangeButton::Italic:
            return toggleTextStyle(TextStyle::Italic, kind);
        case ArrangeButton::Underline:
            return toggleTextStyle(TextStyle::Underline, kind);
        case ArrangeButton::Left:
        case ArrangeButton::Centre:
        case ArrangeButton::Right:
            return applyAlignmentButton(buttonIndex, kind);
        default:
            return {};
    }
}

}  // namespace pelvanto
