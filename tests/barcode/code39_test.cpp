// Code 39 and Code 39 Extended: checks, element widths, layout in the box and
// read-back by a scanner library.
#include "barcode/code39.h"

#include <gtest/gtest.h>

#include <numeric>

#include "barcode/check_service.h"
#include "barcode/other_encoders.h"
#include "barcode/other_symbol_reader.h"
#include "surface/recording_surface.h"

namespace pelvanto {
namespace {

using testing::otherBarcode;

float sumOf(const std::vector<float>& w) { return std::accumulate(w.begin(), w.end(), 0.0f); }

TEST(Code39, CheckCharacterTable) {
    struct Case {
        const char* data;
        const char* check;
    } cases[] = {
        {"CODE39", "W"},  // 12+24+13+14+3+9 = 75, 75 mod 43 = 32
        {"", "0"},       {"12", "3"},
        {"$", "$"},      {"ab1", "1"},  // lower case is not in the symbol and adds nothing
        {"%%", "+"},                    // 84 mod 43 = 41
    };
    for (const auto& c : cases) EXPECT_EQ(computeCode39Check(c.data), c.check) << c.data;
    // The service gives what the bars carry.
    EXPECT_EQ(computeCheckCharacter(3, "CODE39"), "W");
}

TEST(Code39, ElementsAndModules) {
    BarcodeObject o = otherBarcode(3, "CODE39");
    Symbol s = buildCode39(o);
    EXPECT_EQ(s.widths.size(), 8u * 9 + 7);  // start, six characters, stop and their gaps
    EXPECT_FLOAT_EQ(sumOf(s.widths), 103.0f);
    EXPECT_FLOAT_EQ(s.leadingQuiet, 10.0f);
    EXPECT_FLOAT_EQ(s.trailingQuiet, 10.0f);
    EXPECT_FLOAT_EQ(symbolModuleCount(s), 123.0f);
    EXPECT_EQ(s.text, "CODE39");

    o.checkDigit = true;
    o.showStartStop = true;
    s = buildCode39(o);
    EXPECT_EQ(s.text, "*CODE39W*");
    EXPECT_FLOAT_EQ(sumOf(s.widths), 103.0f + 13.0f);

    o.wideNarrowRatio = "3";
    o.checkDigit = false;
    EXPECT_FLOAT_EQ(sumOf(buildCode39(o).widths), 8 * 15 + 7);
    o.wideNarrowRatio = "wide";  // no number: wide elements take no room
    EXPECT_FLOAT_EQ(sumOf(buildCode39(o).widths), 8 * 6 + 7);
}

TEST(Code39, EmptyAndUnencodableData) {
    BarcodeObject o = otherBarcode(3, "", true);
    Symbol s = buildCode39(o);
    EXPECT_EQ(s.widths.size(), 3u * 9 + 2);  // start, "0", stop
    EXPECT_EQ(s.text, "0");

    o.checkDigit = false;
    o.showStartStop = true;
    s = buildCode39(o);
    EXPECT_EQ(s.widths.size(), 19u);
    EXPECT_EQ(s.text, "**");

    // Lower case draws no bars: its gaps join the one after the start.
    o = otherBarcode(3, "abc");
    s = buildCode39(o);
    ASSERT_EQ(s.widths.size(), 19u);
    EXPECT_FLOAT_EQ(s.widths[9], 4.0f);
    EXPECT_EQ(s.text, "abc");
}

TEST(Code39Extended, PairsAndCheckOverTheExpansion) {
    EXPECT_EQ(expandCode39ExtendedChar('b'), "+B");
    EXPECT_EQ(expandCode39ExtendedChar('\t'), "$I");
    EXPECT_EQ(expandCode39ExtendedChar('$'), "/D");
    EXPECT_EQ(expandCode39ExtendedChar('/'), "/O");
    EXPECT_EQ(expandCode39ExtendedChar('*'), "/J");
    EXPECT_EQ(expandCode39ExtendedChar(0x7F), "%T");
    EXPECT_EQ(expandCode39ExtendedChar(0xC3), "");
    EXPECT_EQ(lookupCode39ExtendedPatterns("a").size(), 19u);

    BarcodeObject o = otherBarcode(4, "Ab");
    Symbol s = buildCode39Extended(o);
    EXPECT_FLOAT_EQ(symbolModuleCount(s), 64.0f);  // no quiet zone in the box
    EXPECT_EQ(s.text, "Ab");

    // The check is the mod 43 of the Code 39 characters that are drawn.
    struct Case {
        const char* data;
        const char* check;
    } cases[] = {
        {"12", "3"},
        {"$", "A"},   // "/" D: 40 + 13 = 53, 53 mod 43 = 10
        {"Ab", "J"},  // A, "+" B: 10 + 41 + 11 = 62, 62 mod 43 = 19
        {"", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(computeCode39ExtendedCheck(c.data), c.check) << c.data;
        EXPECT_EQ(computeCheckCharacter(4, c.data), c.check) << c.data;
    }
    // Drawn as one plain Code 39 character after the pairs, shown after the data.
    o = otherBarcode(4, "$", true);
    s = buildCode39Extended(o);
    EXPECT_EQ(s.text, "$A");
    EXPECT_EQ(s.widths.size(), 5u * 9 + 4);  // start, "/", "D", "A", stop and their gaps

    // A non-ASCII character draws nothing, leaves its bytes' gaps and is not counted.
    EXPECT_EQ(computeCode39ExtendedCheck("A\xC3\xA9"), "A");
    o = otherBarcode(4, "A\xC3\xA9", true);
    s = buildCode39Extended(o);
    EXPECT_EQ(s.text,
              "A\xC3\xA9"
              "A");
    ASSERT_EQ(s.widths.size(), 4u * 9 + 3);
    EXPECT_FLOAT_EQ(s.widths[19], 3.0f);
}

TEST(Code39, LayoutInTheBox) {
    RecordingSurface surface;
    surface.setFixedTextMetrics(50, 300);
    BarcodeObject o = otherBarcode(3, "CODE39");
    o.showText = false;
    drawCode39(surface, o, 0, 0, 12300, 1000);  // 123 modules: 100 units each
    auto fills = surface.filledRectangles();
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills.front().args, (std::vector<long long>{1000, 0, 1100, 1000}));
    EXPECT_EQ(fills.back().args[2], 11300);  // ends 10 modules before the box end
    EXPECT_TRUE(surface.calls("writeText").empty());

    // Code 39 Extended starts at the box edge; at 270 degrees its text keeps
    // 125 units from the edge.
    RecordingSurface ext;
    ext.setFixedTextMetrics(50, 300);
    o = otherBarcode(4, "AB");
    o.rotation = 270;
    o.textAlignment = 0;
    drawCode39Extended(ext, o, 0, 0, 2000, 6000);
    auto writes = ext.calls("writeText");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].args[0], 2000 - 300 - 125);
    EXPECT_EQ(writes[0].args[1], 6000);  // left alignment, no inset, from the box end upwards
    o.rotation = 0;
    RecordingSurface flat;
    flat.setFixedTextMetrics(50, 300);
    drawCode39Extended(flat, o, 0, 0, 6000, 2000);
    EXPECT_EQ(flat.filledRectangles().front().args[0], 0);
    EXPECT_EQ(flat.calls("writeText").at(0).args, (std::vector<long long>{0, 2000 - 300 - 100}));
}

