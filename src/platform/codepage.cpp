/*
 * Converts text between UTF-8, GB18030 and Big5 through iconv, and measures, cuts and folds UTF-8
 * text by the byte widths it would have in GBK. runIconv does every conversion, either failing or
 * replacing bad input as the caller chooses. The GBK width set and the full-width folding map are
 * built once, on first use, by asking iconv about each Basic Multilingual Plane code point.
 * utf8SequenceLength is the single UTF-8 decoder that all the walks share.
 */
#include "platform/codepage.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cerrno>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace pelvanto {

namespace {

const char* iconvName(CodePage page) {
    switch (page) {
        case CodePage::Utf8:
            return "UTF-8";
        case CodePage::Gb18030:
            return "GB18030";
        case CodePage::Big5:
            return "BIG5";
    }
    // A value outside the listed enumerators is converted as UTF-8.
    return "UTF-8";
}

// Deleter for the unique_ptr around an iconv descriptor; the failure value (iconv_t)-1 is never
// closed.
struct IconvCloser {
    void operator()(iconv_t cd) const {
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
};

enum class OnError { Fail, Replace };

// Converts `text` with iconv. On an invalid or unrepresentable sequence:
// Fail gives nullopt; Replace writes `replacement` and skips `skip(rest)`
// bytes of input.
template <class Skip>
std::optional<std::string> runIconv(std::string_view text, const char* from, const char* to, OnError onError,
                                    std::string_view replacement, Skip skip) {
    iconv_t raw = iconv_open(to, from);
    if (raw == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvCloser> cd(raw);
    std::string out;
    out.reserve(text.size() * 2 + 8);
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    std::array<char, 4096> buffer;
    while (inLeft > 0) {
        char* outPtr = buffer.data();
        std::size_t outLeft = buffer.size();
        // Each call converts as much as fits in the 4096-byte buffer; its output is appended
        // before the result is checked, so text converted before an error is kept.
        const std::size_t r = iconv(cd.get(), &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer.data(), buffer.size() - outLeft);
        if (r != static_cast<std::size_t>(-1)) break;
        // E2BIG only means the buffer filled; loop again with a fresh buffer.
        if (errno == E2BIG) continue;
        // EILSEQ (invalid or unrepresentable) or EINVAL (cut short at the end).
        if (onError == OnError::Fail) return std::nullopt;
        out += replacement;
        // At least one byte, and never more than what is left, is skipped, so the loop always
        // advances even when skip returns 0.
        const std::size_t n = std::min(inLeft, std::max<std::size_t>(1, skip(std::string_view(in, inLeft))));
        in += n;
        inLeft -= n;
    }
    // Flush any shift state (none for these code pages, but harmless).
    char* outPtr = buffer.data();
    std::size_t outLeft = buffer.size();
    iconv(cd.get(), nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer.data(), buffer.size() - outLeft);
    return out;
}

// Valid UTF-8 with every invalid byte replaced by `replacement`.
std::string sanitizeUtf8(std::string_view text, std::string_view replacement) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        char32_t c = 0;
        const std::size_t n = utf8SequenceLength(text, c);
        if (n == 0) {
            out += replacement;
            text.remove_prefix(1);
        } else {
            out.append(text.substr(0, n));
            text.remove_prefix(n);
        }
    }
    return out;
}

// Skip for encoding: a whole UTF-8 character, or one byte where none starts, so each
// unrepresentable character becomes a single replacement.
std::size_t skipUtf8Character(std::string_view rest) {
    char32_t c = 0;
    const std::size_t n = utf8SequenceLength(rest, c);
    return n == 0 ? 1 : n;
}

// Skip for decoding: one byte per invalid or cut-short position, each giving its own U+FFFD.
std::size_t skipOneByte(std::string_view) { return 1; }

std::string encodeFromUtf8(std::string_view utf8, CodePage to) {
    // Invalid UTF-8 is replaced by '?' before iconv sees it, so any later EILSEQ is a character
    // the target page cannot hold.
    const std::string clean = sanitizeUtf8(utf8, "?");
    return runIconv(clean, "UTF-8", iconvName(to), OnError::Replace, "?", skipUtf8Character)
        .value_or(std::string());
}

std::string decodeToUtf8(std::string_view bytes, CodePage from) {
    return runIconv(bytes, iconvName(from), "UTF-8", OnError::Replace, "\xEF\xBF\xBD", skipOneByte)
        .value_or(std::string());
}

// GB18030 facts of the Basic Multilingual Plane, worked out once from iconv
// so the byte views agree with the files the program writes.
struct GbkTables {
    std::bitset<0x10000> twoByte;        // code points GBK holds (2 bytes)
    std::map<char32_t, char> halfWidth;  // full-width folding
};

const GbkTables& gbkTables() {
    // Built on the first call only; a function-local static is initialised once, and later callers
    // share the result.
    static const GbkTables tables = [] {
        GbkTables t;
        // If iconv lacks this conversion, the width set stays empty and every non-ASCII character
        // counts as 4 bytes wide.
        iconv_t cd = iconv_open("GB18030", "UTF-32LE");
        if (cd != reinterpret_cast<iconv_t>(-1)) {
            for (char32_t c = 0x80; c < 0x10000; ++c) {
                if (c >= 0xD800 && c <= 0xDFFF) continue;
                uint8_t in[4] = {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8), 0, 0};
                char out[8];
                char* inPtr = reinterpret_cast<char*>(in);
                std::size_t inLeft = 4;
                char* outPtr = out;
                std::size_t outLeft = sizeof out;
                // A successful conversion yielding exactly two bytes marks a GBK character;
                // GB18030's four-byte forms stay unset.
                if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) &&
                    sizeof out - outLeft == 2) {
                    t.twoByte.set(c);
                }
            }
            iconv_close(cd);
        }
        auto decodePair = [](uint8_t lead, uint8_t trail) -> char32_t {
            const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const std::string utf8 = decodeToUtf8(std::string_view(bytes, 2), CodePage::Gb18030);
            char32_t c = 0;
            // The pair counts only when it decodes to exactly one valid character; otherwise 0
            // leaves it out of the map.
            return utf8SequenceLength(utf8, c) == utf8.size() ? c : 0;
        };
        // Row A3 maps trail byte t to ASCII t - 0x80; for example, trail 0xC1 gives 0x41 'A' and
        // 0xFE gives 0x7E.
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            if (const char32_t c = decodePair(0xA3, static_cast<uint8_t>(trail)))
                t.halfWidth[c] = static_cast<char>(trail - 0x80);
        }
        if (const char32_t c = decodePair(0xA1, 0xA1)) t.halfWidth[c] = ' ';
        return t;
    }();
    return tables;
}

