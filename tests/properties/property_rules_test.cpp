// The headless rules behind the property pages: the packed format rule, the
// symbology control table, nominal sizes, turns, edges, point stretch,
// diamond vertices, the picture history, the scroll range and field parsing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "properties/field_rules.h"
#include "properties/format_rule.h"
#include "properties/geometry_rules.h"
#include "properties/panel_rules.h"
#include "properties/picture_history.h"
#include "properties/pixel_converter.h"
#include "properties/symbology_controls.h"

namespace pelvanto {
namespace {

// The second pack shows the order of the pieces: prefix "AB", its encoded flag 1, the empty
// suffix, its flag 0, the from-right flag 0, the insert text "-" and the position 3. Flags are
// written as 1 or 0.
TEST(FormatRule, NewRuleUnpacksAndPacksToItself) {
    const auto f = unpackBarcodeFormatRule(kNewBarcodeFormatRule);
    EXPECT_EQ(f.prefix, "");
    EXPECT_EQ(f.prefixEncoded, 1);
    EXPECT_EQ(f.suffix, "");
    EXPECT_EQ(f.suffixEncoded, 1);
    EXPECT_EQ(f.insertFromRight, 0);
    EXPECT_EQ(f.insertText, "");
    EXPECT_EQ(f.insertPosition, "0");
    // The unpacked insert position is text, so std::stoi turns it back into the int that the
    // packer takes. The round trip must give back the same rule.
    EXPECT_EQ(packBarcodeFormatRule(*f.prefix, *f.prefixEncoded, *f.suffix, *f.suffixEncoded,
                                    *f.insertFromRight, *f.insertText, std::stoi(*f.insertPosition)),
              kNewBarcodeFormatRule);
    EXPECT_EQ(packBarcodeFormatRule("AB", true, "", false, false, "-", 3), "AB★1☆★0□0♀-♂3");
}

// An empty rule gives no prefix at all. A rule cut off after the prefix flag keeps the prefix and
// the flag and leaves every later piece unset, so the page can leave those controls as they are.
TEST(FormatRule, MissingPiecesLeaveTheirControls) {
    EXPECT_FALSE(unpackBarcodeFormatRule("").prefix);
    const auto cut = unpackBarcodeFormatRule("X★1");
    EXPECT_EQ(cut.prefix, "X");
    EXPECT_EQ(cut.prefixEncoded, 1);
    EXPECT_FALSE(cut.suffix);
    EXPECT_FALSE(cut.insertFromRight);
    EXPECT_FALSE(cut.insertPosition);
}

// Clamping keeps the position between 0 and 1000 but leaves a fraction in the text. WholeNumber
// parsing turns "7.9" into 7, and only that whole part is packed.
TEST(FormatRule, InsertPositionClampsAndPacksItsWholePart) {
    EXPECT_EQ(clampInsertPosition("-5"), "0");
    EXPECT_EQ(clampInsertPosition("1200"), "1000");
    EXPECT_EQ(clampInsertPosition("7.9"), "7.9");
    const auto parsed = parseField("7.9", fieldRule(FieldParse::WholeNumber), PixelConverter{});
    EXPECT_EQ(packBarcodeFormatRule("", true, "", true, false, "", static_cast<int>(parsed.number)),
              "★1☆★1□0♀♂7");
}

// The whole table is compared as one text, so a changed cell shows its full row in the failure
// diff.
TEST(SymbologyControls, TableRowForRow) {
    // code digits upper max sample S D R N Q Z serial-kept
    const char* expected = R"(0 1 0 8 12345678 0 0 0 1 0 0 0
1 1 0 8 12345678 0 0 0 1 0 0 0
2 0 1 0 A12345678B 0 1 1 0 0 0 1
3 0 1 0 CODE_39 1 1 1 0 0 0 1
4 0 0 0 EX_CODE_39 1 1 1 1 0 0 1
5 0 1 0 CODE_93 1 0 0 1 0 0 1
6 0 0 0 EX_CODE_93 1 0 0 1 0 0 1
7 0 1 0 CODE_128_A 0 1 0 1 0 0 1
8 0 0 0 CODE_128_B 0 1 0 1 0 0 1
9 1 0 0 12345678 0 1 0 1 0 0 0
10 1 0 0 1234567 0 1 0 1 0 0 0
11 1 0 11 12345 0 0 0 1 0 0 0
12 1 0 12 692034571862 0 1 0 0 1 1 0
13 1 0 7 6901234 0 1 0 0 1 1 0
14 0 1 0 123456 0 1 0 1 0 0 1
15 0 0 0 123456 0 1 0 1 0 0 1
16 1 0 0 123456 0 1 0 1 0 0 0
17 1 0 0 12345 0 1 1 1 0 0 0
18 1 0 0 12345 0 1 1 1 0 0 0
19 0 0 0 1234567890 0 1 1 1 0 0 0
20 0 1 0 ABC123KIX 0 0 0 1 0 0 1
21 1 0 0 1234567890123 0 1 1 1 0 0 0
22 1 0 8 12345678 0 0 0 1 0 0 0
23 1 0 8 12345678 0 0 0 1 0 0 0
24 1 0 20 2100000144000000918388 0 0 0 1 0 0 0
25 1 0 6 123456 0 1 1 1 0 0 0
26 1 0 17 00718908562723189 0 1 0 1 0 0 0
27 0 1 0 ABC123RM 0 1 0 1 0 0 1
28 1 0 9 020711721 0 1 1 1 0 0 0
29 1 0 13 1540014128876 0 1 1 1 0 0 0
30 1 0 11 00123456789 0 1 0 0 0 1 0
31 1 0 6 123456 0 1 0 0 0 1 0
32 1 0 7 012345 0 0 1 1 0 0 0
33 1 0 7 012345 0 0 1 1 0 0 0
34 1 0 2 12 0 0 1 1 0 0 0
35 1 0 5 12345 0 0 1 1 0 0 0
36 1 0 13 1061414100041 0 1 0 1 0 0 0
37 1 0 18 993413796700168509 0 1 0 1 0 0 0
38 0 1 0 529508 0 1 0 1 0 0 1
39 1 0 13 5020140235635 0 0 0 1 0 0 0
)";
    std::ostringstream actual;
    // Every code from 0 through 39 must have a row. ASSERT stops at the first gap instead of
    // printing a shorter table.
    for (int code = 0; code < 40; ++code) {
        const auto r = symbologyControlRow(code);
        ASSERT_TRUE(r);
        // A space in a sample becomes an underscore so the columns stay split on single spaces.
        std::string sample = r->sample;
        for (char& c : sample)
            if (c == ' ') c = '_';
        actual << r->code << ' ' << r->digitsOnly << ' ' << r->upperCase << ' ' << r->maxLength << ' '
               << sample << ' ' << r->startStop << ' ' << r->checkDigit << ' ' << r->ratio << ' '
               << r->narrowWidth << ' ' << r->quietZone << ' ' << r->scaling << ' ' << r->serialStyleKept
               << '\n';
    }
    EXPECT_EQ(actual.str(), expected);
    // The table ends at both sides: code 40 and code -1 give no row.
    EXPECT_FALSE(symbologyControlRow(40));
    EXPECT_FALSE(symbologyControlRow(-1));
}

// Among these cases only codes 12, 13, 30 and 31 give a size. Kinds 1 and 3 give different sizes,
// while code 3 and kind 2 give 0. The factor scales the result, so code 31 gives 53.46 at factor 2
// for kind 1.
TEST(NominalSizes, EanAndUpcScaled) {
    struct Case {
        int symbology;
        float factor;
        int kind;
        float mm;
    };
    const Case cases[] = {{12, 1.0f, 1, 37.29f}, {12, 1.0f, 3, 25.93f}, {30, 1.0f, 1, 37.29f},
                          {31, 2.0f, 1, 53.46f}, {31, 2.0f, 3, 42.62f}, {13, 1.2f, 1, 32.08f},
                          {3, 1.0f, 1, 0.0f},    {12, 1.0f, 2, 0.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(nominalBarcodeDimension(c.symbology, c.factor, c.kind), c.mm)
            << c.symbology << " " << c.kind;
}

// Box fields run x1, y1, x2, y2, width, height. A quarter turn keeps the centre (30, 27.5) and
// swaps the 40 by 15 extents, so x runs from 22.5 to 37.5 and y from 7.5 to 47.5. A half turn
// leaves the box unchanged.
TEST(Turns, QuarterTurnSwapsAboutTheCentre) {
    const Box b{10, 20, 50, 35, 40, 15};
    EXPECT_EQ(turnedBox(b, 0, 90), (Box{22.5f, 7.5f, 37.5f, 47.5f, 15, 40}));
    EXPECT_EQ(turnedBox(b, 0, 180), b);
    EXPECT_EQ(turnedBox(b, 90, 270), b);
    EXPECT_TRUE(isQuarterTurn(270, 0));
    EXPECT_FALSE(isQuarterTurn(0, 180));
}

// The smaller edge stays and the other edge becomes that edge plus the length. So 30 and 10 with
// length 40 give 50 and 10. Equal edges move the second one, a zero length collapses both onto the
// lower edge, and a negative length puts the far edge below it (10 + -4 = 6).
TEST(EdgeRule, TheLowerEdgeStays) {
    struct Case {
        float first, second, length, newFirst, newSecond;
    };
    const Case cases[] = {{30, 10, 40, 50, 10}, {5, 20, 0, 5, 5}, {10, 10, 5, 10, 15}, {10, 30, -4, 10, 6}};
    for (const Case& c : cases) {
        float a = c.first, b = c.second;
        applyEdgeRule(a, b, c.length);
        EXPECT_EQ(a, c.newFirst);
        EXPECT_EQ(b, c.newSecond);
    }
}

// Points are flat x,y pairs. A coordinate at or past the pivot moves by the change: with pivot 20,
// x values 20 and 30 become 25 and 35. With pivot 2.5, only y value 3 drops to 2.
TEST(PointStretch, FarHalfMovesByTheChange) {
    PointList points{10, 1, 20, 2, 30, 3};
    stretchPointsX(points, 20, 5);
    EXPECT_EQ(points, (PointList{10, 1, 25, 2, 35, 3}));
    stretchPointsY(points, 2.5f, -1);
    EXPECT_EQ(points, (PointList{10, 1, 25, 2, 35, 2}));
    // A list with an unpaired value is left whole, even though its coordinates lie past the pivot.
    PointList odd{10, 1, 20};
    stretchPointsX(odd, 0, 5);
    EXPECT_EQ(odd, (PointList{10, 1, 20}));
    PointList one{10};
    stretchPointsY(one, 0, 5);
    EXPECT_EQ(one, PointList{10});
}

// The box from (15,10) to (35,20) gives the midpoints of the left side, the y2 side, the right
// side and the y1 side, in that order.
TEST(Diamond, VerticesAreTheSideMidpoints) {
    EXPECT_EQ(diamondVertices(15, 10, 35, 20), (PointList{15, 15, 25, 20, 35, 15, 25, 10}));
}

// The result is the length times the first ratio over the second, so 40 × 3 / 2 = 60. Nothing is
// returned for a zero or NaN divisor, an infinite input, or a product that overflows float, as
// 3e38 × 1e10 / 1e-7 would.
TEST(Rescale, NeverDividesByZeroOrNonFinite) {
    EXPECT_FLOAT_EQ(*rescaledLength(40, 3.0, 2.0), 60);
    EXPECT_FLOAT_EQ(*rescaledLength(40, 20, 10), 80);
    EXPECT_FALSE(rescaledLength(40, 3.0, 0));
    EXPECT_FALSE(rescaledLength(40, 3.0, std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(rescaledLength(40, std::numeric_limits<double>::infinity(), 2));
    EXPECT_FALSE(rescaledLength(std::numeric_limits<float>::infinity(), 1, 2));
    EXPECT_FALSE(rescaledLength(3e38f, 1e10, 1e-7));
}

TEST(PictureHistory, FoldsAsOperationsArrive) {
    struct Step {
        int code;
        const char* history;
    };
    // The steps show the folds. Three 3s become a 4, and a 3 next to a 4 cancels. Two 1s cancel.
    // "4/4" followed by 2 becomes "1", and "1/3" followed by 3 becomes "2".
    const Step steps[] = {{3, "3"}, {3, "3/3"}, {3, "4"}, {3, ""},    {1, "1"}, {1, ""},
                          {4, "4"}, {4, "4/4"}, {2, "1"}, {3, "1/3"}, {3, "2"}};
    std::string history;
    for (const Step& s : steps) {
        history = foldPictureHistory(appendPictureOperation(history, s.code), s.code);
        EXPECT_EQ(history, s.history) << "after " << s.code;
    }
    auto apply = [](std::initializer_list<int> codes) {
        std::string h;
        for (int c : codes) h = foldPictureHistory(appendPictureOperation(h, c), c);
        return h;
    };
    // A 3 and a 4 cancel in either order, 1 and 2 stay side by side, and three 4s fold into a
    // single 3.
    EXPECT_EQ(apply({3, 4}), "");
    EXPECT_EQ(apply({4, 3}), "");
    EXPECT_EQ(apply({1, 2}), "1/2");
    EXPECT_EQ(apply({3, 1}), "3/1");
    EXPECT_EQ(apply({4, 4, 4}), "3");
    EXPECT_EQ(apply({4, 4, 4, 4}), "");
    EXPECT_EQ(foldPictureHistory("3//3/1", 1), "3/3/1") << "empty items are dropped by the join";
}

// A panel type is 10000000 plus the page × 10000, for pages 0 to 13. A code off that step, or one
// for page 14, has no page.
TEST(PanelFrame, PagesScrollRangeAndCaptions) {
    EXPECT_EQ(panelPageOfType(10000000), 0);
    EXPECT_EQ(panelPageOfType(10010000), 1);
    EXPECT_EQ(panelPageOfType(10130000), 13);
    EXPECT_FALSE(panelPageOfType(10140000));
    EXPECT_FALSE(panelPageOfType(10015000));
    EXPECT_EQ(typeOfPanelPage(5), 10050000);
    struct Case {
        int page, panel;
        std::optional<int> maximum;
    };
    // A page no taller than the panel needs no scroll. Past that, every case fits overflow / 10 +
    // 1 in whole numbers: an overflow of 9 gives 1, 10 gives 2 and 243 gives 25.
    const Case cases[] = {{337, 337, std::nullopt},
                          {300, 337, std::nullopt},
                          {338, 337, 1},
                          {346, 337, 1},
                          {347, 337, 2},
                          {580, 337, 25}};
    for (const Case& c : cases) EXPECT_EQ(panelScrollMaximum(c.page, c.panel), c.maximum) << c.page;
    // Type 4 puts the second argument before the colon, while type 0 puts the third argument
    // first.
    EXPECT_EQ(currentObjectCaption(4, "圆形", "圆形1"), "圆形:圆形1");
    EXPECT_EQ(currentObjectCaption(0, "标签页面", "工作1"), "工作1:标签页面");
}

TEST(FontBoxes, TextsAndAlignmentButtons) {
    EXPECT_EQ(fontBoxText("Arial", 9), "Arial,9");
    EXPECT_EQ(fontBoxText("宋体", 12), "宋体,12");
    // Barcode alignments 0, 1 and 2 map to buttons 4, 6 and 5. Paragraph alignments 1 and 2 map to
    // 5 and 6. A value without a button gives nothing.
    EXPECT_EQ(barcodeAlignmentButton(0), 4);
    EXPECT_EQ(barcodeAlignmentButton(1), 6);
    EXPECT_EQ(barcodeAlignmentButton(2), 5);
    EXPECT_FALSE(barcodeAlignmentButton(3));
    EXPECT_EQ(paragraphAlignmentButton(1), 5);
    EXPECT_EQ(paragraphAlignmentButton(2), 6);
    EXPECT_FALSE(paragraphAlignmentButton(7));
}

// Millimetre fields round to two places and read unparsable text as 0. Pixel fields keep the typed
// text but convert its whole part at 96 dpi, so 3 and 3.7 both give 79 units. Text out of the 1 to
// 10 range, or letters, clamps to an edge and sets clamped.
TEST(FieldParsing, ParseClampAndShownText) {
    const PixelConverter at96{96};
    struct Case {
        const char* typed;
        FieldRule rule;
        const char* boxText;
        double number;
        int32_t units;
        bool clamped;
    };
    const auto px = fieldRule(FieldParse::Pixels, std::pair{1.0, 10.0}, true);
    const Case cases[] = {
        {"12.5", fieldRule(FieldParse::Millimetres), "12.50", 12.5, 0, false},
        {"abc", fieldRule(FieldParse::Millimetres), "0.00", 0, 0, false},
        {"-3.456", fieldRule(FieldParse::Millimetres), "-3.46", -3.46f, 0, false},
        {"3", px, "3", 0, 79, false},
        {"3.7", px, "3.7", 0, 79, false},
        {"0", px, "1", 0, 26, true},
        {"12", px, "10", 0, 265, true},
        {"letters", px, "1", 0, 26, true},
        {"7.9", fieldRule(FieldParse::WholeNumber), "7.9", 7, 0, false},
        {"101", fieldRule(FieldParse::WholeNumber, std::pair{1.0, 100.0}), "100", 100, 0, true},
    };
    for (const Case& c : cases) {
        const ParsedField f = parseField(c.typed, c.rule, at96);
        EXPECT_EQ(f.boxText, c.boxText) << c.typed;
        EXPECT_FLOAT_EQ(static_cast<float>(f.number), static_cast<float>(c.number)) << c.typed;
        EXPECT_EQ(f.units, c.units) << c.typed;
        EXPECT_EQ(f.clamped, c.clamped) << c.typed;
    }
}

// The cases fit units = pixels × 2540 / dpi, rounded both ways: 3 pixels at 300 dpi give 25 units,
// and 40 units at 96 dpi give 2 pixels. The shown line width never falls below 1.
TEST(PixelConversion, OneRuleAtAnInjectedResolution) {
    const PixelConverter at96{96}, at300{300};
    EXPECT_EQ(at96.unitsToPixels(40), 2);
    EXPECT_EQ(at96.lineWidthShown(1), 1);
    EXPECT_EQ(at96.lineWidthShown(40), 2);
    EXPECT_EQ(at96.pixelsToUnits(1), 26);
    EXPECT_EQ(at300.pixelsToUnits(3), 25);
    EXPECT_EQ(at300.unitsToPixels(40), 5);
}

}  // namespace
}  // namespace pelvanto
