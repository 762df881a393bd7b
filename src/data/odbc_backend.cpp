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
#include "data/mariadb_rows.h"
#include "data/odbc_library.h"
#include "data/source_backends.h"
#include "data/sql_functions.h"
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

// SQLite through ODBC: the driver turns extension loading on for every
// connection it opens, has no key to turn it off, and registers functions of
// its own that read and write files (blob_import, blob_export). So every
// connection a driver opens while the program connects to a source is held
// to reading, whatever the query or a view in the file says: the read
// actions, SQLite's own functions (sql_functions.h, the list the SQL guard
// checks too) and the pragmas the driver describes a table and sets up its
// connection with; every other function, every write, ATTACH and schema
// change is denied. A database the program makes for itself (an Excel or
// dBase file read into memory) is opened outside any connect and is written
// by the program: there only ATTACH and other functions are denied.
thread_local bool connectingSource = false;
// The connections locked down as a source's while this thread connected: a
// driver that opened its database with an SQLite of its own (not the shared
// libsqlite3) is refused.
thread_local int lockedDownSources = 0;
// What the authorizer denied last on this thread, for the reason a query
// fails with: "function NAME" or the statement.
thread_local std::string sqliteDenied;

enum class SqliteRole { Source, ProgramDatabase };
SqliteRole sourceRole = SqliteRole::Source;
SqliteRole programRole = SqliteRole::ProgramDatabase;

bool sameName(const char* a, const char* b) {
    return a && b && systemLibrary<SqliteLibrary>()->sqlite3_stricmp(a, b) == 0;
}

bool isOneOf(const char* name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (sameName(name, n)) return true;
    return false;
}

// The pragmas the SQLite ODBC driver runs: to describe a table (SQLColumns,
// and the keys and indexes of one), and to set up its connection.
bool isDriverPragma(const char* name, const char* value) {
    if (isOneOf(name, {"table_info", "table_xinfo", "index_list", "index_info", "index_xinfo",
                       "foreign_key_list", "empty_result_callbacks", "foreign_keys", "synchronous",
                       "short_column_names", "full_column_names"}))
        return true;
    // Turned on, never off (the session's own PRAGMA query_only = 1).
    return sameName(name, "query_only") && (!value || isOneOf(value, {"1", "on", "true", "yes"}));
}

int deny(std::string what) {
    sqliteDenied = std::move(what);
    return SQLITE_DENY;
}

// The statement an action belongs to, as the refusal names it: a schema
// change writes the schema table first.
std::string deniedStatement(int action, const char* a) {
    const bool schema =
        isOneOf(a, {"sqlite_master", "sqlite_schema", "sqlite_temp_master", "sqlite_temp_schema"});
    if (schema && action == SQLITE_INSERT) return "CREATE";
    if (schema && action == SQLITE_DELETE) return "DROP";
    switch (action) {
        case SQLITE_INSERT:
            return "INSERT";
        case SQLITE_UPDATE:
            return "UPDATE";
        case SQLITE_DELETE:
            return "DELETE";
        case SQLITE_ATTACH:
            return "ATTACH";
        case SQLITE_DETACH:
            return "DETACH";
        case SQLITE_PRAGMA:
            return std::string("PRAGMA ") + (a ? a : "");
        case SQLITE_TRANSACTION:
            return a ? a : "BEGIN";
        case SQLITE_SAVEPOINT:
            return "SAVEPOINT";
        case SQLITE_ALTER_TABLE:
            return "ALTER TABLE";
        case SQLITE_REINDEX:
            return "REINDEX";
        case SQLITE_ANALYZE:
            return "ANALYZE";
        case SQLITE_DROP_INDEX:
        case SQLITE_DROP_TABLE:
        case SQLITE_DROP_TEMP_INDEX:
        case SQLITE_DROP_TEMP_TABLE:
        case SQLITE_DROP_TEMP_TRIGGER:
        case SQLITE_DROP_TEMP_VIEW:
        case SQLITE_DROP_TRIGGER:
        case SQLITE_DROP_VIEW:
        case SQLITE_DROP_VTABLE:
            return "DROP";
        default:
            return "CREATE";
    }
}

