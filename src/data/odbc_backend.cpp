// unixODBC sources through the ODBC C interface, read-only.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/translation.h"
#include "data/data_texts.h"
#include "data/driver_map.h"
#include "data/odbc_library.h"
#include "data/source_backends.h"
#include "data/sqlite_library.h"
#include "platform/numbers.h"

namespace pelvanto {

namespace {

// The process's ODBC environment; null when it cannot be made (libodbc
// cannot be used, or gave none).
SQLHENV environment() {
    static SQLHENV env = SQL_NULL_HENV;
    static std::once_flag once;
    std::call_once(once, [] {
        if (!systemLibrary<OdbcLibrary>()) return;
        if (!SQL_SUCCEEDED(libodbc().SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
            env = SQL_NULL_HENV;
            return;
        }
        libodbc().SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    });
    return env;
}

// The SQLite functions that load code or reach files. The SQLite ODBC driver
// turns extension loading on for every connection it opens and has no key to
// turn it off, so every SQLite connection of the process gets an authorizer
// that refuses these calls, whatever the query or a view in the file says.
constexpr const char* kSqliteLockedFunctions[] = {"load_extension", "readfile", "writefile", "edit",
                                                  "fts3_tokenizer", "zipfile",  "lsdir"};

int sqliteAuthorizer(void*, int action, const char*, const char* function, const char*, const char*) {
    if (action == SQLITE_FUNCTION && function)
        for (const char* f : kSqliteLockedFunctions)
            if (systemLibrary<SqliteLibrary>()->sqlite3_stricmp(function, f) == 0) return SQLITE_DENY;
    if (action == SQLITE_ATTACH || action == SQLITE_DETACH) return SQLITE_DENY;
    return SQLITE_OK;
}

// SQLite has no statement timeout of its own: the driver runs a statement in
// the calling thread, so each call into it sets this deadline and a progress
// handler stops the statement once it has passed.
thread_local std::chrono::steady_clock::time_point sqliteDeadline =
    std::chrono::steady_clock::time_point::max();

int sqliteProgress(void*) { return std::chrono::steady_clock::now() > sqliteDeadline ? 1 : 0; }

// Sets the deadline for the call in which it lives.
class SqliteDeadline {
  public:
    SqliteDeadline() {
        sqliteDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(kQueryTimeoutSeconds);
    }
    ~SqliteDeadline() { sqliteDeadline = std::chrono::steady_clock::time_point::max(); }
    SqliteDeadline(const SqliteDeadline&) = delete;
    SqliteDeadline& operator=(const SqliteDeadline&) = delete;
};

// Run by libsqlite3 for every connection it opens: it is registered in the
// library only once the library is loaded.
int lockDownSqliteConnection(sqlite3* db, char**, const sqlite3_api_routines*) {
    const SqliteLibrary& sqlite = *systemLibrary<SqliteLibrary>();
    sqlite.sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite.sqlite3_set_authorizer(db, sqliteAuthorizer, nullptr);
    sqlite.sqlite3_progress_handler(db, 10000, sqliteProgress, nullptr);
    return SQLITE_OK;
}

// Registers the lock-down in the process's libsqlite3, loading it by the
// name the SQLite ODBC driver links: called before the driver opens a
// connection, so the driver (which shares the library) opens none without
// it. Empty when it holds, else why not: an SQLite source then does not open.
std::string lockDownSqliteConnections() {
    const SqliteLibrary* sqlite = systemLibrary<SqliteLibrary>();
    if (!sqlite) return systemLibraryFailure<SqliteLibrary>();
    static const bool registered =
        sqlite->sqlite3_auto_extension(reinterpret_cast<void (*)()>(lockDownSqliteConnection)) == SQLITE_OK;
    return registered ? std::string() : dataText(7, 70, "LabTriPubTriSource19", "无法把会话设为只读");
}

// One statement handle, freed on every path.
// A driver connection, shared by its backend and the cursors it opened: a
// cursor that outlives its backend (a window's grid closed after the
// window's connection) still has the connection its statement lives in.
class ConnectionHandle {
  public:
    explicit ConnectionHandle(SQLHDBC dbc) : dbc_(dbc) {}
    ~ConnectionHandle() {
        libodbc().SQLDisconnect(dbc_);
        libodbc().SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    }
    ConnectionHandle(const ConnectionHandle&) = delete;
    ConnectionHandle& operator=(const ConnectionHandle&) = delete;
    SQLHDBC get() const { return dbc_; }

  private:
    SQLHDBC dbc_;
};

class Statement {
  public:
    // `forQuery`: a label's query, with the statement timeout. Session
    // set-up goes without: MariaDB's driver wraps a timed statement in "SET
    // STATEMENT ... FOR", which a SET cannot stand in.
    // The row cap is the cursor's own count, never SQL_ATTR_MAX_ROWS: MariaDB's
    // driver keeps that by adding a LIMIT to the statement, which a query with
    // its own LIMIT cannot stand.
    explicit Statement(SQLHDBC dbc, bool forQuery = false) {
        if (!SQL_SUCCEEDED(libodbc().SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt_))) {
            stmt_ = SQL_NULL_HSTMT;
            return;
        }
        if (!forQuery) return;
        // Drivers that do not know the attribute ignore it; the session
        // settings hold the limit there.
        libodbc().SQLSetStmtAttr(stmt_, SQL_ATTR_QUERY_TIMEOUT,
                                 reinterpret_cast<SQLPOINTER>(kQueryTimeoutSeconds), 0);
        // Rows are read once, in order.
        libodbc().SQLSetStmtAttr(stmt_, SQL_ATTR_CURSOR_TYPE,
                                 reinterpret_cast<SQLPOINTER>(SQL_CURSOR_FORWARD_ONLY), 0);
    }
    ~Statement() {
        if (stmt_ != SQL_NULL_HSTMT) {
            libodbc().SQLFreeStmt(stmt_, SQL_CLOSE);
            libodbc().SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
        }
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    SQLHSTMT get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != SQL_NULL_HSTMT; }

  private:
    SQLHSTMT stmt_ = SQL_NULL_HSTMT;
};

// What the driver says about the last call on a handle, for a message.
std::string diagnostics(SQLSMALLINT handleType, SQLHANDLE handle) {
    SQLCHAR state[6] = {};
    SQLCHAR text[512] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(
            libodbc().SQLGetDiagRec(handleType, handle, 1, state, &native, text, sizeof text, &length)))
        return {};
    return std::string(reinterpret_cast<char*>(state)) + " " + reinterpret_cast<char*>(text);
}

std::string diagnostics(SQLHSTMT stmt) { return diagnostics(SQL_HANDLE_STMT, stmt); }

// A column's value of the current row as text.
struct ColumnValue {
    enum class Kind { Text, Null, TooLong, Failed } kind = Kind::Text;
    std::string text;
};

// Reads the value in as few calls as the driver allows: the first piece, on
// the stack, tells the whole length, the rest comes in one call. Drivers
// that do not tell it get a buffer that doubles, so a long value is read in
// linear time. The text holds only the value: a short value never keeps the
// piece's room (a million rows of a few bytes each would keep gigabytes).
ColumnValue columnText(SQLHSTMT stmt, SQLUSMALLINT column) {
    ColumnValue out;
    std::string& text = out.text;
    char first[4096];
    std::size_t piece = sizeof first;
    std::size_t used = 0;  // bytes of text that hold the value so far
    bool onStack = true;
    while (true) {
        if (!onStack) text.resize(used + piece);
        char* into = onStack ? first : text.data() + used;
        SQLLEN indicator = 0;
        const SQLRETURN rc =
            libodbc().SQLGetData(stmt, column, SQL_C_CHAR, into, static_cast<SQLLEN>(piece), &indicator);
        if (rc == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(rc)) {
            out.kind = ColumnValue::Kind::Failed;
            out.text = diagnostics(stmt);
            return out;
        }
        if (indicator == SQL_NULL_DATA) {
            out.kind = ColumnValue::Kind::Null;
            out.text.clear();
            return out;
        }
        std::size_t got;
        if (rc == SQL_SUCCESS) {
            // The rest of the value is in the piece; a driver that does not
            // say how long it is ends it with a zero.
            got = indicator >= 0 && static_cast<std::size_t>(indicator) < piece
                      ? static_cast<std::size_t>(indicator)
                      : ::strnlen(into, piece);
        } else {
            // Truncated: the piece holds piece - 1 bytes and its terminating zero.
            got = piece - 1;
        }
        if (onStack) {
            text.assign(first, got);
            onStack = false;
        }
        used += got;
        if (rc == SQL_SUCCESS) break;
        const std::size_t remaining = indicator == SQL_NO_TOTAL || indicator < 0
                                          ? std::max(piece, used)
                                          : static_cast<std::size_t>(indicator) - got;
        if (used + remaining > kMaxSourceValueBytes) {
            out.kind = ColumnValue::Kind::TooLong;
            out.text.clear();
            return out;
        }
        piece = remaining + 1;
    }
    text.resize(used);
    return out;
}

// A text of a catalog listing (a table or column name, a type number); nullopt
// for NULL or a value that cannot be read.
std::optional<std::string> catalogText(SQLHSTMT stmt, SQLUSMALLINT column) {
    ColumnValue v = columnText(stmt, column);
    if (v.kind != ColumnValue::Kind::Text) return std::nullopt;
    return std::move(v.text);
}

// A statement whose rows are fetched as they are asked for.
class OdbcCursor final : public RowCursor {
  public:
    explicit OdbcCursor(std::shared_ptr<const ConnectionHandle> connection)
        : connection_(std::move(connection)), st_(connection_->get(), true) {}

