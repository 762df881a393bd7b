#include <QFile>

#include "datawindows/batch/batch_exchange.h"
#include "platform/codepage.h"
#include "platform/whole_file.h"

namespace pelvanto {

namespace {

std::string lineOf(const BatchRow& row, const std::string& separator) {
    std::string line;
    for (std::size_t c = kBatchFirstField; c < row.cells.size(); ++c) {
        if (!line.empty()) line += separator;
        line += row.cells[c];
    }
    return line;
}

std::vector<std::string> splitLine(const std::string& line, const std::string& separator) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (auto at = line.find(separator); at != std::string::npos; at = line.find(separator, from)) {
        pieces.push_back(line.substr(from, at - from));
        from = at + separator.size();
    }
    pieces.push_back(line.substr(from));
    return pieces;
}

void addTextLine(BatchGrid& grid, const std::string& line, const std::string& separator) {
    if (separator.empty()) {
        ensureBatchColumns(grid, 3);
        appendBatchRow(grid).cells.back() = line;
        return;
    }
    std::vector<std::string> pieces = splitLine(line, separator);
    ensureBatchColumns(grid, static_cast<int>(pieces.size()) + 2);
    BatchRow& row = appendBatchRow(grid);
    for (std::size_t k = 0; k < pieces.size(); ++k) row.cells[k + kBatchFirstField] = std::move(pieces[k]);
}

}  // namespace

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
    if (text.empty()) return BatchExportResult::NothingToWrite;
    const std::string bytes = utf8ToGb18030(text);
    return writeWholeFile(path, bytes) ? BatchExportResult::Written : BatchExportResult::Failed;
}

bool importBatchText(const std::string& path, const std::string& separator, BatchGrid& grid,
                     const BatchProgress& progress, const BatchHeaderTexts& texts) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray raw = file.readAll();
    if (file.error() != QFileDevice::NoError) return false;
    const std::string content = userTextToUtf8(std::string_view(raw.constData(), raw.size()));

    std::vector<std::string> lines = splitLine(content, "\n");
    BatchGrid imported;
    resetBatchGridForImport(imported, texts);
    imported.rows.reserve(lines.size());
    const int total = static_cast<int>(lines.size());
    for (int i = 0; i < total; ++i) {
        if (progress && (i % 1000 == 0) && !progress(i, total)) return false;
        std::string& line = lines[i];
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) addTextLine(imported, line, separator);
    }
    grid = std::move(imported);
    return true;
}

}  // namespace pelvanto
