/*
 * Moves batch grid rows to and from plain text files. Export joins the field cells of each enabled
 * row with the separator, puts "\r\n" between records, converts the UTF-8 result to GB18030 and
 * writes the file whole. Import opens the path without blocking, reads it only when it is a
 * regular file within kMaxBatchTextFileBytes, converts it to UTF-8 and walks its lines twice. The
 * first walk sizes the table for batchTableRefusal and the second fills a fresh grid, which
 * replaces the caller's grid only when every line was taken. batchFileKind picks the exchange kind
 * from the path's ending.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cstdint>

#include "datawindows/batch/batch_exchange.h"
#include "platform/codepage.h"
#include "platform/whole_file.h"

namespace pelvanto {

namespace {

// Cells before kBatchFirstField are not written; only field cells go into the line.
std::string lineOf(const BatchRow& row, const std::string& separator) {
    std::string line;
    for (std::size_t c = kBatchFirstField; c < row.cells.size(); ++c) {
        if (!line.empty()) line += separator;
        line += row.cells[c];
    }
    return line;
}

// Calls `take` with every line of the text, without its "\r\n" or "\n".
template <class Take>
void forEachLine(std::string_view text, Take&& take) {
    // A trailing newline yields a last empty line and empty text yields one empty call, so
    // "a\r\nb\n" gives "a", "b" and "".
    while (true) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        take(line);
        if (end == std::string_view::npos) return;
        text.remove_prefix(end + 1);
    }
}

// Counts non-overlapping separators plus one, so "a;;b" with ";" gives 3; called only with a
// non-empty separator.
std::size_t fieldCount(std::string_view line, const std::string& separator) {
    std::size_t count = 1;
    for (auto at = line.find(separator); at != std::string_view::npos;
         at = line.find(separator, at + separator.size()))
        ++count;
    return count;
}

// One row of the line's fields; the grid already has the columns for them.
void addTextLine(BatchGrid& grid, std::string_view line, const std::string& separator) {
    BatchRow& row = appendBatchRow(grid);
    // With no separator the whole line, separators and all, is the one field.
    if (separator.empty()) {
        row.cells[kBatchFirstField] = std::string(line);
        return;
    }
    std::size_t column = kBatchFirstField;
    // Splits on the same non-overlapping matches as fieldCount, so the line fills at most the
    // columns the first pass counted for it.
    while (true) {
        const std::size_t at = line.find(separator);
        row.cells[column++] = std::string(line.substr(0, at));
        if (at == std::string_view::npos) return;
        line.remove_prefix(at + separator.size());
    }
}

}  // namespace

// Only these exact lower-case endings are known: "LIST.TXT" and any path shorter than four
// characters give None.
BatchFileKind batchFileKind(const std::string& path) {
    if (path.size() < 4) return BatchFileKind::None;
    const std::string end = path.substr(path.size() - 4);
    if (end == ".txt") return BatchFileKind::Text;
    if (end == ".xls") return BatchFileKind::Workbook;
    if (end == ".mdb") return BatchFileKind::Database;
    return BatchFileKind::None;
}

std::string batchTextContent(const BatchGrid& grid, const std::string& separator) {
    // With one record per line and a field column current, only that column is written.
    const bool oneColumn = separator.empty() && grid.currentColumn >= kBatchFirstField &&
                           grid.currentColumn < grid.columnCount();
    std::string text;
    for (const BatchRow& row : grid.rows) {
        // Disabled rows are left out, and "\r\n" goes only between lines, so the text has no
        // trailing line break.
        if (!row.enabled) continue;
        const std::string line = oneColumn ? row.cells[grid.currentColumn] : lineOf(row, separator);
        if (!text.empty()) text += "\r\n";
        text += line;
    }
    return text;
}

BatchExportResult writeBatchText(const std::string& path, const BatchGrid& grid,
                                 const std::string& separator) {
    const std::string text = batchTextContent(grid, separator);
    // Also reached when every enabled row yields an empty line, not only when no row is enabled.
    if (text.empty()) return BatchExportResult::NothingToWrite;
    const std::string bytes = utf8ToGb18030(text);
    return writeWholeFile(path, bytes) ? BatchExportResult::Written : BatchExportResult::Failed;
}

bool importBatchText(const std::string& path, const std::string& separator, BatchGrid& grid,
                     const BatchProgress& progress, const BatchHeaderTexts& texts, std::string* refusal) {
    // Sets the reason and returns false; plain read failures return false with the reason left
    // cleared.
    auto refuse = [&](std::string why) {
        if (refusal) *refusal = std::move(why);
        return false;
    };
    if (refusal) refusal->clear();
    // Non-blocking, so a FIFO in the file's place cannot hang the import;
    // only a regular file within the limit is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(batchRefusalText("LabTriLabPibiWinRefuse4", "%1 不是普通文件。", {path}));
    }
    // The size is checked before any byte is read, so an oversized file is never loaded.
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxBatchTextFileBytes) {
        ::close(fd);
        return refuse(batchRefusalText("LabTriLabPibiWinRefuse5", "文本文件 %1 大于 %2 MB。",
                                       {path, std::to_string(kMaxBatchTextFileBytes >> 20)}));
    }
    QFile file;
    // Once this open succeeds the QFile owns the descriptor and closes it on every later return.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    const QByteArray raw = file.read(static_cast<qint64>(st.st_size));
    if (file.error() != QFileDevice::NoError) return false;
    // Lines are split after the conversion, so the '\n' and '\r' searches work on UTF-8 text.
    const std::string content = userTextToUtf8(std::string_view(raw.constData(), raw.size()));
    const std::string_view text(content);

    // The table's size is known before a row is made: every non-empty line a
    // row, as many columns as the line with the most fields.
    std::size_t rows = 0, widest = 1, lineCount = 0;
    // lineCount counts empty lines too and serves as the progress total; rows counts only the
    // lines that become rows. widest stays 1 with no separator, giving one field column.
    forEachLine(text, [&](std::string_view line) {
        ++lineCount;
        if (line.empty()) return;
        ++rows;
        if (!separator.empty()) widest = std::max(widest, fieldCount(line, separator));
    });
    const std::size_t columns = widest + kBatchFirstField;
    if (std::string why = batchTableRefusal(rows, columns, text.size()); !why.empty())
        return refuse(batchRefusalText("LabTriLabPibiWinRefuse6", "文本文件 %1 不能导入。", {path}) + why);

    BatchGrid imported;
    resetBatchGridForImport(imported, texts);
    // Asks for at least three columns, whatever the widest line needs.
    ensureBatchColumns(imported, static_cast<int>(std::max<std::size_t>(columns, 3)));
    imported.rows.reserve(rows);
    const int total = static_cast<int>(lineCount);
    int i = 0;
    bool stopped = false;
    forEachLine(text, [&](std::string_view line) {
        if (stopped) return;
        // Progress is asked before each thousandth line, empty lines included; a stop abandons
        // `imported` and leaves the caller's grid untouched.
        if (progress && (i % 1000 == 0) && !progress(i, total)) {
            stopped = true;
            return;
        }
        ++i;
        if (!line.empty()) addTextLine(imported, line, separator);
    });
    if (stopped) return false;
    // The caller's grid changes only here, after every line was added.
    grid = std::move(imported);
    return true;
}

}  // namespace pelvanto
