#include "data/record_values.h"

#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "core/records.h"
#include "data/connection_texts.h"
#include "data/edb_file.h"
#include "data/source_connection.h"
#include "data/source_opening.h"
#include "data/text_layouts.h"
#include "platform/codepage.h"
#include "platform/numbers.h"

namespace pelvanto {

namespace {

// Size and modification time, so that a file changed during a run is read again.
std::string fileStamp(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return "-";
    return std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec);
}

constexpr char kSep = '\x1f';

template <class Obj> bool boundToConnected(const Obj& o, bool isDataSourceType,
                                           const std::vector<DataSourceObject>& sources) {
    return isDataSourceType && o.dataSourceNumber >= 1 &&
           o.dataSourceNumber <= static_cast<int>(sources.size()) && sources[o.dataSourceNumber - 1].connected;
}

// The key that decides what a query source gives: the source's opening
// values (its file and the file's stamp for file kinds) and its query.
std::string querySourceKey(const std::string& labelFolder, const DataSourceObject& s) {
    std::string key = "q";
    key += kSep + std::to_string(s.kind);
    switch (s.kind) {
        case kSourceExcel:
        case kSourceDbase:
        case kSourceAccess: {
            const std::string file = resolveSourceFile(labelFolder, s.server);
            key += kSep + file + kSep + fileStamp(file) + kSep + s.password;
            break;
        }
        case kSourceCustom: key += kSep + s.server; break;
        default: {
            const ServerValues v = applyServerDefaults(s.kind, s.server, s.userName, s.port);
            key += kSep + v.location + kSep + s.database + kSep + v.userName + kSep + s.password + kSep + v.port;
        }
    }
    key += kSep + s.tableName;
    return key;
}

}  // namespace

double recordStepOf(const DataSourceObject& source) {
    const double step = textToNumber(source.recordStep);
    return step - 1.0 > kNumberTolerance ? step : 1.0;
}

int recordNumberForLabel(const DataSourceObject& source, int labelNumber) {
    const double record = static_cast<double>(source.firstRecord) +
                          (static_cast<double>(labelNumber) - 1.0) * recordStepOf(source);
    return truncToInt32(record);
}

int countRecordsToPrint(const std::vector<BarcodeObject>& barcodes, const std::vector<ParagraphObject>& paragraphs,
                        const std::vector<TextObject>& texts, const std::vector<PictureObject>& pictures,
                        const std::vector<DataSourceObject>& sources) {
    int result = 0;
    auto consider = [&](int sourceNumber) {
        const DataSourceObject& s = sources[sourceNumber - 1];
        double span = static_cast<double>(s.lastRecord) - static_cast<double>(s.firstRecord) + 1.0;
        const double step = textToNumber(s.recordStep);
        span = step - 1.0 > kNumberTolerance ? span / step : span;
        const float quotient = static_cast<float>(span);
        const double whole = std::trunc(static_cast<double>(quotient));
        const double count = whole - quotient < -kNumberTolerance ? whole + 1.0 : static_cast<double>(quotient);
        if (count - result > kNumberTolerance) result = truncToInt32(count);
    };
    for (const auto& o : barcodes)
        if (boundToConnected(o, o.dataType == 2, sources)) consider(o.dataSourceNumber);
    for (const auto& o : paragraphs)
        if (boundToConnected(o, o.contentType == 1, sources)) consider(o.dataSourceNumber);
    for (const auto& o : texts)
        if (boundToConnected(o, o.contentType == 3, sources)) consider(o.dataSourceNumber);
    for (const auto& o : pictures)
        if (boundToConnected(o, o.pictureDataType == 2, sources)) consider(o.dataSourceNumber);
    return result;
}

std::vector<std::string> readTextSourceLines(const std::string& resolvedPath, bool* ok) {
    std::ifstream in(resolvedPath, std::ios::binary);
    if (ok) *ok = static_cast<bool>(in);
    if (!in) return {};
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string text = userTextToUtf8(buffer.str());
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string::npos;
        if (last) end = text.size();
        std::size_t stop = end;
        if (stop > start && text[stop - 1] == '\r') --stop;
        lines.emplace_back(text, start, stop - start);
        start = end + 1;
    }
    return lines;
}

namespace {

std::string pickField(std::string_view line, int layout, std::string_view delimiter, std::string_view fieldName,
                      std::string_view word) {
    if (layout == kLayoutWholeLine) return std::string(line);
    const std::vector<std::string> fields = splitTextLine(line, layout, delimiter);
    if (fieldName.substr(0, word.size()) != word) return {};
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fieldName.substr(word.size()) == std::to_string(i + 1)) return fields[i];
    return {};
}

