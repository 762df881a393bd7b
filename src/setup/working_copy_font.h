#pragma once
// The font of the page header and of the page number as their windows edit
// it: the record's font fields shown in the font dialog, and written back on
// OK only where a font was chosen. Both records carry the same font fields.
#include <cstdint>

#include "core/object_types.h"
#include "platform/prompts.h"

namespace pelvanto {

// The record's font as the font dialog shows it.
template <class Record>
FontChoice fontChoiceOf(const Record& r) {
    FontChoice font;
    font.name = r.fontName;
    font.size = static_cast<float>(r.fontSize);
    font.colour = static_cast<uint32_t>(r.fontColour);
    font.bold = r.bold;
    font.italic = r.italic;
    font.underline = r.underline;
    font.strikeout = r.strikeOut;
    return font;
}

// Writes `font` into the record when `chosenFlag` is 1 (a font was chosen).
template <class Record>
void storeChosenFont(int32_t chosenFlag, const FontChoice& font, Record& r) {
    if (chosenFlag != 1) return;
    r.fontName = font.name;
    r.fontSize = static_cast<int32_t>(font.size);
    r.fontColour = static_cast<Colour>(font.colour);
    r.underline = font.underline;
    r.strikeOut = font.strikeout;
    r.bold = font.bold;
    r.italic = font.italic;
}

// Asks for a font starting from `font`, which takes the choice. The flag
// outlives the window: a font chosen on an earlier visit is stored again
// unless this visit's dialog was cancelled.
void chooseWorkingCopyFont(FontChoice& font, int32_t& chosenFlag);

}  // namespace pelvanto
