/*
 * Turns a page number into its printed text and decides per page whether that text shows.
 * formatPageNumber picks a style and wraps the number in prefix and suffix; the Chinese styles go
 * through chinesePageNumeral, which splits the number into four-digit groups and writes each with
 * group. pageNumberTextForPage keeps state between pages only in the caller's skipCounter.
 */
#include "print/page_numbers.h"

#include <cctype>

#include "core/records.h"
#include "platform/codepage.h"

namespace pelvanto {

std::optional<std::string> formatPageNumber(int32_t style, int32_t number, const std::string& prefix,
                                            const std::string& suffix) {
    switch (style) {
        case 0:
            return prefix + std::to_string(number) + suffix;
        case 1:
            return "- " + prefix + std::to_string(number) + suffix + " -";
        case 2:
            return prefix + chinesePageNumeral(number, false) + suffix;
        case 3:
            return prefix + chinesePageNumeral(number, true) + suffix;
        case 4:
            return prefix + pageNumberLetters(number, false) + suffix;
        case 5:
            return prefix + pageNumberLetters(number, true) + suffix;
        default:
            return std::nullopt;
    }
}

std::string pageNumberLetters(int32_t number, bool upperCase) {
    if (number < 1) return {};
    // Each full 26 becomes one Z and the remainder a final letter: 27 is k=1, r=1, giving "ZA"; 52
    // is k=2, r=0, giving "ZZ".
    const int32_t k = number / 26;
    const int32_t r = number % 26;
    std::string text(static_cast<size_t>(k), 'Z');
    if (r > 0) text += static_cast<char>('A' + r - 1);
    return upperCase ? text : asciiLower(text);
}

namespace {

const char* const kPlainDigits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
const char* const kCapitalDigits[] = {"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"};
const char* const kPlainUnits[] = {"", "十", "百", "千"};
const char* const kCapitalUnits[] = {"", "拾", "佰", "仟"};

// 1..9999 in one group; `leadingZero` writes 零 before a group under 1000
// that follows a higher group.
std::string group(int value, bool financial, bool leadingZero) {
    const char* const* digits = financial ? kCapitalDigits : kPlainDigits;
    const char* const* units = financial ? kCapitalUnits : kPlainUnits;
    std::string out;
    // zero means the next nonzero digit must be preceded by 零, either because a zero digit
    // followed written digits or because the caller asked for it. For 105: 一百 is written, the tens
    // 0 sets zero, the units give 零五, so 一百零五; trailing zeros write nothing, so 100 is 一百.
    bool zero = leadingZero;
    for (int pos = 3; pos >= 0; --pos) {
        int p = 1;
        for (int i = 0; i < pos; ++i) p *= 10;
        const int d = (value / p) % 10;
        if (d == 0) {
            if (!out.empty()) zero = true;
            continue;
        }
        if (zero && (!out.empty() || leadingZero)) out += digits[0];
        zero = false;
        out += digits[d];
        out += units[pos];
    }
    return out;
}

}  // namespace

std::string chinesePageNumeral(int64_t number, bool financial) {
    const char* const* digits = financial ? kCapitalDigits : kPlainDigits;
    std::string sign;
    if (number < 0) {
        sign = "负";
        number = -number;
    }
    if (number == 0) return digits[0];
    const char* const bigUnits[] = {"", "万", "亿", "万亿"};
    std::string out;
    int groups[4] = {};
    int count = 0;
    // Up to four groups of four digits, lowest first; a group's index picks its unit from
    // bigUnits.
    for (int64_t n = number; n > 0 && count < 4; n /= 10000) groups[count++] = static_cast<int>(n % 10000);
    bool pendingZero = false;
    for (int g = count - 1; g >= 0; --g) {
        if (groups[g] == 0) {
            // pendingZero is set only once something is written, so an all-zero group between two
            // written ones makes the next group start with 零.
            pendingZero = !out.empty();
            continue;
        }
        // A lower group needs 零 when it is below 1000 or follows an all-zero group: 10005 gives
        // groups 1 and 5, so 一万 then 零五; 100001000 gives 一亿, a zero group, then 零一千.
        const bool lead = !out.empty() && (groups[g] < 1000 || pendingZero);
        out += group(groups[g], financial, lead);
        out += bigUnits[g];
        pendingZero = false;
    }
    // 10..19 read 十, 十一 … (拾, 拾壹 …): the leading one of the tens is left out.
    const std::string one = std::string(digits[1]) + (financial ? "拾" : "十");
    // Only 10..19 are shortened, so 112 keeps 一百一十二 while 12 becomes 十二.
    if (number >= 10 && number <= 19 && out.rfind(one, 0) == 0) out.erase(0, std::string(digits[1]).size());
    return sign + out;
}

std::string pageNumberTextForPage(const PageNumberSettings& settings, const std::string& text, int32_t number,
                                  int32_t& skipCounter) {
    // Range 1 shows only even numbers, 2 only odd ones, 3 a skip pattern; any other value shows
    // every page.
    switch (settings.range) {
        case 1:
            if (number & 1) return {};
            break;
        case 2:
            if (!(number & 1)) return {};
            break;
        case 3:
            // With skipCount 2 and the counter at 0: shown (counter 1), hidden (2), hidden (3,
            // reset to 0), shown again, so one page in every skipCount+1. A skipCount of 0 or less
            // never hides a page.
            if (skipCounter >= 1 && skipCounter <= settings.skipCount) {
                ++skipCounter;
                if (skipCounter > settings.skipCount) skipCounter = 0;
                return {};
            }
            ++skipCounter;
            break;
        default:
            break;
    }
    return text;
}

}  // namespace pelvanto