    bool start(const std::string& sql) {
        if (!st_) {
            failure_ = dataText(7, 70, "LabTriPubTriSource13", "无法建立语句");
            return false;
        }
        SqliteDeadline deadline;
        if (!SQL_SUCCEEDED(libodbc().SQLExecDirect(
                st_.get(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS))) {
            failure_ = diagnostics(st_.get());
            return false;
        }
        SQLSMALLINT n = 0;
        if (!SQL_SUCCEEDED(libodbc().SQLNumResultCols(st_.get(), &n)) || n <= 0) {
            failure_ = dataText(7, 70, "LabTriPubTriSource14", "查询没有给出任何列");
            return false;
        }
        floating_.assign(n, false);
        for (SQLSMALLINT i = 1; i <= n; ++i) {
            SQLCHAR name[512] = {};
            SQLSMALLINT nameLen = 0, type = 0, decimals = 0, nullable = 0;
            SQLULEN size = 0;
            libodbc().SQLDescribeCol(st_.get(), i, name, sizeof name, &nameLen, &type, &size, &decimals,
                                     &nullable);
            columns_.emplace_back(reinterpret_cast<char*>(name));
            floating_[i - 1] = type == SQL_DOUBLE || type == SQL_FLOAT || type == SQL_REAL;
        }
        return true;
    }

    const std::vector<std::string>& columns() const override { return columns_; }

    bool next(std::vector<std::string>& row) override {
        if (done_) return false;
        SqliteDeadline deadline;
        ++fetched_;
        const SQLRETURN f = libodbc().SQLFetch(st_.get());
        if (!SQL_SUCCEEDED(f)) {
            done_ = true;
            if (f != SQL_NO_DATA)
                failure_ = fillTextMarks(dataText(7, 70, "LabTriPubTriSource16", "读取第 %1 行失败：%2"),
                                         {std::to_string(fetched_), diagnostics(st_.get())});
            return false;
        }
        row.clear();
        row.reserve(columns_.size());
        for (std::size_t i = 1; i <= columns_.size(); ++i) {
            ColumnValue v = columnText(st_.get(), static_cast<SQLUSMALLINT>(i));
            if (v.kind == ColumnValue::Kind::TooLong || v.kind == ColumnValue::Kind::Failed) {
                // The part read is never given as if it were the value.
                done_ = true;
                failure_ =
                    v.kind == ColumnValue::Kind::TooLong
                        ? fillTextMarks(dataText(7, 70, "LabTriPubTriSource17", "第 %2 行“%1”的值超过 %3 MB"),
                                        {columns_[i - 1], std::to_string(fetched_),
                                         std::to_string(kMaxSourceValueBytes >> 20)})
                        : fillTextMarks(
                              dataText(7, 70, "LabTriPubTriSource18", "无法读取第 %2 行“%1”的值：%3"),
                              {columns_[i - 1], std::to_string(fetched_), v.text});
                row.clear();
                return false;
            }
            if (v.kind == ColumnValue::Kind::Null)
                row.emplace_back();
            else if (floating_[i - 1] && !v.text.empty())
                row.push_back(formatNumber(textToNumber(v.text)));
            else
                row.push_back(std::move(v.text));
        }
        return true;
    }

    std::string failure() const override { return failure_; }

  private:
    std::shared_ptr<const ConnectionHandle> connection_;  // freed after the statement
    Statement st_;
    std::vector<std::string> columns_;
    std::vector<bool> floating_;
    std::size_t fetched_ = 0;
    bool done_ = false;
    std::string failure_;
};

class OdbcBackend final : public SourceBackend {
  public:
    OdbcBackend(SQLHDBC dbc, SqlDialect dialect)
        : connection_(std::make_shared<const ConnectionHandle>(dbc)), dialect_(dialect) {}

