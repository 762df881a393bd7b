/*
 * Builds a series of serial values from the generator settings and writes it into one field column
 * of the batch grid. buildBatchSeries computes each value from the start text, pads and frames the
 * values, and repeats each one for its copies. fillBatchSeriesInPlace first checks the settings
 * against the bounds of batch_grid.h through batchSeriesRefusal, then builds the values,
 * optionally shuffles them, and writes them row by row. The size functions give upper bounds
 * without building anything, so a run that is too large is refused before memory is taken.
 */
#include "datawindows/batch/batch_series.h"

#include <algorithm>
#include <random>

#include "barcode/text_grouping.h"
#include "data/serial_numbers.h"

namespace pelvanto {

namespace {

// Symbologies whose data holds capitals as well as digits count in base 36.
bool isBase36Symbology(int code) {
    // The codes are counted from kBatchFirstSymbology (see batchRadixOfDataType).
    switch (code) {
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
        case 14:
        case 15:
        case 20:
        case 27:
        case 38:
            return true;
        default:
            return false;
    }
}

std::string frame(const BatchSeriesSettings& s, std::string raw) {
    std::string out = s.prefix;
    // With no grouping rule the raw value goes in as it is; otherwise groupText inserts the
    // separator by the rule.
    out += s.rule.empty() ? raw : groupText(raw, 1, s.separator, s.rule);
    out += s.suffix;
    return out;
}

// Report progress at most about a thousand times per run.
bool report(const BatchProgress& progress, int done, int total) {
    if (!progress) return true;
    // every is total / 1000 but at least 1. With 5000 values the callback runs at 5, 10, ...,
    // 5000, and the last value is always reported. A false from the callback stops the run.
    const int every = std::max(1, total / 1000);
    if (done != total && done % every != 0) return true;
    return progress(done, total);
}

}  // namespace

int batchRadixOfDataType(int dataType) {
    // A data type below kBatchFirstSymbology is itself the radix. A symbology counts in base 36 or
    // in decimal.
    if (dataType >= 0 && dataType < kBatchFirstSymbology) return dataType;
    return isBase36Symbology(dataType - kBatchFirstSymbology) ? kSerialBase36 : kSerialDecimal;
}

char batchPadOfDataType(int dataType) { return dataType == kSerialLetters ? 'A' : '0'; }

bool buildBatchSeries(const BatchSeriesSettings& s, std::vector<std::string>& values,
                      const BatchProgress& progress) {
    values.clear();
    // More values than a table holds are never made.
    if (batchSeriesRows(s) > kBatchMaxCells) return false;
    const int quantity = std::max(0, s.quantity);
    const int radix = batchRadixOfDataType(s.dataType);
    // Any mode other than increase or decrease gives sign 0, so every value is the start.
    const long long sign = s.mode == kBatchIncrease ? 1 : s.mode == kBatchDecrease ? -1 : 0;
    std::vector<std::string> raws;
    raws.reserve(quantity);
    std::size_t longest = 0;
    for (int k = 1; k <= quantity; ++k) {
        if (!report(progress, k, quantity)) return false;
        // Each value starts from a fresh copy of the start, offset by step · (k − 1), so value k
        // does not depend on the values before it.
        std::string start = s.start;
        raws.push_back(incrementSerialText(start, static_cast<long long>(s.step) * sign * (k - 1), radix));
        longest = std::max(longest, raws.back().size());
    }
    // copies counts the extra repeats: copies 2 gives each value three times in a row, and a
    // negative count gives no values.
    const std::size_t repeat = s.copies < 0 ? 0 : static_cast<std::size_t>(s.copies) + 1;
    values.reserve(static_cast<std::size_t>(quantity) * repeat);
    const char pad = batchPadOfDataType(s.dataType);
    for (std::string& raw : raws) {
        // Padding to the longest raw value of the run is what padding each value
        // to the longest so far and re-padding the earlier ones comes to.
        if (s.equalLength && raw.size() < longest) raw.insert(0, longest - raw.size(), pad);
        std::string value = frame(s, raw);
        for (std::size_t c = 0; c < repeat; ++c) values.push_back(value);
    }
    return true;
}

std::size_t batchSeriesRows(const BatchSeriesSettings& s) {
    const std::size_t quantity = static_cast<std::size_t>(std::max(0, s.quantity));
    const std::size_t repeat = s.copies < 0 ? 0 : static_cast<std::size_t>(s.copies) + 1;
    return quantity * repeat;  // at most 2^31 * 2^31: no overflow in 64 bits
}

std::size_t batchSeriesValueBytes(const BatchSeriesSettings& s) {
    // A count moves the start by at most 2^31 * 2^31 steps: 19 more digits.
    const std::size_t raw = s.start.size() + 20;
    // Grouping is bounded as a separator of at least one byte after each raw character: a 20-byte
    // raw value counts 40 with a 1-byte separator.
    const std::size_t grouped =
        s.rule.empty() ? raw : raw * (1 + std::max<std::size_t>(s.separator.size(), 1));
    return grouped + s.prefix.size() + s.suffix.size();
}

std::size_t batchSeriesBytes(const BatchSeriesSettings& s) {
    // perValue is at least 20, so the division below is never by zero. The saturated
    // kBatchMaxTextBytes + 1 is still above the bound, so batchTableRefusal refuses it.
    const std::size_t perValue = batchSeriesValueBytes(s);
    const std::size_t values = batchSeriesRows(s);
    // Saturating: values * perValue may not fit.
    return values > (kBatchMaxTextBytes + 1) / perValue ? kBatchMaxTextBytes + 1 : values * perValue;
}

std::string batchSeriesRefusal(const BatchSeriesSettings& s, std::size_t columns, std::size_t rowsNow) {
    // The longest settings text is checked first, so an over-long text is reported as such rather
    // than as a table that is too large.
    const std::size_t longest =
        std::max({s.start.size(), s.prefix.size(), s.suffix.size(), s.separator.size(), s.rule.size()});
    if (std::string why = batchFieldRefusal(longest); !why.empty()) return why;
    // Rows already in the grid count too, because a fill writes only the first rows and keeps the
    // rows below them.
    return batchTableRefusal(std::max(batchSeriesRows(s), rowsNow), columns, batchSeriesBytes(s));
}

bool fillBatchSeries(BatchGrid& grid, const BatchSeriesSettings& s, int targetColumn, uint32_t seed,
                     const BatchProgress& progress, const BatchHeaderTexts& texts) {
    // The fill works on a copy, and the caller's grid is replaced only on success.
    BatchGrid filled = grid;
    if (!fillBatchSeriesInPlace(filled, s, targetColumn, seed, progress, texts)) return false;
    grid = std::move(filled);
    return true;
}

bool fillBatchSeriesInPlace(BatchGrid& filled, const BatchSeriesSettings& s, int targetColumn, uint32_t seed,
                            const BatchProgress& progress, const BatchHeaderTexts& texts) {
    const std::size_t columns =
        filled.columnCount() <= 3 ? 3 : static_cast<std::size_t>(filled.columnCount());
    // Every false return of this function comes before the grid is changed.
    if (!batchSeriesRefusal(s, columns, filled.rows.size()).empty()) return false;
    std::vector<std::string> values;
    if (!buildBatchSeries(s, values, progress)) return false;
    // The same seed gives the same order.
    if (s.randomOrder) std::shuffle(values.begin(), values.end(), std::mt19937(seed));

    int column = targetColumn;
    if (filled.columnCount() <= 3) {
        // A grid of three columns or fewer is reset, dropping its rows, and the series goes into
        // its only field column.
        resetBatchGrid(filled, texts);
        column = kBatchFirstField;
    }
    // Columns 0 and 1 hold the flag and the quantity; a series never goes there.
    column = std::clamp(column, kBatchFirstField, filled.columnCount() - 1);
    const int n = static_cast<int>(values.size());
    filled.rows.reserve(n);
    for (int i = 1; i <= n; ++i) {
        // Rows that exist are overwritten in the target column, enabled and given quantity 1.
        // Missing rows are appended, and rows beyond the series are left as they were.
        if (filled.rowCount() < i) appendBatchRow(filled);
        BatchRow& row = filled.rows[i - 1];
        row.enabled = true;
        row.cells[kBatchQuantityColumn].assign(1, '1');
        row.cells[column] = std::move(values[i - 1]);
    }
    // The cursor moves to the last row written, in the target column.
    if (n > 0) filled.currentRow = n;
    filled.currentColumn = column;
    return true;
}

}  // namespace pelvanto
