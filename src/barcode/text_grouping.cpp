/*
 * UTF-8 helpers for the barcode engine's human-readable text. The grouping step walks a
 * comma-separated rule of lengths, advancing one UTF-8 character per counted step, and joins the
 * pieces with a separator. Whatever the rule does not consume becomes a final group. The decoder
 * falls back to single bytes on malformed input, so the counters always advance.
 */
#include "barcode/text_grouping.h"

#include <cmath>

#include "platform/codepage.h"
#include "platform/numbers.h"

namespace pelvanto {

// Bytes below 0xC0, including continuation bytes 0x80–0xBF, count as 1. Every lead of 0xF0 or more
// counts as 4.
int utf8CharLength(unsigned char lead) {
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

namespace {

// Decodes the code point at i (length len); malformed input decodes byte-wise.
char32_t decodeAt(const std::string& s, size_t i, int& len) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    len = utf8CharLength(c);
    // A sequence cut off by the end of the string yields its lead byte alone, so the caller
    // advances one byte.
    if (len == 1 || i + len > s.size()) {
        len = 1;
        return c;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F for length 2, 0x0F for length 3 and
    // 0x07 for length 4.
    char32_t cp = c & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) {
            len = 1;
            return c;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    return cp;
}

}  // namespace

std::string toHalfWidth(const std::string& text) {
    for (unsigned char ch : text)
        if (ch >= 0x80) return foldFullWidth(text);
    return text;  // plain ASCII needs no conversion
}

int32_t countCharacters(const std::string& text) {
    int32_t n = 0;
    for (size_t i = 0; i < text.size();) {
        int len = 1;
        char32_t cp = decodeAt(text, i, len);
        // A code point above 0xFFFF needs a surrogate pair, so it counts 2. Each malformed byte
        // counts 1.
        n += cp > 0xFFFF ? 2 : 1;
        i += len;
    }
    return n;
}

std::string groupText(std::string& text, int32_t grouping, const std::string& separator,
                      const std::string& rule) {
    // In this case the caller's text is left untouched and is not converted to half-width.
    if (grouping == 0 || rule.empty()) return text;
    text = toHalfWidth(text);
    const std::string sep = separator.empty() ? std::string(" ") : separator;
    std::string result;
    size_t p = 0;
    size_t start = 0;
    while (start <= rule.size()) {
        size_t comma = rule.find(',', start);
        std::string item = rule.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        double n = textToNumber(item);
        // Negative lengths (beyond a tiny tolerance) are skipped, and fractions are truncated:
        // "2.7" takes 2 characters. The count is capped at 1e9 so the cast to int64 stays in
        // range.
        if (n >= -1e-7) {
            double whole = std::trunc(n);
            int64_t count = whole > 1e9 ? int64_t(1e9) : static_cast<int64_t>(whole);
            size_t from = std::min(p, text.size());
            for (int64_t k = 0; k < count; ++k) {
                if (p >= text.size()) {
                    // Past the end a step takes nothing; later groups stay empty.
                    p = text.size() + 1;
                    break;
                }
                p += utf8CharLength(static_cast<unsigned char>(text[p]));
            }
            size_t to = std::min(p, text.size());
            // A zero-length item, or one starting past the end, produces no group and no
            // separator.
            if (to > from) {
                if (!result.empty()) result += sep;
                result.append(text, from, to - from);
            }
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Example: with "1234567890", rule "3,3" and an empty separator, the groups are "123" and
    // "456", the rest is "7890", and the result is "123 456 7890".
    std::string rest = p < text.size() ? text.substr(p) : std::string();
    if (result.empty()) return rest;
    if (!rest.empty()) result += sep + rest;
    return result;
}

}  // namespace pelvanto
