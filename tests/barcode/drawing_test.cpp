// Bars and texts on the recording surface: the EAN/UPC scheme at the four
// rotations, the shared linear frame and the object dispatcher.
#include <gtest/gtest.h>

#include "barcode/code128.h"
#include "barcode/dispatch.h"
#include "barcode/frame.h"
#include "barcode_test_support.h"
#include "surface/recording_surface.h"

namespace pelvanto {
namespace {

using testing::makeBarcode;

// One recorded text write: the first two arguments of the writeText call as its position, and the
// text it carried.
struct Written {
    int x, y;
    std::string text;
};

// Collects the writeText calls in the order they were made; a call recorded with fewer than two
// arguments has no position, so it is skipped rather than read out of range.
std::vector<Written> writes(const RecordingSurface& s) {
    std::vector<Written> out;
    for (const SurfaceCall& c : s.calls("writeText"))
        if (c.args.size() >= 2) out.push_back({int(c.args[0]), int(c.args[1]), c.text});
    return out;
}

// The argument lists of the filled rectangles in drawing order. The tests read them as left, top,
// right and bottom, so a one-module bar at m = 100 starting at 1100 is {1100, 0, 1200, bottom}.
std::vector<std::vector<long long>> rects(const RecordingSurface& s) {
    std::vector<std::vector<long long>> out;
    for (const SurfaceCall& c : s.filledRectangles()) out.push_back(c.args);
    return out;
}

// Expected text positions along the symbol, as offsets from the start edge at
// rotation 0, for EAN-13, EAN-8 and UPC-A drawn with m = 100.
struct EanTextCase {
    int code;
    std::string data;
    int length;  // box length along the symbol
    // Pairs of an offset along the symbol and the text expected there, in the order the texts are
    // written. With quiet-zone marks on, EAN-13 ends with a '>' mark and EAN-8 is bracketed by '<'
    // and '>', while UPC-A shows none.
    std::vector<std::pair<int, std::string>> along;
};

// The lengths are the module counts times m = 100: 113 for EAN-13 and UPC-A, 81 for EAN-8. Digits
// sit 700 (seven modules) apart. In EAN-13 the first left-half digit is at 1400, after the
// 11-module quiet zone and the 3-module guard, and the right half starts at 6100, five
// centre-guard modules after 5600.
const EanTextCase kEanCases[] = {
    {12,
     "692034571862",
     11300,
     {{0, "6"},
      {1400, "9"},
      {2100, "2"},
      {2800, "0"},
      {3500, "3"},
      {4200, "4"},
      {4900, "5"},
      {6100, "7"},
      {6800, "1"},
      {7500, "8"},
      {8200, "6"},
      {8900, "2"},
      {9600, "7"},
      {10600, ">"}}},
    {13,
     "9638507",
     8100,
     {{0, "<"},
      {1000, "9"},
      {1700, "6"},
      {2400, "3"},
      {3100, "8"},
      {4300, "5"},
      {5000, "0"},
      {5700, "7"},
      {6400, "4"},
      {7400, ">"}}},
    {30,
     "03600029145",
     11300,
     {{0, "0"},
      {2100, "3"},
      {2800, "6"},
      {3500, "0"},
      {4200, "0"},
      {4900, "0"},
      {6100, "2"},
      {6800, "9"},
      {7500, "1"},
      {8200, "4"},
      {8900, "5"},
      {10600, "2"}}},
};

TEST(EanUpcText, PositionsAtAllFourRotations) {
    const int depth = 3000;      // across the symbol
    const int band = 100 + 275;  // m + text band at magnification 1, zoom 1
    for (const EanTextCase& c : kEanCases) {
        for (int rotation : {0, 90, 180, 270}) {
            BarcodeObject o = makeBarcode(c.code, c.data);
            o.showQuietZoneMarks = true;
            o.rotation = rotation;
            const bool horizontal = rotation == 0 || rotation == 180;
            // Vertical rotations swap the box sides so the long side still runs along the symbol;
            // depth is always the size across it.
            const BarBox box{0, 0, horizontal ? c.length : depth, horizontal ? depth : c.length};
            RecordingSurface s;
            s.setFixedTextMetrics(50, 200);
            drawSymbology(s, o, box, 1.0f);
            const auto w = writes(s);
            // Asserted rather than expected so the loop below never indexes past the shorter list.
            ASSERT_EQ(w.size(), c.along.size()) << c.code << " at " << rotation;
            for (size_t i = 0; i < w.size(); ++i) {
                const int offset = c.along[i].first;
                int x, y;
                // Each rotation maps the same offset along the symbol to device coordinates. At 0
                // the text row is band above the bottom. At 180 both axes are mirrored, so offset
                // 1400 on the 11300 box lands at x = 9900, with the row band below the top.
                // Rotations 90 and 270 do the same on the vertical axis.
                switch (rotation) {
                    case 0:
                        x = offset;
                        y = depth - band;
                        break;
                    case 90:
                        x = band;
                        y = offset;
                        break;
                    case 180:
                        x = c.length - offset;
                        y = band;
                        break;
                    default:
                        x = depth - band;
                        y = c.length - offset;
                        break;
                }
                EXPECT_EQ(w[i].x, x) << c.code << " at " << rotation << " #" << i;
                EXPECT_EQ(w[i].y, y) << c.code << " at " << rotation << " #" << i;
                EXPECT_EQ(w[i].text, c.along[i].second) << c.code << " at " << rotation << " #" << i;
            }
            // The font turns with the symbol, in tenths of a degree with the sign reversed:
            // rotation 90 gives -900.
            EXPECT_EQ(s.calls("writeText").back().state.font.escapement, -10 * rotation);
        }
    }
}

// At magnification 1.20 the ten middle digits use 9 points and the first and last digits use 7;
// afterwards the surface is left at the 9-point size.
TEST(EanUpcText, UpcAWritesItsOuterDigitsTwoPointsSmaller) {
    BarcodeObject o = makeBarcode(30, "03600029145");
    o.magnification = "1.20";
    RecordingSurface s;
    drawSymbology(s, o, BarBox{0, 0, 11300, 3000}, 1.0f);
    const auto texts = s.calls("writeText");
    ASSERT_EQ(texts.size(), 12u);
    EXPECT_EQ(texts.front().state.font.sizePoints, 7);
    for (size_t i = 1; i + 1 < texts.size(); ++i) EXPECT_EQ(texts[i].state.font.sizePoints, 9);
    EXPECT_EQ(texts.back().state.font.sizePoints, 7);
    EXPECT_EQ(s.state().font.sizePoints, 9);
}

TEST(EanUpcBars, GuardsReachIntoTheTextBand) {
    BarcodeObject o = makeBarcode(12, "692034571862");
    RecordingSurface s;
    drawSymbology(s, o, BarBox{0, 0, 11300, 3000}, 1.0f);
    auto r = rects(s);
    ASSERT_FALSE(r.empty());
    // The start guard sits after the 11-module quiet zone and is one module wide. The 375 text
    // band is cut from the 3000 depth, and the guard runs 500, five modules, back into it.
    EXPECT_EQ(r[0], (std::vector<long long>{1100, 0, 1200, 3000 - 375 + 500}));  // long start guard
    // The first bar of the left half is short.
    bool sawShort = false;
    // Any rectangle ending at 2625, the top of the text band, is a short data bar.
    for (const auto& rect : r) sawShort = sawShort || rect[3] == 3000 - 375;
    EXPECT_TRUE(sawShort);
    // Text above: bars begin m + t below the top, short bars end 5 m above the bottom.
    o.textAbove = true;
    RecordingSurface above;
    drawSymbology(above, o, BarBox{0, 0, 11300, 3000}, 1.0f);
    auto ra = rects(above);
    // With the text above, the band is taken from the top instead, and the guard runs to the
    // bottom edge of the box.
    EXPECT_EQ(ra[0], (std::vector<long long>{1100, 375, 1200, 3000}));
    EXPECT_EQ(writes(above)[0].y, 10);  // m / 10
}

TEST(EanUpcBars, Rotation180MirrorsRotation0) {
    BarcodeObject o = makeBarcode(12, "692034571862");
    o.showText = false;
    RecordingSurface s0, s180;
    drawSymbology(s0, o, BarBox{0, 0, 11300, 3000}, 1.0f);
    o.rotation = 180;
    drawSymbology(s180, o, BarBox{0, 0, 11300, 3000}, 1.0f);
    auto a = rects(s0), b = rects(s180);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        // The mirror of the i-th bar at rotation 0 is the i-th bar from the end at 180, with its
        // left and right edges swapped and reflected about the 11300 width.
        const auto& m = b[b.size() - 1 - i];
        EXPECT_EQ(m[0], 11300 - a[i][2]);
        EXPECT_EQ(m[2], 11300 - a[i][0]);
    }
    // A rotation that is not a multiple of 90 draws nothing at all.
    o.rotation = 45;
    RecordingSurface s45;
    drawSymbology(s45, o, BarBox{0, 0, 11300, 3000}, 1.0f);
    EXPECT_TRUE(s45.drawingCalls().empty());
}

TEST(LinearFrame, ModuleWidthAndTruncatedEdges) {
    BarcodeObject o = makeBarcode(8, "");
    o.showText = false;
    // An empty set B symbol is 35 modules (start, check and stop), so a 3500 box gives exactly 100
    // per module, the value drawSymbolBars returns.
    const Symbol sym = buildCode128(o);
    RecordingSurface s;
    EXPECT_FLOAT_EQ(drawSymbolBars(s, o, sym, BarBox{0, 0, 3500, 1000}), 100.0f);
    // Start B "11010010000": a bar of two modules, then one of one module.
    EXPECT_EQ(rects(s)[0], (std::vector<long long>{0, 0, 200, 1000}));
    EXPECT_EQ(rects(s)[1], (std::vector<long long>{300, 0, 400, 1000}));
    RecordingSurface narrow;
    drawSymbolBars(narrow, o, sym, BarBox{0, 0, 1000, 1000});
    EXPECT_EQ(rects(narrow)[0][2], 57);  // 2 x 28.57, the fraction dropped at the edge
    // Each edge is truncated from its own exact position. For example, 3 x 28.57 = 85.7 gives 85
    // and 4 x 28.57 = 114.3 gives 114, not the 113 that adding truncated widths 57 + 28 + 28 would
    // give.
    EXPECT_EQ(rects(narrow)[1][0], 85);
    EXPECT_EQ(rects(narrow)[1][2], 114);
    // At 180 the last module is drawn first, at x1; the first ends at x1 + W.
    o.rotation = 180;
    RecordingSurface turned;
    drawSymbolBars(turned, o, sym, BarBox{0, 0, 3500, 1000});
    // Reversed, the symbol still fills the box from 0 to 3500.
    EXPECT_EQ(rects(turned)[0][0], 0);
    EXPECT_EQ(rects(turned).back()[2], 3500);
    o.rotation = 45;
    RecordingSurface none;
    // An unsupported rotation returns a module width of 0 as well as drawing nothing.
    EXPECT_EQ(drawSymbolBars(none, o, sym, BarBox{0, 0, 3500, 1000}), 0.0f);
    EXPECT_TRUE(none.drawingCalls().empty());
}

// With a text height of 300, the bars of a 2000-deep box stop at 1500. At rotation 90 with the
// text above, the same 500 is left on the high-x side, and the bar runs horizontally with its
// module along y.
TEST(LinearFrame, RoomForTheText) {
    BarcodeObject o = makeBarcode(8, "");
    const Symbol sym = buildCode128(o);
    RecordingSurface s;
    s.setFixedTextMetrics(50, 300);
    drawSymbolBars(s, o, sym, BarBox{0, 0, 3500, 2000});
    EXPECT_EQ(rects(s)[0], (std::vector<long long>{0, 0, 200, 1500}));
    o.textAbove = true;
    o.rotation = 90;
    RecordingSurface r90;
    r90.setFixedTextMetrics(50, 300);
    drawSymbolBars(r90, o, sym, BarBox{0, 0, 2000, 3500});
    EXPECT_EQ(rects(r90)[0], (std::vector<long long>{0, 0, 1500, 200}));
}

// Module 10 and the Code 128 insets on a 1000 box: each of the eight characters gets its own
// write, starting at 110 and 95 apart, on a row 200 + 100 above the bottom.
TEST(LinearFrame, TextPlacement) {
    BarcodeObject o = makeBarcode(8, "12345678");
    RecordingSurface s;
    s.setFixedTextMetrics(50, 200);
    placeBarcodeText(s, o, "12345678", 10, BarBox{0, 0, 1000, 1000}, code128TextInsets());
    auto w = writes(s);
    ASSERT_EQ(w.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(w[i].x, 110 + 95 * i);
        EXPECT_EQ(w[i].y, 1000 - 200 - 100);
    }
    // Alignment 0 writes the whole string once. At 180 its anchor is measured from the right edge,
    // so 110 in becomes 890, and the font turns -1800.
    o.textAlignment = 0;
    o.rotation = 180;
    RecordingSurface left180;
    left180.setFixedTextMetrics(50, 200);
    placeBarcodeText(left180, o, "12345678", 10, BarBox{0, 0, 1000, 1000}, code128TextInsets());
    ASSERT_EQ(writes(left180).size(), 1u);
    EXPECT_EQ(writes(left180)[0].x, 890);
    EXPECT_EQ(left180.calls("writeText")[0].state.font.escapement, -1800);
    // Centred, the four characters of width 50 each (200 in all) start half their width left of
    // the box centre at 1500.
    o.textAlignment = 2;
    o.rotation = 0;
    RecordingSurface centre;
    centre.setFixedTextMetrics(50, 200);
    placeBarcodeText(centre, o, "1234", 10, BarBox{0, 0, 3000, 1000}, code128TextInsets());
    EXPECT_EQ(writes(centre)[0].x, 1500 - 100);
    o.textAbove = true;
    RecordingSurface top;
    top.setFixedTextMetrics(50, 200);
    placeBarcodeText(top, o, "1234", 10, BarBox{0, 0, 3000, 1000}, code128TextInsets());
    // With the text above, the row is 100 below the top instead.
    EXPECT_EQ(writes(top)[0].y, 100);
}

// Industrial 2 of 5 gives each digit its own 12-module character. Eight start modules, three
// digits, 7 stop modules and one trailing quiet module make 52, so a module is 3000 / 52 = 57.69.
// The first digit is at 8 x 57.69 = 461, and each next one is 692 (12 modules, truncated) further
// on.
TEST(LinearFrame, Industrial2of5SpreadText) {
    BarcodeObject o = makeBarcode(17, "123", false);
    RecordingSurface s;
    s.setFixedTextMetrics(50, 200);
    drawSymbology(s, o, BarBox{0, 0, 3000, 1000}, 1.0f);
    auto w = writes(s);
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].x, 461);
    EXPECT_EQ(w[1].x, 1153);
    EXPECT_EQ(w[2].x, 1845);
}

