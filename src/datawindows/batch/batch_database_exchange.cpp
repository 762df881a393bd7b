/*
 * Moves the batch grid's field columns to and from Access files. Export builds a whole Jet
 * database from the enabled rows and writes it in one piece. Import goes through a
 * SourceConnection: openBatchDatabase opens the file, batchDatabaseTables lists its tables, and
 * importBatchDatabaseTable reads one of them. The import fills a separate grid and moves it into
 * the caller's only at the end, so a refusal, an unknown table or a stopped progress leaves the
 * caller's grid as it was.
 */
#include <algorithm>

#include "data/source_connection.h"
#include "data/source_opening.h"
#include "datawindows/batch/batch_exchange.h"
#include "datawindows/batch/jet_database.h"
#include "platform/whole_file.h"

namespace pelvanto {

BatchExportResult writeBatchDatabase(const std::string& path, const BatchGrid& grid,
                                     const std::string& table) {
    // The flag and quantity columns are left out. The database columns are the headers from
    // kBatchFirstField on, and each kept row gives its cells from the same index, so a row's
    // values line up with those names.
    const std::vector<std::string> columns(grid.headers.begin() + kBatchFirstField, grid.headers.end());
    JetRows rows;
    for (const BatchRow& row : grid.rows)
        if (row.enabled) rows.emplace_back(row.cells.begin() + kBatchFirstField, row.cells.end());
    const std::string bytes = jetDatabase(table, columns, rows);
    // An empty result is how the builder reports a table that does not fit the format; nothing is
    // written then.
    if (bytes.empty()) return BatchExportResult::Failed;
    return writeWholeFile(path, bytes) ? BatchExportResult::Written : BatchExportResult::Failed;
}

bool openBatchDatabase(SourceConnection& connection, const std::string& path, const std::string& password) {
    // Closed first so that a file opened earlier does not stay open beside the new one.
    connection.close();
    return openAccessSource(connection, "", path, password);
}

std::vector<std::string> batchDatabaseTables(SourceConnection& connection) {
    std::vector<std::string> tables = connection.listTables();
    // Only user tables remain; system tables are dropped by name.
    std::erase_if(tables, [](const std::string& name) { return isAccessSystemTable(name); });
    return tables;
}

bool importBatchDatabaseTable(SourceConnection& connection, const std::string& table, BatchGrid& grid,
                              const BatchProgress& progress, const BatchHeaderTexts& texts,
                              std::string* refusal) {
    // Cleared up front so that a message from an earlier call is not taken for this call's.
    if (refusal) refusal->clear();
    const std::vector<std::string> tables = connection.listTables();
    // The name must be one the source lists before it is used in any query.
    if (std::find(tables.begin(), tables.end(), table) == tables.end()) return false;
    const std::optional<std::vector<ColumnInfo>> columns = connection.listColumns(table);
    if (!columns) return false;
    // Counted before the cursor opens: a driver may serve one statement at a time.
    const int total = countTableRecords(connection, table);
    std::unique_ptr<RowCursor> cursor = connection.openCursor(selectAllQuery(connection, table, false));
    if (!cursor) return false;

    // The cursor's columns may come in another order than the catalog's.
    std::vector<int> positions;
    // positions[k] is the cursor index of the k-th catalog column, or -1 when the cursor has no
    // such column; that column's cells then stay empty.
    for (const ColumnInfo& column : *columns) {
        const auto& names = cursor->columns();
        const auto at = std::find(names.begin(), names.end(), column.name);
        positions.push_back(at == names.end() ? -1 : static_cast<int>(at - names.begin()));
    }
    // The rows are bounded as they come (a count may be missing or wrong).
    const std::size_t width = positions.size() + kBatchFirstField;
    auto refuse = [&](std::size_t rows, std::size_t bytes) {
        if (std::string why = batchTableRefusal(rows, width, bytes); !why.empty()) {
            if (refusal)
                *refusal = batchRefusalText("LabTriLabPibiWinRefuse8", "数据表 %1 不能导入。", {table}) + why;
            return true;
        }
        return false;
    };
    // A negative count is taken as zero. This first check refuses a table whose count alone is too
    // large, before any row is read.
    if (refuse(static_cast<std::size_t>(std::max(total, 0)), 0)) return false;
    BatchGrid imported;
    resetBatchGridForImport(imported, texts);
    ensureBatchColumns(imported, static_cast<int>(width), texts.field);
    std::vector<std::string> values;
    std::size_t bytes = 0;
    for (int n = 1; cursor->next(values); ++n) {
        // Progress is reported every 1000 rows. The total shown is at least the number of rows
        // read, so a count that is too small still keeps done within total. A stop returns false
        // and leaves the caller's grid untouched.
        if (progress && n % 1000 == 0 && !progress(n, std::max(total, n))) return false;
        BatchRow& row = appendBatchRow(imported);
        for (std::size_t k = 0; k < positions.size(); ++k) {
            const int at = positions[k];
            if (at >= 0 && at < static_cast<int>(values.size())) {
                row.cells[k + kBatchFirstField] = values[at];
                bytes += values[at].size();
            }
        }
        // Checked after each row against the rows and cell bytes read so far, so a missing or
        // wrong count cannot let the table grow past the bounds.
        if (refuse(static_cast<std::size_t>(n), bytes)) return false;
    }
    grid = std::move(imported);
    return true;
}

}  // namespace pelvanto
