// Moving a document to a new design-area place.
#include <gtest/gtest.h>

#include "core/origin_move.h"
#include "core_fixture.h"
#include "sample_documents.h"

namespace pelvanto::test {
namespace {

using Origin = CoreTest;

// The design area moves from (5, -2) to (0, 1), so every x shifts by 0 - 5 = -5 and every y by 1 -
// (-2) = +3; the barcode's x1 of 10.5 set here becomes 5.5.
TEST_F(Origin, ObjectsPointListsAndGuideLinesShiftByTheDifference) {
    LabelDocument d = fullDocument();
    d.page.designAreaX = 5;
    d.page.designAreaY = -2;
    d.barcodes[0].x1 = 10.5f;
    d.guideLines[0].reservedFloat1 = 3;
    d.guideLines[0].reservedFloat2 = 4;
    d.guideLines[0].reservedFloat3 = 7;
    // A copy taken before the move gives each kind's old coordinates to compare against.
    const LabelDocument before = d;
    moveObjectsToOrigin(d, 0, 1, 11, -12);
    EXPECT_FLOAT_EQ(d.barcodes[0].x1, 5.5f);
    forEachObjectList(d, [&](auto& list) {
        using T = typename std::remove_reference_t<decltype(list)>::value_type;
        const T& old = objectList<T>(before)[0];
        const T& o = list[0];
        EXPECT_FLOAT_EQ(o.x2, old.x2 - 5);
        EXPECT_FLOAT_EQ(o.y1, old.y1 + 3);
        EXPECT_FLOAT_EQ(o.y2, old.y2 + 3);
        EXPECT_EQ(o.width, old.width);
        EXPECT_EQ(o.height, old.height);
        if constexpr (kHasPoints<T>) {
            // Point lists shift pair by pair, x values by -5 and y values by +3.
            EXPECT_EQ(o.points, (PointList{1.5f - 5, 2.5f + 3, 11.5f - 5, 7.5f + 3}));
        }
    });
    const GuideLine& g = d.guideLines[0];
    EXPECT_FLOAT_EQ(g.x, 12 - 5);
    EXPECT_FLOAT_EQ(g.y, 0 + 3);
    // Of the guide line's spare floats, the first follows x, the second follows y and the third
    // keeps its 7.
    EXPECT_FLOAT_EQ(g.reservedFloat1, 3 - 5);
    EXPECT_FLOAT_EQ(g.reservedFloat2, 4 + 3);
    EXPECT_FLOAT_EQ(g.reservedFloat3, 7);
    EXPECT_EQ(g.orientation, GuideOrientation::Vertical);
    EXPECT_EQ(d.page.designAreaX, 0);
    EXPECT_EQ(d.page.designAreaY, 1);
    EXPECT_EQ(d.page.rulerMinX, 11);
    EXPECT_EQ(d.page.rulerMinY, -12);
}

TEST_F(Origin, PointListsOfOddOrTooFewValues) {
    PointList odd{1, 2, 3, 4, 5};
    // Lists with an odd count, or a single value, are left whole rather than partly shifted.
    movePointList(odd, 10, 10, 0, 0);
    EXPECT_EQ(odd, (PointList{1, 2, 3, 4, 5}));
    PointList one{1};
    movePointList(one, 10, 10, 0, 0);
    EXPECT_EQ(one, PointList{1});
    PointList pair{1, 2};
    // The pair {1, 2} ends at {10, 20}, the same as shifting by 10 - 1 in x and 20 - 2 in y.
    movePointList(pair, 10, 20, 1, 2);
    EXPECT_EQ(pair, (PointList{10, 20}));
    PointList empty;
    movePointList(empty, 10, 20, 1, 2);
    EXPECT_TRUE(empty.empty());

    // A curve with five floats keeps its points while its corners move.
    LabelDocument d;
    CurveObject c;
    c.points = {1, 2, 3, 4, 5};
    c.x1 = 1;
    d.curves.push_back(c);
    // Moving the design area from 0 to 4 shifts the curve's x1 from 1 to 5 while its odd point
    // list stays as it was.
    moveObjectsToOrigin(d, 4, 0, 0, 0);
    EXPECT_EQ(d.curves[0].points, (PointList{1, 2, 3, 4, 5}));
    EXPECT_FLOAT_EQ(d.curves[0].x1, 5);
}

TEST_F(Origin, SelectedObjectsReplaceTheirDefaultRecordsEvenWithoutAMove) {
    LabelDocument d = fullDocument();
    d.texts.push_back(d.texts[0]);
    d.texts[0].selected = true;
    d.texts[1].selected = true;
    d.texts[1].name = "later";
    d.guideLines[0].selected = true;
    d.page.designAreaX = 3;
    p().lineDefaults.name = "untouched";
    // The design area stays at 3, so nothing moves, yet each selected object and guide line is
    // still written into Program's default record for its kind; the unselected line kind keeps its
    // default.
    moveObjectsToOrigin(d, 3, 0, -100, -100);
    EXPECT_EQ(p().textDefaults, d.texts[1]);  // the last selected of the kind wins
    EXPECT_EQ(p().currentGuideLine, d.guideLines[0]);
    EXPECT_EQ(p().lineDefaults.name, "untouched");
    EXPECT_FLOAT_EQ(d.texts[0].x1, 1.5f);

    LabelDocument empty;
    // An empty document only takes the four page values.
    moveObjectsToOrigin(empty, 1, 2, 3, 4);
    LabelDocument expected;
    expected.page.designAreaX = 1;
    expected.page.designAreaY = 2;
    expected.page.rulerMinX = 3;
    expected.page.rulerMinY = 4;
    EXPECT_EQ(empty, expected);
}

}  // namespace
}  // namespace pelvanto::test
