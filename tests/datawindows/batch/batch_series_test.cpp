/*
 * Checks how buildBatchSeries turns settings into a list of values for each data type and option,
 * and how fillBatchSeries places such a list in a grid column. Filling the first field column
 * replaces the rows, a later column is written from the top, random order shuffles the values, and
 * a stopped fill leaves the grid as it was.
 */
#include "datawindows/batch/batch_series.h"

#include <gtest/gtest.h>

namespace pelvanto {
namespace {

std::vector<std::string> column(const BatchGrid& grid, int c) {
    std::vector<std::string> out;
    // grid.cell counts rows from 1.
    for (int r = 1; r <= grid.rowCount(); ++r) out.push_back(grid.cell(r, c));
    return out;
}

// Only type, start and quantity are set; every other option keeps its default.
BatchSeriesSettings series(int dataType, const std::string& start, int quantity) {
    BatchSeriesSettings s;
    s.dataType = dataType;
    s.start = start;
    s.quantity = quantity;
    return s;
}

struct SeriesCase {
    const char* name;
    BatchSeriesSettings settings;
    std::vector<std::string> expected;
};

TEST(BatchSeries, EachKindOfSeries) {
    auto with = [](BatchSeriesSettings s, auto change) {
        change(s);
        return s;
    };
    // Worked values: copies 1 gives each value twice; decreasing from 10 keeps two digits; base 36
    // from 8Z with step 2 carries to 91; equal length pads to the widest value, so Z before AA
    // becomes AZ; rule 2,2 splits 12345 into 12 34 5 with a space.
    const SeriesCase cases[] = {
        {"decimal with copies",
         with(series(0, "1", 3), [](auto& s) { s.copies = 1; }),
         {"1", "1", "2", "2", "3", "3"}},
        {"decimal step 5", with(series(0, "95", 3), [](auto& s) { s.step = 5; }), {"95", "100", "105"}},
        {"decimal decrease",
         with(series(0, "10", 3), [](auto& s) { s.mode = kBatchDecrease; }),
         {"10", "09", "08"}},
        {"hexadecimal", series(1, "0E", 3), {"0E", "0F", "10"}},
        {"hexadecimal lower case", series(1, "fe", 3), {"FE", "FF", "100"}},
        {"letters", series(2, "Y", 3), {"Y", "Z", "AA"}},
        {"base 36", with(series(3, "8Z", 3), [](auto& s) { s.step = 2; }), {"8Z", "91", "93"}},
        {"Code 39 counts in base 36", series(4 + 3, "A9", 2), {"A9", "AA"}},
        {"EAN-13 counts in decimal", series(4 + 9, "129", 2), {"129", "130"}},
        {"equal length", with(series(0, "8", 3), [](auto& s) { s.equalLength = true; }), {"08", "09", "10"}},
        {"equal length letters pad with A",
         with(series(2, "Z", 2), [](auto& s) { s.equalLength = true; }),
         {"AZ", "AA"}},
        {"copy mode with grouping and frame",
         with(series(0, "12345", 2),
              [](auto& s) {
                  s.mode = kBatchCopy;
                  s.rule = "2,2";
                  s.prefix = "A";
                  s.suffix = "-X";
              }),
         {"A12 34 5-X", "A12 34 5-X"}},
        {"equal length inside the frame",
         with(series(0, "9", 2),
              [](auto& s) {
                  // 9 and 10 pad to 09 and 10, then rule 1 splits after one character with -
                  // between, all after the prefix P.
                  s.equalLength = true;
                  s.prefix = "P";
                  s.rule = "1";
                  s.separator = "-";
              }),
         {"P0-9", "P1-0"}},
        {"negative copies give nothing", with(series(0, "1", 3), [](auto& s) { s.copies = -1; }), {}},
        {"zero quantity", series(0, "1", 0), {}},
    };
    for (const SeriesCase& c : cases) {
        std::vector<std::string> values;
        // Negative copies and a zero quantity still succeed, with an empty list.
        ASSERT_TRUE(buildBatchSeries(c.settings, values)) << c.name;
        EXPECT_EQ(values, c.expected) << c.name;
    }
}

TEST(BatchSeries, SingleColumnFillResetsAndEnablesRows) {
    BatchGrid grid;
    resetBatchGrid(grid);
    for (int i = 0; i < 5; ++i) appendBatchRow(grid).cells[2] = "old";
    grid.rows[0].enabled = false;
    BatchSeriesSettings s = series(0, "1", 3);
    s.copies = 1;
    // Filling the first field column replaces the five old rows with six new ones, each enabled
    // with quantity 1.
    ASSERT_TRUE(fillBatchSeries(grid, s, 2, 1));
    EXPECT_EQ(column(grid, 2), (std::vector<std::string>{"1", "1", "2", "2", "3", "3"}));
    for (const BatchRow& row : grid.rows) {
        EXPECT_TRUE(row.enabled);
        EXPECT_EQ(row.cells[1], "1");
    }
}

TEST(BatchSeries, RandomOrderPlacesEachValueOnce) {
    BatchGrid grid;
    resetBatchGrid(grid);
    BatchSeriesSettings s = series(0, "1", 50);
    s.randomOrder = true;
    // Random order must change the order but not the values: sorted, the column equals the plain
    // series.
    ASSERT_TRUE(fillBatchSeries(grid, s, 2, 7));
    std::vector<std::string> got = column(grid, 2);
    std::vector<std::string> ordered;
    buildBatchSeries(series(0, "1", 50), ordered);
    EXPECT_NE(got, ordered);
    std::sort(got.begin(), got.end());
    std::sort(ordered.begin(), ordered.end());
    EXPECT_EQ(got, ordered);
}

TEST(BatchSeries, SecondColumnKeepsOtherCellsAndRows) {
    BatchGrid grid;
    resetBatchGrid(grid);
    ASSERT_TRUE(fillBatchSeries(grid, series(0, "1", 5), 2, 1));
    grid.currentColumn = 2;
    addBatchColumn(grid);
    grid.rows[1].enabled = false;
    grid.rows[4].enabled = false;
    // A later column writes only the top three rows and enables them; rows past the series keep
    // their other cells and their flag.
    ASSERT_TRUE(fillBatchSeries(grid, series(0, "100", 3), 3, 1));
    EXPECT_EQ(column(grid, 2), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(column(grid, 3), (std::vector<std::string>{"100", "101", "102", "", ""}));
    EXPECT_TRUE(grid.rows[1].enabled);
    EXPECT_FALSE(grid.rows[4].enabled);
}

TEST(BatchSeries, StoppedFillLeavesTheGrid) {
    BatchGrid grid;
    resetBatchGrid(grid);
    appendBatchRow(grid).cells[2] = "kept";
    const bool done =
        fillBatchSeries(grid, series(0, "1", 100000), 2, 1, [](int done, int) { return done < 5000; });
    EXPECT_FALSE(done);
    ASSERT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.cell(1, 2), "kept");
}

}  // namespace
}  // namespace pelvanto