int gbkWidthOf(char32_t c) {
    if (c < 0x80) return 1;
    if (c < 0x10000 && gbkTables().twoByte.test(c)) return 2;
    return 4;
}

}  // namespace

// Takes the lead byte's payload bits, then six bits from each continuation byte; C3 A9 gives (0x03
// << 6) | 0x29 = 0xE9 with length 2. Lead bytes C0, C1 and F5 to FF are refused at once.
std::size_t utf8SequenceLength(std::string_view s, char32_t& codePoint) {
    if (s.empty()) return 0;
    const auto b0 = static_cast<unsigned char>(s[0]);
    if (b0 < 0x80) {
        codePoint = b0;
        return 1;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        value = b0 & 0x1F;
        minimum = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        value = b0 & 0x0F;
        minimum = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        value = b0 & 0x07;
        minimum = 0x10000;
    } else
        return 0;
    if (s.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return 0;
        value = (value << 6) | (b & 0x3F);
    }
    // The minimum catches overlong forms: E0 80 80 decodes to 0, which is below 0x800, and is
    // refused.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    codePoint = value;
    return length;
}

std::optional<std::string> convertCodePage(std::string_view text, CodePage from, CodePage to) {
    // Same page in and out: only UTF-8 is checked, and the other pages are copied unchanged.
    if (from == to) {
        if (from == CodePage::Utf8 && !isValidUtf8(text)) return std::nullopt;
        return std::string(text);
    }
    // Fail mode: any invalid or unrepresentable sequence makes the whole conversion nullopt.
    return runIconv(text, iconvName(from), iconvName(to), OnError::Fail, {}, skipOneByte);
}

