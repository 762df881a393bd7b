/*
 * Checks the millimetre-to-surface conversion against worked cases and its clamping at int limits.
 * Also checks that copying a picture box's state gives the target the source's size, pen and draw
 * mode.
 */
#include <gtest/gtest.h>

#include "surface/drawing_surface.h"
#include "surface/recording_surface.h"

namespace pelvanto {
namespace {

TEST(LabelToSurface, ExamplesOfTheConversion) {
    struct Case {
        double mm;
        int rulerOrigin;
        int scroll;
        float zoom;
        int expected;
    };
    // Every expected value fits (mm + |origin| - scroll) x 100 x zoom, truncated: 20.5 mm at
    // origin -5, scroll 10, zoom 2 gives (20.5 + 5 - 10) x 200 = 3100. The 12.345f case is 92.345
    // x 100, cut to 9234.
    const Case cases[] = {
        {0.0, -100, 0, 1.0f, 10000},
        {-100.5, -100, 0, 1.0f, -50},
        {12.345f, -100, 20, 1.0f, 9234},
        {20.5, -5, 10, 2.0f, 3100},
        {1.0, 0, 0, 1.0f, 100},
        {0.5, 100, 0, 1.0f, 10050},  // the magnitude of the origin counts, whatever its sign
        {-0.004, 0, 0, 1.0f, 0},     // truncated toward zero
    };
    for (const Case& c : cases) {
        EXPECT_EQ(labelToSurface(c.mm, c.rulerOrigin, c.scroll, c.zoom), c.expected) << c.mm;
    }
}

TEST(CopyPictureBoxState, TargetTakesStateSizeAndContent) {
    RecordingSurface source(120, 80);
    source.setPenWidth(7);
    source.setDrawMode(kDrawModeInvert);
    source.setFontEscapement(900);
    source.setFontSize(30);
    RecordingSurface target(10, 10);
    target.setFontSize(12);
    // Clearing the recorded calls first makes front() the first call made by the copy, which must
    // be the clear.
    target.clearCalls();
    copyPictureBoxState(source, target);
    EXPECT_EQ(target.pixelWidth(), 120);
    EXPECT_EQ(target.pixelHeight(), 80);
    EXPECT_EQ(target.state().penWidth, 7);
    EXPECT_EQ(target.state().drawMode, kDrawModeInvert);
    EXPECT_EQ(target.state().font.escapement, 900);
    EXPECT_EQ(target.state().font.sizePoints, 12);  // only the font's angle is taken
    ASSERT_FALSE(target.calls().empty());
    EXPECT_EQ(target.calls().front().op, "clear");
    EXPECT_EQ(source.calls().back().op, "copyTo");
}

}  // namespace
}  // namespace pelvanto

namespace pelvanto {
namespace {

// Products far beyond int range clamp to the int limits instead of overflowing.
TEST(LabelToSurface, HugeCoordinatesSaturate) {
    EXPECT_EQ(labelToSurface(3.0e38, 0, 0, 100.0f), 2147483647);
    EXPECT_EQ(labelToSurface(-3.0e38, 0, 0, 100.0f), -2147483647 - 1);
}

}  // namespace
}  // namespace pelvanto