TEST(Dispatcher, BoxBackgroundFontAndMark) {
    BarcodeObject o = makeBarcode(12, "692034571862");
    o.x1 = 20.5f;
    o.x2 = 60.0f;
    o.y1 = 0;
    o.y2 = 20;
    o.magnification = "1.20";
    RecordingSurface s;
    // These arguments put the left edge of the object's box at 3100, seen below as the
    // background's left edge; the 2.0 argument also enters the font size.
    drawBarcodeObject(s, o, 10, 0, 2.0f, -5, 0);
    auto fills = rects(s);
    ASSERT_FALSE(fills.empty());
    EXPECT_GT(fills[0][0], 3100);  // no background fill; the first bar lies inside the box
    bool sawSize = false;
    for (const SurfaceCall& c : s.calls("setFontSize")) sawSize = sawSize || c.state.font.sizePoints == 21;
    EXPECT_TRUE(sawSize);  // trunc(9 x 2 x 1.2)
    EXPECT_TRUE(s.calls("drawRectangle").empty());
    // After drawing, escapement, pen style and brush kind are back at 0, 1 and 1.
    EXPECT_EQ(s.state().font.escapement, 0);
    EXPECT_EQ(s.state().penStyle, 1);
    EXPECT_EQ(s.state().brushKind, 1);

    // A white background adds one fill at the box's left edge. Symbology 40 builds no bars, so
    // that fill is the only one, and with data type 1 a rectangle in pen style 3 and colour
    // 0x0000FF marks the box.
    o.backgroundColour = 0xFFFFFF;
    o.dataType = 1;
    o.symbology = 40;
    RecordingSurface reserved;
    drawBarcodeObject(reserved, o, 10, 0, 2.0f, -5, 0);
    auto r = rects(reserved);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][0], 3100);
    ASSERT_EQ(reserved.calls("drawRectangle").size(), 1u);
    EXPECT_EQ(reserved.calls("drawRectangle")[0].state.penStyle, 3);
    EXPECT_EQ(reserved.calls("drawRectangle")[0].state.penColour, 0x0000FFu);

    // With data type 2 the mark depends on the data source: number 0 draws none and number 1 draws
    // one.
    o.dataType = 2;
    o.dataSourceNumber = 0;
    o.dataField = 0;
    RecordingSurface unbound;
    drawBarcodeObject(unbound, o, 0, 0, 1.0f, 0, 0);
    EXPECT_TRUE(unbound.calls("drawRectangle").empty());
    o.dataSourceNumber = 1;
    RecordingSurface bound;
    drawBarcodeObject(bound, o, 0, 0, 1.0f, 0, 0);
    EXPECT_EQ(bound.calls("drawRectangle").size(), 1u);

    o.symbology = 12;
    // An unparsable magnification counts as zero, so the font size set is 0.
    o.magnification = "abc";
    RecordingSurface noNumber;
    drawBarcodeObject(noNumber, o, 0, 0, 1.0f, 0, 0);
    bool sawZero = false;
    for (const SurfaceCall& c : noNumber.calls("setFontSize"))
        sawZero = sawZero || c.state.font.sizePoints == 0;
    EXPECT_TRUE(sawZero);
}

