#pragma once
// The table of the batch data window, without widgets: a header row, the
// enable column (flags), the quantity column and one or more field columns.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pelvanto {

// What a batch table may hold, so that a file's counts (a line of a million
// separators, a quantity times many columns, a long start text) cannot take
// more memory and time than the window has: the columns (with the flag and
// quantity columns), the cells (rows times columns) and the bytes of the
// cells' texts.
inline constexpr std::size_t kBatchMaxColumns = 256 + 2;  // a full sheet's 256 fields
inline constexpr std::size_t kBatchMaxCells = 8'000'000;
inline constexpr std::size_t kBatchMaxTextBytes = std::size_t{128} << 20;
// The longest text of the generator's settings (start, prefix, suffix,
// separator, grouping rule, numbers), typed or read from a data file.
inline constexpr std::size_t kBatchMaxFieldBytes = 4096;

// A refusal of the batch window's readers in the interface language (module
// 7, window 77), its %1, %2, ... filled with the values.
std::string batchRefusalText(const char* key, const char* fallback,
                             const std::vector<std::string>& values = {});

// Why a settings text of `bytes` bytes is refused; empty when it fits
// kBatchMaxFieldBytes.
std::string batchFieldRefusal(std::size_t bytes);

// Why a table of `rows` rows and `columns` columns (all of them) whose cells
// hold about `textBytes` bytes is refused; empty when it fits the bounds.
std::string batchTableRefusal(std::size_t rows, std::size_t columns, std::size_t textBytes);

inline constexpr int kBatchFlagColumn = 0;
inline constexpr int kBatchQuantityColumn = 1;
inline constexpr int kBatchFirstField = 2;
inline constexpr int kBatchFlagWidth = 50;
inline constexpr int kBatchFieldWidth = 180;

struct BatchRow {
    bool enabled = false;
    std::vector<std::string> cells;  // one per column; cells[0] is unused
};

struct BatchGrid {
    std::vector<std::string> headers;  // one per column
    std::vector<BatchRow> rows;        // data rows; row number r is rows[r - 1]
    int currentRow = 0;                // 0 is the header row
    int currentColumn = kBatchFirstField;

    int columnCount() const { return static_cast<int>(headers.size()); }
    int rowCount() const { return static_cast<int>(rows.size()); }
    int fieldCount() const { return columnCount() - kBatchFirstField; }
    std::string& cell(int row, int column) { return rows[row - 1].cells[column]; }
    const std::string& cell(int row, int column) const { return rows[row - 1].cells[column]; }
};

// Simple Chinese numerals: 1 一, 10 十, 12 十二, 20 二十, 105 一百零五.
std::string chineseNumeral(int value);

// The header texts the window translates; the defaults stand here.
struct BatchHeaderTexts {
    std::string enabled = "启用";
    std::string quantity = "数量";
    std::string field = "字段";
};

// Three columns, no data rows; the third is headed field + "1".
void resetBatchGrid(BatchGrid& grid, const BatchHeaderTexts& texts = {});
// The same, with the field column headed field + "一" (the import's reset).
void resetBatchGridForImport(BatchGrid& grid, const BatchHeaderTexts& texts = {});

// Appends one data row (enabled, quantity "1") at the end.
BatchRow& appendBatchRow(BatchGrid& grid);
// Appends field columns headed with Chinese numerals until `columns` exist.
void ensureBatchColumns(BatchGrid& grid, int columns, const std::string& field = "字段");
// Inserts an empty column at `index` with the given header.
void insertBatchColumn(BatchGrid& grid, int index, const std::string& header);

// The editing commands on the current cell; each returns whether it acted.
bool addBatchColumn(BatchGrid& grid, const std::string& field = "字段");
bool deleteBatchColumn(BatchGrid& grid);
bool addBatchRow(BatchGrid& grid);
bool deleteBatchRow(BatchGrid& grid);

void selectAllBatchRows(BatchGrid& grid);
void invertBatchSelection(BatchGrid& grid);
void clearBatchSelection(BatchGrid& grid);

}  // namespace pelvanto
