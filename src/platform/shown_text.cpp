/*
 * Rewrites text so that hidden or direction-steering characters, and bytes that are not UTF-8,
 * become visible escapes, walking the input one UTF-8 sequence at a time. shownLines cuts text at
 * its line ends and passes only each line's body through shownText, so the breaks themselves stay
 * as they are.
 */
#include "platform/shown_text.h"

#include <cstdint>
#include <cstdio>

#include "platform/codepage.h"

namespace pelvanto {

namespace {

bool isHiddenOrSteering(uint32_t c) {
    // The last test catches U+xFFFE and U+xFFFF of every plane: 0x1FFFF & 0xFFFE gives 0xFFFE.
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x061c || (c >= 0x200b && c <= 0x200f) ||
           (c >= 0x2028 && c <= 0x202e) || (c >= 0x2060 && c <= 0x2069) || c == 0xfeff ||
           (c >= 0xfdd0 && c <= 0xfdef) || (c & 0xfffe) == 0xfffe;
}

}  // namespace

std::string shownText(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    char escape[16];
    for (size_t at = 0; at < value.size();) {
        char32_t c = 0;
        const size_t length = utf8SequenceLength(value.substr(at), c);
        // A length of 0 escapes only the one byte at `at`, and the walk resumes at the next byte.
        if (length == 0) {
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(value[at]));
            out += escape;
            ++at;
            continue;
        }
        if (isHiddenOrSteering(c)) {
            // Only characters above U+FFFF take eight digits, so U+10FFFF becomes \U0010FFFF.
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
