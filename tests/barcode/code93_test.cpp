// Code 93 and Code 93 Extended: the C and K checks, module strings and
// read-back by a scanner library.
#include "barcode/code93.h"

#include <gtest/gtest.h>

#include "barcode/check_service.h"
#include "barcode/other_symbol_reader.h"

namespace pelvanto {
namespace {

using testing::otherBarcode;

// The module string a symbol's widths stand for.
std::string modulesOf(const Symbol& s) {
    // Even indices are bars ('1') and odd indices are spaces ('0'). The widths are truncated, not
    // rounded.
    std::string m;
    for (size_t i = 0; i < s.widths.size(); ++i)
        m.append(static_cast<size_t>(s.widths[i]), i % 2 == 0 ? '1' : '0');
    return m;
}

TEST(Code93, CheckTextTable) {
    struct Case {
        const char* data;
        const char* checks;
    } cases[] = {
        {"TEST93", "+6"}, {"HELLO WORLD 1234567890", "ME"},  // the C weights start again after 20
        {"4Z", "($)V"},   {"U", "U($)"},
        {"", "00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(computeCode93Checks(c.data), c.checks) << c.data;
        EXPECT_EQ(computeCheckCharacter(5, c.data), c.checks) << c.data;
    }
    // Characters the symbol cannot hold are neither drawn nor counted.
    EXPECT_EQ(computeCode93Checks("TEsT"), computeCode93Checks("TET"));
}

TEST(Code93, ModuleStrings) {
    BarcodeObject o = otherBarcode(5, "TEST93");
    o.checkDigit = false;  // C and K are part of every symbol
    Symbol s = buildCode93(o);
    const std::string m = modulesOf(s);
    // Start, six characters, C, K and stop are 10 patterns of 9 modules, plus the one-module
    // termination bar: 91.
    EXPECT_EQ(m.size(), 91u);
    EXPECT_EQ(m,
              "101011110"
              "110100110"
              "110010010"
              "110101100"
              "110100110"
              "100001010"
              "101000010"
              "101110110"
              "100100010"
              "101011110"
              "1");
    EXPECT_EQ(s.text, "TEST93");

    // A check of value 43 draws the shift symbol's own pattern.
    o.barcodeData = "4Z";
    // Offset 27 skips three patterns (start, '4' and 'Z'), so this is the C check.
    EXPECT_EQ(modulesOf(buildCode93(o)).substr(27, 9), "100100110");

    o.barcodeData = "";
    // Start, C, K and stop give 4 * 9 + 1 = 37.
    EXPECT_EQ(modulesOf(buildCode93(o)).size(), 37u);
    o.barcodeData = "TEsT";
    // The lower-case 's' is dropped, which leaves start, T, E, T, C, K and stop: 7 patterns plus
    // the bar.
    EXPECT_EQ(modulesOf(buildCode93(o)).size(), 9u * 7 + 1);

    o.barcodeData = "TEST93";
    o.showStartStop = true;
    o.showGrouped = true;
    o.groupRule = "2,2";
    // With start/stop shown, each end appears as '*' in the text, and grouping puts spaces between
    // the data groups.
    EXPECT_EQ(buildCode93(o).text, "*TE ST 93*");
}

TEST(Code93Extended, ChecksAndPatterns) {
    const std::string dollar = "100100110", percent = "111011010";
    // Characters outside the base set expand to a shift character followed by a base character.
    EXPECT_EQ(expandCode93ExtendedChar("a"), "&A");
    EXPECT_EQ(expandCode93ExtendedChar("-"), "#M");
    EXPECT_EQ(lookupCode93ExtendedPatterns("\t"), dollar + "101100010");
    EXPECT_EQ(lookupCode93ExtendedPatterns("\r"), dollar + "101001100");
    EXPECT_EQ(lookupCode93ExtendedPatterns("-").size(), 18u);
    // A non-ASCII byte expands to nothing.
    EXPECT_EQ(lookupCode93ExtendedPatterns("\xC3"), "");

    struct Case {
        const char* data;
        std::string checks;
    } cases[] = {
        {"abc", lookupCode93Pattern("-") + lookupCode93Pattern("8")},
        {"Code 93", dollar + lookupCode93Pattern("8")},
        {"test93", lookupCode93Pattern("F") + percent},
        {"TEST93", lookupCode93Pattern("+") + lookupCode93Pattern("6")},
        {"", lookupCode93Pattern("0") + lookupCode93Pattern("0")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(computeCode93ExtendedChecks(c.data), c.checks) << c.data;
        EXPECT_EQ(computeCheckCharacter(6, c.data), c.checks) << c.data;
    }

    BarcodeObject o = otherBarcode(6, "abc");
    // Each of the three letters draws two patterns, so start, six patterns, two checks and stop
    // are 10 patterns plus the bar.
    EXPECT_EQ(modulesOf(buildCode93Extended(o)).size(), 91u);
    o.barcodeData = "TEST93";
    BarcodeObject plain = otherBarcode(5, "TEST93");
    // Upper case and digits need no shift, so Extended draws the same widths as plain Code 93.
    EXPECT_EQ(buildCode93Extended(o).widths, buildCode93(plain).widths);
    o.barcodeData = "";
    EXPECT_EQ(modulesOf(buildCode93Extended(o)).size(), 37u);
    // Non-ASCII characters are left out whole, of the bars and of the checks.
    o.barcodeData =
        "a\xC3\xA9"
        "b";
    // The non-ASCII bytes are left out of the bars but kept in the text.
    EXPECT_EQ(buildCode93Extended(o).widths, buildCode93Extended(otherBarcode(6, "ab")).widths);
    EXPECT_EQ(buildCode93Extended(o).text,
              "a\xC3\xA9"
              "b");
}

TEST(Code93, ScannerReadsTheDrawnSymbols) {
    auto hints = testing::hintsFor(ZXing::BarcodeFormat::Code93);
    for (int rotation : {0, 90}) {
        for (const char* data : {"TEST93", "HELLO WORLD 1234567890", "4Z", "U", "A-1.2 $/+%"}) {
            BarcodeObject o = otherBarcode(5, data);
            o.rotation = rotation;
            // Each symbol is drawn at 0 and 90 degrees, and the scanner's text must equal the data
            // exactly, so the C and K checks never appear in what it reads.
            auto back = testing::drawAndRead(o, 100, hints);
            EXPECT_TRUE(back.found) << data << " at " << rotation;
            EXPECT_EQ(back.text, data);
        }
        for (const char* data : {"Code 93", "test93", "abc", "x@y{z}~", "Tab\there"}) {
            BarcodeObject o = otherBarcode(6, data);
            o.rotation = rotation;
            auto back = testing::drawAndRead(o, 100, hints);
            EXPECT_TRUE(back.found) << data << " at " << rotation;
            EXPECT_EQ(back.text, data);
        }
    }
}

}  // namespace
}  // namespace pelvanto
