#include "data/record_values.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/data_binding.h"
#include "core/records.h"
#include "core/translation.h"
#include "data/connection_texts.h"
#include "data/data_texts.h"
#include "data/edb_file.h"
#include "data/source_connection.h"
#include "data/source_files.h"
#include "data/source_opening.h"
#include "data/text_layouts.h"
#include "data/text_record_cursor.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "platform/regular_file.h"
#include "platform/system_files.h"

namespace pelvanto {

namespace {

constexpr char kSep = '\x1f';

template <class Obj>
bool boundToConnected(const Obj& o, const std::vector<DataSourceObject>& sources) {
    return isBoundToDataSource(o) && o.dataSourceNumber <= static_cast<int>(sources.size()) &&
           sources[o.dataSourceNumber - 1].connected;
}

// The key that decides what a query source gives: the source's opening
// values (its file and the file's stamp for file kinds) and its query.
std::string querySourceKey(const std::string& labelFolder, const DataSourceObject& s) {
    std::string key = "q";
    key += kSep + std::to_string(s.kind);
    switch (s.kind) {
        case DataSourceKind::Excel:
        case DataSourceKind::DBase:
        case DataSourceKind::Access: {
            key += kSep + labelFolder + kSep + s.server + kSep + s.password;
            break;
        }
        case DataSourceKind::Custom:
            key += kSep + s.server;
            break;
        default: {
            const ServerValues v = applyServerDefaults(s.kind, s.server, s.userName, s.port);
            key +=
                kSep + v.location + kSep + s.database + kSep + v.userName + kSep + s.password + kSep + v.port;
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

int countRecordsToPrint(const std::vector<BarcodeObject>& barcodes,
                        const std::vector<ParagraphObject>& paragraphs, const std::vector<TextObject>& texts,
                        const std::vector<PictureObject>& pictures,
                        const std::vector<DataSourceObject>& sources) {
    int result = 0;
    auto consider = [&](int sourceNumber) {
        const DataSourceObject& s = sources[sourceNumber - 1];
        double span = static_cast<double>(s.lastRecord) - static_cast<double>(s.firstRecord) + 1.0;
        const double step = textToNumber(s.recordStep);
        span = step - 1.0 > kNumberTolerance ? span / step : span;
        const float quotient = static_cast<float>(span);
        const double whole = std::trunc(static_cast<double>(quotient));
        const double count =
            whole - quotient < -kNumberTolerance ? whole + 1.0 : static_cast<double>(quotient);
        if (count - result > kNumberTolerance) result = truncToInt32(count);
    };
    for (const auto& o : barcodes)
        if (boundToConnected(o, sources)) consider(o.dataSourceNumber);
    for (const auto& o : paragraphs)
        if (boundToConnected(o, sources)) consider(o.dataSourceNumber);
    for (const auto& o : texts)
        if (boundToConnected(o, sources)) consider(o.dataSourceNumber);
    for (const auto& o : pictures)
        if (boundToConnected(o, sources)) consider(o.dataSourceNumber);
    return result;
}

bool isUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            // Runs of plain ASCII are passed eight bytes at a time.
            uint64_t word = 0;
            while (i + 8 <= n && (std::memcpy(&word, p + i, 8), (word & 0x8080808080808080ULL) == 0)) i += 8;
            continue;
        }
        std::size_t len;
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF)
            len = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        if (i + len > n) return false;
        if (p[i + 1] < lo || p[i + 1] > hi) return false;
        for (std::size_t k = 2; k < len; ++k)
            if (p[i + k] < 0x80 || p[i + k] > 0xBF) return false;
        i += len;
    }
    return true;
}

namespace {

std::string textFileTooLarge() {
    return fillTextMarks(dataText(7, 70, "LabTriPubTriSource5", "文本文件大于 %1 MiB"),
                         {std::to_string(kMaxTextSourceBytes >> 20)});
}

}  // namespace

std::string textFileNotFound(std::string_view labelFolder, std::string_view path) {
    const std::string asGiven(path);
    if (fileAtPath(asGiven) == FileAtPath::NotRegular) return sourceFileReason(asGiven, path);
    const std::string beside = std::string(labelFolder) + asGiven;
    if (!labelFolder.empty() && fileAtPath(beside) == FileAtPath::NotRegular)
        return sourceFileReason(beside, path);
    return fillTextMarks(dataText(7, 70, "LabTriPubTriSource1", "找不到文本文件“%1”"), {std::string(path)});
}

// The file opened for reading when it is a regular file within the cap; -1
// with the reason otherwise. Opened without blocking so that a FIFO or a
// device cannot stall the run before it is looked at.
int openTextSource(const std::string& resolvedPath, std::string& why) {
    FileAtPath found = FileAtPath::Missing;
    const int fd = openRegularFile(resolvedPath, &found);
    if (fd < 0) {
        why = found == FileAtPath::NotRegular
                  ? dataText(7, 70, "LabTriPubTriSource3", "文本数据源不是普通文件")
                  : dataText(7, 70, "LabTriPubTriSource2", "无法打开文本文件");
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        why = dataText(7, 70, "LabTriPubTriSource2", "无法打开文本文件");
    } else if (isSystemTreeFile(fd, resolvedPath)) {
        why = dataText(7, 70, "LabTriPubTriSource4", "文本数据源位于 /proc、/sys 或 /dev 下");
    } else if (static_cast<unsigned long long>(st.st_size) > kMaxTextSourceBytes) {
        why = textFileTooLarge();
    } else {
        return fd;
    }
    ::close(fd);
    return -1;
}

namespace {

// The bytes of a text file, read as UTF-8 when they are valid UTF-8 (a
// leading byte-order mark dropped), else as GB18030. Reading stops at the cap
// even when the file grows while it is read.
bool readTextLines(const std::string& resolvedPath, SourceConnection::TextLines& out,
                   std::string* whyNot = nullptr) {
    std::string why;
    const int fd = openTextSource(resolvedPath, why);
    if (fd < 0) {
        if (whyNot) *whyNot = why;
        return false;
    }
    // One allocation for a file whose size is known; reading still stops at
    // the cap when the file grows meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) out.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[1 << 16];
    ssize_t got;
    std::size_t lineStart = 0;  // where the line being read begins
    std::size_t lineEnds = 0;   // the line ends read so far
    while ((got = ::read(fd, chunk, sizeof chunk)) > 0) {
        if (out.bytes.size() + static_cast<std::size_t>(got) > kMaxTextSourceBytes) {
            ::close(fd);
            out.bytes.clear();
            if (whyNot) *whyNot = textFileTooLarge();
            return false;
        }
        std::size_t at = out.bytes.size();
        out.bytes.append(chunk, static_cast<std::size_t>(got));
        // A line longer than a field's value can be is not read on: the
        // lines before it are the records there are, and it is refused.
        bool tooLong = false;
        while (!tooLong) {
            const std::size_t end = out.bytes.find('\n', at);
            const std::size_t stop = end == std::string::npos ? out.bytes.size() : end;
            // The text of the line so far, a CR before its end aside.
            std::size_t length = stop - lineStart;
            if (length > 0 && out.bytes[stop - 1] == '\r') --length;
            tooLong = length > kMaxSourceValueBytes;
            if (tooLong || end == std::string::npos) break;
            ++lineEnds;
            lineStart = at = end + 1;
        }
        if (tooLong) {
            out.bytes.resize(lineStart);
            out.longLine = lineEnds + 1;
            break;
        }
    }
    ::close(fd);
    if (got < 0) {
        out.bytes.clear();
        if (whyNot) *whyNot = dataText(7, 70, "LabTriPubTriSource6", "无法读取文本文件");
        return false;
    }
    out.utf8 = isUtf8(out.bytes);
    if (out.utf8 && out.bytes.rfind("\xEF\xBB\xBF", 0) == 0) out.bytes.erase(0, 3);
    return true;
}

}  // namespace

std::string textSourceRefusal(const std::string& resolvedPath) {
    std::string why;
    const int fd = openTextSource(resolvedPath, why);
    if (fd >= 0) ::close(fd);
    return why;
}

bool readTextSourceRecords(const std::string& resolvedPath, SourceConnection::TextLines& records) {
    records = {};
    const bool read = readTextLines(resolvedPath, records);
    records.findUpTo(static_cast<std::size_t>(-1));
    return read;
}

std::vector<std::string> readTextSourceLines(const std::string& resolvedPath, bool* ok) {
    SourceConnection::TextLines t;
    const bool read = readTextLines(resolvedPath, t);
    if (ok) *ok = read;
    t.findUpTo(static_cast<std::size_t>(-1));
    std::vector<std::string> lines;
    lines.reserve(t.lines.size());
    for (std::size_t i = 0; i < t.lines.size(); ++i) lines.emplace_back(t.line(i));
    return lines;
}

namespace {

// Why a record of the source's range has no value: records count from 1, and
// a range that starts below (a damaged label) would print empty labels for
// ever.
std::string noSuchRecord(int record) {
    return fillTextMarks(dataText(7, 70, "LabTriPubTriRefuse14", "第 %1 条记录不存在：记录从 1 开始编号。"),
                         {std::to_string(record)});
}

// Why a record within the source's range has no value: the source now gives
// fewer records than the label was saved with.
std::string fewerRecords(std::size_t count) {
    return fillTextMarks(dataText(7, 70, "LabTriPubTriRefuse10", "数据源现在只有 %1 条记录。"),
                         {std::to_string(count)});
}

// Field `fieldName` of a record as its layout splits it: a made name of any
// pack picks the field of its number. `failure`, when given, tells why the
// record gives no value (no such field name, fewer fields in the record).
std::string pickField(std::string_view line, int layout, std::string_view delimiter,
                      std::string_view fieldName, std::string_view word, std::string* failure) {
    if (layout == kLayoutWholeLine) return std::string(line);
    const int number = madeFieldNumber(fieldName, word);
    if (number < 1) {
        if (failure) *failure = dataText(7, 70, "LabTriPubTriRefuse4", "数据源中没有这个字段。");
        return {};
    }
    std::vector<std::string> fields = splitTextLine(line, layout, delimiter);
    if (static_cast<std::size_t>(number) > fields.size()) {
        if (failure)
            *failure = fillTextMarks(dataText(7, 70, "LabTriPubTriRefuse3", "该记录只有 %1 个字段。"),
                                     {std::to_string(fields.size())});
        return {};
    }
    return std::move(fields[static_cast<std::size_t>(number) - 1]);
}

}  // namespace

std::string pickTextFileField(std::string_view line, int layout, std::string_view delimiter,
                              std::string_view fieldName, std::string* failure) {
    return pickField(line, layout, delimiter, fieldName, textFieldWord(), failure);
}

std::string readTextFileRecord(SourceConnection& connection, const std::string& labelFolder,
                               std::string_view path, int layout, std::string_view delimiter,
                               std::string_view fieldName, int record, std::string* failure, int lastRecord) {
    if (record < 1) {
        if (failure) *failure = noSuchRecord(record);
        return {};
    }
    // The file is found and opened once a run and read record by record
    // (data/text_record_cursor.h): a run's memory does not grow with it, and
    // a file changed during the run fails the records after the change.
    const std::string key = std::string("t") + kSep + labelFolder + kSep + std::string(path);
    TextRecordCursor* lines = connection.textCursor(key);
    std::string why;
    if (!lines) {
        lines = &connection.keepTextCursor(key, std::make_unique<TextRecordCursor>());
        const std::string file = resolveSourceFile(labelFolder, path);
        if (file.empty())
            lines->refuse(textFileNotFound(labelFolder, path));
        else
            lines->open(file, why);
    }
    if (!lines->refusal().empty()) {
        if (failure) *failure = dataText(7, 70, "LabTriPubTriRefuse5", "数据源连接失败：") + lines->refusal();
        return {};
    }
    if (record > static_cast<int>(lines->lineCount())) {
        if (failure && lines->longLine() > 0 && static_cast<std::size_t>(record) >= lines->longLine())
            *failure = fillTextMarks(
                dataText(7, 70, "LabTriPubTriRefuse20", "文本文件第 %1 行超过 %2 MB。"),
                {std::to_string(lines->longLine()), std::to_string(kMaxSourceValueBytes >> 20)});
        else if (failure && record <= lastRecord)
            *failure = fewerRecords(lines->lineCount());
        return {};
    }
    std::string text;
    if (!lines->line(static_cast<std::size_t>(record - 1), text, why)) {
        if (failure) *failure = dataText(7, 70, "LabTriPubTriRefuse5", "数据源连接失败：") + why;
        return {};
    }
    return pickField(text, layout, delimiter, fieldName, connection.textFieldWordForRun(), failure);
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
    if (file.empty()) {
        // The file is gone: so is its database.
        closeEdbDatabase(std::string(path));
        closeEdbDatabase(labelFolder + std::string(path));
        return {};
    }
    if (!isEdbDatabaseOpen(file) && !openEdbDatabase(file, password)) return {};
    // Read through the database's cursor: as far as the labels reach.
    bool last = false;
    std::string value = openEdbValue(file, record, fieldName, &last);
    if (last) closeEdbDatabase(file);
    return value;
}

SourceConnection::StreamedRows& queryRowsForRun(const std::string& labelFolder,
                                                const DataSourceObject& source,
                                                SourceConnection& connection) {
    const std::string key = querySourceKey(labelFolder, source);
    if (SourceConnection::StreamedRows* rows = connection.streamedRead(key)) return *rows;
    // The source is opened once a run, on a connection of its own so that
    // its rows can be read only as far as the labels reach; a source that
    // failed stays failed for the run, with its reason. The run's
    // connection hands over the source when it has just opened it (a check
    // or a reconnect before the run): one connection, not two.
    auto stream = std::make_unique<SourceConnection::StreamedRows>();
    SourceConnection own;
    const bool handedOver = connection.isOpen() && !connection.openedFor().empty() &&
                            connection.openedFor() == dataSourceOpeningKey(labelFolder, source);
    if (handedOver) own.adopt(connection);
    if (!handedOver && !openDataSource(own, labelFolder, source)) {
        stream->openReason = own.lastError().empty() ? source.name : own.lastError();
        stream->openFailure = dataText(7, 70, "LabTriPubTriRefuse5", "数据源连接失败：") + stream->openReason;
    } else {
        // No row past the source's range is read (a label past it is empty).
        const int reach = std::max(source.firstRecord, source.lastRecord);
        stream->cursor = own.openCursor(source.tableName, reach < 1 ? 1 : static_cast<std::size_t>(reach));
        if (stream->cursor) {
            stream->columns = stream->cursor->columns();
            stream->backend = own.releaseBackend();
        } else {
            stream->queryFailed = true;
            stream->openReason = own.lastError();
            stream->openFailure =
                dataText(7, 70, "LabTriPubTriRefuse6", "数据源的查询失败：") + own.lastError();
        }
    }
    return connection.keepStream(key, std::move(stream));
}

std::string fetchDataSourceValue(const std::string& labelFolder, const DataSourceObject& source,
                                 SourceConnection& connection, std::string_view fieldName, int labelNumber,
                                 std::string* failure) {
    const int record = recordNumberForLabel(source, labelNumber);
    switch (source.kind) {
        case DataSourceKind::TextFile:
            return readTextFileRecord(connection, labelFolder, source.server, source.delimiterOption,
                                      source.delimiterText, fieldName, record, failure, source.lastRecord);
        case DataSourceKind::Edb:
            return readEdbRecord(labelFolder, source.server, source.password, record, fieldName);
        case DataSourceKind::MySql:
        case DataSourceKind::Excel:
        case DataSourceKind::DBase:
        case DataSourceKind::Access:
        case DataSourceKind::Db2:
        case DataSourceKind::Oracle:
        case DataSourceKind::SqlServer:
        case DataSourceKind::Custom: {
            SourceConnection::StreamedRows* rows = &queryRowsForRun(labelFolder, source, connection);
            if (!rows->openFailure.empty()) {
                if (failure) *failure = rows->openFailure;
                return {};
            }
            if (record < 1) {
                if (failure) *failure = noSuchRecord(record);
                return {};
            }
            const int column = rows->columnIndex(fieldName);
            if (column < 0) {
                // The query no longer gives the field (a column renamed or
                // dropped since the label was saved).
                if (failure) *failure = dataText(7, 70, "LabTriPubTriRefuse4", "数据源中没有这个字段。");
                return {};
            }
            rows->readUpTo(static_cast<std::size_t>(record));
            if (record > static_cast<int>(rows->rows.size()) && rows->capReached) {
                if (failure)
                    *failure = fillTextMarks(dataText(7, 70, "LabTriPubTriRefuse19",
                                                      "查询已达到 %1 行的行数上限，读不到第 %2 条记录。"),
                                             {std::to_string(kMaxQueryRows), std::to_string(record)});
                return {};
            }
            if (record > static_cast<int>(rows->rows.size())) {
                // Past the rows read: a fetch the driver failed, or a result
                // that ends before the records the label was saved with;
                // neither is a value. Past the source's own range (a label
                // counted by a longer source) is the empty text.
                if (failure && !rows->failure.empty())
                    *failure = dataText(7, 70, "LabTriPubTriRefuse7", "读取记录失败：") + rows->failure;
                else if (failure && record <= source.lastRecord)
                    *failure = fewerRecords(rows->rows.size());
                return {};
            }
            const auto& row = rows->rows[record - 1];
            return column >= static_cast<int>(row.size()) ? std::string() : row[column];
        }
        default:
            // A kind this program cannot read (a label from elsewhere): no
            // value, and said, so the label never prints without it.
            if (failure) *failure = dataText(7, 70, "LabTriPubTriRefuse5", "数据源连接失败：") + source.name;
            return {};
    }
}

}  // namespace pelvanto
