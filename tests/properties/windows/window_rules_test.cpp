#include "properties/windows/window_rules.h"

#include <gtest/gtest.h>

#include "properties/geometry_rules.h"

namespace pelvanto {
namespace {

TEST(WindowRules, CentreBoxIsFiftyByThirtyScreenMillimetres) {
    // A 1000 × 600 pixel canvas at 96 dpi in hundredths of a millimetre.
    EXPECT_EQ(canvasCentreBox(26458.33, 15875.0), (CanvasBox{10729, 6437, 15729, 9437}));
    EXPECT_EQ(canvasCentreBox(0, 0), (CanvasBox{-2500, -1500, 2500, 1500}));
}

TEST(WindowRules, ZoomTag) {
    EXPECT_FLOAT_EQ(zoomOfTag("200"), 2.0f);
    EXPECT_FLOAT_EQ(zoomOfTag("100"), 1.0f);
    EXPECT_FLOAT_EQ(zoomOfTag("0"), 1.0f);
    EXPECT_FLOAT_EQ(zoomOfTag(""), 1.0f);
    EXPECT_FLOAT_EQ(zoomOfTag("-50"), 1.0f);
}

TEST(WindowRules, EdgeOffsetAndEdgeRuleOnAReversedLine) {
    // The line from (30, 5) to (20, 8): left typed as 10 moves it by -10.
    EXPECT_FLOAT_EQ(edgeOffset(10, 30, 20), -10);
    EXPECT_FLOAT_EQ(edgeOffset(10, 20, 30), -10);
    float x1 = 30, x2 = 20;
    applyEdgeRule(x1, x2, 15);  // x2 < x1: the first corner moves
    EXPECT_FLOAT_EQ(x1, 35);
    EXPECT_FLOAT_EQ(x2, 20);
    float y1 = 5, y2 = 8;
    applyEdgeRule(y1, y2, -5);  // a negative height is kept
    EXPECT_FLOAT_EQ(y1, 5);
    EXPECT_FLOAT_EQ(y2, 0);
}

TEST(WindowRules, PointStretchAndQuarterTurn) {
    PointList points = {10, 0, 15, 0, 20, 0};
    stretchPointsX(points, 12.5f, 6);
    EXPECT_EQ(points, (PointList{10, 0, 21, 0, 26, 0}));
    // A 40 × 20 box centred at (50, 30) turned a quarter.
    const Box turned = turnedBox({30, 20, 70, 40, 40, 20}, 0, 90);
    EXPECT_EQ(turned, (Box{40, 10, 60, 50, 20, 40}));
}

}  // namespace
}  // namespace pelvanto
