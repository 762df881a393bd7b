// Australia Post 4-state: the four formats, the N and C tables and the
// Reed-Solomon parity over GF(64).
#include "barcode/australia_post.h"

#include <gtest/gtest.h>

#include "barcode/other_symbol_reader.h"
#include "surface/recording_surface.h"

namespace pelvanto {
namespace {

using testing::otherBarcode;

// p(x) with coefficients first-highest, evaluated at x in GF(64).
int evaluate(const std::vector<int>& coefficients, int x) {
    // Horner's rule in GF(64): each step multiplies the running value by x and adds the next
    // coefficient, where addition is XOR. For {1, 30} at x = 2 this gives gf64Multiply(1, 2) ^ 30
    // = 2 ^ 30 = 28.
    int v = 0;
    for (int c : coefficients) v = gf64Multiply(v, x) ^ c;
    return v;
}

TEST(AusPostParity, FieldProducts) {
    // 2 times 32 is x times x^5, and getting 3 (x + 1) shows that x^6 reduces to x + 1. The 3
    // times 3 = 5 case needs no reduction because the products are carry-less: (x + 1)^2 = x^2 +
    // 1.
    EXPECT_EQ(gf64Multiply(2, 32), 3);
    EXPECT_EQ(gf64Multiply(3, 3), 5);
    EXPECT_EQ(gf64Multiply(63, 2), 61);
    // Checks every one of the 64 by 64 pairs: 1 is the identity, 0 annihilates, and the product is
    // commutative.
    for (int a = 0; a < 64; ++a) {
        EXPECT_EQ(gf64Multiply(a, 1), a);
        EXPECT_EQ(gf64Multiply(a, 0), 0);
        for (int b = 0; b < 64; ++b) EXPECT_EQ(gf64Multiply(a, b), gf64Multiply(b, a));
    }
    // The coefficients are highest first, so this is a monic degree-4 generator whose roots must
    // be the four successive powers of 2.
    const std::vector<int> generator = {1, 30, 29, 17, 48};
    for (int root : {2, 4, 8, 16}) EXPECT_EQ(evaluate(generator, root), 0) << root;
}

TEST(AusPostParity, ParitySymbols) {
    const std::vector<int> data = {4, 17, 9, 5, 26, 9, 43};
    const auto parity = computeAusPostParity(data);
    EXPECT_EQ(parity, (std::array<int, 4>{26, 44, 19, 15}));
    std::vector<int> codeword = data;
    codeword.insert(codeword.end(), parity.begin(), parity.end());
    // The parity makes the data plus parity a multiple of the generator, so every root of the
    // generator is also a root of the whole codeword.
    for (int root : {2, 4, 8, 16}) EXPECT_EQ(evaluate(codeword, root), 0) << root;
    // All-zero data and an empty input both give zero parity rather than failing.
    EXPECT_EQ(computeAusPostParity(std::vector<int>(17, 0)), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(computeAusPostParity({}), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST(AusPost4State, Tables) {
    struct Case {
        const char* character;
        const char* bars;
    } cTable[] = {{"A", "000"}, {"Z", "221"}, {"0", "222"}, {"1", "300"}, {"9", "322"},
                  {" ", "003"}, {"#", "013"}, {"a", "023"}, {"b", "030"}, {"z", "333"}};
    for (const auto& c : cTable) EXPECT_EQ(lookupAusPostCBars(c.character), c.bars) << c.character;
    // A character outside the C table gives an empty string.
    EXPECT_EQ(lookupAusPostCBars("!"), "");
    // The two N bars read as 3 times the first plus the second, so "22" is 8 and "30" is 9.
    EXPECT_EQ(lookupAusPostNBars("0"), "00");
    EXPECT_EQ(lookupAusPostNBars("8"), "22");
    EXPECT_EQ(lookupAusPostNBars("9"), "30");
    EXPECT_EQ(lookupAusPostNBars("A"), "");
    // Three bars read as base-4 digits: 1*16 + 2*4 + 3 = 27. Two bars are not a symbol, so the
    // result is 0.
    EXPECT_EQ(lookupAusPostSymbolValue("123"), 27);
    EXPECT_EQ(lookupAusPostSymbolValue("12"), 0);
    EXPECT_EQ(lookupAusPostSymbolBars(63), "333");
    // 63 is the largest three-bar value, so 64 has no bars.
    EXPECT_EQ(lookupAusPostSymbolBars(64), "");
}

TEST(AusPost4State, TheFourFormats) {
    // The DPID "12345678" as two N bars per digit: 1 is 01, 2 is 02, 3 is 10 and so on up to 8 as
    // 22.
    const std::string dpidBars = "0102101112202122";
    struct Case {
        int32_t symbology;
        size_t bars;
        const char* fccBars;
        std::string customer;
        const char* parity;
        const char* parityBars;
        const char* text;
    } cases[] = {
        {0, 37, "0101", "3", " 26 44 19 15", "122230103033", "11 12345678 26 44 19 15"},
        {1, 52, "1230", "0003132330033103", " 51 36 38 46", "303210212232", "59 12345678 51 36 38 46"},
        {22, 67, "2002", "000313233003310" + std::string(16, '3'), " 27 17 35 43", "123101203223",
         "62 12345678 27 17 35 43"},
        {23, 37, "1112", "3", " 55 38 43 9", "313212223021", "45 12345678 55 38 43 9"},
    };
    // The format indices 0 to 3 line up with the symbology codes 0, 1, 22 and 23 in the cases.
    const int formats[] = {0, 1, 2, 3};
    for (size_t i = 0; i < 4; ++i) {
        const auto& c = cases[i];
        std::string fcc, parity;
        const std::string bars = buildAusPostBars(formats[i], fcc, "12345678", kAusPostCustomerText, parity);
        // The layout is start "13", FCC, DPID, customer bars, twelve parity bars (four symbols of
        // three) and stop "13". For format 0 that is 2 + 4 + 16 + 1 + 12 + 2 = 37, which matches
        // c.bars.
        EXPECT_EQ(bars, "13" + std::string(c.fccBars) + dpidBars + c.customer + c.parityBars + "13")
            << c.symbology;
        EXPECT_EQ(parity, c.parity);
        const Symbol s = buildAusPost4State(otherBarcode(c.symbology, "12345678"));
        EXPECT_EQ(s.states.size(), c.bars);
        EXPECT_EQ(s.text, c.text);
        // The start bars 1 and 3 appear in states as A and T.
        EXPECT_EQ(s.states.substr(0, 2), "AT");
    }
}

TEST(AusPost4State, OddData) {
    std::string fcc, parity;
    buildAusPostBars(0, fcc, "00000000", kAusPostCustomerText, parity);
    // An all-zero DPID still gives non-zero parity because the FCC and the other bars are part of
    // the parity input.
    EXPECT_EQ(parity, " 5 38 19 47");

    Symbol s = buildAusPost4State(otherBarcode(0, "12A45678"));
    EXPECT_EQ(s.states.size(), 37u);  // two filler trackers make up for the letter
    EXPECT_EQ(s.text, "11 12A45678 31 7 0 61");

    // A DPID of seven or nine digits builds no states, and the text is a space followed by the
    // data.
    for (const char* data : {"1234567", "123456789"}) {
        s = buildAusPost4State(otherBarcode(0, data));
        EXPECT_TRUE(s.states.empty());
        EXPECT_EQ(s.text, std::string(" ") + data);
        RecordingSurface surface;
        surface.setFixedTextMetrics(50, 300);
        drawAusPost4State(surface, otherBarcode(0, data), 0, 0, 7300, 2100);
        EXPECT_TRUE(surface.filledRectangles().empty());
        EXPECT_EQ(surface.calls("writeText").size(), std::string(data).size() + 1);
    }
    // When the customer text does not fit, the build returns empty and leaves fcc untouched.
    fcc = "kept";
    EXPECT_EQ(buildAusPostBars(1, fcc, "12345678", "too long", parity), "");
    EXPECT_EQ(fcc, "kept");
}

TEST(AusPost4State, BarGeometry) {
    BarcodeObject o = otherBarcode(0, "12345678");
    o.showText = false;
    RecordingSurface surface;
    drawAusPost4State(surface, o, 0, 0, 7300, 2100);
    auto fills = surface.filledRectangles();
    ASSERT_EQ(fills.size(), 37u);
    // The bars have a pitch of 200 units: 37 bars of 100 units plus 36 gaps fill the 7300 width,
    // and full height is 2100.
    EXPECT_EQ(fills[0].args, (std::vector<long long>{0, 0, 100, 1300}));      // ascender
    EXPECT_EQ(fills[1].args, (std::vector<long long>{200, 800, 300, 1300}));  // tracker
    EXPECT_EQ(fills[2].args, (std::vector<long long>{400, 0, 500, 2100}));    // FCC "0"
    EXPECT_EQ(fills[36].args, (std::vector<long long>{7200, 800, 7300, 1300}));

    RecordingSurface turned;
    // At 180 degrees the bars come out in reverse order and flipped vertically, so an ascender
    // spans 800 to 2100.
    o.rotation = 180;
    drawAusPost4State(turned, o, 0, 0, 7300, 2100);
    fills = turned.filledRectangles();
    ASSERT_EQ(fills.size(), 37u);
    EXPECT_EQ(fills[1].args, (std::vector<long long>{200, 800, 300, 2100}));  // the stop ascender
}

}  // namespace
}  // namespace pelvanto
