// Royal Mail / Singapore 4-state and KIX: checks, bar states and geometry.
#include "barcode/four_state.h"

#include <gtest/gtest.h>

#include "barcode/check_service.h"
#include "barcode/other_symbol_reader.h"
#include "surface/recording_surface.h"

namespace pelvanto {
namespace {

using testing::otherBarcode;
using Args = std::vector<long long>;

TEST(RoyalMail4State, CheckCharacters) {
    struct Case {
        const char* data;
        const char* check;
    } cases[] = {
        {"SN34RD1A", "K"},  // row sum 22, column sum 27
        {"", "Z"},
        {"sn34rd1a", "G"},  // lower case adds nothing: the digits 3, 4, 1 alone
        {"LU17 8XE", "U"},  // the space adds nothing: rows 12 mod 6 = 0, columns 19 mod 6 = 1
    };
    for (const auto& c : cases) {
        EXPECT_EQ(computeRm4sccCheck(c.data), c.check) << c.data;
        EXPECT_EQ(computeCheckCharacter(27, c.data), c.check) << c.data;
        EXPECT_EQ(computeCheckCharacter(38, c.data), c.check) << c.data;
    }
    EXPECT_EQ(lookupRm4sccRowValue("S"), 5);
    EXPECT_EQ(lookupRm4sccColumnValue("S"), 5);
    EXPECT_EQ(lookupRm4sccRowValue("Z"), 0);
    EXPECT_EQ(lookupRm4sccCharacter(4, 3), "K");
    EXPECT_EQ(lookupRm4sccBars("a"), "");
    EXPECT_EQ(lookupRm4sccBars("("), "1");
}

TEST(RoyalMail4State, BarStates) {
    BarcodeObject o = otherBarcode(27, "SN34RD1A", true);
    Symbol s = buildRoyalMail4State(o);
    EXPECT_EQ(s.states.size(), 38u);
    EXPECT_EQ(s.text, "SN34RD1AK");
    EXPECT_EQ(s.states.front(), 'A');
    EXPECT_EQ(s.states.back(), 'F');
    EXPECT_EQ(s.states.substr(1, 4), "FTFT");  // "S": 0303
    o.symbology = 38;
    EXPECT_EQ(buildRoyalMail4State(o).states, s.states);

    o.barcodeData = "";
    EXPECT_EQ(buildRoyalMail4State(o).states, "AFFTTF");  // start, "Z" 0033, stop
    o.checkDigit = false;
    s = buildRoyalMail4State(o);
    EXPECT_EQ(s.states, "AF");
    EXPECT_EQ(s.text, "");

    o.barcodeData = "sn34rd1a";
    o.checkDigit = true;
    s = buildRoyalMail4State(o);
    EXPECT_EQ(s.states.size(), 2u + 3 * 4 + 4);
    EXPECT_EQ(s.text, "sn34rd1aG");
}

TEST(RoyalMail4State, BarGeometry) {
    RecordingSurface surface;
    BarcodeObject o = otherBarcode(27, "", true);  // A F F T T F
    o.showText = false;
    drawRoyalMail4State(surface, o, 0, 0, 1100, 2100);
    auto fills = surface.filledRectangles();
    ASSERT_EQ(fills.size(), 6u);
    EXPECT_EQ(fills[0].args, (Args{0, 0, 100, 1300}));      // ascender
    EXPECT_EQ(fills[1].args, (Args{200, 0, 300, 2100}));    // full
    EXPECT_EQ(fills[3].args, (Args{600, 800, 700, 1300}));  // tracker

    RecordingSurface turned;
    o.rotation = 180;
    drawRoyalMail4State(turned, o, 0, 0, 1100, 2100);
    fills = turned.filledRectangles();
    ASSERT_EQ(fills.size(), 6u);
    EXPECT_EQ(fills[0].args, (Args{0, 0, 100, 2100}));        // the stop bar first
    EXPECT_EQ(fills[5].args, (Args{1000, 800, 1100, 2100}));  // the ascender reaches the bottom

    // Upright: at 90 degrees the top side is on the right, at 270 on the left,
    // and 270 lays the string from its last bar.
    RecordingSurface right;
    o.rotation = 90;
    drawRoyalMail4State(right, o, 0, 0, 2100, 1100);
    fills = right.filledRectangles();
    ASSERT_EQ(fills.size(), 6u);
    EXPECT_EQ(fills[0].args, (Args{800, 0, 2100, 100}));
    RecordingSurface left;
    o.rotation = 270;
    drawRoyalMail4State(left, o, 0, 0, 2100, 1100);
    fills = left.filledRectangles();
    ASSERT_EQ(fills.size(), 6u);
    EXPECT_EQ(fills[5].args, (Args{0, 1000, 1300, 1100}));
    RecordingSurface odd;
    o.rotation = 45;
    drawRoyalMail4State(odd, o, 0, 0, 2100, 1100);
    EXPECT_TRUE(odd.drawingCalls().empty());

    // Descenders at 0 degrees; text room with text below.
    RecordingSurface kix;
    kix.setFixedTextMetrics(50, 300);
    BarcodeObject k = otherBarcode(20, "2");  // 3201: T D F A
    drawKix4State(kix, k, 0, 0, 700, 2600);
    fills = kix.filledRectangles();
    ASSERT_EQ(fills.size(), 4u);
    EXPECT_EQ(fills[1].args, (Args{200, 800, 300, 2100}));
    EXPECT_EQ(kix.calls("writeText").at(0).args, (Args{0, 2600 - 300 - 100}));
}

TEST(Kix4State, BarStates) {
    BarcodeObject o = otherBarcode(20, "", true);
    o.showStartStop = true;
    Symbol s = buildKix4State(o);
    EXPECT_TRUE(s.states.empty());
    EXPECT_EQ(s.text, "");
    RecordingSurface surface;
    drawKix4State(surface, o, 0, 0, 1000, 1000);
    EXPECT_TRUE(surface.filledRectangles().empty());

    o.barcodeData = "2500GG30250";
    s = buildKix4State(o);
    EXPECT_EQ(s.states.size(), 44u);
    EXPECT_FLOAT_EQ(symbolModuleCount(s), 87.0f);
    EXPECT_EQ(s.states.substr(0, 4), "TDFA");
    EXPECT_EQ(s.text, "2500GG30250");

    o.barcodeData = "(AB)";
    s = buildKix4State(o);
    EXPECT_EQ(s.states.size(), 10u);
    EXPECT_EQ(s.states.front(), 'A');
    EXPECT_EQ(s.states.back(), 'F');
}

}  // namespace
}  // namespace pelvanto
