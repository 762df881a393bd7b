/*
 * Turns a shown text into its formatted form under a "|"-separated rule. The rule is split, and
 * its number of parts picks fixed decimals, a byte cut, a case change or a Chinese written form;
 * any other form returns the text unchanged. The Chinese forms build on capitals, which splits a
 * whole number into 亿 and 万 groups and writes each group with groupText. The two glyph tables hold
 * the same roles with different characters. Byte lengths and cuts count GBK widths, so a Chinese
 * character counts as two.
 */
#include "render/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/codepage.h"
#include "platform/numbers.h"

namespace pelvanto {

namespace {

// The characters of one script variant: ten digits, the units for ten, hundred and thousand, the
// group units for ten thousand and a hundred million, and the point, minus and currency signs.
struct Glyphs {
    const char* digits[10];
    const char* ten;
    const char* hundred;
    const char* thousand;
    const char* tenThousand;
    const char* hundredMillion;
    const char* point;
    const char* minus;
    const char* yuan;
};

constexpr Glyphs kSimplified = {{"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"},
                                "拾",
                                "佰",
                                "仟",
                                "万",
                                "亿",
                                "点",
                                "负",
                                "元"};
constexpr Glyphs kTraditional = {{"零", "壹", "貳", "參", "肆", "伍", "陸", "柒", "捌", "玖"},
                                 "拾",
                                 "佰",
                                 "仟",
                                 "萬",
                                 "億",
                                 "點",
                                 "負",
                                 "圓"};

// 1 .. 9999 with its units; inner zeros as one 零.
std::string groupText(unsigned long long n, const Glyphs& g) {
    const char* units[4] = {"", g.ten, g.hundred, g.thousand};
    std::string out;
    bool started = false;
    bool zeroPending = false;
    // Walks thousands down to units. A zero is remembered only after a nonzero digit and is
    // written once before the next nonzero digit, so trailing zeros vanish. For example, 1010
    // gives 壹仟, then a pending zero, then 零壹拾, and the final 0 writes nothing.
    for (int p = 3; p >= 0; --p) {
        unsigned long long scale = 1;
        for (int i = 0; i < p; ++i) scale *= 10;
        const int d = static_cast<int>((n / scale) % 10);
        if (d == 0) {
            if (started) zeroPending = true;
            continue;
        }
        if (zeroPending) out += g.digits[0];
        out += g.digits[d];
        out += units[p];
        started = true;
        zeroPending = false;
    }
    return out;
}

std::string capitals(unsigned long long n, const Glyphs& g) {
    // Zero is the only input that writes 零 on its own.
    if (n == 0) return g.digits[0];
    if (n < 10000ULL) return groupText(n, g);
    if (n < 100000000ULL) {
        const unsigned long long hi = n / 10000ULL;
        const unsigned long long lo = n % 10000ULL;
        std::string out = capitals(hi, g) + g.tenThousand;
        // A lower group under 1000 has a leading zero place, so one 零 joins it to the 万: 10005
        // gives 壹万零伍. The 亿 level does the same when the lower part is under 10000000: 100000005
        // gives 壹亿零伍.
        if (lo != 0) out += (lo < 1000ULL ? std::string(g.digits[0]) : std::string()) + groupText(lo, g);
        return out;
    }
    const unsigned long long hi = n / 100000000ULL;
    const unsigned long long lo = n % 100000000ULL;
    std::string out = capitals(hi, g) + g.hundredMillion;
    if (lo != 0) out += (lo < 10000000ULL ? std::string(g.digits[0]) : std::string()) + capitals(lo, g);
    return out;
}

// Largest magnitude written in words; beyond it a double holds no exact digits.
constexpr double kMaxWordValue = 1e15;

// Splits on every "|" and drops nothing, so the part count alone picks the rule form. For example,
// "" gives one empty part, and "1||2|" gives four parts with the second and fourth empty.
std::vector<std::string> splitRule(const std::string& rule) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto bar = rule.find('|', start);
        if (bar == std::string::npos) {
            parts.push_back(rule.substr(start));
            break;
        }
        parts.push_back(rule.substr(start, bar - start));
        start = bar + 1;
    }
    return parts;
}

// GBK byte position (1-based) of the last "." in the text, 0 when there is none.
std::size_t lastPointBytePosition(const std::string& text) {
    std::size_t position = 0;
    std::size_t found = 0;
    // Each UTF-8 character is paired by index with its GBK width, so both lists need one entry per
    // character. For example, "12.345" reaches positions 1, 2, 3 and returns 3.
    const std::vector<std::string_view> chars = utf8Characters(text);
    const std::vector<int> widths = gbkCharWidths(text);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        position += static_cast<std::size_t>(widths[i]);
        if (chars[i] == ".") found = position;
    }
    return found;
}

}  // namespace

std::string formatWithDecimals(double value, int decimals, bool thousands) {
    // Decimals are clamped to 0..15, so a negative count yields a whole number.
    const int d = std::clamp(decimals, 0, 15);
    std::string fixed = formatFixed(value, d);
    if (!thousands) return fixed;
    const bool negative = !fixed.empty() && fixed[0] == '-';
    const std::size_t digitsStart = negative ? 1 : 0;
    const std::size_t pointAt = fixed.find('.');
    const std::size_t intEnd = pointAt == std::string::npos ? fixed.size() : pointAt;
    std::string integer = fixed.substr(digitsStart, intEnd - digitsStart);
    std::string grouped;
    const std::size_t len = integer.size();
    // A comma goes before each digit that has a multiple of three digits after it. For example,
    // "-1234567.50" gives the integer "1234567" with commas before positions 1 and 4, and the
    // result is "-1,234,567.50".
    for (std::size_t i = 0; i < len; ++i) {
        if (i > 0 && (len - i) % 3 == 0) grouped += ',';
        grouped += integer[i];
    }
    return (negative ? "-" : "") + grouped + fixed.substr(intEnd);
}

