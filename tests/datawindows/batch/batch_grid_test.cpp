/*
 * Checks the grid helpers directly: Chinese numerals for headers, column and row commands that act
 * on the current cell, and selection changes over all rows.
 */
#include "datawindows/batch/batch_grid.h"

#include <gtest/gtest.h>

namespace pelvanto {
namespace {

TEST(BatchGrid, ChineseNumerals) {
    const std::pair<int, const char*> cases[] = {{1, "一"},     {9, "九"},         {10, "十"},
                                                 {12, "十二"},  {20, "二十"},      {21, "二十一"},
                                                 {100, "一百"}, {105, "一百零五"}, {110, "一百一十"}};
    // 10 is 十 without a leading 一, and 105 puts 零 in for the missing tens.
    for (auto [n, text] : cases) EXPECT_EQ(chineseNumeral(n), text) << n;
}

TEST(BatchGrid, ColumnCommandsOnTheCurrentCell) {
    BatchGrid grid;
    resetBatchGrid(grid);
    EXPECT_EQ(grid.headers, (std::vector<std::string>{"启用", "数量", "字段1"}));
    grid.currentColumn = 1;
    // Column 1 holds quantities, so adding there is refused, and the only field column cannot be
    // deleted.
    EXPECT_FALSE(addBatchColumn(grid));
    grid.currentColumn = 2;
    EXPECT_FALSE(deleteBatchColumn(grid));
    EXPECT_TRUE(addBatchColumn(grid));
    grid.currentColumn = 2;
    EXPECT_TRUE(addBatchColumn(grid));
    // A new column goes right after the current one and takes the next number, so 字段3 sits before
    // 字段2.
    EXPECT_EQ(grid.headers, (std::vector<std::string>{"启用", "数量", "字段1", "字段3", "字段2"}));
    grid.currentColumn = 3;
    EXPECT_TRUE(deleteBatchColumn(grid));
    EXPECT_EQ(grid.headers.back(), "字段2");
}

TEST(BatchGrid, RowAndSelectionCommands) {
    BatchGrid grid;
    resetBatchGrid(grid);
    invertBatchSelection(grid);  // no rows: nothing to do
    EXPECT_FALSE(deleteBatchRow(grid));
    appendBatchRow(grid).cells[2] = "a";
    appendBatchRow(grid).cells[2] = "c";
    grid.currentRow = 1;
    // The new row goes after row 1 (cell() counts rows from 1), starts empty and disabled, and
    // pushes c down to row 3.
    EXPECT_TRUE(addBatchRow(grid));
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cell(2, 2), "");
    EXPECT_FALSE(grid.rows[1].enabled);
    invertBatchSelection(grid);
    EXPECT_FALSE(grid.rows[0].enabled);
    EXPECT_TRUE(grid.rows[1].enabled);
    selectAllBatchRows(grid);
    EXPECT_TRUE(grid.rows[0].enabled && grid.rows[2].enabled);
    clearBatchSelection(grid);
    EXPECT_FALSE(grid.rows[0].enabled || grid.rows[1].enabled || grid.rows[2].enabled);
    grid.currentRow = 2;
    EXPECT_TRUE(deleteBatchRow(grid));
    EXPECT_EQ(grid.cell(2, 2), "c");
}

TEST(BatchGrid, ImportColumnsAreNumberedInChinese) {
    BatchGrid grid;
    // Import headers use Chinese numerals, and the count of 5 includes the enable and quantity
    // columns.
    resetBatchGridForImport(grid);
    ensureBatchColumns(grid, 5);
    EXPECT_EQ(grid.headers, (std::vector<std::string>{"启用", "数量", "字段一", "字段二", "字段三"}));
}

}  // namespace
}  // namespace pelvanto
