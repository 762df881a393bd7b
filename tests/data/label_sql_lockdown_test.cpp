// What a label's SQL may do is held by the engine and by what the open
// connection says it is, never by names the label gives: on SQLite only its
// own functions run and nothing is written, whether the label's query, a
// formula item or a view in the file asks, on every road to the driver (a
// driver text, a user data source name, one naming the driver's library);
// a MariaDB or PostgreSQL source named by its data source name alone gets
// the read-only session and the bounded reads of its family.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <QProcess>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "core/records.h"
#include "data/connection_texts.h"
#include "data/content_formulas.h"
#include "data/driver_map.h"
#include "data/reconnect.h"
#include "data/record_values.h"
#include "data/source_backends.h"
#include "data/source_connection.h"
#include "data/sql_guard.h"
#include "data_test_support.h"

namespace pelvanto {
namespace {

using test::env;
using test::hasDriver;
using test::ScratchFolder;
using test::UserDataSources;

// Builds a custom source with the connection text in server and the SQL in tableName, marked
// connected, over records 1 to 3.
DataSourceObject customSource(const std::string& text, const std::string& query) {
    DataSourceObject s;
    s.kind = DataSourceKind::Custom;
    s.connected = true;
    s.server = text;
    s.tableName = query;
    s.firstRecord = 1;
    s.lastRecord = 3;
    return s;
}

std::string fileBytes(const std::string& path) {
    // Reads the whole file as raw bytes. Comparing the database's bytes before and after a test
    // proves that nothing wrote to it.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The most memory the process held since the last call, in MB (the kernel's
// high-water mark, reset by each call).
long peakMbSinceLastCall() {
    long kb = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) kb = std::atol(line.c_str() + 6);
    // On Linux, writing 5 to clear_refs resets the peak resident size, so the next reading covers
    // only what ran in between.
    std::ofstream("/proc/self/clear_refs") << "5";
    // Whole megabytes are kept, e.g. 153600 kB gives 150.
    return kb / 1024;
}

// The SQLite ODBC driver's library, for a data source name that names it.
std::string sqliteDriverLibrary() {
    // Returns the first of these library paths that exists, or an empty string. When it is empty,
    // the road whose data source name names the library is not added.
    for (const char* path :
         {"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so",
          "/usr/lib/aarch64-linux-gnu/odbc/libsqlite3odbc.so", "/usr/lib/odbc/libsqlite3odbc.so"})
        if (std::filesystem::exists(path)) return path;
    return {};
}

// Creates items.db with table t (three rows) and views that call blob_export, blob_import on a
// file and on a FIFO, readfile, and SQLite built-ins. It registers user data source names for it
// and lists in roads every connection text the tests run over.
struct SqliteFixture {
    ScratchFolder folder;
    // Members are built in declaration order, so folder exists before these paths inside it are
    // made.
    std::string db = folder.file("items.db");
    // The file's text must never show up in an error message a refused query returns.
    std::string secret = folder.write("secret.txt", "the-secret-text");
    std::string written = folder.file("written-by-label");
    std::string viewWritten = folder.file("written-by-view");
    // A FIFO: reading it would wait for a writer, so the view reading it must be refused before
    // anything opens the FIFO.
    std::string pipe = folder.file("pipe");
    // Optional, so the user data source names can be registered at the end of the constructor,
    // after the entries are assembled.
    std::optional<UserDataSources> names;
    std::vector<std::string> roads;