TEST(Code39, ScannerReadsTheDrawnSymbols) {
    auto hints = testing::hintsFor(ZXing::BarcodeFormat::Code39);
    for (int rotation : {0, 90}) {
        for (const char* data : {"CODE39", "PELVANTO-2026", "A1 $/+%"}) {
            BarcodeObject o = otherBarcode(3, data);
            o.rotation = rotation;
            auto back = testing::drawAndRead(o, 80, hints);
            EXPECT_TRUE(back.found) << data << " at " << rotation;
            EXPECT_EQ(back.text, data);
        }
        // With its check character, verified and removed by the reader.
        BarcodeObject o = otherBarcode(3, "CODE39", true);
        o.rotation = rotation;
        auto checked = hints;
        checked.setValidateCode39CheckSum(true);
        auto back = testing::drawAndRead(o, 80, checked);
        EXPECT_TRUE(back.found) << rotation;
        EXPECT_EQ(back.text, "CODE39");
    }
}

TEST(Code39Extended, ScannerReadsFullAscii) {
    auto hints = testing::hintsFor(ZXing::BarcodeFormat::Code39);
    hints.setTryCode39ExtendedMode(true);
    for (int rotation : {0, 90}) {
        for (const char* data : {"Pelvanto", "a$b%c/d+e*", "x:y;z"}) {
            BarcodeObject o = otherBarcode(4, data);
            o.rotation = rotation;
            auto back = testing::drawAndRead(o, 120, hints);
            EXPECT_TRUE(back.found) << data << " at " << rotation;
            EXPECT_EQ(back.text, data);
        }
        // The reader checks the drawn Code 39 characters, so the check
        // computed over the expansion passes.
        auto checked = hints;
        checked.setValidateCode39CheckSum(true);
        for (const char* data : {"$", "Label 7"}) {
            BarcodeObject o = otherBarcode(4, data, true);
            o.rotation = rotation;
            auto back = testing::drawAndRead(o, 120, checked);
            EXPECT_TRUE(back.found) << data << " at " << rotation;
            EXPECT_EQ(back.text, data);
        }
    }
}

}  // namespace
}  // namespace pelvanto
