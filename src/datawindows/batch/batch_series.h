#pragma once
// Generation of a series of values into a field column of the batch grid.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "datawindows/batch/batch_grid.h"

namespace pelvanto {

// Data-type list positions: 0 decimal, 1 hexadecimal, 2 letters, 3 base 36,
// 4..43 a symbology code plus 4.
inline constexpr int kBatchDataTypeCount = 44;
inline constexpr int kBatchFirstSymbology = 4;

enum BatchSeriesMode : int { kBatchIncrease = 0, kBatchDecrease = 1, kBatchCopy = 2 };

struct BatchSeriesSettings {
    int dataType = kBatchFirstSymbology;
    std::string start;
    int quantity = 10;
    int mode = kBatchIncrease;
    int step = 1;
    int copies = 0;
    bool randomOrder = false;
    bool equalLength = false;
    std::string prefix;
    std::string suffix;
    std::string separator;  // empty: a space between groups
    std::string rule;       // comma-separated group lengths; empty: no grouping
};

// The serial style (radix) and the pad character of a data type.
int batchRadixOfDataType(int dataType);
char batchPadOfDataType(int dataType);

// Called with (done, total); false stops the work.
using BatchProgress = std::function<bool(int, int)>;

// The values of a series in generation order (copies included), or false when
// the progress callback stopped it or the series has more values than a
// table holds (kBatchMaxCells).
bool buildBatchSeries(const BatchSeriesSettings& settings, std::vector<std::string>& values,
                      const BatchProgress& progress = {});

// The rows a series makes (its quantity times the copies plus one).
std::size_t batchSeriesRows(const BatchSeriesSettings& settings);

// About the most bytes the series' values take (start text, count,
// grouping, prefix and suffix), saturating above kBatchMaxTextBytes.
std::size_t batchSeriesBytes(const BatchSeriesSettings& settings);

// Why filling a table of `columns` columns and `rowsNow` rows with the
// series is refused (a settings text beyond kBatchMaxFieldBytes, or
// batchTableRefusal of batch_grid.h on the rows, the columns and
// batchSeriesBytes); empty when it fits.
std::string batchSeriesRefusal(const BatchSeriesSettings& settings, std::size_t columns, std::size_t rowsNow);

// Fills the grid with the series: with a single field column the grid is reset
// first and `targetColumn` is ignored; otherwise rows 1..n of `targetColumn`
// get the values (rows appended as needed) and are enabled again. `seed` draws
// the random order. When stopped, the grid is left as it was and false is
// returned.
// A series that batchSeriesRefusal refuses is not made (false).
bool fillBatchSeries(BatchGrid& grid, const BatchSeriesSettings& settings, int targetColumn, uint32_t seed,
                     const BatchProgress& progress = {}, const BatchHeaderTexts& texts = {});
// The same on the grid itself, without a copy to fall back to: when it
// fails the grid may be partly filled (for a table being built afresh).
bool fillBatchSeriesInPlace(BatchGrid& grid, const BatchSeriesSettings& settings, int targetColumn,
                            uint32_t seed, const BatchProgress& progress = {},
                            const BatchHeaderTexts& texts = {});

}  // namespace pelvanto
