// The arrange toolbar's style and alignment buttons on the current paragraph,
// text or barcode: bold, italic and underline of paragraphs and texts, the
// alignment of a paragraph and of a barcode's text. Each writes the default
// record of the kind and the current object, repaints unless the record is
// hidden and records one undo step; a locked record changes nothing. The
// result says which toolbar check buttons end pressed or released, since a
// click has toggled its button before the command runs.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace pelvanto {

namespace ArrangeButton {
enum Code : int { Bold = 0, Italic = 1, Underline = 2, Left = 4, Centre = 5, Right = 6 };
}

struct ArrangeButtonStates {
    // Indexed by button 0..6; empty where the command leaves a button alone.
    std::array<std::optional<bool>, 7> pressed;
    // The property panel should show the record again.
    bool refreshPanel = false;
};

enum class TextStyle { Bold, Italic, Underline };

// Sets one style of the paragraph record and the current paragraph.
ArrangeButtonStates setParagraphStyle(TextStyle style, bool value);
// Flips one style of the current paragraph or text (the button's command).
ArrangeButtonStates toggleTextStyle(TextStyle style, int32_t typeCode);
// The paragraph's alignment (0 left, 1 centre, 2 right).
ArrangeButtonStates setParagraphAlignment(int32_t alignment);
// A barcode's text alignment (BarcodeTextAlignment).
ArrangeButtonStates setBarcodeTextAlignment(int32_t alignment);
// Buttons 4, 5, 6 on a barcode or paragraph.
ArrangeButtonStates applyAlignmentButton(int button, int32_t typeCode);

// The toolbar's click on button 0..6 with the current kind; other buttons
// open windows through their own commands and give no states.
ArrangeButtonStates onArrangeToolbarClick(int buttonIndex);

}  // namespace pelvanto
