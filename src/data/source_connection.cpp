/*
 * Connects to one data source and runs checked queries on it. open routes the connection text to
 * an ODBC, Excel or dBase back end, and every query passes labelQueryRefusal before the back end
 * sees it. Cursors are wrapped so that no reader gets more than kMaxQueryRows rows unnoticed. What
 * a print run has read (whole results, streamed rows, text cursors) is kept in maps keyed by the
 * caller's string. These maps last until the next startRun, and close leaves them in place; open
 * or adopt must come before any query.
 */
#include "data/source_connection.h"

#include <algorithm>

#include "core/translation.h"
#include "data/data_texts.h"
#include "data/driver_map.h"
#include "data/source_backends.h"
#include "data/sql_guard.h"
#include "data/text_layouts.h"
#include "data/text_record_cursor.h"
#include "platform/codepage.h"
#include "surface/picture_store.h"

namespace pelvanto {

// Case-insensitive for ASCII letters only: other bytes, including every byte of a multi-byte UTF-8
// character, must match exactly.
bool sameFieldName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// An exact match wins over a case-insensitive one, so with columns "Name" and "NAME" the name
// "NAME" picks the second; otherwise the first case-insensitive match is used; -1 when none
// matches.
int QueryResult::columnIndex(std::string_view name) const {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i] == name) return static_cast<int>(i);
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (sameFieldName(columns[i], name)) return static_cast<int>(i);
    return -1;
}

namespace {

class MemoryCursor final : public RowCursor {
  public:
    explicit MemoryCursor(QueryResult result) : result_(std::move(result)) {}
    const std::vector<std::string>& columns() const override { return result_.columns; }
    bool next(std::vector<std::string>& row) override {
        if (at_ >= result_.rows.size()) return false;
        // Rows are moved out, so each row can be given only once.
        row = std::move(result_.rows[at_++]);
        return true;
    }

  private:
    QueryResult result_;
    std::size_t at_ = 0;
};

// A cursor that gives at most `cap` rows: one more ends it with the cap as
// its failure, so a reader of every row never takes the part for the whole.
class CappedCursor final : public RowCursor {
  public:
    CappedCursor(std::unique_ptr<RowCursor> inner, std::size_t cap) : inner_(std::move(inner)), cap_(cap) {}
    const std::vector<std::string>& columns() const override { return inner_->columns(); }
    bool next(std::vector<std::string>& row) override {
        if (!failure_.empty()) return false;
        // With a cap of 3, three rows pass; on the fourth call the inner cursor is asked once
        // more, and only if it has a row does the cap text become the failure. An exact fit of 3
        // rows ends cleanly.
        if (given_ >= cap_) {
            if (inner_->next(row))
                failure_ = fillTextMarks(dataText(7, 70, "LabTriPubTriSource15", "查询给出的行超过 %1 行"),
                                         {std::to_string(cap_)});
            row.clear();
            return false;
        }
        if (!inner_->next(row)) return false;
        ++given_;
        return true;
    }
    // The cap failure takes precedence over the inner cursor's own failure.
    std::string failure() const override { return failure_.empty() ? inner_->failure() : failure_; }

  private:
    std::unique_ptr<RowCursor> inner_;
    std::size_t cap_;
    std::size_t given_ = 0;
    std::string failure_;
};

class TellingCursor final : public RowCursor {
  public:
    TellingCursor(std::unique_ptr<RowCursor> inner, std::shared_ptr<std::string> said)
        : inner_(std::move(inner)), said_(std::move(said)) {}
    const std::vector<std::string>& columns() const override { return inner_->columns(); }
    // At every end, clean or failed, the inner failure is written to the shared text (empty on a
    // clean end). The holder can therefore learn why the rows stopped after this cursor is gone.
    bool next(std::vector<std::string>& row) override {
        if (inner_->next(row)) return true;
        *said_ = inner_->failure();
        return false;
    }
    std::string failure() const override { return inner_->failure(); }