// resolveSourceFile and the file's stamp with one look at the disk for a path
// that is found unchanged.
std::pair<std::string, std::string> resolveWithStamp(const std::string& labelFolder, std::string_view path) {
    struct stat st {};
    std::string asGiven(path);
    if (!asGiven.empty() && ::stat(asGiven.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return {asGiven, std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
                             std::to_string(st.st_mtim.tv_nsec)};
    const std::string file = resolveSourceFile(labelFolder, path);
    return {file, file.empty() ? std::string() : fileStamp(file)};
}

}  // namespace

std::string pickTextFileField(std::string_view line, int layout, std::string_view delimiter,
                              std::string_view fieldName) {
    return pickField(line, layout, delimiter, fieldName, textFieldWord());
}

std::string readTextFileRecord(SourceConnection& connection, const std::string& labelFolder, std::string_view path,
                               int layout, std::string_view delimiter, std::string_view fieldName, int record) {
    const auto [file, stamp] = resolveWithStamp(labelFolder, path);
    if (file.empty() || record < 1) return {};
    const std::string key = std::string("t") + kSep + file + kSep + stamp;
    std::shared_ptr<const QueryResult> lines = connection.cachedRead(key);
    if (!lines) {
        auto read = std::make_shared<QueryResult>();
        for (std::string& l : readTextSourceLines(file)) read->rows.push_back({std::move(l)});
        connection.keepRead(key, read);
        lines = read;
    }
    if (record > static_cast<int>(lines->rows.size())) return {};
    return pickField(lines->rows[record - 1][0], layout, delimiter, fieldName, connection.textFieldWordForRun());
}

std::string readQueryRecord(SourceConnection& connection, std::string_view query, std::string_view fieldName,
                            int record) {
    auto result = connection.runQuery(query);
    if (!result || record < 1 || record > static_cast<int>(result->rows.size())) return {};
    const int column = result->columnIndex(fieldName);
    return column < 0 ? std::string() : result->rows[record - 1][column];
}

std::string readEdbRecord(const std::string& labelFolder, std::string_view path, std::string_view password,
                          int record, std::string_view fieldName) {
    const std::string file = resolveSourceFile(labelFolder, path);
    if (file.empty()) return {};
    if (!isEdbDatabaseOpen(file) && !openEdbDatabase(file, password)) return {};
    const EdbTable* t = openEdbTable(file);
    if (!t) return {};
    std::string value;
    const int count = static_cast<int>(t->rows.size());
    if (record >= 1 && record <= count) {
        for (std::size_t i = 0; i < t->fieldNames.size(); ++i)
            if (t->fieldNames[i] == fieldName) {
                value = i < t->rows[record - 1].size() ? t->rows[record - 1][i] : std::string();
                break;
            }
    }
    if (record == count) closeEdbDatabase(file);
    return value;
}

std::string fetchDataSourceValue(const std::string& labelFolder, const DataSourceObject& source,
                                 SourceConnection& connection, std::string_view fieldName, int labelNumber) {
    const int record = recordNumberForLabel(source, labelNumber);
    switch (source.kind) {
        case kSourceTextFile:
            return readTextFileRecord(connection, labelFolder, source.server, source.delimiterOption,
                                      source.delimiterText, fieldName, record);
        case kSourceEdb: return readEdbRecord(labelFolder, source.server, source.password, record, fieldName);
        case kSourceMySql:
        case kSourceExcel:
        case kSourceDbase:
        case kSourceAccess:
        case kSourceDb2:
        case kSourceOracle:
        case kSourceSqlServer:
        case kSourceCustom: {
            const std::string key = querySourceKey(labelFolder, source);
            std::shared_ptr<const QueryResult> rows = connection.cachedRead(key);
            if (!rows) {
                std::optional<QueryResult> result;
                if (openDataSource(connection, labelFolder, source)) result = connection.runQuery(source.tableName);
                // A source that failed stays failed for the run: every label of it
                // would give the empty text anyway.
                auto kept = std::make_shared<QueryResult>(result ? std::move(*result) : QueryResult{});
                connection.keepRead(key, kept);
                rows = kept;
            }
            if (record < 1 || record > static_cast<int>(rows->rows.size())) return {};
            const int column = rows->columnIndex(fieldName);
            return column < 0 ? std::string() : rows->rows[record - 1][column];
        }
        default: return {};
    }
}

}  // namespace pelvanto
