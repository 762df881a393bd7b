/*
 * Finds the characters of a barcode's formatted data that its symbology has no bars for, and
 * writes such characters out for a message. The data is walked one UTF-8 character at a time, and
 * each byte is tested against the per-symbology rule in encodes. Characters that fail are
 * collected once each, in the order they first appear. describeCharacters walks that result the
 * same way, quoting printable characters and naming control characters and stray bytes by their
 * code.
 */
#include "barcode/encodable_characters.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "barcode/codabar.h"
#include "barcode/code39.h"
#include "barcode/code93.h"
#include "barcode/data_format_rule.h"
#include "barcode/four_state.h"
#include "core/object_records.h"
#include "core/object_types.h"

namespace pelvanto {

namespace {

bool digit(unsigned char c) { return c >= '0' && c <= '9'; }

// Whether the symbology has bars for the byte `c` at `position` of `size`
// bytes of data (codes outside the catalogue take anything).
bool encodes(int32_t symbology, unsigned char c, std::size_t position, std::size_t size) {
    // A one-byte string, because the Code 39, Code 93, Codabar and four-state lookups take a
    // string rather than a byte.
    const std::string one(1, static_cast<char>(c));
    switch (symbology) {
        case Symbology::Code128A:
        case Symbology::EanUcc128A:
            return c <= 95;
        case Symbology::Code128B:
        case Symbology::EanUcc128B:
            return c >= 32 && c <= 126;
        case Symbology::Code39: {
            // "*" is the start and stop character, not data.
            const int v = code39CharToValue(one);
            return v >= 0 && v < 43;
        }
        case Symbology::Code93: {
            const int v = code93CharToValue(one);
            return v >= 0 && v < 43;
        }
        case Symbology::Code39Extended:
        case Symbology::Code93Extended:
            return c < 128;
        case Symbology::Codabar: {
            // The start and stop characters are taken off the ends on purpose;
            // within the data one would end the symbol as a scanner reads it.
            const int v = codabarCharToValue(one);
            // A start/stop character passes only as the first or last byte of the data. For
            // "A123B" (size 5), the "A" at 0 and the "B" at 4 pass; in "12A3", the "A" at 2 fails.
            return (v >= 0 && v < 16) || ((position == 0 || position + 1 == size) && isCodabarStartStop(one));
        }
        case Symbology::Code11:
        case Symbology::Pzn:
            // Code 11 takes digits, hyphen and space. Pzn shares the case but takes only digits
            // and hyphen, because the space test checks the symbology again.
            return digit(c) || c == '-' || (symbology == Symbology::Code11 && c == ' ');
        case Symbology::Kix4State:
        case Symbology::RoyalMail4State:
        case Symbology::Singapore4State:
            // Any byte with a bar group in the four-state table passes, and that includes "(" and
            // ")" besides digits and capital letters.
            return !lookupRm4sccBars(one).empty();
        case Symbology::Code128C:
        case Symbology::EanUcc128C:
        case Symbology::SwissPostParcel:
        case Symbology::DrugSupervisionCode:
        case Symbology::Sscc18:
        case Symbology::EanUcc14:
        case Symbology::MsiPlessey:
        case Symbology::PostNet:
        case Symbology::Planet:
        case Symbology::Ean13:
        case Symbology::Ean8:
        case Symbology::UpcA:
        case Symbology::UpcE:
        case Symbology::UpcE0:
        case Symbology::UpcE1:
        case Symbology::UpcSupp2:
        case Symbology::UpcSupp5:
        case Symbology::Industrial2of5:
        case Symbology::Interleaved2of5:
        case Symbology::Matrix2of5:
        case Symbology::Opc:
        case Symbology::Itf14:
        case Symbology::AusPostStandard:
        case Symbology::AusPostCustomer2:
        case Symbology::AusPostCustomer3:
        case Symbology::AusPostReplyPaid:
            return digit(c);
        default:
            return true;
    }
}

// The length of the UTF-8 character that starts at `s[i]`; 0 when none does.
std::size_t utf8Length(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the length: below 0x80 is one byte, 110xxxxx two,
    // 1110xxxx three, 11110xxx four. A continuation byte (10xxxxxx) or 0xF8 and above gives 0. For
    // example, 0xC3 >> 5 is 6, so the length is 2.
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // A sequence cut off by the end of the string, or one holding a byte that is not 10xxxxxx,
    // counts as no character, so the caller takes its lead byte alone.
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return n;
}

}  // namespace

std::string unencodableCharacters(const BarcodeObject& barcode) {
    // The test runs on the formatted text, so positions (which the Codabar end rule uses) are
    // counted in what the encoder actually receives.
    const std::string data = applyDataFormatRule(barcode.formatRule, barcode.barcodeData);
    std::vector<std::string> found;
    std::string out;
    for (std::size_t i = 0; i < data.size();) {
        std::size_t n = utf8Length(data, i);
        // A byte of no valid character stands alone.
        if (n == 0) n = 1;
        bool taken = true;
        for (std::size_t k = 0; k < n; ++k)
            taken = taken &&
                    encodes(barcode.symbology, static_cast<unsigned char>(data[i + k]), i + k, data.size());
        // A character of several bytes is never in a symbology's set.
        if (n > 1) taken = encodes(barcode.symbology, 0x80, i, data.size()) && taken;
        if (!taken) {
            std::string character = data.substr(i, n);
            bool seen = false;
            // Whole byte sequences are compared, so a character repeated many times is reported
            // once. The list is scanned linearly for each failing character.
            for (const std::string& f : found) seen = seen || f == character;
            if (!seen) {
                out += character;
                found.push_back(std::move(character));
            }
        }
        // n is at least 1 here, so the loop always advances.
        i += n;
    }
    return out;
}

std::string describeCharacters(const std::string& characters) {
    std::string out;
    for (std::size_t i = 0; i < characters.size();) {
        std::size_t n = utf8Length(characters, i);
        const auto c = static_cast<unsigned char>(characters[i]);
        char code[16];
        if (n == 0) {
            // A byte that starts no valid character is shown by its hex value and then stepped
            // over alone.
            std::snprintf(code, sizeof code, "\\x%02X", c);
            n = 1;
        } else if (c < 32 || c == 127) {
            // Control characters below 32, and 127, are single bytes, so c is their code point; a
            // tab becomes "U+0009".
            std::snprintf(code, sizeof code, "U+%04X", c);
        } else {
            code[0] = 0;
        }
        if (!out.empty()) out += " ";
        // Entries are separated by one space: "%" followed by a tab gives "\"%\" U+0009". A valid
        // multi-byte character is quoted whole, because its lead byte is at least 0xC0.
        out += code[0] ? std::string(code) : "\"" + characters.substr(i, n) + "\"";
        i += n;
    }
    return out;
}

}  // namespace pelvanto
