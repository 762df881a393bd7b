#pragma once
// Import of text, Excel and Access files into the batch grid, export of its
// enabled rows as text, Excel and Access files.
#include <cstdint>
#include <string>
#include <vector>

#include "datawindows/batch/batch_grid.h"
#include "datawindows/batch/batch_series.h"

namespace pelvanto {

enum class BatchFileKind { None, Text, Workbook, Database };

// By the last four characters of the name, with case: ".txt", ".xls", ".mdb".
BatchFileKind batchFileKind(const std::string& path);

enum class BatchExportResult { Written, NothingToWrite, Failed };

// The lines of the enabled rows, as the text export writes them (UTF-8).
std::string batchTextContent(const BatchGrid& grid, const std::string& separator);

// Writes the text in GBK (GB18030) bytes, replacing the file only once it is
// written whole. Nothing is written when the content is empty.
BatchExportResult writeBatchText(const std::string& path, const BatchGrid& grid,
                                 const std::string& separator);

// Writes the enabled rows as one sheet of a BIFF8 workbook, the header texts in
// its first row. Failed when the rows do not fit a sheet (65535 data rows).
BatchExportResult writeBatchWorkbook(const std::string& path, const BatchGrid& grid,
                                     const std::string& sheet);

// The largest text file the batch import reads.
inline constexpr std::uintmax_t kMaxBatchTextFileBytes = std::uintmax_t{64} << 20;

// Reads a text file (UTF-8 or GBK) into a grid, one row per non-empty line,
// split at the separator (the whole line in one column when it is empty),
// as many field columns as the line with the most fields. False when the
// file cannot be read or is refused (not a regular file, larger than
// kMaxBatchTextFileBytes, a table beyond the bounds of batch_grid.h: then
// `refusal` says why) or the progress stopped it; `grid` is then left as it
// was.
bool importBatchText(const std::string& path, const std::string& separator, BatchGrid& grid,
                     const BatchProgress& progress = {}, const BatchHeaderTexts& texts = {},
                     std::string* refusal = nullptr);

// Reads the records (every row after the header row) of a workbook's sheet.
// False when the file or the sheet cannot be read, or the sheet is beyond the
// bounds of batch_grid.h or libfreexl cannot be loaded (`refusal` then says
// why); `grid` is then left as it was.
bool importBatchWorkbook(const std::string& path, const std::string& sheet, BatchGrid& grid,
                         const BatchProgress& progress = {}, const BatchHeaderTexts& texts = {},
                         std::string* refusal = nullptr);

// The sheet names of a workbook, empty when it cannot be read; when libfreexl
// cannot be loaded, the loader's words in `why`.
std::vector<std::string> batchWorkbookSheets(const std::string& path, std::string* why = nullptr);
// The sheet a table of the workbook's table list names: the list gives a
// sheet as its name and "$" ("Sheet1$"); a name that is a sheet stays.
std::string worksheetOfTable(const std::vector<std::string>& sheets, const std::string& table);

class SourceConnection;

// Writes the enabled rows as the one table of a new Access (Jet 4) database,
// its columns the field columns named by their headers, replacing the file
// only once it is written whole. Failed when the table does not fit the
// format (see jet_database.h).
BatchExportResult writeBatchDatabase(const std::string& path, const BatchGrid& grid,
                                     const std::string& table);

// Opens an Access file on the connection (closing what was open).
bool openBatchDatabase(SourceConnection& connection, const std::string& path, const std::string& password);
// The user tables of the open Access file.
std::vector<std::string> batchDatabaseTables(SourceConnection& connection);
// Reads every record of a table of the open source, its columns in catalog
// order into the field columns. False when the table is unknown or cannot be
// read, or is beyond the bounds of batch_grid.h (`refusal` then says why);
// `grid` is then left as it was.
bool importBatchDatabaseTable(SourceConnection& connection, const std::string& table, BatchGrid& grid,
                              const BatchProgress& progress = {}, const BatchHeaderTexts& texts = {},
                              std::string* refusal = nullptr);

}  // namespace pelvanto