  private:
    std::unique_ptr<RowCursor> inner_;
    std::shared_ptr<std::string> said_;
};

std::string notConnected() { return dataText(7, 70, "LabTriPubTriSource7", "无法连接数据源"); }

// Why a source did not connect, with what the driver or the loader said when
// it said anything.
std::string notConnectedFor(const std::string& said) {
    if (said.empty()) return notConnected();
    return fillTextMarks(dataText(7, 70, "LabTriPubTriSource20", "无法连接数据源：%1"), {said});
}

// Why a driver connection did not open, in the user's language where the
// program can tell (a server that did not answer in time), with what the
// driver said.
std::string odbcOpenReason(const std::string& family, const OdbcOpenFailure& f) {
    // A driver text starting with "HYT0" is the ODBC time-out SQLSTATE class. For MySQL, a wait
    // that reached the time-out also counts as a time-out.
    const bool timedOut = f.givenUp || f.driverText.rfind("HYT0", 0) == 0 ||
                          (family == "mysql" && f.waitedSeconds >= kServerConnectSeconds);
    if (timedOut) {
        // The time waited, as it was: at least the time-out the driver was given.
        const long long waited = std::max<long long>(f.waitedSeconds, kServerConnectSeconds);
        std::string why = fillTextMarks(dataText(7, 70, "LabTriPubTriRefuse11", "服务器在 %1 秒内没有应答。"),
                                        {std::to_string(waited)});
        return f.driverText.empty() ? why : why + " (" + f.driverText + ")";
    }
    return notConnectedFor(f.driverText);
}

}  // namespace

// A null cursor is passed back as it is, unwrapped.
std::unique_ptr<RowCursor> tellingFailure(std::unique_ptr<RowCursor> cursor,
                                          std::shared_ptr<std::string> said) {
    if (!cursor) return cursor;
    return std::make_unique<TellingCursor>(std::move(cursor), std::move(said));
}

// The default back end ignores the row hint: it runs the whole select into memory and serves the
// rows from there. It returns null when the select fails.
std::unique_ptr<RowCursor> SourceBackend::openCursor(const std::string& sql, std::size_t) {
    std::optional<QueryResult> r = select(sql);
    if (!r) return nullptr;
    return std::make_unique<MemoryCursor>(std::move(*r));
}

bool SourceConnection::admitQuery(std::string_view sql) {
    // Without a back end, an earlier reason, such as the one left by a failed open, is kept rather
    // than replaced.
    if (!backend_) {
        if (error_.empty()) error_ = dataText(7, 70, "LabTriPubTriSource8", "数据源没有打开");
        return false;
    }
    // An admitted query leaves error_ empty, which clears any earlier error.
    error_ = labelQueryRefusal(sql, backend_->sqlDialect());
    return error_.empty();
}

std::unique_ptr<RowCursor> SourceConnection::openCursor(std::string_view sql, std::size_t rows) {
    if (!admitQuery(sql)) return nullptr;
    // The back end's hint is the asked count plus one, but the cap applied below is always
    // kMaxQueryRows, whatever was asked.
    rows = std::clamp<std::size_t>(rows, 1, kMaxQueryRows);
    // One row more than the reader takes tells that the result goes on.
    auto cursor = backend_->openCursor(std::string(sql), rows + 1);
    if (!cursor) {
        error_ = backend_->lastError();
        if (error_.empty()) error_ = dataText(7, 70, "LabTriPubTriSource9", "数据源拒绝了查询");
        return nullptr;
    }
    return std::make_unique<CappedCursor>(std::move(cursor), kMaxQueryRows);
}

