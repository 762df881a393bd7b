/*
 * Keeps the batch table as plain data. It resets the table to three columns, adds and removes rows
 * and columns around the current cell, flips the enabled flags, and turns counts into the refusal
 * texts the readers show. ensureBatchColumns and the import reset head field columns with Chinese
 * numerals from chineseNumeral, while resetBatchGrid and addBatchColumn use decimal digits. Every
 * column insert goes through insertBatchColumn, which keeps each row's cells as long as the
 * headers.
 */
#include "datawindows/batch/batch_grid.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/translation.h"

namespace pelvanto {

namespace {

constexpr std::array<const char*, 10> kDigits = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
constexpr std::array<const char*, 4> kUnits = {"", "十", "百", "千"};

// Writes the thousands, hundreds, tens and ones of a value below 10000. A run of zero digits
// between non-zero ones becomes a single 零, and zeros at the end write nothing. With leadingOne
// false, a leading ten drops its 一: 12 gives 十二. For 105, the hundreds write 一百, the zero tens set
// pendingZero, and the five writes 零五.
std::string belowTenThousand(int value, bool leadingOne) {
    std::string out;
    bool pendingZero = false;
    for (int unit = 3; unit >= 0; --unit) {
        int power = 1;
        for (int i = 0; i < unit; ++i) power *= 10;
        const int digit = (value / power) % 10;
        if (digit == 0) {
            if (!out.empty()) pendingZero = true;
            continue;
        }
        if (pendingZero) out += kDigits[0];
        pendingZero = false;
        // 十二, not 一十二, when ten is the leading unit.
        if (!(unit == 1 && digit == 1 && out.empty() && !leadingOne)) out += kDigits[digit];
        out += kUnits[unit];
    }
    return out;
}

void resetWith(BatchGrid& grid, const BatchHeaderTexts& texts, const std::string& firstNumber) {
    grid.rows.clear();
    grid.headers = {texts.enabled, texts.quantity, texts.field + firstNumber};
    grid.currentRow = 0;
    // The cursor starts on the header row, in the first field column.
    grid.currentColumn = kBatchFirstField;
}

}  // namespace

// Zero and negative values give 零. Above 9999, the ten-thousands are written recursively and
// followed by 万. A lower part below 1000 needs a 零 first, and leadingOne keeps its 一: 10012 gives
// 一万零一十二.
std::string chineseNumeral(int value) {
    if (value <= 0) return kDigits[0];
    if (value < 10000) return belowTenThousand(value, false);
    std::string high = chineseNumeral(value / 10000) + "万";
    const int low = value % 10000;
    if (low == 0) return high;
    return high + (low < 1000 ? kDigits[0] : "") + belowTenThousand(low, true);
}

void resetBatchGrid(BatchGrid& grid, const BatchHeaderTexts& texts) { resetWith(grid, texts, "1"); }

void resetBatchGridForImport(BatchGrid& grid, const BatchHeaderTexts& texts) {
    resetWith(grid, texts, chineseNumeral(1));
}

BatchRow& appendBatchRow(BatchGrid& grid) {
    BatchRow& row = grid.rows.emplace_back();
    row.enabled = true;
    row.cells.resize(grid.headers.size());
    // Index 1 is kBatchQuantityColumn. cells gets one entry per header, so the headers must
    // already hold their columns.
    row.cells[kBatchQuantityColumn] = "1";
    return row;
}

void insertBatchColumn(BatchGrid& grid, int index, const std::string& header) {
    // An index beyond either end is clamped, so passing columnCount() appends the column.
    index = std::clamp(index, 0, grid.columnCount());
    grid.headers.insert(grid.headers.begin() + index, header);
    for (BatchRow& row : grid.rows) row.cells.insert(row.cells.begin() + index, std::string());
}

std::string batchRefusalText(const char* key, const char* fallback, const std::vector<std::string>& values) {
    return fillTextMarks(translateText(7, 77, key, fallback), values);
}

std::string batchFieldRefusal(std::size_t bytes) {
    if (bytes <= kBatchMaxFieldBytes) return {};
    return batchRefusalText("LabTriLabPibiWinRefuse9", "设置中的文字有 %1 字节，批量数据的字段最多 %2 字节。",
                            {std::to_string(bytes), std::to_string(kBatchMaxFieldBytes)});
}

std::string batchTableRefusal(std::size_t rows, std::size_t columns, std::size_t textBytes) {
    // fields() subtracts the flag and quantity columns, clamped at zero, to give the counts the
    // user sees.
    const auto fields = [](std::size_t n) {
        return std::to_string(n > kBatchFirstField ? n - kBatchFirstField : 0);
    };
    if (columns > kBatchMaxColumns)
        return batchRefusalText("LabTriLabPibiWinRefuse1", "数据有 %1 个字段，批量数据表最多 %2 个。",
                                {fields(columns), std::to_string(kBatchMaxColumns - kBatchFirstField)});
    // Compared as rows > cells / columns rather than rows * columns > cells, so the product cannot
    // overflow.
    if (columns > 0 && rows > kBatchMaxCells / columns)
        return batchRefusalText("LabTriLabPibiWinRefuse2",
                                "数据有 %1 行、%2 个字段，批量数据表最多 %3 个单元格。",
                                {std::to_string(rows), fields(columns), std::to_string(kBatchMaxCells)});
    if (textBytes > kBatchMaxTextBytes)
        return batchRefusalText("LabTriLabPibiWinRefuse3", "数据超过 %1 MB，批量数据表最多容纳这么多文字。",
                                {std::to_string(kBatchMaxTextBytes >> 20)});
    return {};
}

void ensureBatchColumns(BatchGrid& grid, int columns, const std::string& field) {
    while (grid.columnCount() < columns) {
        const int index = grid.columnCount();
        // The header counts fields from one: the column at index 2 gets field + 一, and index 3
        // gets field + 二.
        insertBatchColumn(grid, index, field + chineseNumeral(index - 1));
    }
}

bool addBatchColumn(BatchGrid& grid, const std::string& field) {
    // A field column must be current. The new column goes just right of it, headed with the column
    // count less one in decimal: a grid of 3 columns gets field + "2".
    if (grid.columnCount() < 3 || grid.currentColumn < kBatchFirstField) return false;
    insertBatchColumn(grid, grid.currentColumn + 1, field + std::to_string(grid.columnCount() + 1 - 2));
    return true;
}

bool deleteBatchColumn(BatchGrid& grid) {
    const int column = grid.currentColumn;
    // Index 3 is the lowest column that can be deleted, so the first field column always stays.
    // The current column moves left when the last column was deleted.
    if (column < 3 || column >= grid.columnCount()) return false;
    grid.headers.erase(grid.headers.begin() + column);
    for (BatchRow& row : grid.rows) row.cells.erase(row.cells.begin() + column);
    grid.currentColumn = std::min(column, grid.columnCount() - 1);
    return true;
}

bool addBatchRow(BatchGrid& grid) {
    // Rows are numbered from 1, so inserting at vector index `after` places the new row below row
    // `after`, or at the top when the header row is current. Unlike appendBatchRow, this row is
    // neither enabled nor given a quantity.
    const int after = std::clamp(grid.currentRow, 0, grid.rowCount());
    BatchRow row;
    row.cells.resize(grid.headers.size());
    grid.rows.insert(grid.rows.begin() + after, std::move(row));
    grid.currentRow = after + 1;
    return true;
}

bool deleteBatchRow(BatchGrid& grid) {
    const int row = grid.currentRow;
    if (row < 1 || row > grid.rowCount()) return false;
    grid.rows.erase(grid.rows.begin() + (row - 1));
    // The row below takes the deleted row's number. Deleting the last row moves the cursor up, and
    // an emptied grid returns to header row 0.
    grid.currentRow = std::min(row, grid.rowCount());
    return true;
}

void selectAllBatchRows(BatchGrid& grid) {
    for (BatchRow& row : grid.rows) row.enabled = true;
}

void invertBatchSelection(BatchGrid& grid) {
    for (BatchRow& row : grid.rows) row.enabled = !row.enabled;
}

void clearBatchSelection(BatchGrid& grid) {
    for (BatchRow& row : grid.rows) row.enabled = false;
}

}  // namespace pelvanto
