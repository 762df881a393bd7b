// Sheet arithmetic: labels across a length, rows and columns of a sheet, the
// sheet count, the walk over the cells, page-number texts and page ranges.
#include "print/sheet_layout.h"

#include <gtest/gtest.h>

#include "core/records.h"
#include "platform/prompts.h"
#include "print/page_numbers.h"
#include "print/page_range.h"
#include "print/sheet_walk.h"

namespace pelvanto {
namespace {

// Each case is traced as margin plus size, then gap plus size for each further label, while the
// total stays within the length. So 210 takes 5 + 90 + 2 + 90 = 187, and a third label would reach
// 279, giving 2. A length of 50 cannot hold the margin and one 90 label, giving -1. A size plus
// gap of zero or less gives 1.
TEST(SheetLayout, CountLabelsAcross) {
    struct Case {
        float length, size, margin, gap;
        int expected;
    } cases[] = {
        {210, 90, 5, 2, 2},    {297, 55, 4, 2, 5},  {100, 40, 10, 10, 2},  // the last label needs no gap
        {50, 90, 5, 2, -1},    {95, 90, 5, 2, 1},                          // length − margin = size
        {187, 90, 5, 2, 2},                                                // margin + 2 × size + gap
        {186.9f, 90, 5, 2, 1}, {100, 0, 0, 0, 1},                          // size + gap 0 returns at once
        {100, 5, 0, -5, 1},    {100, 5, 0, -10, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(countLabelsAcross(c.length, c.size, c.margin, c.gap), c.expected)
            << c.length << " " << c.size << " " << c.margin << " " << c.gap;
}

// The count is the label total divided by the cells of a sheet, rounded up, so 21 labels at 10 per
// sheet need 3.
TEST(SheetLayout, SheetCount) {
    EXPECT_EQ(sheetCountFor(10, 10), 1);
    EXPECT_EQ(sheetCountFor(11, 10), 2);
    EXPECT_EQ(sheetCountFor(20, 10), 2);
    EXPECT_EQ(sheetCountFor(21, 10), 3);
    EXPECT_EQ(sheetCountFor(0, 10), 0);
    EXPECT_EQ(sheetCountFor(25, 0), 0);  // a layout without cells has no sheets
    EXPECT_EQ(sheetCountFor(25, -3), 0);
}

// ScriptedPrompts collects the prompts shown while the guard lives, so the layouts that fit can be
// checked to show none.
TEST(SheetLayout, RowsAndColumnsOfTheSheet) {
    ScriptedPrompts prompts;
    PromptsGuard guard(prompts);
    int32_t rows = 0, columns = 0;
    // Width 210 with labels of 90 gives 2 columns and height 297 with labels of 55 gives 5 rows,
    // the same counts countLabelsAcross gives above. With 10 cells a sheet, 11 labels need 2
    // sheets.
    EXPECT_EQ(computeSheetLayout(11, 0, 210, 297, 90, 55, 2, 2, 4, 5, rows, columns), 2);
    EXPECT_EQ(rows, 5);
    EXPECT_EQ(columns, 2);
    EXPECT_EQ(computeSheetLayout(10, 0, 210, 297, 90, 55, 2, 2, 4, 5, rows, columns), 1);
    EXPECT_EQ(computeSheetLayout(0, 0, 210, 297, 90, 55, 2, 2, 4, 5, rows, columns), 0);
    // Swapped paper: columns from the height, rows from the width.
    computeSheetLayout(10, 1, 210, 297, 90, 55, 2, 2, 4, 5, rows, columns);
    // With the paper swapped, 297 holds three 90-wide labels (5 + 90 + 2 + 90 + 2 + 90 = 279) and
    // 210 holds three 55-high ones, hence 3 × 3.
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(columns, 3);
    EXPECT_TRUE(prompts.shown().empty());
    // A direction code that is neither fits nothing: two warnings, 1 × 1.
    computeSheetLayout(10, 2, 210, 297, 90, 55, 2, 2, 4, 5, rows, columns);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(columns, 1);
    ASSERT_EQ(prompts.messages().size(), 2u);
    EXPECT_EQ(prompts.messages()[0], "警告：纸张尺寸小于标签尺寸！");
}

// Collects the cells in the order walkSheetCells hands them to the callback, so index i is the
// i-th cell visited.
std::vector<SheetCell> walk(SheetWalk w) {
    std::vector<SheetCell> cells;
    walkSheetCells(w, [&](const SheetCell& c) { cells.push_back(c); });
    return cells;
}

SheetWalk a4Walk() {
    SheetWalk w;
    // Cell positions come out in hundredths of a millimetre, as paperRight is: margin 5 puts x1 at
    // 500, and a 90 label plus a gap of 2 moves the next column to 9700.
    w.paperRight = 21000;
    w.labelWidth = 90;
    w.labelHeight = 55;
    w.rows = 5;
    w.columns = 2;
    w.horizontalGap = w.verticalGap = 2;
    w.leftMargin = 5;
    w.topMargin = 4;
    w.labelCount = 10;
    w.last = 10;
    return w;
}

// Row-first fills across before down, so cell 2 sits beside cell 1 and cell 3 starts the next row
// at 400 + 5700.
TEST(SheetWalk, RowFirstColumnFirstAndMirrored) {
    auto cells = walk(a4Walk());
    ASSERT_EQ(cells.size(), 10u);
    EXPECT_EQ(cells[0].x1, 500);
    EXPECT_EQ(cells[0].y1, 400);
    EXPECT_EQ(cells[1].x1, 9700);
    EXPECT_EQ(cells[1].number, 2);
    EXPECT_EQ(cells[2].y1, 6100);
    EXPECT_EQ(cells[2].number, 3);

    // Column-first fills down first: cell 5 closes the first column on the fifth row and cell 6
    // tops the second.
    SheetWalk columnFirst = a4Walk();
    columnFirst.rowFirst = false;
    cells = walk(columnFirst);
    EXPECT_EQ(cells[4].number, 5);
    EXPECT_EQ(cells[4].x1, 500);
    EXPECT_EQ(cells[4].y1, 400 + 4 * 5700);
    EXPECT_EQ(cells[5].x1, 9700);
    EXPECT_EQ(cells[5].y1, 400);

    // Mirroring measures from paperRight: x1 = 21000 − 500 = 20500 and x2 = 20500 − 9000 = 11500,
    // so x1 is the larger edge and left() returns the smaller.
    SheetWalk mirrored = a4Walk();
    mirrored.mirrored = true;
    cells = walk(mirrored);
    EXPECT_EQ(cells[0].x1, 20500);
    EXPECT_EQ(cells[0].x2, 11500);
    EXPECT_EQ(cells[1].x1, 11300);
    EXPECT_EQ(cells[1].x2, 2300);
    EXPECT_EQ(cells[0].left(), 11500);
}

TEST(SheetWalk, StartPositionLastSheetAndOffsets) {
    SheetWalk w = a4Walk();
    w.startPosition = 3;
    auto cells = walk(w);
    ASSERT_EQ(cells.size(), 8u);
    EXPECT_EQ(cells[0].number, 3);
    EXPECT_EQ(cells[0].y1, 6100);  // cells 1 and 2 keep their places

    // With 20 labels before, this sheet's cells are numbered from 21. labelCount 25 ends the walk
    // there although last is 30, so only 5 cells are visited.
    SheetWalk third = a4Walk();
    third.labelCount = 25;
    third.before = 20;
    third.last = 30;
    cells = walk(third);
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells.front().number, 21);
    EXPECT_EQ(cells.back().number, 25);

    SheetWalk offset = a4Walk();
    // The offset of 1.5 moves x1 by 150 units, from 500 to 650.
    offset.horizontalOffset = 1.5f;
    EXPECT_EQ(walk(offset)[0].x1, 650);  // the objects of this cell go to whole millimetres (6)

    // A sheet of zero rows has no cells, so the callback never runs.
    SheetWalk none = a4Walk();
    none.rows = 0;
    EXPECT_TRUE(walk(none).empty());
}

// Style 0 joins prefix, number and suffix, and 1 puts dashes around that. Styles 2 and 3 are plain
// and capital Chinese numerals, and 4 and 5 are lower and upper letters. Codes outside 0 to 5 give
// no value.
TEST(PageNumbers, Styles) {
    EXPECT_EQ(formatPageNumber(0, 7, "第", "页"), "第7页");
    EXPECT_EQ(formatPageNumber(1, 7, "第", "页"), "- 第7页 -");
    EXPECT_EQ(formatPageNumber(2, 3, "", ""), "三");
    EXPECT_EQ(formatPageNumber(3, 3, "", ""), "叁");
    EXPECT_EQ(formatPageNumber(4, 27, "", ""), "za");
    EXPECT_EQ(formatPageNumber(5, 27, "<", ">"), "<ZA>");
    EXPECT_FALSE(formatPageNumber(6, 1, "", "").has_value());
    EXPECT_FALSE(formatPageNumber(-1, 1, "", "").has_value());
    // Letters past Z repeat Z once per full 26: 53 is 2 × 26 + 1, so ZZ then A. Zero and negatives
    // give empty text.
    struct Letter {
        int n;
        const char* text;
    } letters[] = {{1, "A"}, {25, "Y"}, {26, "Z"}, {27, "ZA"}, {52, "ZZ"}, {53, "ZZA"}, {0, ""}, {-4, ""}};
    for (const Letter& l : letters) EXPECT_EQ(pageNumberLetters(l.n, true), l.text) << l.n;
    // Ten is written without a leading one (十, 拾), but a one is kept after a higher unit (一千零一十),
    // and a run of skipped units is read as a single 零.
    struct Numeral {
        int n;
        const char* plain;
        const char* capital;
    } numerals[] = {{1, "一", "壹"},
                    {10, "十", "拾"},
                    {11, "十一", "拾壹"},
                    {20, "二十", "贰拾"},
                    {105, "一百零五", "壹佰零伍"},
                    {1010, "一千零一十", "壹仟零壹拾"},
                    {10001, "一万零一", "壹万零壹"},
                    {0, "零", "零"}};
    for (const Numeral& n : numerals) {
        EXPECT_EQ(chinesePageNumeral(n.n, false), n.plain) << n.n;
        EXPECT_EQ(chinesePageNumeral(n.n, true), n.capital) << n.n;
    }
}

// The counter is taken by reference and carries its value across calls. Range 1 shows page 2 and
// hides page 3, and range 2 does the reverse.
TEST(PageNumbers, Ranges) {
    PageNumberSettings s;
    int32_t counter = 0;
    s.range = 1;
    EXPECT_EQ(pageNumberTextForPage(s, "2", 2, counter), "2");
    EXPECT_EQ(pageNumberTextForPage(s, "3", 3, counter), "");
    s.range = 2;
    EXPECT_EQ(pageNumberTextForPage(s, "2", 2, counter), "");
    EXPECT_EQ(pageNumberTextForPage(s, "3", 3, counter), "3");
    s.range = 3;
    s.skipCount = 2;
    std::string shown;
    // With range 3 and skipCount 2, one page is shown and the next two are skipped, so of pages 1
    // to 8 only 1, 4 and 7 show.
    for (int page = 1; page <= 8; ++page)
        if (!pageNumberTextForPage(s, "x", page, counter).empty()) shown += std::to_string(page);
    EXPECT_EQ(shown, "147");
    EXPECT_EQ(counter, 2);  // carried on to the next run
    s.skipCount = 0;
    counter = 0;
    for (int page = 1; page <= 3; ++page) EXPECT_EQ(pageNumberTextForPage(s, "x", page, counter), "x");
}

TEST(PageRange, Parsing) {
    struct Case {
        const char* text;
        std::vector<int32_t> pages;
    } cases[] = {
        {"3", {3}},
        {"1,3,5", {1, 3, 5}},
        {"1/3/5", {1, 3, 5}},
        {"5-12", {5, 6, 7, 8, 9, 10, 11, 12}},
        {"12-5", {5, 6, 7, 8, 9, 10, 11, 12}},
        {"1,3,5-7", {1, 3, 5, 6, 7}},
        {"1/3/5-7", {1, 3, 5, 6, 7}},
        {"2-4-9", {2, 3, 4, 5, 6, 7, 8, 9}},
        {"1,,3", {1, 3}},
        {"3,1,3", {1, 3, 3}},
        {"abc", {}},
        {"-", {}},
    };
    for (const Case& c : cases) {
        // Seeded with 99 to show that parsing replaces the vector's contents. Commas and slashes
        // both separate items, a reversed range comes out ascending, empty items are dropped,
        // duplicates are kept in sorted order, and text without numbers gives nothing.
        std::vector<int32_t> pages{99};
        parsePageRange(c.text, pages, 50);
        EXPECT_EQ(pages, c.pages) << c.text;
    }
    std::vector<int32_t> pages;
    parsePageRange("1-999999999", pages, 3);  // clamped to the sheets that exist
    EXPECT_EQ(pages, (std::vector<int32_t>{1, 2, 3}));
    // Page 0 and page 4 both lie outside 1 to 3, so nothing is kept.
    parsePageRange("0,4", pages, 3);
    EXPECT_TRUE(pages.empty());
    EXPECT_TRUE(isPageSelected({1, 3, 5}, 3));
    EXPECT_FALSE(isPageSelected({1, 3, 5}, 4));
}

}  // namespace
}  // namespace pelvanto