void SourceConnection::StreamedRows::readUpTo(std::size_t count) {
    std::vector<std::string> row;
    // A record past the cap asks the cursor once more: it says whether the
    // result goes on past the cap.
    count = std::min(count, kMaxQueryRows + 1);
    // Once the cursor has ended it is null, so later calls read nothing more. The back end is
    // dropped with it so that the source closes as soon as its rows are read.
    while (cursor && rows.size() < count) {
        if (!cursor->next(row)) {
            // The end: nothing more to read, and the source can go.
            failure = cursor->failure();
            // Reading kMaxQueryRows rows and then asking for one more makes CappedCursor report
            // the cap, which sets capReached; a source that ends exactly at the cap leaves the
            // failure empty.
            capReached = rows.size() >= kMaxQueryRows && !failure.empty();
            cursor.reset();
            backend.reset();
            break;
        }
        rows.push_back(std::move(row));
    }
}

// Copies the column names into a probe on each call, so that the lookup follows the same
// exact-then-case-insensitive rule as QueryResult.
int SourceConnection::StreamedRows::columnIndex(std::string_view name) const {
    QueryResult probe;
    probe.columns = columns;
    return probe.columnIndex(name);
}

SourceConnection::StreamedRows* SourceConnection::streamedRead(const std::string& key) {
    auto it = streams_.find(key);
    return it == streams_.end() ? nullptr : it->second.get();
}

SourceConnection::StreamedRows& SourceConnection::keepStream(const std::string& key,
                                                             std::unique_ptr<StreamedRows> rows) {
    // A second stream under the same key replaces and destroys the first. The returned reference
    // stays valid until then or until startRun clears the map.
    auto& slot = streams_[key];
    slot = std::move(rows);
    return *slot;
}

void SourceConnection::TextLines::findUpTo(std::size_t count) {
    // Lines are found lazily, starting from `scanned`. For "a\r\nb" this gives (0,1) and (3,1). A
    // final newline adds no empty last line, but "\n\n" gives two blank lines.
    while (lines.size() < count && scanned < bytes.size()) {
        const std::size_t start = scanned;
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::size_t stop = end;
        if (stop > start && bytes[stop - 1] == '\r') --stop;
        lines.emplace_back(start, stop - start);
        scanned = end + 1;
    }
}

// i must be below lines.size(), so findUpTo must have reached it. A non-UTF-8 file is converted
// from GB18030 on every call.
std::string SourceConnection::TextLines::line(std::size_t i) const {
    const std::string_view raw = std::string_view(bytes).substr(lines[i].first, lines[i].second);
    return utf8 ? std::string(raw) : gb18030ToUtf8(raw);
}

TextRecordCursor* SourceConnection::textCursor(const std::string& key) {
    auto it = cursors_.find(key);
    return it == cursors_.end() ? nullptr : it->second.get();
}

TextRecordCursor& SourceConnection::keepTextCursor(const std::string& key,
                                                   std::unique_ptr<TextRecordCursor> cursor) {
    // Same as keepStream: an existing cursor under the key is replaced.
    auto& slot = cursors_[key];
    slot = std::move(cursor);
    return *slot;
}

SourceConnection::SourceConnection() = default;
SourceConnection::~SourceConnection() = default;

bool SourceConnection::open(std::string_view connectionText) {
    // Drops any previous back end and error first, so a failed open never leaves the old source
    // usable.
    close();
    const SourceRoute route = routeConnectionText(connectionText);
    std::string said;  // what kept a file reader from opening, when anything did
    switch (route.backend) {
        case SourceBackendKind::Odbc: {
            OdbcOpenFailure failure;
            backend_ = openOdbcBackend(route.odbcText, route.dbmsFamily, &failure);
            if (!backend_) {
                error_ = odbcOpenReason(route.dbmsFamily, failure);
                return false;
            }
            break;
        }
        case SourceBackendKind::ExcelFile:
            backend_ = openExcelBackend(route.path, &said);
            break;
        case SourceBackendKind::DbaseFiles:
            backend_ = openDbaseBackend(route.path, &said);
            break;
        case SourceBackendKind::Refused:
            error_ = route.refusal.empty() ? dataText(7, 70, "LabTriPubTriSource10", "连接文本被拒绝")
                                           : route.refusal;
            return false;
    }
    // The Excel and dBase readers report failure only as a null back end, with the loader's words,
    // if any, in `said`.
    if (!backend_) error_ = notConnectedFor(said);
    return backend_ != nullptr;
}

