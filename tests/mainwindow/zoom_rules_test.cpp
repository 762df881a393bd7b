// Zoom steps, the fitted zoom and the typed zoom.
#include <gtest/gtest.h>

#include "mainwindow/zoom_rules.h"

namespace pelvanto {
namespace {

TEST(ZoomRules, Steps) {
    EXPECT_EQ(zoomInValue("800%"), 825);
    EXPECT_EQ(zoomInValue("150"), 175);  // typed without Enter: the shown number counts
    EXPECT_EQ(zoomInValue(zoomBoxText(kMaxZoom)), kMaxZoom);
    EXPECT_EQ(zoomInValue("3190%"), kMaxZoom);
}

TEST(ZoomRules, FitRoundsDownToAMultipleOf25WithAFloor) {
    struct Case {
        double w, h, lw, lh;
        int zoom;
    };
    const Case cases[] = {
        {21166, 13229, 100, 50, 200},  // hx 211, hy 264
        {14900, 20000, 100, 100, 125},  // m 149
        {15000, 20000, 100, 100, 150},  // m 150
        {1000, 1000, 100, 100, kMinFitZoom},  // m 10: the label is much larger than the canvas
        {21166, 13229, 0, 50, 250},  // no width: the height decides
        {21166, 13229, 0, 0, kMaxZoom},
    };
    for (const Case& c : cases) EXPECT_EQ(fitZoomValue(c.w, c.h, c.lw, c.lh), c.zoom) << c.w << " " << c.lw;
}

TEST(ZoomRules, TypedZoom) {
    EXPECT_EQ(typedZoomValue("9"), std::nullopt);
    EXPECT_EQ(typedZoomValue("10"), 10);
    EXPECT_EQ(typedZoomValue(""), std::nullopt);
    EXPECT_EQ(typedZoomValue("abc"), std::nullopt);
    EXPECT_EQ(typedZoomValue("150%"), 150);
    EXPECT_EQ(typedZoomValue("3200"), 3200);
    EXPECT_EQ(typedZoomValue("3201"), std::nullopt);
    EXPECT_EQ(zoomBoxText(75), "75%");
}

}  // namespace
}  // namespace pelvanto