std::string utf8ToGb18030(std::string_view utf8) { return encodeFromUtf8(utf8, CodePage::Gb18030); }
std::string gb18030ToUtf8(std::string_view bytes) { return decodeToUtf8(bytes, CodePage::Gb18030); }
std::string utf8ToBig5(std::string_view utf8) { return encodeFromUtf8(utf8, CodePage::Big5); }
std::string big5ToUtf8(std::string_view bytes) { return decodeToUtf8(bytes, CodePage::Big5); }

bool isValidUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        char32_t c = 0;
        const std::size_t n = utf8SequenceLength(bytes, c);
        if (n == 0) return false;
        bytes.remove_prefix(n);
    }
    return true;
}

std::string userTextToUtf8(std::string_view bytes) {
    // The mark is looked for only in valid UTF-8; any other input goes to the GB18030 decoder
    // untouched.
    if (isValidUtf8(bytes)) {
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
        return std::string(bytes);
    }
    return gb18030ToUtf8(bytes);
}

std::vector<std::string_view> utf8Characters(std::string_view utf8) {
    // The views point into utf8, so its storage must outlive the result.
    std::vector<std::string_view> characters;
    characters.reserve(utf8.size());
    while (!utf8.empty()) {
        const std::size_t n = skipUtf8Character(utf8);
        characters.push_back(utf8.substr(0, n));
        utf8.remove_prefix(n);
    }
    return characters;
}

std::vector<int> gbkCharWidths(std::string_view utf8) {
    std::vector<int> widths;
    widths.reserve(utf8.size());
    while (!utf8.empty()) {
        char32_t c = 0;
        const std::size_t n = utf8SequenceLength(utf8, c);
        if (n == 0) {
            widths.push_back(1);  // an invalid byte is written as one '?'
            utf8.remove_prefix(1);
        } else {
            widths.push_back(gbkWidthOf(c));
            utf8.remove_prefix(n);
        }
    }
    return widths;
}

std::size_t gbkByteLength(std::string_view utf8) {
    std::size_t length = 0;
    for (int w : gbkCharWidths(utf8)) length += static_cast<std::size_t>(w);
    return length;
}

// Adds each character's GBK width and stops before the first one that would pass n. For "a", then
// a two-byte GBK character, then "b" with n = 2: 1 fits, 1 + 2 = 3 > 2 stops, giving "a". An
// invalid byte counts as one byte.
std::string gbkCut(std::string_view utf8, std::size_t n) {
    std::size_t bytes = 0;
    std::size_t end = 0;
    std::string_view rest = utf8;
    while (!rest.empty()) {
        char32_t c = 0;
        std::size_t len = utf8SequenceLength(rest, c);
        const std::size_t width = len == 0 ? 1 : static_cast<std::size_t>(gbkWidthOf(c));
        if (len == 0) len = 1;
        if (bytes + width > n) break;
        bytes += width;
        end += len;
        rest.remove_prefix(len);
    }
    return std::string(utf8.substr(0, end));
}

std::string foldFullWidth(std::string_view utf8) {
    const auto& halfWidth = gbkTables().halfWidth;
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        char32_t c = 0;
        std::size_t n = utf8SequenceLength(utf8, c);
        if (n == 0)
            n = 1;
        else if (c >= 0x80) {
            if (const auto it = halfWidth.find(c); it != halfWidth.end()) {
                out += it->second;
                utf8.remove_prefix(n);
                continue;
            }
        }
        out.append(utf8.substr(0, n));
        utf8.remove_prefix(n);
    }
    return out;
}

// Only bytes A to Z change; bytes of 0x80 and up, which make up every multibyte UTF-8 character,
// are untouched, so valid UTF-8 stays valid.
std::string asciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace pelvanto
