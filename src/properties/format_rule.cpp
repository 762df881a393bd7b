/*
 * Packs and unpacks a barcode's format rule text. packBarcodeFormatRule joins the seven fields
 * with their separators. unpackBarcodeFormatRule splits first at "□" and then each half at its own
 * separator. splitAt, with readTextAndSwitch, does every split, so a rule that lacks a separator
 * leaves the later fields empty.
 */
#include "properties/format_rule.h"

#include <vector>

#include "platform/numbers.h"

namespace pelvanto {
namespace {

// Splits keeping empty pieces; an empty text gives no piece at all.
std::vector<std::string> splitAt(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    size_t start = 0;
    // For "a★★b" split at "★" the pieces are "a", "", "b"; a separator at the very end gives a
    // last empty piece.
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

void readTextAndSwitch(const std::string& part, std::optional<std::string>& text,
                       std::optional<int32_t>& flag) {
    // A part "★1" gives the empty text and the switch 1; a part with no "★" sets the text alone
    // and leaves the switch empty.
    const auto pieces = splitAt(part, "★");
    if (pieces.empty()) return;
    text = pieces[0];
    if (pieces.size() > 1) flag = textToInt(pieces[1]);
}

}  // namespace

std::string packBarcodeFormatRule(const std::string& prefix, bool prefixEncoded, const std::string& suffix,
                                  bool suffixEncoded, bool insertFromRight, const std::string& insertText,
                                  int32_t insertPosition) {
    return prefix + "★" + (prefixEncoded ? "1" : "0") + "☆" + suffix + "★" + (suffixEncoded ? "1" : "0") +
           "□" + (insertFromRight ? "1" : "0") + "♀" + insertText + "♂" + std::to_string(insertPosition);
}

BarcodeFormatFields unpackBarcodeFormatRule(const std::string& rule) {
    BarcodeFormatFields fields;
    // The new-barcode rule "★1☆★1□0♀♂0" gives the halves "★1☆★1" and "0♀♂0". That means an empty
    // prefix and suffix, each with switch 1, insert-from-right 0, an empty insert text and
    // position "0".
    const auto halves = splitAt(rule, "□");
    if (halves.empty()) return fields;
    const auto parts = splitAt(halves[0], "☆");
    if (!parts.empty()) readTextAndSwitch(parts[0], fields.prefix, fields.prefixEncoded);
    if (parts.size() > 1) readTextAndSwitch(parts[1], fields.suffix, fields.suffixEncoded);
    if (halves.size() > 1) {
        const auto second = splitAt(halves[1], "♀");
        if (!second.empty()) fields.insertFromRight = textToInt(second[0]);
        if (second.size() > 1) {
            const auto rest = splitAt(second[1], "♂");
            if (!rest.empty()) fields.insertText = rest[0];
            if (rest.size() > 1) fields.insertPosition = rest[1];
        }
    }
    return fields;
}

// "-3" gives "0", "1200" gives "1000" and "25.5" comes back unchanged; a value within the
// tolerance of a bound passes as typed.
std::string clampInsertPosition(const std::string& text) {
    const double v = textToNumber(text);
    if (v < -kNumberTolerance) return "0";
    if (v - 1000 > kNumberTolerance) return "1000";
    return text;
}

}  // namespace pelvanto