    bool execute(const std::string& sql) {
        Statement st(dbc());
        return st && SQL_SUCCEEDED(libodbc().SQLExecDirect(st.get(), sqlText(sql), SQL_NTS));
    }

    std::unique_ptr<RowCursor> openCursor(const std::string& sql, std::size_t rows) override {
        // MariaDB's driver takes the whole result off the connection at
        // execute: the server then sends no more rows than the reader can
        // take. A query's own LIMIT still holds where it is smaller. (Its
        // streaming, NO_CACHE from Connector/ODBC 3.1.17, is not asked for:
        // it refuses every other statement on the connection while a
        // result is open, and the data-source window's grid keeps one open
        // while the window lists and counts.)
        if (dialect_ == SqlDialect::MySql) execute("SET SESSION sql_select_limit = " + std::to_string(rows));
        auto cursor = std::make_unique<OdbcCursor>(connection_);
        if (!cursor->start(sql)) {
            lastError_ = cursor->failure();
            return nullptr;
        }
        lastError_.clear();
        return cursor;
    }

    std::string lastError() const override { return lastError_; }

    std::optional<QueryResult> select(const std::string& sql) override {
        std::unique_ptr<RowCursor> cursor = openCursor(sql, kMaxQueryRows + 1);
        if (!cursor) return std::nullopt;
        QueryResult out;
        out.columns = cursor->columns();
        std::vector<std::string> row;
        while (out.rows.size() <= kMaxQueryRows && cursor->next(row)) out.rows.push_back(std::move(row));
        if (!cursor->failure().empty() || out.rows.size() > kMaxQueryRows) return std::nullopt;
        return out;
    }

