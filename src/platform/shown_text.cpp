#include "platform/shown_text.h"

#include <cstdint>
#include <cstdio>

namespace pelvanto {

namespace {

bool isHiddenOrSteering(uint32_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x061c || (c >= 0x200b && c <= 0x200f) ||
           (c >= 0x2028 && c <= 0x202e) || (c >= 0x2060 && c <= 0x2069) || c == 0xfeff ||
           (c >= 0xfdd0 && c <= 0xfdef) || (c & 0xfffe) == 0xfffe;
}

// The length of the well-formed UTF-8 sequence at `at` and its character;
// 0 when the bytes there are no text (a stray continuation byte, a sequence
// cut short, an overlong form, a surrogate, a value past U+10FFFF).
size_t readCharacter(std::string_view s, size_t at, uint32_t& c) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char first = byte(at);
    size_t length = 0;
    uint32_t least = 0;
    if (first < 0x80) {
        c = first;
        return 1;
    }
    if (first >= 0xc2 && first <= 0xdf) {
        length = 2;
        c = first & 0x1f;
        least = 0x80;
    } else if (first >= 0xe0 && first <= 0xef) {
        length = 3;
        c = first & 0x0f;
        least = 0x800;
    } else if (first >= 0xf0 && first <= 0xf4) {
        length = 4;
        c = first & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    if (at + length > s.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80) return 0;
        c = (c << 6) | (byte(at + i) & 0x3f);
    }
    if (c < least || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) return 0;
    return length;
}

}  // namespace

std::string shownText(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    char escape[16];
    for (size_t at = 0; at < value.size();) {
        uint32_t c = 0;
        const size_t length = readCharacter(value, at, c);
        if (length == 0) {
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(value[at]));
            out += escape;
            ++at;
            continue;
        }
        if (isHiddenOrSteering(c)) {
            std::snprintf(escape, sizeof escape, c > 0xffff ? "\\U%08X" : "\\u%04X",
                          static_cast<unsigned>(c));
            out += escape;
        } else {
            out.append(value.substr(at, length));
        }
        at += length;
    }
    return out;
}

std::string shownLines(std::string_view text) {
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        size_t lineEnd = end;
        if (lineEnd > start && text[lineEnd - 1] == '\r') --lineEnd;
        out += shownText(text.substr(start, lineEnd - start));
        out.append(text.substr(lineEnd, end - lineEnd + (end < text.size() ? 1 : 0)));
        start = end + 1;
    }
    return out;
}

}  // namespace pelvanto
