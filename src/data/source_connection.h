#pragma once
// The connection on which a window opens one data source at a time. It opens
// a connection text read-only (through unixODBC, or through our own readers
// for Excel and dBase files), lists tables and columns, and runs single
// SELECT statements. It also keeps, for the run it serves, what was read, so
// that the values of label n are not read from the start for every label.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/sql_guard.h"

namespace pelvanto {

// Field names match as the databases match them: ASCII letters in either case.
bool sameFieldName(std::string_view a, std::string_view b);

// A query result with every value as text (NULL as the empty text).
struct QueryResult {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;

    // The position of a column by name: exact match first, then without regard
    // to ASCII letter case; -1 when none.
    int columnIndex(std::string_view name) const;
};

struct ColumnInfo {
    std::string name;
    int adoType = 0;  // the ADO data type code (3 integer, 5 double, 7 date, 202 text, ...)
};

// The rows of a query, read one at a time.
class RowCursor {
  public:
    virtual ~RowCursor() = default;
    virtual const std::vector<std::string>& columns() const = 0;
    // The next row; false at the end or when the driver fails.
    virtual bool next(std::vector<std::string>& row) = 0;
    // Why next() returned false when the source failed (a row or value that
    // could not be read, a value too long); empty at the end of the rows.
    virtual std::string failure() const { return {}; }
};

// One open source behind a connection.
class SourceBackend {
  public:
    virtual ~SourceBackend() = default;
    virtual std::optional<QueryResult> select(const std::string& sql) = 0;
    // By default the whole result, served from memory. `rows`: the most rows
    // the reader will take, which a driver that holds a result may ask the
    // server for instead of all.
    virtual std::unique_ptr<RowCursor> openCursor(const std::string& sql, std::size_t rows);
    virtual std::vector<std::string> tables() = 0;
    virtual std::optional<std::vector<ColumnInfo>> columns(const std::string& table) = 0;
    // The identifier quote: '[' (brackets), '`' or '"'.
    virtual char identifierQuote() const = 0;
    // Whose quoting and comment rules the source's SQL follows.
    virtual SqlDialect sqlDialect() const { return SqlDialect::Generic; }
    // Why the last openCursor or select failed, as the driver says it; empty
    // when the back end cannot tell.
    virtual std::string lastError() const { return {}; }
};

// The most rows a query of a label's source gives, and how long one
// statement may run on a server, in seconds.
inline constexpr std::size_t kMaxQueryRows = 1'000'000;
inline constexpr int kQueryTimeoutSeconds = 60;
// The longest value one field of a row may give; a longer one fails the read.
inline constexpr std::size_t kMaxSourceValueBytes = std::size_t{8} << 20;

class TextRecordCursor;

class SourceConnection {
  public:
    SourceConnection();
    ~SourceConnection();
    SourceConnection(const SourceConnection&) = delete;
    SourceConnection& operator=(const SourceConnection&) = delete;

    // Closes what is open, then opens the text read-only. False when the text
    // is refused (a driver that is not registered, a driver path, SAVEFILE or
    // FILEDSN), the driver is missing or the source does not open; the
    // connection is then closed.
    bool open(std::string_view connectionText);
    void close();
    // Why the last open, query or cursor failed (no password in it); empty
    // after a success.
    const std::string& lastError() const { return error_; }
    // A reason found outside the connection (a source file not found), kept
    // as lastError; what is open stays open.
    void setFailure(std::string reason) { error_ = std::move(reason); }
    bool isOpen() const { return backend_ != nullptr; }

    // Runs one SELECT statement; nullopt when nothing is open, the text is
    // refused by labelQueryRefusal in the source's dialect, the driver
    // refuses it or a row cannot be read (lastError says why). At most
    // kMaxQueryRows rows.
    std::optional<QueryResult> runQuery(std::string_view sql);
    // Whether the guard lets the query run on the open source (by its
    // dialect), without running it; lastError says why not.
    bool admitQuery(std::string_view sql);
    std::vector<std::string> listTables();
    std::optional<std::vector<ColumnInfo>> listColumns(std::string_view table);
    // The name as a quoted identifier by the open source's rules (brackets
    // when nothing is open), the quote character inside it doubled.
    std::string quoteIdentifier(std::string_view name) const;

