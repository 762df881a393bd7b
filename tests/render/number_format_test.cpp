/*
 * Checks applyNumberFormat, which takes a text and a rule string whose first field picks the kind
 * of formatting and whose remaining fields give its options. One table-driven test runs every case
 * through the same assertion and prints the rule and text on failure. A second test covers the
 * Chinese numeral and money kinds.
 */
#include "render/number_format.h"

#include <gtest/gtest.h>

namespace pelvanto {
namespace {

TEST(ApplyNumberFormat, RuleTable) {
    struct Case {
        const char* rule;
        const char* text;
        const char* expected;
    };
    // Kind 1 is numeric, with fields for decimals, rounding (0 cuts, 1 rounds) and a thousands
    // separator. Kind 2 truncates to a byte count, and kinds 3 and 4 change case. An empty
    // decimals field counts as zero, non-numbers format as zero, and an unknown kind or a wrong
    // field count returns the text unchanged.
    const Case cases[] = {
        {"1|2|0|0", "3.14159", "3.14"},
        {"1|2|0|0", "2.675", "2.67"},  // cut, not rounded
        {"1|2|1|0", "3.14159", "3.14"},
        {"1|2|1|0", "2.346", "2.35"},
        {"1|2|0|1", "1234567.891", "1,234,567.89"},
        {"1|2|0|0", "12", "12.00"},
        {"1|2|0|0", "-1.239", "-1.23"},
        {"1|2|0|0", "abc", "0.00"},
        {"1|0|0|0", "9.99", "9"},
        {"1|2|1|1", "1234.567", "1,234.57"},
        {"1|2|0|1", "-1234567", "-1,234,567.00"},
        {"1||0|0", "12.5", "12"},
        {"2|3", "ABCDEF", "ABC"},
        {"2|0", "ABCDE", ""},
        {"2|3", "中文字", "中"},  // a Chinese character counts 2 bytes; none is split
        {"2|4", "中文字", "中文"},
        {"3", "abc-12", "ABC-12"},
        {"4", "ABC-12", "abc-12"},
        {"3", "中abc", "中ABC"},
        {"", "3.14159", "3.14159"},
        {"0", "abc", "abc"},
        {"9", "abc", "abc"},
        {"1|2|0", "3.14159", "3.14159"},
        {"1|2|0|0|1", "3.14159", "3.14159"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(applyNumberFormat(c.text, c.rule), c.expected) << "rule " << c.rule << " on " << c.text;
    }
}

TEST(ApplyNumberFormat, ChineseNumeralsAndMoneyKeepTheirScript) {
    // Kind 6 yields the simplified numeral forms and kind 5 the traditional ones; runs of zeros
    // inside a number collapse to a single zero.
    EXPECT_EQ(applyNumberFormat("1205", "6"), "壹仟贰佰零伍");
    EXPECT_EQ(applyNumberFormat("1205", "5"), "壹仟貳佰零伍");
    EXPECT_EQ(applyNumberFormat("100000001", "6"), "壹亿零壹");
    EXPECT_EQ(applyNumberFormat("10010000", "6"), "壹仟零壹万");
    EXPECT_EQ(applyNumberFormat("0", "6"), "零");
    EXPECT_EQ(applyNumberFormat("-3.5", "6"), "负叁点伍");
    // Kinds 8 and 7 are the money forms; they mark the end with a closing character when no fen
    // digit is written, and treat a non-number as zero.
    EXPECT_EQ(applyNumberFormat("1234.56", "8"), "壹仟贰佰叁拾肆元伍角陆分");
    EXPECT_EQ(applyNumberFormat("1234.56", "7"), "壹仟貳佰參拾肆圓伍角陸分");
    EXPECT_EQ(applyNumberFormat("100", "8"), "壹佰元整");
    EXPECT_EQ(applyNumberFormat("100.05", "8"), "壹佰元零伍分");
    EXPECT_EQ(applyNumberFormat("0.5", "8"), "伍角整");
    EXPECT_EQ(applyNumberFormat("abc", "8"), "零元整");
}

}  // namespace
}  // namespace pelvanto
