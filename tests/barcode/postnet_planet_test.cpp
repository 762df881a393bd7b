// PostNet and Planet: the check digit, bar counts and the bar geometry.
#include "barcode/postnet_planet.h"

#include <gtest/gtest.h>

#include "barcode/check_service.h"
#include "barcode/four_state.h"
#include "barcode/other_symbol_reader.h"
#include "surface/recording_surface.h"

namespace pelvanto {
namespace {

using testing::otherBarcode;
using Args = std::vector<long long>;

TEST(PostNet, CheckDigitsAndBarCounts) {
    struct Case {
        const char* data;
        const char* check;
        size_t bars;
        const char* text;
    } cases[] = {
        {"12345", "5", 32, "123455"},         {"", "0", 7, "0"},
        {"12-45", "8", 27, "12-458"},  // the hyphen draws nothing and counts nothing
        {"555551237", "2", 52, "5555512372"}, {"12345678901", "4", 62, "123456789014"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(computePostNetCheck(c.data), c.check) << c.data;
        EXPECT_EQ(computeCheckCharacter(11, c.data), c.check) << c.data;
        EXPECT_EQ(computeCheckCharacter(39, c.data), c.check) << c.data;
        for (int code : {11, 39}) {
            BarcodeObject o = otherBarcode(code, c.data, false);  // the check is always there
            const Symbol s = code == 11 ? buildPostNet(o) : buildPlanet(o);
            EXPECT_EQ(s.states.size(), c.bars) << c.data;
            EXPECT_EQ(s.text, c.text) << c.data;
            EXPECT_TRUE(s.widths.empty());
        }
    }
    EXPECT_EQ(buildPostNet(otherBarcode(11, "")).states, "FFFTTTF");
    // Planet is PostNet's complement apart from the two frame bars.
    const std::string p = buildPostNet(otherBarcode(11, "12345")).states;
    const std::string q = buildPlanet(otherBarcode(39, "12345")).states;
    ASSERT_EQ(p.size(), q.size());
    EXPECT_EQ(q.front(), 'F');
    EXPECT_EQ(q.back(), 'F');
    for (size_t i = 1; i + 1 < p.size(); ++i) EXPECT_NE(p[i], q[i]) << i;
}

TEST(PostNet, BarGeometry) {
    RecordingSurface surface;
    BarcodeObject o = otherBarcode(11, "12345");
    o.showText = false;
    drawPostNet(surface, o, 0, 0, 6300, 1000);
    auto fills = surface.filledRectangles();
    ASSERT_EQ(fills.size(), 32u);
    EXPECT_EQ(fills[0].args, (Args{0, 0, 100, 1000}));      // frame bar
    EXPECT_EQ(fills[1].args, (Args{200, 600, 300, 1000}));  // "1" = 00011: two short bars first
    EXPECT_EQ(fills[4].args, (Args{800, 0, 900, 1000}));
    EXPECT_EQ(fills[31].args[2], 6300);

    // At 180 degrees the string is laid from its last bar, short bars hang from the top.
    RecordingSurface turned;
    o.rotation = 180;
    o.barcodeData = "";
    drawPostNet(turned, o, 0, 0, 1300, 1000);
    fills = turned.filledRectangles();
    ASSERT_EQ(fills.size(), 7u);
    EXPECT_EQ(fills[0].args, (Args{0, 0, 100, 1000}));
    EXPECT_EQ(fills[1].args, (Args{200, 0, 300, 400}));

    for (int rotation : {90, 270}) {
        RecordingSurface upright;
        o.rotation = rotation;
        drawPostNet(upright, o, 0, 0, 1000, 1300);
        fills = upright.filledRectangles();
        ASSERT_EQ(fills.size(), 7u);
        // The short bars stand on the side where text below would go; 270
        // lays the string from its last bar (F T T T F F F).
        if (rotation == 90)
            EXPECT_EQ(fills[4].args, (Args{0, 800, 400, 900}));
        else
            EXPECT_EQ(fills[1].args, (Args{600, 200, 1000, 300}));
    }
}

}  // namespace
}  // namespace pelvanto
