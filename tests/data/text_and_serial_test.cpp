// Text-file layouts, serial numbers and the arithmetic of formulas: pure
// routines, tested by tables of cases.
#include <gtest/gtest.h>

#include "data/content_formulas.h"
#include "data/serial_numbers.h"
#include "data/text_layouts.h"

namespace pelvanto {
namespace {

using Cells = std::vector<std::string>;

// Layout 0 keeps the line as one cell. Layouts 1 to 4 split at the delimiter and keep empty cells
// at either end, so ",a,,b," gives five cells. Layout 5 reads the delimiter as a list of character
// widths and puts whatever follows the last width in a final cell, even an empty one: "ABC" with
// "2,2" gives AB, C and "".
TEST(TextLayouts, SplitsLinesByLayout) {
    struct Case {
        const char* line;
        int layout;
        const char* delimiter;
        Cells cells;
    };
    const Case cases[] = {
        {"a,b", 0, "", {"a,b"}},
        {"c,d,e", 3, ",", {"c", "d", "e"}},
        {"a,b", 3, ",", {"a", "b"}},
        {",a,,b,", 3, ",", {"", "a", "", "b", ""}},
        {"x y", 1, " ", {"x", "y"}},
        {"2024/01/02", 2, "/", {"2024", "01", "02"}},
        {"a::b::c", 4, "::", {"a", "b", "c"}},
        {"a,b", 4, "", {"a,b"}},  // an empty own delimiter leaves the line whole
        {"ABCDEFGHIJKL", 5, "1,2,3,4", {"A", "BC", "DEF", "GHIJ", "KL"}},
        {"ABC", 5, "2,2", {"AB", "C", ""}},
        {"ABC", 5, "", {"ABC"}},
        {"ABCD", 5, "x,2", {"AB", "CD"}},              // a width that is no number takes nothing
        {"中文字ab", 5, "2,1", {"中文", "字", "ab"}},  // a Chinese character is one character
        {"ＡＢ１", 5, "2", {"AB", "1"}},               // full-width letters and digits fold to half width
    };
    // The message names the line and the layout, so a failing row of the table can be found.
    for (const Case& c : cases)
        EXPECT_EQ(splitTextLine(c.line, c.layout, c.delimiter), c.cells) << c.line << " layout " << c.layout;
}

TEST(TextLayouts, MadeFieldNames) {
    EXPECT_EQ(madeFieldName(1), "字段1");
    EXPECT_EQ(madeFieldName(12), "字段12");
}

// Each digit is valued in the 36-character alphabet, weighted by the style's base, and the result
// is zero-padded back to the start's length. So "100" minus 11 is 89, written "089", and "A5" in
// decimal is 10 × 10 + 5, giving "105" at step 0. "AB-01", with its hyphen, comes back unchanged,
// as does an empty start. Letters have no zero, so "Z" plus one is "AA".
TEST(SerialNumbers, IncrementTable) {
    struct Case {
        const char* start;
        long long step;
        int style;
        const char* result;
    };
    const Case cases[] = {
        {"0999", 1, kSerialDecimal, "1000"},
        {"099", 1, kSerialDecimal, "100"},
        {"10", -1, kSerialDecimal, "09"},
        {"100", -11, kSerialDecimal, "089"},
        {"FF", 1, kSerialHex, "100"},
        {"ff", 1, kSerialHex, "100"},
        {"Z", 1, kSerialBase36, "10"},
        {"Z", 1, kSerialLetters, "AA"},
        {"AZ", 1, kSerialLetters, "BA"},
        {"BA", -1, kSerialLetters, "AZ"},
        {"AB-01", 5, kSerialDecimal, "AB-01"},
        {"A5", 0, kSerialDecimal, "105"},
        {"A5", 1, kSerialDecimal, "106"},
        {"", 3, kSerialDecimal, ""},
        {"12", 1, 7, "13"},              // an unknown style counts in decimal
        {"0", -1, kSerialDecimal, "0"},  // below zero stops at the smallest value
        {"AA", -1, kSerialLetters, "AA"},
        {"1G", 1, kSerialHex, "21"},  // G is worth 16 in any style of the 36 alphabet and carries
    };
    for (const Case& c : cases) {
        std::string serial = c.start;
        EXPECT_EQ(incrementSerialText(serial, c.step, c.style), c.result) << c.start << " + " << c.step;
    }
}

// The label's mode, step and one-based number become an offset from the start. In mode 0 with step
// 1, label 3 is "0003"; with step 2 it is "0005". Mode 1 counts down, so "10" with step 3 gives
// "07" at label 2, and step 0 repeats the start.
TEST(SerialNumbers, LabelSeries) {
    auto label = [](const char* start, int style, int mode, int step, int n) {
        std::string s = start;
        return nextSerialValue(style, s, serialOffsetForLabel(mode, step, n), "", "");
    };
    EXPECT_EQ(label("0001", kSerialDecimal, 0, 1, 1), "0001");
    EXPECT_EQ(label("0001", kSerialDecimal, 0, 1, 3), "0003");
    EXPECT_EQ(label("0001", kSerialDecimal, 0, 1, 10), "0010");
    EXPECT_EQ(label("98", kSerialDecimal, 0, 1, 3), "100");
    EXPECT_EQ(label("1f", kSerialHex, 0, 1, 2), "20");
    EXPECT_EQ(label("Y", kSerialLetters, 0, 1, 3), "AA");
    EXPECT_EQ(label("Y", kSerialLetters, 0, 1, 4), "AB");
    EXPECT_EQ(label("10", kSerialDecimal, 1, 3, 2), "07");
    EXPECT_EQ(label("10", kSerialDecimal, 1, 3, 3), "04");
    EXPECT_EQ(label("0001", kSerialDecimal, 0, 2, 3), "0005");
    EXPECT_EQ(label("7", kSerialDecimal, 0, 0, 9), "7");
    std::string start = "1f";
    nextSerialValue(kSerialHex, start, 0, "", "");
    EXPECT_EQ(start, "1F");  // the start text is upper-cased in place
    std::string padded = "0000";
    EXPECT_EQ(nextSerialValue(kSerialDecimal, padded, 7, "No.", "#"), "No.0007#");
}

// The value is everything before the last "@+", so "a@+b@+-" keeps its inner marker, and text
// without the marker has no value. The operator is read after the marker, with its spaces kept.
TEST(Formulas, ItemParts) {
    EXPECT_EQ(formulaItemValue("12@++"), "12");
    EXPECT_EQ(formulaItemValue("a@+b@+-"), "a@+b");
    EXPECT_EQ(formulaItemValue("noop"), "");
    EXPECT_EQ(formulaItemOperator("12@+ * ", 0), " * ");
    EXPECT_EQ(formulaItemOperator("select 1@++#+-", 0), "+");
    EXPECT_EQ(formulaItemOperator("select 1@++#+-", 1), "-");
    EXPECT_EQ(formulaItemOperator("select 1@++", 1), "+");
    EXPECT_EQ(formulaItemHead("2@++"), "2");
}

// Dividing by zero or by an empty value leaves the left value, and a left value that is no number,
// with nothing to combine, becomes "0". An empty left value counts as zero, so "" minus 5 is -5.
// An empty operator joins the two texts, and spaces around an operator are ignored.
TEST(Formulas, CombineLeftToRight) {
    EXPECT_EQ(combineFormulaValue("3", "4", "+"), "7");
    EXPECT_EQ(combineFormulaValue("1", "4", "/"), "0.25");
    EXPECT_EQ(combineFormulaValue("7", "0", "/"), "7");
    EXPECT_EQ(combineFormulaValue("7", "", "/"), "7");
    EXPECT_EQ(combineFormulaValue("abc", "", "/"), "0");
    EXPECT_EQ(combineFormulaValue("", "007", "+"), "7");
    EXPECT_EQ(combineFormulaValue("", "5", "-"), "-5");
    EXPECT_EQ(combineFormulaValue("", "5", "*"), "0");
    EXPECT_EQ(combineFormulaValue("ABC", "123", ""), "ABC123");
    EXPECT_EQ(combineFormulaValue("2", "3", " * "), "6");
}

}  // namespace
}  // namespace pelvanto
