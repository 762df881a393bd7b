/*
 * Exchanges batch grid rows with .xls workbooks. Export takes the header row and the enabled rows,
 * field columns only, hands them to biff8Workbook and writes the bytes whole. Import loads
 * libfreexl at run time, lists the sheet names to find the wanted sheet's index, then opens the
 * file again. It checks the sheet's dimensions with batchTableRefusal before reading any cell and
 * bounds the text bytes row by row. The caller's grid is replaced only on success. Workbook ties a
 * libfreexl handle to a scope so every return closes it.
 */
#include <algorithm>

#include "data/freexl_library.h"
#include "data/source_files.h"
#include "datawindows/batch/batch_exchange.h"
#include "datawindows/batch/biff8_workbook.h"
#include "platform/whole_file.h"

namespace pelvanto {

namespace {

// The headers go first so the sheet's first row holds the field names, the row the import skips.
SheetRows enabledRows(const BatchGrid& grid) {
    SheetRows rows;
    rows.emplace_back(grid.headers.begin() + kBatchFirstField, grid.headers.end());
    for (const BatchRow& row : grid.rows) {
        if (row.enabled) rows.emplace_back(row.cells.begin() + kBatchFirstField, row.cells.end());
    }
    return rows;
}

// A cell the library cannot read comes back empty, and date and time cells keep the library's
// text.
std::string cellText(const FreexlLibrary& xl, const void* handle, unsigned row, unsigned short column) {
    FreeXL_CellValue value;
    if (xl.freexl_get_cell_value(handle, row, column, &value) != FREEXL_OK) return {};
    switch (value.type) {
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
            return value.value.text_value ? value.value.text_value : "";
        case FREEXL_CELL_INT:
            return std::to_string(value.value.int_value);
        // std::to_string gives six decimals, so trailing zeros and a bare point are cut: 2.5
        // becomes "2.500000" and then "2.5", and 3.0 becomes "3.000000", "3." and then "3".
        case FREEXL_CELL_DOUBLE: {
            std::string s = std::to_string(value.value.double_value);
            s.erase(s.find_last_not_of('0') + 1);
            if (!s.empty() && s.back() == '.') s.pop_back();
            return s;
        }
        default:
            return {};
    }
}

// A workbook open for reading: no handle when it cannot be read, and when
// libfreexl cannot be loaded the loader's words in `why`.
class Workbook {
  public:
    // When the library cannot be loaded xl_ is null and the handle stays null, so callers check
    // handle() before touching xl().
    Workbook(const std::string& path, std::string* why) : xl_(systemLibrary<FreexlLibrary>()) {
        if (!xl_) {
            if (why) *why = systemLibraryFailure<FreexlLibrary>();
            return;
        }
        // freexl opens the path itself: a FIFO or a device there would hold
        // the window, so only a regular file is handed to it.
        if (std::string refused = sourceFileRefusal(path, path); !refused.empty()) {
            if (why) *why = refused;
            return;
        }
        // A failed open leaves the handle null, which the destructor and callers test.
        if (xl_->freexl_open(path.c_str(), &handle_) != FREEXL_OK) handle_ = nullptr;
    }
    ~Workbook() {
        if (handle_) xl_->freexl_close(handle_);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;
    const void* handle() const { return handle_; }
    // The library; only while there is a handle.
    const FreexlLibrary& xl() const { return *xl_; }

  private:
    const FreexlLibrary* xl_;
    const void* handle_ = nullptr;
};

}  // namespace

// biff8Workbook returns no bytes when there are too many rows or columns for a sheet, which is
// reported as Failed.
BatchExportResult writeBatchWorkbook(const std::string& path, const BatchGrid& grid,
                                     const std::string& sheet) {
    const std::string bytes = biff8Workbook(sheet, enabledRows(grid));
    if (bytes.empty()) return BatchExportResult::Failed;
    return writeWholeFile(path, bytes) ? BatchExportResult::Written : BatchExportResult::Failed;
}

// A file that cannot be opened gives an empty list, with the loader's or the file check's reason
// in `why` when there is one.
std::vector<std::string> batchWorkbookSheets(const std::string& path, std::string* why) {
    std::vector<std::string> names;
    Workbook book(path, why);
    if (!book.handle()) return names;
    unsigned count = 0;
    if (book.xl().freexl_get_info(book.handle(), FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) return names;
    for (unsigned i = 0; i < count; ++i) {
        const char* name = nullptr;
        if (book.xl().freexl_get_worksheet_name(book.handle(), static_cast<unsigned short>(i), &name) ==
                FREEXL_OK &&
            name)
            names.emplace_back(name);
    }
    return names;
}

// Maps a database-style table name to a sheet: with sheets {"Data"}, "Data$" becomes "Data", while
// "X$" stays "X$" when there is no sheet "X".
std::string worksheetOfTable(const std::vector<std::string>& sheets, const std::string& table) {
    const auto isSheet = [&](const std::string& name) {
        return std::find(sheets.begin(), sheets.end(), name) != sheets.end();
    };
    if (isSheet(table) || table.empty() || table.back() != '$') return table;
    const std::string sheet = table.substr(0, table.size() - 1);
    return isSheet(sheet) ? sheet : table;
}

bool importBatchWorkbook(const std::string& path, const std::string& sheet, BatchGrid& grid,
                         const BatchProgress& progress, const BatchHeaderTexts& texts, std::string* refusal) {
    if (refusal) refusal->clear();
    std::string why;
    const std::vector<std::string> sheets = batchWorkbookSheets(path, &why);
    std::size_t index = 0;
    while (index < sheets.size() && sheets[index] != sheet) ++index;
    // A reason is given only when opening failed with one; a sheet that is merely absent returns
    // false with the reason left empty.
    if (index == sheets.size()) {
        if (refusal && !why.empty())
            *refusal = batchRefusalText("LabTriLabPibiWinRefuse7", "工作表 %1 不能导入。", {sheet}) + why;
        return false;
    }
    // The file is opened a second time for reading; listing the sheets already closed its first
    // handle.
    Workbook book(path, nullptr);
    if (!book.handle() || book.xl().freexl_select_active_worksheet(
                              book.handle(), static_cast<unsigned short>(index)) != FREEXL_OK)
        return false;
    unsigned rows = 0;
    unsigned short columns = 0;
    if (book.xl().freexl_worksheet_dimensions(book.handle(), &rows, &columns) != FREEXL_OK) return false;
    // The text is not known before it is read: each cell counts as empty here
    // and the bytes are bounded as the rows come.
    if (std::string why = batchTableRefusal(rows > 0 ? rows - 1 : 0, columns + std::size_t{2}, 0);
        !why.empty()) {
        if (refusal)
            *refusal = batchRefusalText("LabTriLabPibiWinRefuse7", "工作表 %1 不能导入。", {sheet}) + why;
        return false;
    }

    BatchGrid imported;
    resetBatchGridForImport(imported, texts);
    ensureBatchColumns(imported, columns + 2, texts.field);
    // The first row holds the field names; the records follow it.
    const int total = rows > 0 ? static_cast<int>(rows - 1) : 0;
    imported.rows.reserve(total);
    std::size_t bytes = 0;
    // Starts at row 1 to skip the field names; a stop from progress abandons `imported`, so the
    // caller's grid is untouched.
    for (unsigned r = 1; r < rows; ++r) {
        if (progress && (r % 1000 == 0) && !progress(static_cast<int>(r), total)) return false;
        BatchRow& row = appendBatchRow(imported);
        for (unsigned short c = 0; c < columns; ++c) {
            row.cells[c + kBatchFirstField] = cellText(book.xl(), book.handle(), r, c);
            bytes += row.cells[c + kBatchFirstField].size();
        }
        // Bytes are checked once per whole row, so the row that crosses kBatchMaxTextBytes is read
        // before the refusal; the zero rows and columns make batchTableRefusal report the bytes
        // alone.
        if (bytes > kBatchMaxTextBytes) {
            if (refusal)
                *refusal = batchRefusalText("LabTriLabPibiWinRefuse7", "工作表 %1 不能导入。", {sheet}) +
                           batchTableRefusal(0, 0, bytes);
            return false;
        }
    }
    grid = std::move(imported);
    return true;
}

}  // namespace pelvanto
