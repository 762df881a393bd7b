// Text grouping, the data-format rule and the character count.
#include <gtest/gtest.h>

#include "barcode/data_format_rule.h"
#include "barcode/text_grouping.h"

namespace pelvanto {
namespace {

// UTF-8 of the rule separators.
const std::string kBlack = "\xE2\x98\x85", kWhite = "\xE2\x98\x86", kBox = "\xE2\x96\xA1",
                  kFemale = "\xE2\x99\x80", kMale = "\xE2\x99\x82";
// Packs the seven fields in the order that parseDataFormatRule reads them back: prefix, prefix
// flag, suffix, suffix flag, from-right flag, insert text and insert position, separated by ★ ☆ ★
// □ ♀ ♂.
std::string rule(const std::string& pre, const std::string& pe, const std::string& suf, const std::string& se,
                 const std::string& right, const std::string& ins, const std::string& pos) {
    return pre + kBlack + pe + kWhite + suf + kBlack + se + kBox + right + kFemale + ins + kMale + pos;
}

struct GroupCase {
    std::string text;
    int grouping;
    std::string separator, rule, expected;
};

// The rule lists group lengths, and whatever is left over forms a last group. Zero and negative
// lengths are skipped, "2.9" counts as 2, and an empty separator becomes a space. Lengths count
// characters, not bytes. Grouping 0, an empty rule or a non-numeric rule leaves the text as it is.
TEST(GroupText, Table) {
    const std::string zhong = "中", wen = "文";
    const GroupCase cases[] = {
        {"ABCDEFGHIJ", 1, "", "3,4", "ABC DEFG HIJ"},
        {"ABCDEFGHIJ", 1, "-", "3,4", "ABC-DEFG-HIJ"},
        {"ABCDEFGHIJ", 1, "-", "3,0,4", "ABC-DEFG-HIJ"},
        {"ABCDEFGHIJ", 1, "-", "3,-2,4", "ABC-DEFG-HIJ"},
        {"ABCDEFGHIJ", 1, "-", "10", "ABCDEFGHIJ"},
        {"ABCDEFGHIJ", 1, "-", "20", "ABCDEFGHIJ"},
        {"ABCD", 1, "", "2.9,1", "AB C D"},
        {zhong + wen + "AB", 1, "-", "1,1", zhong + "-" + wen + "-AB"},
        {"ABCDEF", 0, "-", "3", "ABCDEF"},
        {"ABCDEF", 1, "-", "", "ABCDEF"},
        {"ABCDEF", 1, "-", "x,y", "ABCDEF"},
    };
    for (const GroupCase& c : cases) {
        std::string t = c.text;
        EXPECT_EQ(groupText(t, c.grouping, c.separator, c.rule), c.expected) << c.text << " / " << c.rule;
    }
}

// The text is taken by reference: with grouping on, its full-width digits are rewritten in place;
// with grouping off, the text is left unchanged.
TEST(GroupText, FullWidthDigitsAreConvertedInTheCallersText) {
    std::string t = "１２３４５６";
    EXPECT_EQ(groupText(t, 1, "-", "3"), "123-456");
    EXPECT_EQ(t, "123456");
    std::string untouched = "１２３";
    EXPECT_EQ(groupText(untouched, 0, "-", "3"), "１２３");
    EXPECT_EQ(untouched, "１２３");
}

// A prefix or suffix appears only when its flag is 1. The insert position counts from the right
// when that flag is set, so "123456" with 2 gives "1234-56". An empty insert text becomes a space.
// A position of 0, of the full length or below zero adds nothing. Full-width digits become ASCII.
TEST(DataFormatRule, Table) {
    struct Case {
        std::string rule, data, expected;
    } cases[] = {
        {rule("", "1", "", "1", "0", "", "0"), "692034571862", "692034571862"},
        {rule("AB", "1", "CD", "0", "0", "-", "3"), "123456", "AB123-456"},
        {rule("", "0", "", "0", "1", "-", "2"), "123456", "1234-56"},
        {rule("", "0", "", "0", "0", "", "3"), "123456", "123 456"},
        {rule("", "0", "", "0", "0", "-", "6"), "123456", "123456"},
        {rule("", "0", "", "0", "0", "-", "-1"), "123456", "123456"},
        {rule("P", "1", "S", "1", "0", "", "0"), "x", "PxS"},
        {rule("", "1", "", "1", "0", "", "0"), "１２３", "123"},
        {"", "abc", "abc"},
        {kBox + "0", "abc", "abc"},  // malformed: pieces fall back to their defaults
    };
    for (const Case& c : cases) EXPECT_EQ(applyDataFormatRule(c.rule, c.data), c.expected) << c.rule;
}

TEST(DataFormatRule, ParsesFieldsOfThePackedText) {
    DataFormatRule r = parseDataFormatRule(rule("AB", "1", "CD", "0", "1", "-", "3"));
    EXPECT_EQ(r.prefix, "AB");
    EXPECT_TRUE(r.prefixEncoded);
    EXPECT_EQ(r.suffix, "CD");
    EXPECT_FALSE(r.suffixEncoded);
    EXPECT_TRUE(r.fromRight);
    EXPECT_EQ(r.insertText, "-");
    EXPECT_EQ(r.insertPosition, 3);
}

// The three-character string is more than three bytes in UTF-8, yet it counts as 3.
TEST(CountCharacters, CountsCharactersNotBytes) {
    EXPECT_EQ(countCharacters("中文A"), 3);
    EXPECT_EQ(countCharacters(""), 0);
}

}  // namespace
}  // namespace pelvanto
