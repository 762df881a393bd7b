#include "barcode/data_format_rule.h"

#include <cmath>

#include "barcode/text_grouping.h"
#include "platform/numbers.h"

namespace pelvanto {

namespace {

const char* const kBox = "\xE2\x96\xA1";        // □
const char* const kWhiteStar = "\xE2\x98\x86";  // ☆
const char* const kBlackStar = "\xE2\x98\x85";  // ★
const char* const kFemale = "\xE2\x99\x80";     // ♀
const char* const kMale = "\xE2\x99\x82";       // ♂

// Splits at the first separator; a missing separator leaves the second piece empty.
void splitAt(const std::string& text, const char* sep, std::string& first, std::string& second) {
    size_t at = text.find(sep);
    if (at == std::string::npos) {
        first = text;
        second.clear();
    } else {
        first = text.substr(0, at);
        second = text.substr(at + std::char_traits<char>::length(sep));
    }
}

}  // namespace

DataFormatRule parseDataFormatRule(const std::string& packed) {
    DataFormatRule rule;
    std::string affixes, insertion, prefixGroup, suffixGroup, flag, rest, position;
    splitAt(packed, kBox, affixes, insertion);
    splitAt(affixes, kWhiteStar, prefixGroup, suffixGroup);
    splitAt(prefixGroup, kBlackStar, rule.prefix, flag);
    rule.prefixEncoded = isNonZero(textToNumber(flag));
    splitAt(suffixGroup, kBlackStar, rule.suffix, flag);
    rule.suffixEncoded = isNonZero(textToNumber(flag));
    splitAt(insertion, kFemale, flag, rest);
    rule.fromRight = isNonZero(textToNumber(flag));
    splitAt(rest, kMale, rule.insertText, position);
    rule.insertPosition = textToInt(position);
    return rule;
}

std::string applyDataFormatRule(const std::string& packed, const std::string& data) {
    // A run applies one object's rule to every label, several times each:
    // the rule last read is kept.
    thread_local std::string lastPacked;
    thread_local DataFormatRule lastRule;
    thread_local bool read = false;
    if (!read || packed != lastPacked) {
        lastRule = parseDataFormatRule(packed);
        lastPacked = packed;
        read = true;
    }
    const DataFormatRule& rule = lastRule;
    std::string d = data;
    long long c = rule.insertPosition;
    if (rule.fromRight) c = static_cast<long long>(countCharacters(d)) - rule.insertPosition;
    // The insertion is a grouping with the insert text as separator and c as
    // the only group length: nothing is inserted at c <= 0 or at the end.
    std::string result = groupText(d, 1, rule.insertText, std::to_string(c));
    if (rule.prefixEncoded) result = rule.prefix + result;
    if (rule.suffixEncoded) result += rule.suffix;
    return result;
}

}  // namespace pelvanto