    SqliteFixture() {
        sqlite3* h = nullptr;
        sqlite3_open(db.c_str(), &h);
        // The views name functions that are only looked up when a view runs, so the file can hold
        // them; the EXPECT below requires creation to succeed.
        const std::string sql =
            "CREATE TABLE t (n INTEGER, name TEXT);"
            "INSERT INTO t VALUES (1, 'one'), (2, 'two'), (3, 'three');"
            "CREATE VIEW vexport AS SELECT blob_export('x', '" +
            viewWritten +
            "') AS name;"
            "CREATE VIEW vimport AS SELECT blob_import('" +
            secret +
            "') AS name;"
            "CREATE VIEW vpipe AS SELECT blob_import('" +
            pipe +
            "') AS name;"
            "CREATE VIEW vread AS SELECT readfile('" +
            secret +
            "') AS name;"
            "CREATE VIEW vplain AS SELECT date('now') AS d, random() AS r, (SELECT count(*) "
            "FROM json_each('[1,2]')) AS j, upper(name) AS name FROM t;";
        EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
        sqlite3_close(h);
        ::mkfifo(pipe.c_str(), 0600);
        std::string entries = "[pvitems]\nDriver=SQLite3\nDatabase=" + db + "\n";
        // Two roads are always tested: a driver text naming SQLite3 and the database, and the user
        // data source name pvitems.
        roads = {"Driver={SQLite3};Database=" + db + ";", "DSN=pvitems;"};
        // A third road, a data source name whose Driver is the library path, is added only when
        // the library is found.
        if (const std::string library = sqliteDriverLibrary(); !library.empty()) {
            entries += "[pvitemslib]\nDriver=" + library + "\nDatabase=" + db + "\n";
            roads.push_back("DSN=pvitemslib;");
        }
        // The entries are registered for the fixture's folder and kept for as long as the fixture
        // lives.
        names.emplace(folder, entries);
    }
};

TEST(SqliteLockDown, WhatALabelMayNotCallIsRefusedOnEveryRoadAndTouchesNothing) {
    if (!hasDriver("SQLite3")) GTEST_SKIP() << "the SQLite3 ODBC driver (libsqliteodbc) is not registered";
    SqliteFixture f;
    // Snapshot of the database's bytes, compared after every road and case has run.
    const std::string before = fileBytes(f.db);
    struct Case {
        std::string query;
        const char* function;  // the refusal names it
        bool inView = false;   // the guard sees a plain select: the engine refuses it as it runs
    };
    const Case cases[] = {
        {"select blob_export('x', '" + f.written + "') as name from t", "blob_export"},
        {"select blob_import('" + f.secret + "') as name from t", "blob_import"},
        {"select \"blob_import\"('" + f.secret + "') as name", "blob_import"},
        {"select readfile('" + f.secret + "') as name", "readfile"},
        {"select load_extension('" PELVANTO_PROBE_EXTENSION "') as name", "load_extension"},
        // No SQL in the label but a plain select: the view asks.
        {"select name from vexport", "blob_export", true},
        {"select name from vimport", "blob_import", true},
        {"select name from vpipe", "blob_import", true},
        // No function of that name is registered: SQLite says so, naming it.
        {"select name from vread", "readfile", true},
    };
    for (const std::string& road : f.roads) {
        for (const Case& c : cases) {
            SCOPED_TRACE(road + " " + c.query);
            // A view's readfile is never resolved, so SQLite's own error is expected. Every other
            // case expects the pack's refusal naming the function.
            const std::string named = std::string_view(c.function) == "readfile" && c.inView
                                          ? "no such function: readfile"
                                          : std::string("不允许使用函数 ") + c.function;
            // The run's check, and the read a run makes.
            const std::string refusal = connectAllDataSources("", {customSource(road, c.query)});
            EXPECT_EQ(refusal.empty(), c.inView) << refusal;
            SourceConnection run;
            std::string why;
            // Fetching record 1's "name" must return nothing and explain why, naming the function.
            EXPECT_EQ(fetchDataSourceValue("", customSource(road, c.query), run, "name", 1, &why), "");
            EXPECT_NE(why.find(named), std::string::npos) << why;
            // A formula's SQL item.
            SourceConnection formulaRun;
            formulaRun.startRun();
            // The same query as a formula's SQL item must evaluate to an empty value and leave the
            // refusal on the run.
            EXPECT_EQ(evaluateContentFormula("", {}, formulaRun, road + "||S+D||" + c.query + "@++#++", 1),
                      "");
            // In the pack's words, by the guard or by the engine (a view).
            EXPECT_NE(formulaRun.refusedValue().find(named), std::string::npos) << formulaRun.refusedValue();
            if (!c.inView) {
                EXPECT_NE(refusal.find(named), std::string::npos) << refusal;
            }
            // No error text may carry the secret file's contents.
            EXPECT_EQ(why.find("the-secret-text"), std::string::npos);
        }
    }
    // Neither the query nor the view wrote a file, and the database is byte for byte the same.
    EXPECT_FALSE(std::filesystem::exists(f.written));
    EXPECT_FALSE(std::filesystem::exists(f.viewWritten));
    EXPECT_EQ(fileBytes(f.db), before);
}

// Below the guard, on the connection itself: what the guard would refuse is
// denied by the engine too, named in the pack's words with the driver's.
TEST(SqliteLockDown, TheEngineDeniesEveryWriteAttachPragmaAndForeignFunction) {
    if (!hasDriver("SQLite3")) GTEST_SKIP() << "the SQLite3 ODBC driver (libsqliteodbc) is not registered";
    SqliteFixture f;
    const std::string before = fileBytes(f.db);
    const std::string attached = f.folder.file("attached.db");
    struct Case {
        std::string sql;
        std::string reason;
    };
    const Case cases[] = {
        {"insert into t values (9, 'nine')", "标签的数据源上不允许执行 INSERT"},
        {"update t set name = 'x'", "标签的数据源上不允许执行 UPDATE"},
        {"delete from t", "标签的数据源上不允许执行 DELETE"},
        {"create table u (x)", "标签的数据源上不允许执行 CREATE"},
        {"drop view vexport", "标签的数据源上不允许执行 DROP"},
        {"attach database '" + attached + "' as x", "标签的数据源上不允许执行 ATTACH"},
        {"pragma writable_schema = 1", "标签的数据源上不允许执行 PRAGMA writable_schema"},
        {"pragma query_only = 0", "标签的数据源上不允许执行 PRAGMA query_only"},
        {"select blob_import('" + f.secret + "')", "不允许使用函数 blob_import"},
        {"select name from vimport", "不允许使用函数 blob_import"},
    };
    for (const std::string& road : f.roads) {
        // Opens the ODBC backend directly, without SourceConnection's query guard, so only the
        // engine's own denial is tested.
        std::unique_ptr<SourceBackend> backend = openOdbcBackend(road, "");
        ASSERT_NE(backend, nullptr) << road;
        // The dialect is found from the open connection, even on the road whose data source name
        // names only a library path.
        EXPECT_EQ(backend->sqlDialect(), SqlDialect::Sqlite) << road;
        for (const Case& c : cases) {
            SCOPED_TRACE(road + " " + c.sql);
            // Each statement must fail to open a cursor; 2 is the row bound passed for it.
            EXPECT_EQ(backend->openCursor(c.sql, 2), nullptr);
            EXPECT_EQ(backend->lastError().rfind(c.reason, 0), 0u) << backend->lastError();
            // What the driver said follows.
            EXPECT_NE(backend->lastError().find(" (HY000 "), std::string::npos) << backend->lastError();
        }
        // What the driver asks to describe a table still runs.
        const auto columns = backend->columns("t");
        ASSERT_TRUE(columns.has_value()) << road;
        EXPECT_EQ(columns->size(), 2u);
        const std::vector<std::string> tables = backend->tables();
        EXPECT_NE(std::find(tables.begin(), tables.end(), std::string("t")), tables.end());
    }
    // ATTACH would have created attached.db, so its absence shows the denial took effect before
    // the file was made.
    EXPECT_FALSE(std::filesystem::exists(attached));
    EXPECT_EQ(fileBytes(f.db), before);
}

TEST(SqliteLockDown, PlainQueriesStillPrintOnEveryRoad) {
    if (!hasDriver("SQLite3")) GTEST_SKIP() << "the SQLite3 ODBC driver (libsqliteodbc) is not registered";
    SqliteFixture f;
    struct Case {
        const char* what;
        const char* query;
        const char* name;
    };
    // Expected values follow from the fixture's three rows. For example, the recursive sum 1..5 =
    // 15 times 2 from d gives "30", and 2^10 + 4 + 3 gives "1031". The plain view gives length 10
    // for the date, 2 JSON items and ONE, so "102ONE".
    const Case cases[] = {
        {"a join", "select a.name from t a join t b on b.n = a.n + 1 where b.name = 'three'", "two"},
        {"a common table with its columns",
         "with recursive c(x) as (select 1 union all select x + 1 from c where x < 5), d as (select 2 as y) "
         "select sum(x) * (select y from d) as name from c",
         "30"},
        {"a common table in a subquery",
         "select name from (with k as (select name from t where n = 3) "
         "select name from k)",
         "three"},
        {"dates",
         "select date('2024-02-28', '+1 day') || ' ' || strftime('%Y', julianday('2024-01-01')) as name",
         "2024-02-29 2024"},
        {"the current date", "select length(current_date) || typeof(current_timestamp) as name", "10text"},
        {"strings",
         "select upper(substr(name, 1, 2)) || printf('%03d', n) || trim('  x ') as name from t "
         "where n = 1",
         "ON001x"},
        {"a cast to a sized type", "select cast(n as varchar(10)) || 'x' as name from t where n = 3", "3x"},
        {"conditions", "select iif(n > 1, 'big', coalesce(null, 'small')) as name from t where n = 1",
         "small"},
        {"math", "select cast(power(2, 10) + floor(sqrt(16)) + round(pi(), 0) as integer) as name", "1031"},
        {"JSON", "select json_extract('{\"a\":[1,2]}', '$.a[1]') || ('{\"b\":\"x\"}' ->> '$.b') as name",
         "2x"},
        {"a JSON table", "select group_concat(value, '+') as name from json_each('[1,2,3]')", "1+2+3"},
        {"a window",
         "select name from (select name, row_number() over (order by n desc) as r from t) "
         "where r = 1",
         "three"},
        {"a view of the file's own, with SQLite's functions",
         "select length(d) || j || name as name from vplain where name = 'ONE'", "102ONE"},
        {"aggregates", "select count(*) || '/' || max(n) || '/' || group_concat(n, '') as name from t",
         "3/3/123"},
    };
    for (const std::string& road : f.roads)
        for (const Case& c : cases) {
            SCOPED_TRACE(road + " " + c.what);
            SourceConnection run;
            // A mismatch prints the reason the fetch returned.
            std::string why;
            EXPECT_EQ(fetchDataSourceValue("", customSource(road, c.query), run, "name", 1, &why), c.name)
                << why;
        }
}

// A data source name's own database is opened as it is found: one that is
// not there opens nothing and is not made (whether the name names the driver
// or its library), one that is a FIFO is refused, naming it, before the
// driver would wait on it.
TEST(SqliteLockDown, ADataSourceNamesDatabaseIsOpenedAsFoundNeverMade) {
    if (!hasDriver("SQLite3")) GTEST_SKIP() << "the SQLite3 ODBC driver (libsqliteodbc) is not registered";
    ScratchFolder folder;
    const std::string missing = folder.file("missing.db");
    const std::string pipe = folder.file("pipe.db");
    // The FIFO must exist for the refusal check to mean anything, so the test stops if it cannot
    // be made.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string entries = "[pvmissing]\nDriver=SQLite3\nDatabase=" + missing +
                          "\n[pvpipe]\nDriver=SQLite3\nDatabase=" + pipe + "\n";
    std::vector<std::string> missingRoads = {"DSN=pvmissing;"};
    if (const std::string library = sqliteDriverLibrary(); !library.empty()) {
        entries += "[pvmissinglib]\nDriver=" + library + "\nDatabase=" + missing + "\n";
        missingRoads.push_back("DSN=pvmissinglib;");
    }
    const UserDataSources names(folder, entries);
    for (const std::string& road : missingRoads) {
        SourceConnection source;
        // Opening must fail rather than let the driver create an empty database at the missing
        // path.
        EXPECT_FALSE(source.open(road)) << road;
        EXPECT_FALSE(std::filesystem::exists(missing)) << road << " made a database";
    }
    SourceConnection source;
    // The FIFO is refused before the driver opens it, and the error names its path.
    EXPECT_FALSE(source.open("DSN=pvpipe;"));
    EXPECT_NE(source.lastError().find(pipe), std::string::npos) << source.lastError();
}

TEST(SqlGuard, SqliteCallsOnlyItsOwnFunctionsAndChangingPartsAreRefusedWherever) {
    using D = SqlDialect;
    struct Case {
        const char* sql;
        D dialect;
        const char* refusal;  // empty: allowed
    };
    // Names quoted with backticks, brackets or double quotes are checked as calls too. A bare
    // column named readfile passes, because only calls are refused.
    const Case cases[] = {
        {"select blob_export('x', '/tmp/f') as name from t", D::Sqlite, "不允许使用函数 blob_export"},
        {"select `blob_import`('/etc/passwd')", D::Sqlite, "不允许使用函数 blob_import"},
        {"select [readfile]('/etc/passwd')", D::Sqlite, "不允许使用函数 readfile"},
        {"select lower(name) from t where some_extension(name) > 0", D::Sqlite,
         "不允许使用函数 some_extension"},
        {"select cast(blob_import('/etc/passwd') as text) as name", D::Sqlite, "不允许使用函数 blob_import"},
        {"select a, other_function(b) from t", D::Sqlite, "不允许使用函数 other_function"},
        {"with c(x) as (select 1), d(y) as materialized (select 2) select x, y from c, d", D::Sqlite, ""},
        {"select cast(n as varchar(10)), cast(n as decimal(10, 2)) from t", D::Sqlite, ""},
        {"select name from t where n in (1, 2) and exists (select 1) and not (n = 3)", D::Sqlite, ""},
        {"select count(*) filter (where n > 1) over (partition by name) from t", D::Sqlite, ""},
        {"select * from t join (select 1 as n) using (n)", D::Sqlite, ""},
        {"select value from json_each('[1]') where 'a' glob ('a') and 'b' like ('b')", D::Sqlite, ""},
        {"select readfile from t", D::Sqlite, ""},  // a column of that name
        // A part that changes data, wherever it stands.
        {"select name from (with x as (delete from t returning name) select name from x) y", D::PostgreSql,
         "数据源查询中不允许使用 DELETE 一词"},
        {"select * from t where n in (with d as (delete from t returning n) select n from d)", D::PostgreSql,
         "数据源查询中不允许使用 DELETE 一词"},
        {"select (with u as (update t set n = 1 returning n) select n from u)", D::PostgreSql,
         "数据源查询中不允许使用 UPDATE 一词"},
        {"select setval('s', 100)", D::PostgreSql, "不允许使用函数 setval"},
        {"select nextval('s')", D::PostgreSql, "不允许使用函数 nextval"},
        // MySQL's INSERT() and TRUNCATE() are functions.
        {"select insert('abc', 1, 1, 'x'), truncate(1.55, 1)", D::MySql, ""},
        {"with a as (select 1 as n) select insert('abc', n, 1, 'x') from a", D::MySql, ""},
    };
    // labelQueryRefusal returns an empty string when the query is allowed, and otherwise the
    // refusal text.
    for (const Case& c : cases) EXPECT_EQ(labelQueryRefusal(c.sql, c.dialect), c.refusal) << c.sql;
}

// The MariaDB and PostgreSQL servers of scripts/test-services, each in a user
// data source name that names its driver and nothing the program could read
// a family from.
struct ServerNames {
    bool maria = false;
    bool pg = false;
    std::string entries;
};

// Each server is included only when its five environment variables are set and its ODBC driver is
// registered. The PostgreSQL entry uses the Servername and Username keys, the MariaDB entry Server
// and User.
ServerNames serverNames() {
    ServerNames n;
    if (env("PELVANTO_TEST_MYSQL_HOST") && env("PELVANTO_TEST_MYSQL_PORT") &&
        env("PELVANTO_TEST_MYSQL_USER") && env("PELVANTO_TEST_MYSQL_PASSWORD") &&
        env("PELVANTO_TEST_MYSQL_DATABASE") && hasDriver("MariaDB Unicode")) {
        n.maria = true;
        n.entries += std::string("[pvmaria]\nDriver=MariaDB Unicode\nServer=") +
                     env("PELVANTO_TEST_MYSQL_HOST") + "\nPort=" + env("PELVANTO_TEST_MYSQL_PORT") +
                     "\nDatabase=" + env("PELVANTO_TEST_MYSQL_DATABASE") +
                     "\nUser=" + env("PELVANTO_TEST_MYSQL_USER") +
                     "\nPassword=" + env("PELVANTO_TEST_MYSQL_PASSWORD") + "\n";
    }
    if (env("PELVANTO_TEST_PG_HOST") && env("PELVANTO_TEST_PG_PORT") && env("PELVANTO_TEST_PG_DATABASE") &&
        env("PELVANTO_TEST_PG_USER") && env("PELVANTO_TEST_PG_PASSWORD") && hasDriver("PostgreSQL Unicode")) {
        n.pg = true;
        n.entries += std::string("[pvpg]\nDriver=PostgreSQL Unicode\nServername=") +
                     env("PELVANTO_TEST_PG_HOST") + "\nPort=" + env("PELVANTO_TEST_PG_PORT") +
                     "\nDatabase=" + env("PELVANTO_TEST_PG_DATABASE") +
                     "\nUsername=" + env("PELVANTO_TEST_PG_USER") +
                     "\nPassword=" + env("PELVANTO_TEST_PG_PASSWORD") + "\n";
    }
    return n;
}

// Joins the first column of every row with commas; a failed query (nullopt) gives an empty string.
std::string joinedNames(const std::optional<QueryResult>& rows) {
    std::string out;
    if (rows)
        for (const auto& row : rows->rows) out += (out.empty() ? "" : ",") + row.at(0);
    return out;
}

TEST(DsnNamedSources, AMariaDbSourceGetsTheReadOnlySessionAndReadsWithinItsBound) {
    const ServerNames servers = serverNames();
    if (!servers.maria) GTEST_SKIP() << "no MariaDB test server (scripts/test-services) or driver";
    ScratchFolder folder;
    UserDataSources names(folder, servers.entries);
    std::unique_ptr<SourceBackend> backend = openOdbcBackend("DSN=pvmaria;", "");
    ASSERT_NE(backend, nullptr);
    // The family MySql comes from the open connection, since the data source name carries nothing
    // else to read it from.
    EXPECT_EQ(backend->sqlDialect(), SqlDialect::MySql);
    // Below the guard: the session refuses to change anything.
    EXPECT_EQ(backend->openCursor("create table pv_dsn_made (n int)", 2), nullptr);
    EXPECT_NE(backend->lastError().find("READ ONLY"), std::string::npos) << backend->lastError();

    SourceConnection c;
    ASSERT_TRUE(c.open("DSN=pvmaria;")) << c.lastError();
    // The table was not created, so reading it fails.
    EXPECT_EQ(c.runQuery("select n from pv_dsn_made"), std::nullopt);
    EXPECT_EQ(c.runQuery("insert into t values (1)"), std::nullopt);
    // Through SourceConnection, the guard refuses the insert with exactly this message, before the
    // server sees it.
    EXPECT_EQ(c.lastError(), "标签的数据源上只能运行 SELECT 查询");
    // seq_1_to_3 is a MariaDB sequence table giving the rows 1, 2 and 3.
    EXPECT_EQ(joinedNames(c.runQuery("select seq from seq_1_to_3")), "1,2,3");
    // Resets the memory high-water mark before the large reads that are measured below.
    peakMbSinceLastCall();
    {
        // A query whose own LIMIT lets a billion rows come: three are read,
        // and the statement ends on the server when the cursor goes.
        auto cursor = c.openCursor(
            "select seq, repeat('x', 1000) as wide from seq_1_to_1000000000 "
            "limit 1000000000",
            3);
        ASSERT_NE(cursor, nullptr) << c.lastError();
        std::vector<std::string> row;
        for (const char* n : {"1", "2", "3"}) {
            ASSERT_TRUE(cursor->next(row)) << cursor->failure();
            EXPECT_EQ(row.at(0), n);
        }
    }
    // The source serves the next query at once.
    EXPECT_EQ(joinedNames(c.runQuery("select seq from seq_1_to_2")), "1,2") << c.lastError();
    // A formula item over wide rows stops at the bound of its values.
    for (const char* limit : {"", " limit 100000000"}) {
        SourceConnection run;
        run.startRun();
        EXPECT_EQ(evaluateContentFormula(
                      "", {}, run,
                      std::string("DSN=pvmaria;||S+D||select repeat('x', 1000) from seq_1_to_3000000") +
                          limit + "@++#++",
                      1),
                  "");
        EXPECT_EQ(run.refusedValue().rfind("公式的 SQL 查询给出的值合计超过 8 MB。", 0), 0u)
            << run.refusedValue();
    }
    // Staying under 150 MB across these reads shows the rows were not held whole in memory.
    EXPECT_LT(peakMbSinceLastCall(), 150);
}

// Plain SELECTs print on the servers as they did, through a driver text and
// through a data source name alone.
TEST(DsnNamedSources, PlainQueriesStillPrintOnTheServers) {
    const ServerNames servers = serverNames();
    if (!servers.maria && !servers.pg) GTEST_SKIP() << "no MariaDB or PostgreSQL test server, or no driver";
    ScratchFolder folder;
    UserDataSources names(folder, servers.entries);
    struct Case {
        const char* what;
        const char* query;
        const char* name;
    };
    const Case maria[] = {
        {"a join",
         "select a.seq as name from seq_1_to_3 a join seq_1_to_3 b on b.seq = a.seq + 1 where b.seq = 3",
         "2"},
        {"a common table",
         "with recursive c(x) as (select 1 union all select x + 1 from c where x < 5) "
         "select sum(x) as name from c",
         "15"},
        {"dates",
         "select concat(date('2024-02-29'), ' ', date_format(date_add('2024-02-28', interval 1 day), "
         "'%d.%m.%Y')) as name",
         "2024-02-29 29.02.2024"},
        {"strings", "select concat(upper('ab'), lpad('7', 3, '0'), insert('xyz', 2, 1, '-')) as name",
         "AB007x-z"},
        {"math", "select concat(round(pi(), 2), '/', power(2, 10), '/', truncate(1.55, 1)) as name",
         "3.14/1024/1.5"},
        {"a double", "select cast(1.5 as double) * 3 as name", "4.5"},
        {"JSON", "select json_value('{\"a\":[1,2]}', '$.a[1]') as name", "2"},
        {"a window",
         "select name from (select seq as name, row_number() over (order by seq desc) as r "
         "from seq_1_to_3) w where r = 1",
         "3"},
    };
    const Case pg[] = {
        {"a join",
         "select a.n as name from generate_series(1, 3) a(n) join generate_series(1, 3) b(n) "
         "on b.n = a.n + 1 where b.n = 3",
         "2"},
        {"a common table",
         "with recursive c(x) as (select 1 union all select x + 1 from c where x < 5) "
         "select sum(x) as name from c",
         "15"},
        {"dates", "select to_char(date '2024-02-28' + 1, 'YYYY-MM-DD') as name", "2024-02-29"},
        {"strings", "select upper('ab') || lpad('7', 3, '0') || replace('x-z', '-', '+') as name",
         "AB007x+z"},
        {"math", "select round(pi()::numeric, 2) || '/' || power(2, 10)::int as name", "3.14/1024"},
        {"JSON", "select ('{\"a\":[1,2]}'::json -> 'a' ->> 1) as name", "2"},
        {"a window",
         "select name from (select n as name, row_number() over (order by n desc) as r "
         "from generate_series(1, 3) g(n)) w where r = 1",
         "3"},
    };
    // Each run pairs a road with its case array; counts keeps the array's length, which the
    // pointer alone does not carry.
    std::vector<std::pair<std::string, const Case*>> runs;
    std::vector<std::size_t> counts;
    if (servers.maria) {
        const std::string text =
            mySqlConnectionText(env("PELVANTO_TEST_MYSQL_HOST"), env("PELVANTO_TEST_MYSQL_DATABASE"),
                                env("PELVANTO_TEST_MYSQL_USER"), env("PELVANTO_TEST_MYSQL_PASSWORD"),
                                env("PELVANTO_TEST_MYSQL_PORT"));
        // Each server is tested both through a full driver text and through its data source name
        // alone.
        for (const std::string& road : {text, std::string("DSN=pvmaria;")}) {
            runs.emplace_back(road, maria);
            counts.push_back(std::size(maria));
        }
    }
    if (servers.pg) {
        const std::string text =
            "Driver={PostgreSQL Unicode};Server=" + std::string(env("PELVANTO_TEST_PG_HOST")) +
            ";Port=" + env("PELVANTO_TEST_PG_PORT") + ";Database=" + env("PELVANTO_TEST_PG_DATABASE") +
            ";UID=" + env("PELVANTO_TEST_PG_USER") +
            ";PWD=" + odbcAttributeValue(env("PELVANTO_TEST_PG_PASSWORD")) + ";";
        for (const std::string& road : {text, std::string("DSN=pvpg;")}) {
            runs.emplace_back(road, pg);
            counts.push_back(std::size(pg));
        }
    }
    for (std::size_t r = 0; r < runs.size(); ++r)
        for (std::size_t i = 0; i < counts[r]; ++i) {
            const Case& c = runs[r].second[i];
            // 12 characters are enough to tell "DSN=pvmaria;", which is exactly 12, apart from a
            // driver text.
            SCOPED_TRACE(std::string(runs[r].first.substr(0, 12)) + " " + c.what);
            SourceConnection run;
            std::string why;
            EXPECT_EQ(fetchDataSourceValue("", customSource(runs[r].first, c.query), run, "name", 1, &why),
                      c.name)
                << why;
        }
}

// The connection a MariaDB source's rows are read on is kept for its next
// query; one the server has closed since (its idle time-out, a restart) is
// replaced, and the query runs.
TEST(DsnNamedSources, AKeptMariaDbConnectionTheServerClosedIsReplaced) {
    const ServerNames servers = serverNames();
    const char* socket = env("PELVANTO_TEST_MYSQL_SOCKET");
    if (!servers.maria || !socket) GTEST_SKIP() << "no MariaDB test server (scripts/test-services) or driver";
    ScratchFolder folder;
    UserDataSources names(folder, servers.entries);
    // Runs SQL as root through the mariadb client on the socket. It returns the trimmed output, or
    // an empty string if the client does not start, takes longer than 30 s, or exits non-zero.
    const auto asRoot = [&](const std::string& sql) {
        QProcess client;
        client.start("mariadb", {"--no-defaults", "-S", socket, "-uroot", "-N"});
        if (!client.waitForStarted()) return std::string();
        client.write(sql.c_str());
        client.closeWriteChannel();
        if (!client.waitForFinished(30000) || client.exitCode() != 0) return std::string();
        return client.readAllStandardOutput().trimmed().toStdString();
    };
    SourceConnection c;
    ASSERT_TRUE(c.open("DSN=pvmaria;")) << c.lastError();
    // The first query opens the connection that SourceConnection keeps for later queries.
    EXPECT_EQ(joinedNames(c.runQuery("select 'pelvanto-kept-mark'")), "pelvanto-kept-mark") << c.lastError();
    // Finds the newest idle connection of the test user other than the client's own, which is the
    // kept one.
    const std::string id =
        asRoot("SELECT id FROM information_schema.processlist WHERE info IS NULL AND user = '" +
               std::string(env("PELVANTO_TEST_MYSQL_USER")) +
               "' AND id <> connection_id() ORDER BY id DESC LIMIT 1;");
    ASSERT_FALSE(id.empty());
    // "killed" is printed only after the KILL statement has run.
    ASSERT_EQ(asRoot("KILL CONNECTION " + id + "; SELECT 'killed';"), "killed");
    // The kept connection is now dead on the server; the query must still return 1,2 on a
    // replacement.
    EXPECT_EQ(joinedNames(c.runQuery("select seq from seq_1_to_2")), "1,2") << c.lastError();
}

TEST(DsnNamedSources, APostgreSqlSourceGetsTheReadOnlySessionAndItsCursor) {
    const ServerNames servers = serverNames();
    if (!servers.pg) GTEST_SKIP() << "no PostgreSQL test server (scripts/test-services) or driver";
    ScratchFolder folder;
    UserDataSources names(folder, servers.entries);
    const std::string text =
        "Driver={PostgreSQL Unicode};Server=" + std::string(env("PELVANTO_TEST_PG_HOST")) +
        ";Port=" + env("PELVANTO_TEST_PG_PORT") + ";Database=" + env("PELVANTO_TEST_PG_DATABASE") +
        ";UID=" + env("PELVANTO_TEST_PG_USER") +
        ";PWD=" + odbcAttributeValue(env("PELVANTO_TEST_PG_PASSWORD")) + ";";
    std::unique_ptr<SourceBackend> backend = openOdbcBackend("DSN=pvpg;", "");
    ASSERT_NE(backend, nullptr);
    // The family PostgreSql is read from the connection, as with MariaDB.
    EXPECT_EQ(backend->sqlDialect(), SqlDialect::PostgreSql);
    // The sequence of the test is made where the session can write: the
    // source's own sessions cannot, so it is made through psql's road, the
    // server's client.
    const auto psql = [](const std::string& sql) {
        QProcess client;
        client.start("psql", {"-X", "-q", "-t", "-A", "-v", "ON_ERROR_STOP=1", "-h",
                              env("PELVANTO_TEST_PG_SOCKET_DIR"), "-p", env("PELVANTO_TEST_PG_PORT"), "-U",
                              env("PELVANTO_TEST_PG_USER"), "-d", env("PELVANTO_TEST_PG_DATABASE")});
        if (!client.waitForStarted()) return std::string();
        client.write(sql.c_str());
        client.closeWriteChannel();
        if (!client.waitForFinished(30000) || client.exitCode() != 0) return std::string();
        return client.readAllStandardOutput().trimmed().toStdString();
    };
    // The socket folder is checked only here, before psql is first run.
    if (!env("PELVANTO_TEST_PG_SOCKET_DIR")) GTEST_SKIP() << "no socket folder of the PostgreSQL test server";
    ASSERT_EQ(psql("DROP SEQUENCE IF EXISTS pv_dsn_seq; CREATE SEQUENCE pv_dsn_seq; SELECT 'ready';"),
              "ready");
    for (const char* sql : {"select setval('pv_dsn_seq', 100)", "select nextval('pv_dsn_seq')"}) {
        SCOPED_TRACE(sql);
        // On the backend the server's read-only transaction refuses both calls; through
        // SourceConnection the guard refuses them by function name.
        EXPECT_EQ(backend->openCursor(sql, 2), nullptr);
        EXPECT_NE(backend->lastError().find("read-only transaction"), std::string::npos)
            << backend->lastError();
        for (const std::string& road : {std::string("DSN=pvpg;"), text}) {
            SourceConnection c;
            ASSERT_TRUE(c.open(road)) << c.lastError();
            EXPECT_EQ(c.runQuery(sql), std::nullopt);
            EXPECT_NE(c.lastError().find("不允许使用函数 "), std::string::npos) << c.lastError();
        }
    }
    // A last value of 1 that is not yet called shows that neither setval nor nextval ever ran on
    // the sequence.
    EXPECT_EQ(psql("SELECT last_value || ' ' || is_called FROM pv_dsn_seq;"), "1 false");
    // Through the cursor: a series without end is read a hundred rows at a
    // time up to the cap, not whole before its first row.
    peakMbSinceLastCall();
    SourceConnection run;
    run.startRun();
    // The series would give two billion rows; the read stops at the 1,000,000-row cap with the
    // refusal below.
    EXPECT_EQ(
        evaluateContentFormula("", {}, run, "DSN=pvpg;||S+D||select generate_series(1, 2000000000)@++#++", 1),
        "");
    EXPECT_EQ(run.refusedValue().rfind("公式的 SQL 查询给出的行超过 1000000 行。", 0), 0u)
        << run.refusedValue();
    EXPECT_LT(peakMbSinceLastCall(), 150);
    // Drops the sequence so a later run starts from a fresh one.
    psql("DROP SEQUENCE pv_dsn_seq; SELECT 1;");
}

}  // namespace
}  // namespace pelvanto