int sqliteAuthorizer(void* role, int action, const char* a, const char* b, const char*, const char*) {
    if (action == SQLITE_FUNCTION)
        return isSqliteBuiltinFunction(b ? b : "") ? SQLITE_OK
                                                   : deny(std::string("function ") + (b ? b : ""));
    if (action == SQLITE_ATTACH || action == SQLITE_DETACH) return deny(deniedStatement(action, a));
    if (static_cast<const SqliteRole*>(role) == &programRole) return SQLITE_OK;
    switch (action) {
        case SQLITE_SELECT:
        case SQLITE_READ:
        case SQLITE_RECURSIVE:
            return SQLITE_OK;
        case SQLITE_PRAGMA:
            return isDriverPragma(a, b) ? SQLITE_OK : deny(deniedStatement(action, a));
        case SQLITE_UPDATE:
            // SQLite asks this of the schema table when it first reads a
            // table function (json_each, a pragma's table) on a connection;
            // the schema table itself cannot be written: defensive mode keeps
            // writable_schema off, and the session is query_only.
            if (isOneOf(a, {"sqlite_master", "sqlite_schema", "sqlite_temp_master", "sqlite_temp_schema"}))
                return SQLITE_OK;
            return deny(deniedStatement(action, a));
        default:
            return deny(deniedStatement(action, a));
    }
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
    // SQLite's own guidance for SQL of unknown origin: no language feature
    // that can corrupt the file, and the schema's views and triggers call
    // only functions that are harmless there.
    sqlite.sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite.sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    if (connectingSource) ++lockedDownSources;
    sqlite.sqlite3_set_authorizer(db, sqliteAuthorizer, connectingSource ? &sourceRole : &programRole);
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

// Why a statement failed: when the SQLite lock-down denied it, the refusal
// in the pack's words, naming the function or statement, with what the
// driver said after it.
std::string statementFailure(SQLHSTMT stmt) {
    const std::string said = diagnostics(stmt);
    // A function of a view that SQLite holds unsafe with the schema
    // untrusted: it refuses before the authorizer is asked.
    if (const std::size_t at = said.find("unsafe use of "); sqliteDenied.empty() && at != std::string::npos) {
        const std::size_t from = at + 14;
        sqliteDenied = "function " + said.substr(from, said.find('(', from) - from);
    }
    if (sqliteDenied.empty()) return said;
    const std::string why =
        sqliteDenied.rfind("function ", 0) == 0
            ? fillTextMarks(dataText(7, 70, "LabTriPubTriSql15", "不允许使用函数 %1"),
                            {sqliteDenied.substr(9)})
            : fillTextMarks(dataText(7, 70, "LabTriPubTriSql17", "标签的数据源上不允许执行 %1"),
                            {sqliteDenied});
    return said.empty() ? why : why + " (" + said + ")";
}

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
        sqliteDenied.clear();
        if (!SQL_SUCCEEDED(libodbc().SQLExecDirect(
                st_.get(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS))) {
            failure_ = statementFailure(st_.get());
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
        sqliteDenied.clear();
        const SQLRETURN f = libodbc().SQLFetch(st_.get());
        if (!SQL_SUCCEEDED(f)) {
            done_ = true;
            if (f != SQL_NO_DATA)
                failure_ = fillTextMarks(dataText(7, 70, "LabTriPubTriSource16", "读取第 %1 行失败：%2"),
                                         {std::to_string(fetched_), statementFailure(st_.get())});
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
    OdbcBackend(SQLHDBC dbc, const std::string& family, std::unique_ptr<MariaDbQueries> mariaDb)
        : connection_(std::make_shared<const ConnectionHandle>(dbc)),
          dialect_(sqlDialectOfFamily(family)),
          mariaDb_(std::move(mariaDb)) {}

    std::unique_ptr<RowCursor> openCursor(const std::string& sql, std::size_t rows) override {
        // MariaDB's driver takes the whole result off the connection at
        // execute (its streaming, NO_CACHE, is of Connector/ODBC 3.1.17 and
        // refuses other statements while a result is open): a MariaDB
        // source's queries are read through libmariadb a row at a time.
        if (mariaDb_) {
            auto cursor = mariaDb_->openCursor(sql, rows, lastError_);
            if (cursor) lastError_.clear();
            return cursor;
        }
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
    std::unique_ptr<MariaDbQueries> mariaDb_;
    std::string lastError_;
};

// A statement that sets up the session; a `required` one that fails fails
// the open.
// Whether a MariaDB/MySQL server says the connection is encrypted: its
// session's cipher is not empty.
bool serverReportsTls(SQLHDBC dbc) {
    Statement st(dbc);
    std::string ask = "SHOW SESSION STATUS LIKE 'Ssl_cipher'";
    if (!st ||
        !SQL_SUCCEEDED(libodbc().SQLExecDirect(st.get(), reinterpret_cast<SQLCHAR*>(ask.data()), SQL_NTS)) ||
        !SQL_SUCCEEDED(libodbc().SQLFetch(st.get())))
        return false;
    const ColumnValue cipher = columnText(st.get(), 2);
    return cipher.kind == ColumnValue::Kind::Text && !cipher.text.empty();
}

struct SessionStatement {
    std::string sql;
    bool required = true;
};

// The session statements of a family: read-only, with the statement
// time-out; a statement that may fail (MySQL names MariaDB's time-out
// otherwise) is marked.
std::vector<SessionStatement> sessionOf(const std::string& family) {
    const std::string timeout = std::to_string(kQueryTimeoutSeconds);
    if (family == "mysql")
        return {{"SET SESSION TRANSACTION READ ONLY", true},
                {"SET SESSION max_statement_time = " + timeout, false}};
    if (family == "sqlite") return {{"PRAGMA query_only = 1", true}};
    if (family == "postgresql")
        return {{"SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY", true},
                {"SET statement_timeout = " + std::to_string(kQueryTimeoutSeconds * 1000), true}};
    return {};
}

// The text with the keys its family's driver reads a result and waits with:
// the SQLite driver then steps through a result as its rows are fetched
// instead of reading all of it at execute; the PostgreSQL driver reads
// through a cursor a hundred rows at a time (a query of millions of rows took
// gigabytes before its first row); MariaDB's driver waits a bounded time for
// the server (driver_map.h) and speaks UTF-8. A key the text gives already
// stays as it is.
std::string withFamilyKeys(const std::string& text, const std::string& family) {
    std::vector<std::pair<const char*, std::string>> keys;
    if (family == "sqlite") keys = {{"StepAPI", "1"}};
    if (family == "postgresql") keys = {{"UseDeclareFetch", "1"}, {"Fetch", "100"}};
    if (family == "mysql")
        keys = {{"CHARSET", "utf8mb4"},
                {"CONN_TIMEOUT", std::to_string(kServerConnectSeconds)},
                {"READ_TIMEOUT", std::to_string(kServerReplySeconds)},
                {"WRITE_TIMEOUT", std::to_string(kServerReplySeconds)}};
    const ConnectionAttributes attrs = parseConnectionText(text).value_or(ConnectionAttributes{});
    std::string out = text;
    for (const auto& [key, value] : keys) {
        if (connectionAttribute(attrs, key)) continue;
        if (!out.empty() && out.back() != ';') out += ';';
        out += std::string(key) + "=" + value + ";";
    }
    return out;
}

// The family of an open connection, by what its driver says of it: the
// server's name, else the driver's; "" when it is none the program knows.
std::string familyOfConnection(SQLHDBC dbc) {
    for (SQLUSMALLINT info : {SQL_DBMS_NAME, SQL_DRIVER_NAME}) {
        SQLCHAR name[256] = {};
        SQLSMALLINT len = 0;
        if (!SQL_SUCCEEDED(libodbc().SQLGetInfo(dbc, info, name, sizeof name, &len))) continue;
        if (std::string family = dbmsFamilyOfName(reinterpret_cast<char*>(name)); !family.empty())
            return family;
    }
    return {};
}

// How an open ended: connected (with the family the connection says it is
// of, and for MariaDB the connections its queries run on), failed (with
// what the driver said, or the session refused), or given up on.
struct OpenOutcome {
    bool connected = false;
    bool givenUp = false;
    bool sessionRefused = false;
    std::string driverText;
    std::string family;
    std::unique_ptr<MariaDbQueries> mariaDb;
};

// Connects `dbc` with the text, learns its family from the connection and,
// when the text lacks the keys of that family, connects again with them (a
// source named by its data source name alone tells no family before), then
// sets up its session by the family. `bounded`: the whole open (taking the
// connection, the greeting, the login, the session) may take
// kServerConnectSeconds and a little more, for the driver's own time-outs to
// speak first: MariaDB's driver waits for a server that stalls after the
// login as long as for any reply (kServerReplySeconds). The open then runs on
// a thread of its own; one given up on is left to end there, and frees its
// connection then. A failed open has freed the connection.
OpenOutcome connectWithin(SQLHDBC dbc, const std::string& odbcText, const std::string& routeFamily,
                          bool bounded) {
    struct Open {
        std::mutex m;
        std::condition_variable done;
        bool finished = false;
        bool abandoned = false;
        OpenOutcome outcome;
    };
    auto open = std::make_shared<Open>();
    auto run = [open, dbc, odbcText, routeFamily]() mutable {
        OpenOutcome outcome;
        bool linked = false;
        const auto connect = [&](std::string text) {
            SQLCHAR out[2048];
            SQLSMALLINT outLen = 0;
            // Every SQLite connection the driver opens here is locked down
            // as a source's.
            connectingSource = true;
            const int lockedBefore = lockedDownSources;
            linked = SQL_SUCCEEDED(
                libodbc().SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS,
                                           out, sizeof out, &outLen, SQL_DRIVER_NOPROMPT));
            connectingSource = false;
            if (!linked) {
                outcome.driverText = diagnostics(SQL_HANDLE_DBC, dbc);
                return false;
            }
            outcome.family = familyOfConnection(dbc);
            // An SQLite connection that was not locked down (a driver with an
            // SQLite of its own) does not serve a label.
            if (outcome.family == "sqlite" && lockedDownSources == lockedBefore) {
                outcome.sessionRefused = true;
                return false;
            }
            return true;
        };
        std::string text = withFamilyKeys(odbcText, routeFamily);
        outcome.connected = connect(text);
        if (outcome.connected && outcome.family != routeFamily) {
            if (const std::string again = withFamilyKeys(odbcText, outcome.family); again != text) {
                const std::string first = outcome.family;
                libodbc().SQLDisconnect(dbc);
                outcome.connected = connect(again) && outcome.family == first;
                text = again;
            }
        }
        for (const SessionStatement& statement : sessionOf(outcome.family)) {
            if (!outcome.connected) break;
            Statement st(dbc);
            const bool done =
                st &&
                SQL_SUCCEEDED(libodbc().SQLExecDirect(
                    st.get(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(statement.sql.c_str())), SQL_NTS));
            if (!done && statement.required) outcome.connected = false, outcome.sessionRefused = true;
        }
        // A MariaDB source's queries run on connections of libmariadb's. One
        // that asks for TLS has it on the driver's connection too, as the
        // server reports it: the driver passes over some of the settings
        // (libmariadb's open refuses those it cannot take, naming them).
        if (outcome.connected && outcome.family == "mysql") {
            const MariaDbAddress address = mariaDbAddressOf(text);
            std::string why;
            outcome.mariaDb = MariaDbQueries::open(address, why);
            if (!outcome.mariaDb) {
                outcome.connected = false, outcome.driverText = why;
            } else if (asksForTls(address.tls) && !serverReportsTls(dbc)) {
                outcome.mariaDb.reset();
                outcome.connected = false, outcome.driverText = tlsNotUsedReason();
            }
        }
        std::lock_guard lock(open->m);
        if (open->abandoned || !outcome.connected) {
            if (linked) libodbc().SQLDisconnect(dbc);
            libodbc().SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        }
        if (open->abandoned) return;
        open->outcome = std::move(outcome);
        open->finished = true;
        open->done.notify_all();
    };
    if (!bounded) {
        run();
        return std::move(open->outcome);
    }
    std::thread(std::move(run)).detach();
    std::unique_lock lock(open->m);
    const auto limit = std::chrono::seconds(kServerConnectSeconds) + std::chrono::milliseconds(1500);
    if (!open->done.wait_for(lock, limit, [&] { return open->finished; })) {
        open->abandoned = true;
        OpenOutcome givenUp;
        givenUp.givenUp = true;
        givenUp.family = routeFamily;
        return givenUp;
    }
    return std::move(open->outcome);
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
    // Whatever the text says, the driver may open an SQLite database (a data
    // source name, a driver registered under another name): the lock-down is
    // registered whenever the library can be loaded (the SQLite driver, which
    // links it, could not load without it), and an SQLite connection it did
    // not reach is refused once open.
    if (std::string why = lockDownSqliteConnections(); !why.empty() && dbmsFamily == "sqlite")
        return failWith(std::move(why));
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (!SQL_SUCCEEDED(libodbc().SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) return nullptr;
    // Read-only (all a driver of a family the program does not know is held
    // to, besides the strict guard), and a bounded wait for an unreachable
    // server.
    libodbc().SQLSetConnectAttr(dbc, SQL_ATTR_ACCESS_MODE, reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY),
                                0);
    libodbc().SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(10), 0);
    const auto started = std::chrono::steady_clock::now();
    const auto waited = [&] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started)
            .count();
    };
    // A MariaDB source, or one whose family only the connection will tell,
    // is opened within kServerConnectSeconds.
    OpenOutcome opened =
        connectWithin(dbc, odbcText, dbmsFamily, dbmsFamily == "mysql" || dbmsFamily.empty());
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
    return std::make_unique<OdbcBackend>(dbc, opened.family, std::move(opened.mariaDb));
}

}  // namespace pelvanto