    // Opens a single SELECT for reading row by row; nullptr as for runQuery.
    // Every statement the program runs on a source comes through here: the
    // guard in the source's dialect, a forward-only read one row at a time,
    // at most `rows` rows (never more than kMaxQueryRows: past it the cursor
    // ends with the cap as its failure) of values of at most
    // kMaxSourceValueBytes.
    std::unique_ptr<RowCursor> openCursor(std::string_view sql, std::size_t rows = kMaxQueryRows);
    // Hands the open source over (the connection is then closed).
    std::unique_ptr<SourceBackend> releaseBackend() {
        opened_.clear();
        return std::move(backend_);
    }
    // Which source is open, as its opener marked it (dataSourceOpeningKey of
    // source_opening.h); empty after another open, a close or a hand-over.
    void markOpenedFor(std::string key) { opened_ = std::move(key); }
    // Takes what `other` has open, with its mark; `other` is then closed.
    void adopt(SourceConnection& other);
    const std::string& openedFor() const { return opened_; }

    // A query of the run read as far as the labels have reached: the source it
    // runs on, its cursor and the rows read so far.
    struct StreamedRows {
        std::unique_ptr<SourceBackend> backend;
        std::unique_ptr<RowCursor> cursor;
        std::vector<std::string> columns;
        std::vector<std::vector<std::string>> rows;
        // Why the rows ended early: the cursor's failure (empty when the
        // result ended).
        std::string failure;
        // The result went on past kMaxQueryRows rows: no record after them is read.
        bool capReached = false;
        // Why the source gives no rows at all for the run: it did not open,
        // or its query failed (queryFailed); openReason is the reason alone,
        // without the words that say which.
        std::string openFailure;
        std::string openReason;
        bool queryFailed = false;
        // Reads on until `count` rows are there or the result ends.
        void readUpTo(std::size_t count);
        int columnIndex(std::string_view name) const;
    };
    StreamedRows* streamedRead(const std::string& key);
    StreamedRows& keepStream(const std::string& key, std::unique_ptr<StreamedRows> rows);

    // A text source as read for the run: its bytes, whether they are UTF-8,
    // and where the lines found so far lie (lines are found as far as the
    // labels reach).
    struct TextLines {
        std::string bytes;
        bool utf8 = true;
        std::vector<std::pair<std::size_t, std::size_t>> lines;  // start, length without the line end
        std::size_t scanned = 0;                                 // bytes looked at for line ends
        std::string failure;                                     // why the file could not be read for the run
        std::size_t longLine =
            0;  // the line (from 1) longer than kMaxSourceValueBytes, where reading stopped
        // Finds lines until there are `count` or the bytes end.
        void findUpTo(std::size_t count);
        // Line i (from 0) as UTF-8.
        std::string line(std::size_t i) const;
    };
    // A text source as the run reads it, record by record
    // (data/text_record_cursor.h), kept like the reads below.
    TextRecordCursor* textCursor(const std::string& key);
    TextRecordCursor& keepTextCursor(const std::string& key, std::unique_ptr<TextRecordCursor> cursor);

    // What was read during the run. Entries are keyed by everything that
    // decides what a read gives (the connection text, the query, the file and
    // its size and time); startRun forgets them all, unless what was read was
    // carried into the run.
    void startRun();
    // What was read so far belongs to the run about to start (a print run's
    // check of its sources read their first records): the next startRun
    // keeps it, so a source's query runs once a print.
    void carryIntoRun() { carried_ = true; }
    // Forgets what was read, carried or not.
    void dropRun();
    std::shared_ptr<const QueryResult> cachedRead(const std::string& key) const;
    void keepRead(const std::string& key, std::shared_ptr<const QueryResult> result);
    // The translated word of the made text-file field names, looked up once a run.
    const std::string& textFieldWordForRun();

    // A value of the run that cannot be printed (a barcode's data that cannot
    // fit its label): the first one's reason is kept until the next startRun,
    // and the print run stops with it.
    void refuseValue(const std::string& reason);
    const std::string& refusedValue() const { return refused_; }
    // The refusal, told by the caller already (a preview that leaves its
    // object out): the run goes on without it.
    std::string takeRefusal() { return std::exchange(refused_, std::string()); }

  private:
    std::unique_ptr<SourceBackend> backend_;
    std::string opened_;
    std::string error_;
    std::map<std::string, std::shared_ptr<const QueryResult>> reads_;
    std::map<std::string, std::unique_ptr<StreamedRows>> streams_;
    std::map<std::string, std::unique_ptr<TextRecordCursor>> cursors_;
    std::string fieldWord_;
    bool haveFieldWord_ = false;
    std::string refused_;
    bool carried_ = false;
};

// The cursor, telling `said` why its rows ended when they end with a failure
// (a reader that hands the cursor on still learns why).
std::unique_ptr<RowCursor> tellingFailure(std::unique_ptr<RowCursor> cursor,
                                          std::shared_ptr<std::string> said);

// Brackets with "]" doubled, back quotes or double quotes with the quote
// doubled.
std::string quoteIdentifierWith(char quote, std::string_view name);

}  // namespace pelvanto