    std::vector<std::string> tables() override {
        std::vector<std::string> out;
        Statement st(dbc());
        // The tables of the database the connection is in, not of every
        // database the server holds.
        std::string catalog = currentCatalog();
        if (!st || !SQL_SUCCEEDED(libodbc().SQLTables(st.get(), catalog.empty() ? nullptr : sqlText(catalog),
                                                      catalog.empty() ? 0 : SQL_NTS, nullptr, 0, nullptr, 0,
                                                      nullptr, 0)))
            return out;
        while (SQL_SUCCEEDED(libodbc().SQLFetch(st.get())))
            if (auto name = catalogText(st.get(), 3)) out.push_back(std::move(*name));
        return out;
    }

    std::optional<std::vector<ColumnInfo>> columns(const std::string& table) override {
        Statement st(dbc());
        if (!st) return std::nullopt;
        std::string pattern = table;
        std::string catalog = currentCatalog();
        if (!SQL_SUCCEEDED(libodbc().SQLColumns(st.get(), catalog.empty() ? nullptr : sqlText(catalog),
                                                catalog.empty() ? 0 : SQL_NTS, nullptr, 0, sqlText(pattern),
                                                SQL_NTS, nullptr, 0)))
            return std::nullopt;
        std::vector<ColumnInfo> out;
        while (SQL_SUCCEEDED(libodbc().SQLFetch(st.get()))) {
            // The table argument is a search pattern ("_" matches any
            // character): keep only the table's own columns.
            auto owner = catalogText(st.get(), 3);
            if (!owner || *owner != table) continue;
            auto name = catalogText(st.get(), 4);
            auto type = catalogText(st.get(), 5);
            out.push_back(
                {name.value_or(""), adoTypeOfSqlType(truncToInt32(textToNumber(type.value_or("0"))))});
        }
        if (out.empty()) return std::nullopt;
        return out;
    }

    SqlDialect sqlDialect() const override { return dialect_; }

    char identifierQuote() const override {
        SQLCHAR q[8] = {};
        SQLSMALLINT len = 0;
        if (!SQL_SUCCEEDED(libodbc().SQLGetInfo(dbc(), SQL_IDENTIFIER_QUOTE_CHAR, q, sizeof q, &len)) ||
            len < 1 || q[0] == ' ')
            return '"';
        return q[0] == '`' || q[0] == '[' ? static_cast<char>(q[0]) : '"';
    }

