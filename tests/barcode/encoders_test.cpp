// Encoders of the EAN/UPC, GS1, Code 128 and 2-of-5 families: check digits,
// module strings, module counts and human-readable texts.
#include <gtest/gtest.h>

#include "barcode/code128.h"
#include "barcode/eanupc.h"
#include "barcode/gs1.h"
#include "barcode/symbol.h"
#include "barcode/two_of_five.h"
#include "barcode_test_support.h"

namespace pelvanto {
namespace {

using testing::makeBarcode;
using testing::modulesOf;

// Empty input gives "0" from both functions that are given it. EAN-13 weights 1,3,1,3 from the
// left: for 692034571862, 6+2+3+5+1+6 = 23 plus 3 x (9+0+4+7+8+2) = 90 is 113, and 10 - 3 = 7.
TEST(CheckDigits, Table) {
    EXPECT_EQ(computeEan13CheckDigit("692034571862"), "7");
    EXPECT_EQ(computeEan13CheckDigit("400638133393"), "1");
    EXPECT_EQ(computeEan13CheckDigit("000000000000"), "0");
    EXPECT_EQ(computeEan13CheckDigit(""), "0");
    // The mod-10 rule weights the rightmost digit 3: for 5512345, 3 x (5+3+1+5) = 42 plus 4+2+5 =
    // 11 makes 53, so the check digit is 7.
    EXPECT_EQ(computeMod10CheckDigit("5512345"), "7");
    EXPECT_EQ(computeMod10CheckDigit("1234567"), "0");
    EXPECT_EQ(computeMod10CheckDigit("9638507"), "4");
    EXPECT_EQ(computeMod10CheckDigit("03600029145"), "2");
    EXPECT_EQ(computeMod10CheckDigit(""), "0");
    EXPECT_EQ(computeMod10CheckDigit("12345678901234567"), "5");
    EXPECT_EQ(computeOpcCheckDigit("123456789"), "7");
    EXPECT_EQ(computeOpcCheckDigit("098765432"), "4");
    // UPC-2 takes the value mod 4, so 34 gives 2. UPC-5 takes 3 x (5+4+5) + 9 x (2+9) = 141, so
    // its check is 1.
    EXPECT_EQ(computeUpc2Check("34"), "2");
    EXPECT_EQ(computeUpc2Check("05"), "1");
    EXPECT_EQ(computeUpc5Check("52495"), "1");
}

// The first digit 6 picks parity LGGGLL for the left half, and the right half ends in check digit
// 7. The 11 leading and 7 trailing quiet modules bring the 95 bar modules to 113.
TEST(Ean13, DefaultDataGivesTheWorkedModules) {
    Symbol s = buildSymbol(makeBarcode(12, "692034571862"));
    const std::string m = modulesOf(s);
    ASSERT_EQ(m.size(), 95u);
    std::string left = encodeWithParity("LGGGLL", "920345");
    EXPECT_EQ(m, "101" + left + "01010" + encodeEanRightHalf("718627") + "101");
    EXPECT_EQ(s.leadingQuiet, 11);
    EXPECT_EQ(s.trailingQuiet, 7);
    EXPECT_EQ(symbolModuleCount(s), 113);
    EXPECT_EQ(s.text, "6920345718627");
}

TEST(Ean8, ModulesAndCounts) {
    // EAN-8 from seven digits plus its check counts 81 modules; eight given digits count 88.
    Symbol s = buildSymbol(makeBarcode(13, "9638507"));
    EXPECT_EQ(modulesOf(s), "101" + encodeEanLeftHalf("9638") + "01010" + encodeEanRightHalf("5074") + "101");
    EXPECT_EQ(symbolModuleCount(s), 81);
    EXPECT_EQ(symbolModuleCount(buildSymbol(makeBarcode(13, "12345678"))), 88);
}

// UPC-A puts six digits on the left and the last five digits plus check digit 2 on the right.
TEST(UpcA, ModulesOfTheWorkedExample) {
    Symbol s = buildSymbol(makeBarcode(30, "03600029145"));
    EXPECT_EQ(modulesOf(s), "101" + encodeEanLeftHalf("036000") + "01010" + encodeEanRightHalf("29145") +
                                encodeEanRightHalf("2") + "101");
    EXPECT_EQ(symbolModuleCount(s), 113);
    // Empty data still draws the guards, the centre pattern and the check digit 0, alone in the
    // right half.
    EXPECT_EQ(modulesOf(buildSymbol(makeBarcode(30, ""))),
              "101"
              "01010" +
                  encodeEanRightHalf("0") + "101");
    // Twelve given digits plus the check make thirteen 7-module characters; with the 11 guard
    // modules that is 102, and 18 quiet modules are added.
    EXPECT_EQ(symbolModuleCount(buildSymbol(makeBarcode(30, "123456789012"))), 102 + 18);
}

// The last digit picks where the zeros go. 654321 ends in 1, so it expands to number system 0,
// then 65, the 1, four zeros and 432. Five digits are read as if led by 0, and the second argument
// sets the number system.
TEST(UpcE, ExpansionTable) {
    EXPECT_EQ(expandUpcE("123456"), "01234500006");
    EXPECT_EQ(expandUpcE("12345"), "00123400005");
    EXPECT_EQ(expandUpcE("654321"), "06510000432");
    EXPECT_EQ(expandUpcE("000100"), "00000000010");
    EXPECT_EQ(expandUpcE("425261"), "04210000526");
    EXPECT_EQ(expandUpcE("654321", '1'), "16510000432");
}

// 123456 expands to 01234500006, whose check digit 5 is shown last and picks parity GLLGGL. The
// symbol ends with the 6-module guard 010101.
TEST(UpcE, ParityFollowsTheCheckDigitOfTheExpansion) {
    Symbol s = buildSymbol(makeBarcode(31, "123456"));
    EXPECT_EQ(modulesOf(s), "101" + encodeWithParity("GLLGGL", "123456") + "010101");
    EXPECT_EQ(s.text, "01234565");
    EXPECT_EQ(symbolModuleCount(s), 65);
    // A given check digit that does not match is replaced by the right one.
    EXPECT_EQ(modulesOf(buildSymbol(makeBarcode(31, "01234569"))), modulesOf(s));
    // Number system 1 takes the number-system-1 parity and its own check digit.
    const std::string ns1Check = computeMod10CheckDigit(expandUpcE("123456", '1'));
    // Seven digits starting with 1 select number system 1, whose check digit comes from the
    // number-system-1 expansion.
    Symbol e1 = buildSymbol(makeBarcode(31, "1123456"));
    EXPECT_EQ(modulesOf(e1), "101" + encodeUpcE1Digits(ns1Check, "123456") + "010101");
    EXPECT_EQ(e1.text, "1123456" + ns1Check);
    // The check digit is carried by the parity even with the check switch off.
    Symbol off = buildSymbol(makeBarcode(31, "123456", false));
    EXPECT_EQ(modulesOf(off), modulesOf(s));
    // With the check off, the shown text has no check digit, though the bars are the same.
    EXPECT_EQ(off.text, "0123456");
}

TEST(UpcE0E1, CheckDigitIsTheUpcERule) {
    // Codes 32 and 33 use the UPC-E check rule. Code 32 counts 51 modules, where code 31 counted
    // 65 for the same kind of bars.
    EXPECT_EQ(computeUpcE0E1Check("654321", '0'), "7");
    Symbol e0 = buildSymbol(makeBarcode(32, "654321"));
    EXPECT_EQ(modulesOf(e0), "101" + encodeUpcEDigits("7", "654321") + "010101");
    EXPECT_EQ(e0.text, "6543217");
    EXPECT_EQ(symbolModuleCount(e0), 51);
    const std::string c1 = computeUpcE0E1Check("654321", '1');
    Symbol e1 = buildSymbol(makeBarcode(33, "654321"));
    EXPECT_EQ(modulesOf(e1), "101" + encodeUpcE1Digits(c1, "654321") + "010101");
}

// Supplements start with 1011 and put 01 between characters. Since 12 mod 4 = 0, the digits 12 get
// two L characters. For 52495 the check 1 gives GLGLL, and five digits take 4 + 5 x 7 + 4 x 2 = 47
// modules.
TEST(UpcSupplements, ModuleStrings) {
    EXPECT_EQ(modulesOf(buildSymbol(makeBarcode(34, "12"))),
              "1011" + lookupEanLCode('1') + "01" + lookupEanLCode('2'));
    Symbol five = buildSymbol(makeBarcode(35, "52495"));
    EXPECT_EQ(symbolModuleCount(five), 47);
    EXPECT_EQ(modulesOf(five), "1011" + encodeSupplementDigits("GLGLL", "52495"));
    EXPECT_EQ(symbolModuleCount(buildSymbol(makeBarcode(34, "5"))), 13);
}

TEST(Code128, LookupsByKey) {
    // Keys are matched exactly as written, so "Fnc2" has a pattern and "Fnc 2" has none. A value
    // past the table, such as 107, gives an empty pattern; values 0 to 105 are 11 modules.
    EXPECT_EQ(lookupCode128Value("Fnc 1"), 102);
    EXPECT_EQ(lookupCode128Pattern("Fnc2"), "11110101000");
    EXPECT_EQ(lookupCode128Pattern("Fnc 2"), "");
    EXPECT_EQ(lookupCode128Pattern("A"), lookupCode128ValuePattern(33));
    EXPECT_EQ(lookupCode128Pattern("00"), "11011001100");
    EXPECT_EQ(lookupCode128Pattern("106"), "1100011101011");
    EXPECT_EQ(lookupCode128StartPattern(7), "11010000100");
    EXPECT_EQ(lookupCode128StartPattern(1), "11010010000");
    EXPECT_EQ(lookupCode128StartPattern(2), "11010011100");
    EXPECT_EQ(lookupCode128ValuePattern(107), "");
    for (int v = 0; v <= 105; ++v) EXPECT_EQ(lookupCode128ValuePattern(v).size(), 11u) << v;
}

TEST(Code128, WorkedChecksAndCounts) {
    std::string ab = "AB";
    // Start B is 104, so 104 + 33 x 1 + 34 x 2 = 205, and 205 mod 103 = 102. Start, two characters
    // and check at 11 each plus the 13-module stop make 57.
    EXPECT_EQ(computeCode128Check(ab, 1), "11110101110");  // value 102
    Symbol b = buildSymbol(makeBarcode(8, "AB"));
    EXPECT_EQ(symbolModuleCount(b), 57);
    std::string c = "123";
    // Set C pads an odd digit count with a leading 0 in the caller's string. Then 105 + 1 x 1 + 23
    // x 2 = 152, and 152 mod 103 = 49.
    EXPECT_EQ(computeCode128Check(c, 2), lookupCode128ValuePattern(49));
    EXPECT_EQ(c, "0123");
    Symbol setC = buildSymbol(makeBarcode(9, "123"));
    EXPECT_EQ(setC.text, "0123");
    EXPECT_EQ(modulesOf(setC), lookupCode128StartPattern(2) + lookupCode128Pattern("01") +
                                   lookupCode128Pattern("23") + lookupCode128ValuePattern(49) +
                                   "1100011101011");
    // Empty data: start, check, stop, whatever the check switch says.
    for (int code : {7, 8, 9}) {
        Symbol e = buildSymbol(makeBarcode(code, "", false));
        EXPECT_EQ(symbolModuleCount(e), 35) << code;
        EXPECT_EQ(modulesOf(e).substr(11, 11), lookupCode128ValuePattern(code - 7)) << code;
    }
}

TEST(Code128, UnencodableBytesAddNothingAnywhere) {
    // Set B: a control character is left out of the bars and of the check.
    EXPECT_EQ(modulesOf(buildSymbol(makeBarcode(8,
                                                "A\x01"
                                                "B"))),
              modulesOf(buildSymbol(makeBarcode(8, "AB"))));
    // Set C: a pair that is not two digits is left out.
    std::string bad = "12A4", good = "12";
    // The pair A4 is dropped, so only 12 enters the check.
    EXPECT_EQ(computeCode128Check(bad, 2), computeCode128Check(good, 2));
    // Set A encodes control characters by their set A values and leaves lower case out.
    std::vector<int> a = code128DataValues(std::string("A\x01"
                                                       "a_",
                                                       4),
                                           0);
    // Set A gives A the value 33 and the control byte 0x01 the value 64 + 1 = 65, drops lower-case
    // a, and gives _ the value 63.
    EXPECT_EQ(a, (std::vector<int>{33, 65, 63}));
}

TEST(SwissPostParcel, TextGroupsAndCount) {
    // Eighteen digits are grouped 2, 2, 6 and 8 with dots. Shorter data is first padded with a
    // leading 0 (12345 shows as 01.23.45), and digits past 18 form a further group.
    Symbol s = buildSymbol(makeBarcode(37, "991234567812345678"));
    EXPECT_EQ(symbolModuleCount(s), 134);
    EXPECT_EQ(s.text, "99.12.345678.12345678");
    EXPECT_EQ(buildSymbol(makeBarcode(37, "12345")).text, "01.23.45");
    // With grouping on, rule 3 puts the separator once, after the first three characters of the
    // dotted text.
    BarcodeObject g = makeBarcode(37, "991234567812345678");
    g.showGrouped = true;
    g.groupRule = "3";
    g.groupSeparator = "-";
    EXPECT_EQ(buildSymbol(g).text, "99.-12.345678.12345678");
    EXPECT_EQ(buildSymbol(makeBarcode(37, "12345678901234567890")).text, "12.34.567890.12345678.90");
}

TEST(Gs1, WorkedExamples) {
    std::string d = "12345";
    // The data is padded to 012345 in place. The 79 modules are start, FNC1, three pairs and check
    // at 11 each, plus 13 for the stop.
    EXPECT_EQ(computeGs1128Check(d, 2), "10111000110");
    EXPECT_EQ(d, "012345");
    Symbol c = buildSymbol(makeBarcode(16, "12345"));
    EXPECT_EQ(symbolModuleCount(c), 79);
    EXPECT_EQ(c.text, "012345");
    std::string ab = "AB";
    EXPECT_EQ(computeGs1128Check(ab, 1), "10010110000");

    // SSCC: 00, 17 digits and check 5 make ten pairs, so the check follows 11 + 11 + 110 modules;
    // that plus check and stop is 156.
    Symbol sscc = buildSymbol(makeBarcode(26, "12345678901234567"));
    EXPECT_EQ(symbolModuleCount(sscc), 156);
    EXPECT_EQ(sscc.text, "(00)123456789012345675");
    EXPECT_EQ(modulesOf(sscc).substr(11 + 11 + 110, 11), "10110111000");

    // Twenty-two digits make eleven pairs, so the check follows 11 + 11 + 121; the text shows only
    // the last twenty digits.
    Symbol drug = buildSymbol(makeBarcode(24, "1234567890123456789012"));
    EXPECT_EQ(symbolModuleCount(drug), 167);
    EXPECT_EQ(drug.text, "34567890123456789012");
    EXPECT_EQ(modulesOf(drug).substr(11 + 11 + 121, 11), "10001100010");

    // UCC-14: 01, 13 digits and check 1 make eight pairs, and the check character is value 74.
    Symbol ucc14 = buildSymbol(makeBarcode(36, "1234567890123"));
    EXPECT_EQ(symbolModuleCount(ucc14), 134);
    EXPECT_EQ(ucc14.text, "(01)12345678901231");
    EXPECT_EQ(modulesOf(ucc14).substr(11 + 11 + 88, 11), lookupCode128ValuePattern(74));
}

TEST(Gs1, NumbersAlwaysCarryTheirCheckDigitAndLoseNoDigit) {
    // Check switch off: 17 digits still get their digit, 18 given digits stand.
    EXPECT_EQ(buildSymbol(makeBarcode(26, "12345678901234567", false)).text, "(00)123456789012345675");
    EXPECT_EQ(buildSymbol(makeBarcode(26, "123456789012345675", false)).text, "(00)123456789012345675");
    EXPECT_EQ(modulesOf(buildSymbol(makeBarcode(26, "12345678901234567", false))),
              modulesOf(buildSymbol(makeBarcode(26, "12345678901234567", true))));
    // An odd digit count ends in set B: start, FNC1, 7 pairs, Code B, digit, check, stop.
    Symbol odd = buildSymbol(makeBarcode(36, "123456789012"));  // 01 + 12 + 1 = 15 digits
    // The check digit of the twelve given digits ends the shown text.
    const std::string digit = computeMod10CheckDigit("123456789012");
    EXPECT_EQ(odd.text, "(01)123456789012" + digit);
    EXPECT_EQ(symbolModuleCount(odd), 11 * (2 + 7 + 2 + 1) + 13);
    // After start, FNC1 and seven pairs come the Code B switch (value 100) and the last digit.
    EXPECT_EQ(modulesOf(odd).substr(11 * 9, 22),
              lookupCode128ValuePattern(100) + lookupCode128Pattern(digit));
    // The mod-103 check is drawn whatever the switch says.
    EXPECT_EQ(symbolModuleCount(buildSymbol(makeBarcode(16, "12345", false))), 79);
}

TEST(TwoOfFive, WorkedModules) {
    // With wide elements of 2 modules, a pair is six narrow and four wide elements, 14 modules.
    EXPECT_EQ(interleaveDigitPairs("12"), "11010010101100");
    // Industrial 2 of 5 for 1 is 8 start modules, a 12-module digit and 7 stop modules. With one
    // quiet module, two digits count 40 and no digits count 16.
    Symbol one = buildSymbol(makeBarcode(17, "1", false));
    EXPECT_EQ(modulesOf(one),
              "11011010"
              "110101010110"
              "1101011");
    EXPECT_EQ(one.trailingQuiet, 1);  // the stop's final space
    EXPECT_EQ(symbolModuleCount(buildSymbol(makeBarcode(17, "12", false))), 40);
    EXPECT_EQ(symbolModuleCount(buildSymbol(makeBarcode(17, "", false))), 16);
    // Non-digits are left out of the bars but kept in the text.
    EXPECT_EQ(modulesOf(buildSymbol(makeBarcode(17, "1A2", false))),
              modulesOf(buildSymbol(makeBarcode(17, "12", false))));
    EXPECT_EQ(buildSymbol(makeBarcode(17, "1A2", false)).text, "1A2");
    // Code 21 has its own start and stop, with a one-module space after each 7-module digit. Empty
    // data with the check on still draws one digit: 8 + 7 + 1 + 7 = 23.
    EXPECT_EQ(modulesOf(buildSymbol(makeBarcode(21, "12", false))),
              "11101010"
              "1101011"
              "0"
              "1001011"
              "0"
              "1110101");
    EXPECT_EQ(symbolModuleCount(buildSymbol(makeBarcode(21, "1-2", false))), 32);
    EXPECT_EQ(symbolModuleCount(buildSymbol(makeBarcode(21, "", true))), 23);
}

TEST(TwoOfFive, CompletedDataAndTexts) {
    // Completion pads to an even count. Thirteen digits plus check make 14, twelve plus check make
    // 13 and get a leading 0, and 12345 without a check becomes 012345.
    EXPECT_EQ(completeInterleavedData("1234567890123", true, false), "12345678901231");
    EXPECT_EQ(completeInterleavedData("123456789012", true, false), "01234567890128");
    EXPECT_EQ(completeInterleavedData("12345", false, false), "012345");
    Symbol itf14 = buildSymbol(makeBarcode(29, "1234567890123"));
    // ITF-14 draws the same bars as code 18: seven pairs of 14 modules plus 8 make 106.
    EXPECT_EQ(symbolModuleCount(itf14), 106);
    EXPECT_EQ(itf14.text, "12345678901231");
    EXPECT_EQ(modulesOf(itf14), modulesOf(buildSymbol(makeBarcode(18, "1234567890123"))));
    // OPC shows 5-4-1 groups; without the check, the nine digits are padded to ten.
    EXPECT_EQ(buildSymbol(makeBarcode(28, "123456789")).text, "12345-6789-7");
    EXPECT_EQ(buildSymbol(makeBarcode(28, "123456789", false)).text, "01234-5678-9");
    EXPECT_EQ(buildSymbol(makeBarcode(28, "98765432")).text, "09876-5432-4");
    EXPECT_EQ(symbolModuleCount(buildSymbol(makeBarcode(28, "123456789"))), 78);
    EXPECT_EQ(symbolModuleCount(buildSymbol(makeBarcode(28, ""))), 22);
}

// Only digits take a place: the padding, the check digit and the shown text
// are those of the digits alone.
TEST(TwoOfFive, StrayCharactersTakeNoPlace) {
    struct Case {
        int32_t code;
        std::string data;
        bool check;
        std::string text;
    };
    // Each expected text is that of the digits alone; abc has no digits and shows nothing.
    const Case cases[] = {
        {Symbology::Interleaved2of5, "12a345", false, "012345"},
        {Symbology::Interleaved2of5, "1234 5678 9012", true, "01234567890128"},
        {Symbology::Itf14, "1-234567-89012-3", true, "12345678901231"},
        {Symbology::Opc, "12345-6789", true, "12345-6789-7"},
        {Symbology::Opc, "x98765432", true, "09876-5432-4"},
        {Symbology::Interleaved2of5, "abc", false, ""},
    };
    for (const Case& c : cases) {
        std::string digits;
        for (char ch : c.data)
            if (ch >= '0' && ch <= '9') digits += ch;
        const Symbol stray = buildSymbol(makeBarcode(c.code, c.data, c.check));
        EXPECT_EQ(modulesOf(stray), modulesOf(buildSymbol(makeBarcode(c.code, digits, c.check)))) << c.data;
        EXPECT_EQ(stray.text, c.text) << c.data;
        EXPECT_EQ((static_cast<int>(symbolModuleCount(stray)) - 8) % 14, 0) << c.data;  // whole digit pairs
    }
}

TEST(BuildSymbol, CodesOutsideTheCatalogueBuildNothing) {
    // Codes outside the catalogue, negative, inside it or past its end, give an empty symbol of 0
    // modules.
    for (int code : {-1, 40, 54, 1000}) {
        Symbol s = buildSymbol(makeBarcode(code, "123"));
        EXPECT_TRUE(s.widths.empty() && s.states.empty() && s.text.empty()) << code;
        EXPECT_EQ(symbolModuleCount(s), 0);
    }
}

}  // namespace
}  // namespace pelvanto