// Box edges of 1e30 do not overflow; the background's right edge is clamped to the largest 32-bit
// int.
TEST(Dispatcher, HugeCoordinatesSaturate) {
    BarcodeObject o = makeBarcode(8, "AB");
    o.x1 = 0;
    o.y1 = 0;
    o.x2 = 1e30f;
    o.y2 = 1e30f;
    o.backgroundColour = 0xFFFFFF;
    RecordingSurface s;
    drawBarcodeObject(s, o, 0, 0, 1.0f, 0, 0);
    auto r = rects(s);
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r[0][2], 2147483647LL);  // the background's right edge
}

// The format rule, not the raw data, supplies the written text; with alignment 0 it comes out as a
// single write of the rule's result.
TEST(Dispatcher, FormatRuleFeedsTheBarsAndText) {
    BarcodeObject o = makeBarcode(9, "123456");
    o.formatRule =
        "\xE2\x98\x85"
        "1\xE2\x98\x86"
        "99\xE2\x98\x85"
        "1\xE2\x96\xA1"
        "0\xE2\x99\x80\xE2\x99\x82"
        "0";
    o.x2 = 50;
    o.y2 = 20;
    o.textAlignment = 0;
    RecordingSurface s;
    drawBarcodeObject(s, o, 0, 0, 1.0f, 0, 0);
    ASSERT_EQ(writes(s).size(), 1u);
    EXPECT_EQ(writes(s)[0].text, "12345699");
}

}  // namespace
}  // namespace pelvanto