  private:
    std::string currentCatalog() const {
        SQLCHAR name[512] = {};
        SQLINTEGER len = 0;
        if (!SQL_SUCCEEDED(
                libodbc().SQLGetConnectAttr(dbc(), SQL_ATTR_CURRENT_CATALOG, name, sizeof name - 1, &len)) ||
            len <= 0)
            return {};
        return std::string(reinterpret_cast<char*>(name));
    }

    static SQLCHAR* sqlText(const std::string& s) {
        return reinterpret_cast<SQLCHAR*>(const_cast<char*>(s.c_str()));
    }

    SQLHDBC dbc() const { return connection_->get(); }

    std::shared_ptr<const ConnectionHandle> connection_;
    SqlDialect dialect_;
    std::string lastError_;
};

// A statement that sets up the session; a `required` one that fails fails
// the open.
struct SessionStatement {
    std::string sql;
    bool required = true;
};

// How an open ended: connected, failed (with what the driver said, or the
// session refused), or given up on.
struct OpenOutcome {
    bool connected = false;
    bool givenUp = false;
    bool sessionRefused = false;
    std::string driverText;
};

// Connects `dbc` with the text and sets up its session. `bounded`: the whole
// open (taking the connection, the greeting, the login, the session) may take
// kServerConnectSeconds and a little more, for the driver's own time-outs to
// speak first: MariaDB's driver waits for a server that stalls after the
// login as long as for any reply (kServerReplySeconds). The open then runs on
// a thread of its own; one given up on is left to end there, and frees its
// connection then. A failed open has freed the connection.
OpenOutcome connectWithin(SQLHDBC dbc, const std::string& text, std::vector<SessionStatement> session,
                          bool bounded) {
    struct Open {
        std::mutex m;
        std::condition_variable done;
        bool finished = false;
        bool abandoned = false;
        OpenOutcome outcome;
    };
    auto open = std::make_shared<Open>();
    auto run = [open, dbc, text = std::string(text), session = std::move(session)]() mutable {
        SQLCHAR out[2048];
        SQLSMALLINT outLen = 0;
        const SQLRETURN rc =
            libodbc().SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, out,
                                       sizeof out, &outLen, SQL_DRIVER_NOPROMPT);
        OpenOutcome outcome;
        outcome.connected = SQL_SUCCEEDED(rc);
        if (!outcome.connected) outcome.driverText = diagnostics(SQL_HANDLE_DBC, dbc);
        for (const SessionStatement& statement : session) {
            if (!outcome.connected) break;
            Statement st(dbc);
            const bool done =
                st &&
                SQL_SUCCEEDED(libodbc().SQLExecDirect(
                    st.get(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(statement.sql.c_str())), SQL_NTS));
            if (!done && statement.required) outcome.connected = false, outcome.sessionRefused = true;
        }
        std::lock_guard lock(open->m);
        if (open->abandoned || !outcome.connected) {
            if (SQL_SUCCEEDED(rc)) libodbc().SQLDisconnect(dbc);
            libodbc().SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        }
        if (open->abandoned) return;
        open->outcome = std::move(outcome);
        open->finished = true;
        open->done.notify_all();
    };
    if (!bounded) {
        run();
        return open->outcome;
    }
    std::thread(std::move(run)).detach();
    std::unique_lock lock(open->m);
    const auto limit = std::chrono::seconds(kServerConnectSeconds) + std::chrono::milliseconds(1500);
    if (!open->done.wait_for(lock, limit, [&] { return open->finished; })) {
        open->abandoned = true;
        OpenOutcome givenUp;
        givenUp.givenUp = true;
        return givenUp;
    }
    return open->outcome;
}

}  // namespace

