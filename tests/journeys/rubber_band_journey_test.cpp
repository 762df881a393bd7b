// The rubber band dragged over the paper with the pointer tool takes the
// objects it holds whole, never one it only crosses.
#include "journey_fixture.h"

namespace pelvanto {
namespace {

using RubberBandJourney = test::Journey;

TEST_F(RubberBandJourney, TheBandTakesWhatItHoldsNotWhatItCrosses) {
    start();
    drawWithTool(5, at(10, 10), at(30, 20));  // rectangle
    drawWithTool(4, at(50, 10), at(60, 20));  // circle
    clickToolbar("对象工具栏", 0);
    const LabelDocument& d = program().currentDocument;
    ASSERT_EQ(d.rectangles.size(), 1u);
    ASSERT_EQ(d.circles.size(), 1u);
    clickAt(at(85, 50));
    ASSERT_EQ(program().objectSelected, 0);

    drag(at(5, 5), at(20, 25));  // over the rectangle's left half
    EXPECT_FALSE(d.rectangles[0].selected) << "a band that only crosses the rectangle";
    EXPECT_EQ(program().objectSelected, 0);

    clickAt(at(85, 50));
    drag(at(5, 5), at(40, 25));  // round the rectangle, across nothing else
    EXPECT_TRUE(d.rectangles[0].selected) << "a band that holds the rectangle";
    EXPECT_FALSE(d.circles[0].selected);
    expectCanvasShowsTheDocument("the band round the rectangle");
}

}  // namespace
}  // namespace pelvanto
