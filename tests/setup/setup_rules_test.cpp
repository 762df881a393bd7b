// The preview's arithmetic, the print range answers and the multi-label
// placement, as tables of the cases users meet.
#include <gtest/gtest.h>

#include <cmath>

#include "setup/multi_label_layout.h"
#include "setup/preview_rules.h"
#include "setup/print_range_rules.h"

namespace pelvanto {
namespace {

TEST(PreviewGeometry, A4OnA250By180Board) {
    // 100 %: the paper is centred across by whole millimetres and scrolls down
    // by its excess height.
    PreviewGeometry g = computePreviewGeometry(25000, 18000, 21000, 29700, 100, 0, 0);
    EXPECT_EQ(g.cx, 20);
    EXPECT_EQ(g.cy, 0);
    EXPECT_EQ(g.hScrollMax, 0);
    EXPECT_EQ(g.vScrollMax, 117);
    EXPECT_EQ(g.left, 2000);
    EXPECT_EQ(g.right, 23000);
    // 50 %: the centring offset is taken at 100 % and scaled with the rest.
    g = computePreviewGeometry(25000, 18000, 21000, 29700, 50, 0, 0);
    EXPECT_LT(g.hScrollMax, 1);
    EXPECT_LT(g.vScrollMax, 1);
    EXPECT_EQ(g.left, 1000);
    EXPECT_EQ(g.right, 11500);
    // Scrolling moves the paper by whole millimetres at the zoom.
    g = computePreviewGeometry(25000, 18000, 21000, 29700, 200, 3, 10);
    EXPECT_EQ(g.left, (20 - 3) * 200);
    EXPECT_EQ(g.top, -10 * 200);
}

TEST(PreviewGeometry, FitZoom) {
    EXPECT_FLOAT_EQ(fitZoomFactor(30000, 40000, 21000, 29700), 1.0f);  // never enlarged
    const float half = fitZoomFactor(10500, 40000, 21000, 29700);
    EXPECT_NEAR(half * 100, 48.77, 0.01);
    EXPECT_FLOAT_EQ(half, std::pow(0.95f, 14));
    // A board of no size stops the loop instead of hanging.
    EXPECT_LE(fitZoomFactor(0, 0, 21000, 29700), 1e-6f);
    EXPECT_LE(fitZoomFactor(-5, -5, 1e30f, 1e30f), 1e-6f);
}

TEST(PreviewPages, ChangeIsClampedAndButtonsFollow) {
    struct Case {
        int64_t current, change, pages, page;
        bool previous, next;
    } cases[] = {
        {0, 0, 3, 1, false, true},                               // opening shows page 1
        {1, 1, 3, 2, true, true},    {2, 1, 3, 3, true, false},  // the last page
        {3, -10, 3, 1, false, true},                             // go to a negative page
        {1, 99, 3, 3, true, false},                              // past the last
        {0, 0, 0, 0, false, false},                              // nothing to show
    };
    for (const Case& c : cases) {
        const PreviewPageState s = changePreviewPage(c.current, c.change, c.pages);
        EXPECT_EQ(s.page, c.page) << c.current << "+" << c.change;
        EXPECT_EQ(s.previousEnabled, c.previous) << c.current << "+" << c.change;
        EXPECT_EQ(s.nextEnabled, c.next) << c.current << "+" << c.change;
    }
    EXPECT_EQ(previewPageRange(2, 10).before, 10);
    EXPECT_EQ(previewPageRange(2, 10).last, 20);
    EXPECT_EQ(previewPageRange(0, 10).last, 0);
}

TEST(PrintRange, AnswersAndCharacterFilter) {
    EXPECT_EQ(chosenPrintRange(PrintRangeChoice::AllPages, "1,3", "3"), "0");
    EXPECT_EQ(chosenPrintRange(PrintRangeChoice::CurrentPage, "1,3", "3"), "3");
    EXPECT_EQ(chosenPrintRange(PrintRangeChoice::TypedRange, "1,3,5-12", "3"), "1,3,5-12");
    std::string kept;
    for (char32_t c : std::u32string(U"1a.2 3,/-x\u4e00"))
        if (acceptsPageRangeChar(c)) kept += static_cast<char>(c);
    EXPECT_EQ(kept, "123,/-");
    EXPECT_TRUE(acceptsPageRangeChar(8));    // Backspace
    EXPECT_TRUE(acceptsPageRangeChar(127));  // Delete
}

TEST(MultiLabelPlacement, RowsWrapAtTheSheetEdge) {
    MultiLabelSheet sheet;
    sheet.sheetWidth = 21000;
    sheet.leftMargin = 5;
    sheet.topMargin = 4;
    sheet.horizontalGap = 2;
    sheet.verticalGap = 2;
    MultiLabelPlacer placer(sheet);
    auto same = [](MultiLabelBox b, int x, int y, int r, int bt) {
        return b.x == x && b.y == y && b.right == r && b.bottom == bt;
    };
    EXPECT_TRUE(same(placer.place(90, 55), 500, 400, 9500, 5900));
    EXPECT_TRUE(same(placer.place(90, 55), 9700, 400, 18700, 5900));
    EXPECT_TRUE(same(placer.place(90, 55), 500, 6100, 9500, 11600));

    MultiLabelPlacer fractional(sheet);
    EXPECT_EQ(fractional.place(90.5f, 55).x, 500);
    EXPECT_EQ(fractional.place(50, 55).x, 9750);

    // An exact fit stays in its row.
    MultiLabelSheet exact = sheet;
    exact.leftMargin = 0;
    exact.horizontalGap = 0;
    MultiLabelPlacer fit(exact);
    fit.place(105, 10);
    EXPECT_EQ(fit.place(105, 10).y, 400);

    // A first label wider than the sheet keeps the top margin and offsets.
    MultiLabelSheet offset = sheet;
    offset.verticalOffset = 3;
    MultiLabelPlacer wide(offset);
    EXPECT_TRUE(same(wide.place(300, 20), 500, 700, 30500, 2700));
    EXPECT_EQ(wide.place(10, 10).y, 2900);  // the next one wraps below it
}

TEST(MultiLabelPlacement, DataMarkText) {
    EXPECT_EQ(multiLabelMarkText("批号", "-", 4, false, "7"), "批号 1-4");
    EXPECT_EQ(multiLabelMarkText("批号", "~", 4, true, "7"), "批号 1~4 7");
}

}  // namespace
}  // namespace pelvanto
