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
#include <vector>

namespace pelvanto {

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

// One open source behind a connection.
class SourceBackend {
public:
    virtual ~SourceBackend() = default;
    virtual std::optional<QueryResult> select(const std::string& sql) = 0;
    virtual std::vector<std::string> tables() = 0;
    virtual std::optional<std::vector<ColumnInfo>> columns(const std::string& table) = 0;
    // The identifier quote: '[' (brackets), '`' or '"'.
    virtual char identifierQuote() const = 0;
};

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
    bool isOpen() const { return backend_ != nullptr; }

    // Runs one SELECT statement; nullopt when nothing is open, the text is not
    // a single SELECT, or the driver refuses it.
    std::optional<QueryResult> runQuery(std::string_view sql);
    std::vector<std::string> listTables();
    std::optional<std::vector<ColumnInfo>> listColumns(std::string_view table);
    // The name as a quoted identifier by the open source's rules (brackets
    // when nothing is open), the quote character inside it doubled.
    std::string quoteIdentifier(std::string_view name) const;

    // What was read during the run. Entries are keyed by everything that
    // decides what a read gives (the connection text, the query, the file and
    // its size and time); startRun forgets them all.
    void startRun();
    std::shared_ptr<const QueryResult> cachedRead(const std::string& key) const;
    void keepRead(const std::string& key, std::shared_ptr<const QueryResult> result);
    // The translated word of the made text-file field names, looked up once a run.
    const std::string& textFieldWordForRun();

private:
    std::unique_ptr<SourceBackend> backend_;
    std::map<std::string, std::shared_ptr<const QueryResult>> reads_;
    std::string fieldWord_;
    bool haveFieldWord_ = false;
};

// Brackets with "]" doubled, back quotes or double quotes with the quote
// doubled.
std::string quoteIdentifierWith(char quote, std::string_view name);

}  // namespace pelvanto