int adoTypeOfSqlType(int sqlType) {
    switch (sqlType) {
        case SQL_CHAR:
            return kAdoChar;
        case SQL_VARCHAR:
            return kAdoVarChar;
        case SQL_LONGVARCHAR:
            return kAdoLongVarChar;
        case SQL_WCHAR:
            return kAdoWChar;
        case SQL_WVARCHAR:
            return kAdoVarWChar;
        case SQL_WLONGVARCHAR:
            return kAdoLongVarWChar;
        case SQL_DECIMAL:
        case SQL_NUMERIC:
            return kAdoNumeric;
        case SQL_SMALLINT:
            return kAdoSmallInt;
        case SQL_INTEGER:
            return kAdoInteger;
        case SQL_REAL:
            return kAdoSingle;
        case SQL_FLOAT:
        case SQL_DOUBLE:
            return kAdoDouble;
        case SQL_BIT:
            return kAdoBoolean;
        case SQL_TINYINT:
            return kAdoTinyInt;
        case SQL_BIGINT:
            return kAdoBigInt;
        case SQL_BINARY:
            return kAdoBinary;
        case SQL_VARBINARY:
            return kAdoVarBinary;
        case SQL_LONGVARBINARY:
            return kAdoLongVarBinary;
        case SQL_TYPE_DATE:
        case SQL_DATE:
            return kAdoDBDate;
        case SQL_TYPE_TIME:
        case SQL_TIME:
            return kAdoDBTime;
        case SQL_TYPE_TIMESTAMP:
        case SQL_TIMESTAMP:
            return kAdoDBTimeStamp;
        default:
            return kAdoVarWChar;
    }
}

std::unique_ptr<SourceBackend> openOdbcBackend(const std::string& odbcText, const std::string& dbmsFamily,
                                               OdbcOpenFailure* failure) {
    const auto failWith = [failure](std::string why) {
        if (failure) failure->driverText = std::move(why);
        return nullptr;
    };
    if (!systemLibrary<OdbcLibrary>()) return failWith(systemLibraryFailure<OdbcLibrary>());
    SQLHENV env = environment();
    if (env == SQL_NULL_HENV) return nullptr;
    // A source of a driver whose family is not known (one named by its data
    // source name alone) may be an SQLite one all the same: the lock-down is
    // registered there too whenever the library can be loaded (the SQLite
    // driver, which links it, could not load without it).
    if (dbmsFamily == "sqlite") {
        if (std::string why = lockDownSqliteConnections(); !why.empty()) return failWith(std::move(why));
    } else if (dbmsFamily.empty()) {
        lockDownSqliteConnections();
    }
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (!SQL_SUCCEEDED(libodbc().SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) return nullptr;
    // Read-only, and a bounded wait for an unreachable server.
    libodbc().SQLSetConnectAttr(dbc, SQL_ATTR_ACCESS_MODE, reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY),
                                0);
    libodbc().SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(10), 0);
    std::string text = odbcText;
    // The SQLite driver then steps through a result as its rows are fetched
    // instead of reading all of it at execute, so a preview or a run reads
    // only the rows it reaches.
    if (dbmsFamily == "sqlite") {
        if (!text.empty() && text.back() != ';') text += ';';
        text += "StepAPI=1;";
    }
    // The PostgreSQL driver reads a whole result at execute unless it reads
    // through a cursor: a query of millions of rows took gigabytes before
    // its first row. A hundred rows at a time instead.
    if (dbmsFamily == "postgresql") {
        if (!text.empty() && text.back() != ';') text += ';';
        text += "UseDeclareFetch=1;Fetch=100;";
    }
    const auto started = std::chrono::steady_clock::now();
    const auto waited = [&] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started)
            .count();
    };
    // The session made read-only, with the statement time-out; a statement
    // that may fail (MySQL names MariaDB's time-out otherwise) is marked.
    const std::string timeout = std::to_string(kQueryTimeoutSeconds);
    std::vector<SessionStatement> session;
    if (dbmsFamily == "mysql")
        session = {{"SET SESSION TRANSACTION READ ONLY", true},
                   {"SET SESSION max_statement_time = " + timeout, false}};
    else if (dbmsFamily == "sqlite")
        session = {{"PRAGMA query_only = 1", true}};
    else if (dbmsFamily == "postgresql")
        session = {{"SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY", true},
                   {"SET statement_timeout = " + std::to_string(kQueryTimeoutSeconds * 1000), true}};
    const OpenOutcome opened = connectWithin(dbc, text, session, dbmsFamily == "mysql");
    if (!opened.connected) {
        if (failure) {
            failure->driverText = opened.sessionRefused
                                      ? dataText(7, 70, "LabTriPubTriSource19", "无法把会话设为只读")
                                      : opened.driverText;
            failure->waitedSeconds = waited();
            failure->givenUp = opened.givenUp;
        }
        return nullptr;
    }
    auto backend = std::make_unique<OdbcBackend>(dbc, sqlDialectOfFamily(dbmsFamily));
    return backend;
}

}  // namespace pelvanto