void SourceConnection::adopt(SourceConnection& other) {
    // Takes over the other connection's back end and opened_. The run caches of this connection
    // are left as they are.
    close();
    opened_ = other.opened_;
    backend_ = other.releaseBackend();
}

// Leaves the run caches in place: a stream holds its own back end, and only startRun or dropRun
// clears them.
void SourceConnection::close() {
    backend_.reset();
    opened_.clear();
    error_.clear();
}

std::optional<QueryResult> SourceConnection::runQuery(std::string_view sql) {
    std::unique_ptr<RowCursor> cursor = openCursor(sql);
    if (!cursor) return std::nullopt;
    QueryResult out;
    out.columns = cursor->columns();
    std::vector<std::string> row;
    while (out.rows.size() < kMaxQueryRows && cursor->next(row)) out.rows.push_back(std::move(row));
    if (std::string why = cursor->failure(); !why.empty()) {
        error_ = fillTextMarks(dataText(7, 70, "LabTriPubTriSource11", "数据源出错：%1"), {why});
        return std::nullopt;
    }
    return out;
}

std::vector<std::string> SourceConnection::listTables() {
    if (!backend_) return {};
    return backend_->tables();
}

std::optional<std::vector<ColumnInfo>> SourceConnection::listColumns(std::string_view table) {
    if (!backend_) return std::nullopt;
    return backend_->columns(std::string(table));
}

std::string quoteIdentifierWith(char quote, std::string_view name) {
    const char open = quote;
    // '[' is closed by ']'; any other quote closes with itself. The closing character is doubled
    // inside the name: '"' with a"b gives "a""b", and '[' with x]y gives [x]]y].
    const char close = quote == '[' ? ']' : quote;
    std::string out(1, open);
    for (char c : name) {
        out += c;
        if (c == close) out += close;
    }
    out += close;
    return out;
}

std::string SourceConnection::quoteIdentifier(std::string_view name) const {
    // With no back end open, brackets are used.
    return quoteIdentifierWith(backend_ ? backend_->identifierQuote() : '[', name);
}

void SourceConnection::startRun() {
    // A carried run keeps the previous run's reads once. The flag is reset below, so the run after
    // that starts empty again.
    if (!carried_) {
        reads_.clear();
        streams_.clear();
        cursors_.clear();
    }
    carried_ = false;
    // The field word and the first refusal reason are worked out afresh for every run.
    haveFieldWord_ = false;
    refused_.clear();
    // Linked pictures are decoded once a run, as they are when the run starts.
    PictureStore::instance().forgetDecodedFiles();
}

void SourceConnection::dropRun() {
    // Clears the carry first, so the caches are always dropped.
    carried_ = false;
    startRun();
}

void SourceConnection::refuseValue(const std::string& reason) {
    // Only the first reason of a run is kept; later ones are ignored until startRun.
    if (refused_.empty()) refused_ = reason;
}

// Computed at most once per run, on first use.
const std::string& SourceConnection::textFieldWordForRun() {
    if (!haveFieldWord_) {
        fieldWord_ = textFieldWord();
        haveFieldWord_ = true;
    }
    return fieldWord_;
}

// Null when the key was not read in this run. Readers share the same const result rather than each
// holding a copy.
std::shared_ptr<const QueryResult> SourceConnection::cachedRead(const std::string& key) const {
    auto it = reads_.find(key);
    return it == reads_.end() ? nullptr : it->second;
}

void SourceConnection::keepRead(const std::string& key, std::shared_ptr<const QueryResult> result) {
    // A later result under the same key replaces the earlier one.
    reads_[key] = std::move(result);
}

}  // namespace pelvanto
