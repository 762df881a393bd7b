/*
 * Turns the text typed into a property box into a ParsedField according to its FieldRule. Text
 * parses return the typed text untouched. Every other parse first puts a value past the bounds
 * back on them through clampText, then reads the possibly clamped box text by its parse kind.
 * Millimetres are rewritten with two decimals and the value is read back from that text, so the
 * stored number matches what the box shows.
 */
#include "properties/field_rules.h"

#include <cmath>

#include "platform/numbers.h"
#include "print/sheet_layout.h"
#include "windows/spin_rule.h"

namespace pelvanto {

ParsedField parseField(const std::string& typed, const FieldRule& rule, const PixelConverter& pixels) {
    ParsedField f;
    f.boxText = typed;
    if (rule.parse == FieldParse::Text) {
        f.text = typed;
        return f;
    }
    if (rule.bounds) {
        if (auto bound = clampText(typed, rule.bounds->first, rule.bounds->second)) {
            f.boxText = *bound;
            f.clamped = true;
        }
    }
    switch (rule.parse) {
        case FieldParse::Millimetres:
            f.boxText = formatFixed(textToNumber(f.boxText), 2);
            f.number = static_cast<float>(textToNumber(f.boxText));
            // Written as a negated comparison, this also refuses a NaN, since any comparison with
            // NaN is false.
            f.refused = !(std::fabs(textToNumber(f.boxText)) <= kLargestSheetLengthMm);
            break;
        case FieldParse::WholeNumber:
            f.number = textToInt(f.boxText);
            break;
        case FieldParse::Pixels:
            f.units = pixels.pixelsToUnits(textToInt(f.boxText));
            break;
        case FieldParse::Number:
            f.number = textToNumber(f.boxText);
            break;
        case FieldParse::Text:
            break;
    }
    return f;
}

}  // namespace pelvanto