std::string chineseCapitalNumber(double value, bool traditional) {
    const Glyphs& g = traditional ? kTraditional : kSimplified;
    // NaN and infinities are written as zero, and magnitudes beyond kMaxWordValue are clamped to
    // it.
    if (!std::isfinite(value)) value = 0;
    const double magnitude = std::min(std::fabs(value), kMaxWordValue);
    // The minus sign is written only for a nonzero magnitude, so -0.0 gets no sign.
    std::string out = value < 0 && magnitude > 0 ? g.minus : "";
    const double whole = std::trunc(magnitude);
    out += capitals(static_cast<unsigned long long>(whole), g);
    // Decimals as written by the plain number form, digit by digit.
    const std::string plain = formatNumber(magnitude);
    const auto point = plain.find('.');
    if (point != std::string::npos) {
        out += g.point;
        for (std::size_t i = point + 1; i < plain.size(); ++i) {
            // Any non-digit character after the point is skipped rather than written.
            if (plain[i] >= '0' && plain[i] <= '9') out += g.digits[plain[i] - '0'];
        }
    }
    return out;
}

std::string chineseMoneyAmount(double value, bool traditional) {
    const Glyphs& g = traditional ? kTraditional : kSimplified;
    if (!std::isfinite(value)) value = 0;
    const double magnitude = std::min(std::fabs(value), kMaxWordValue);
    // The amount is rounded once to whole cents, and yuan, 角 and 分 are taken from that count. For
    // example, 10.05 gives 1005 cents, so yuan 10, jiao 0, fen 5, written 壹拾元零伍分; 12.30 gives
    // 壹拾贰元叁角整.
    const auto cents = static_cast<unsigned long long>(std::llround(magnitude * 100.0));
    const unsigned long long yuan = cents / 100;
    const int jiao = static_cast<int>((cents / 10) % 10);
    const int fen = static_cast<int>(cents % 10);
    // A value that rounds to 0 cents gets no sign, e.g. -0.004 gives 零元整.
    std::string out = value < 0 && cents > 0 ? g.minus : "";
    if (cents == 0) return out + g.digits[0] + g.yuan + "整";
    if (yuan > 0) out += capitals(yuan, g) + g.yuan;
    if (jiao == 0 && fen == 0) return out + "整";
    if (jiao > 0) {
        out += std::string(g.digits[jiao]) + "角";
    } else if (yuan > 0) {
        out += g.digits[0];
    }
    if (fen > 0) {
        out += std::string(g.digits[fen]) + "分";
    } else {
        out += "整";
    }
    return out;
}

std::string applyNumberFormat(const std::string& text, const std::string& rule) {
    const std::vector<std::string> parts = splitRule(rule);
    // In the four-part and two-part forms the first part is never read; the part count alone
    // selects the form.
    if (parts.size() == 4) {
        const int decimals = truncToInt32(textToNumber(parts[1]));
        const bool round = isNonZero(textToNumber(parts[2]));
        const bool thousands = isNonZero(textToNumber(parts[3]));
        double value = 0;
        if (round) {
            value = textToNumber(text);
        } else {
            // Without rounding, the text is cut at the last "." plus decimals bytes, then read as
            // a number. For example, "12.345" with 2 decimals keeps 3+2=5 bytes, giving "12.34".
            // With no point the cut is the whole byte length plus decimals, so nothing is dropped.
            // A keep of 0 or less passes an empty text.
            const std::size_t point = lastPointBytePosition(text);
            const std::size_t p = point != 0 ? point : gbkByteLength(text);
            const long long keep = static_cast<long long>(p) + decimals;
            value = textToNumber(keep > 0 ? gbkCut(text, static_cast<std::size_t>(keep)) : std::string());
        }
        return formatWithDecimals(value, decimals, thousands);
    }
    if (parts.size() == 2) {
        const int n = truncToInt32(textToNumber(parts[1]));
        // A length of zero or below gives an empty text.
        return n > 0 ? gbkCut(text, static_cast<std::size_t>(n)) : std::string();
    }
    if (parts.size() == 1) {
        const double m = textToNumber(parts[0]);
        // Modes are matched with nearlyEqual, so a mode written as "3.0" matches 3.
        auto is = [m](int mode) { return nearlyEqual(m, mode); };
        if (is(3) || is(4)) {
            std::string out = text;
            for (char& c : out) {
                // Only ASCII letters change. Every UTF-8 byte of another character is 0x80 or
                // above, so it falls outside both ranges.
                if (is(3) && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
                if (is(4) && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            }
            return out;
        }
        if (is(5)) return chineseCapitalNumber(textToNumber(text), true);
        if (is(6)) return chineseCapitalNumber(textToNumber(text), false);
        if (is(7)) return chineseMoneyAmount(textToNumber(text), true);
        if (is(8)) return chineseMoneyAmount(textToNumber(text), false);
    }
    return text;
}

}  // namespace pelvanto
