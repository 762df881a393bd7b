// Labels whose data sources carry attacks: hostile connection keys, SQL that
// hides a second statement or calls code and files, and text sources that
// are not files or are far too large. Each is refused with a reason, and the
// data behind it stays as it was.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QProcess>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "core/program.h"
#include "data/connection_texts.h"
#include "data/content_formulas.h"
#include "data/driver_map.h"
#include "data/dynamic_input.h"
#include "data/edb_file.h"
#include "data/reconnect.h"
#include "data/record_values.h"
#include "data/source_connection.h"
#include "data/sql_guard.h"
#include "data_test_support.h"

namespace pelvanto {
namespace {

using test::ScratchFolder;

using test::hasDriver;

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

// The value a run would print for field "name" of label 1.
std::string printedName(const DataSourceObject& s) {
    SourceConnection c;
    return fetchDataSourceValue("", s, c, "name", 1);
}

TEST(ConnectionKeys, OnlyTheKeysOfTheKindReachTheDriver) {
    struct Case {
        const char* driver;  // skipped when not registered
        std::string text;
        const char* key;
    };
    const std::string mysql = mySqlConnectionText("127.0.0.1", "d", "u", "secret", "3306");
    const Case cases[] = {
        {"SQLite3", "Driver={SQLite3};Database=/tmp/x.db;LoadExt=/tmp/evil.so;", "LoadExt"},
        {"SQLite3", "Driver={SQLite3};Database=/tmp/x.db;JournalMode=delete;", "JournalMode"},
        {"SQLite3", "Driver={SQLite3};Database=/tmp/x.db;Database=/tmp/y.db;", "Database"},
        {"MariaDB Unicode", mysql + "INITSTMT={delete from t};", "INITSTMT"},
        {"MariaDB Unicode", mysql + "PLUGIN_DIR=/tmp;", "PLUGIN_DIR"},
        {"PostgreSQL Unicode", "Driver={PostgreSQL Unicode};Server=h;ConnSettings={set x = 1};",
         "ConnSettings"},
        {"PostgreSQL Unicode", "Driver={PostgreSQL Unicode};Server=h;Debug=1;", "Debug"},
        {nullptr, "DSN=labels;Tracefile=/tmp/trace.log;", "Tracefile"},
        {nullptr, "Driver={Microsoft Excel Driver (*.xls)};DBQ=/tmp/a.xls;ReadOnly=0;", "ReadOnly"},
        {nullptr, "DRIVER={SQLite3};Database=/tmp/x.db;SAVEFILE=/tmp/out.dsn;", "SAVEFILE"},
    };
    for (const Case& c : cases) {
        if (c.driver && !hasDriver(c.driver)) continue;
        const SourceRoute route = routeConnectionText(c.text);
        EXPECT_EQ(route.backend, SourceBackendKind::Refused) << c.text;
        EXPECT_NE(route.refusal.find(std::string("“") + c.key + "”"), std::string::npos) << route.refusal;
        EXPECT_EQ(route.refusal.find("secret"), std::string::npos) << route.refusal;
        SourceConnection connection;
        EXPECT_FALSE(connection.open(c.text));
        EXPECT_EQ(connection.lastError(), route.refusal);
    }
    // What the connection texts of every kind are written with passes the
    // check (those without an installed driver fail for that reason only).
    const std::string texts[] = {
        mysql,
        db2ConnectionText("h", "d", "u", "p", "1"),
        oracleConnectionText("h", "d", "u", "p", "1"),
        sqlServerConnectionText("h", "d", "u", "p", "1"),
        excelConnectionText("/d/a.xls", false),
        accessConnectionText("/d/a.mdb", "p"),
        dbaseConnectionText(1, "/d/t.dbf", "p"),
        dbaseConnectionText(2, "/d/t.dbf", "p"),
        dbaseConnectionText(3, "/d/t.dbf", "p"),
    };
    for (const std::string& t : texts)
        EXPECT_EQ(routeConnectionText(t).refusal.find("key"), std::string::npos) << t;
}

TEST(SqlGuard, EachServerByItsOwnRules) {
    using D = SqlDialect;
    struct Case {
        const char* sql;
        D dialect;
        bool allowed;
    };
    const Case cases[] = {
        // MySQL: executable comments run, "--" needs a blank, "#" is a comment.
        {"select * from t /*! ; delete from t */", D::MySql, false},
        {"select * from t /*M! ; delete from t */", D::MySql, false},
        {"select * from t /*+ hint */", D::MySql, true},
        {"select * from t --x; delete from t", D::MySql, false},
        {"select * from t --x; delete from t", D::Sqlite, true},  // all one comment there
        {"select * from t # ; delete from t", D::MySql, true},
        {"select * from t # ; delete from t", D::Generic, false},
        {"select 'a\\'; delete from t; -- '", D::MySql, false},
        {"select @a := 1", D::MySql, false},
        {"select load_file('/etc/passwd')", D::MySql, false},
        {"select `LOAD_FILE`('/etc/passwd')", D::MySql, false},
        {"select name from t into outfile '/tmp/x'", D::MySql, false},
        {"select name into @v from t", D::MySql, false},
        // PostgreSQL: dollar quotes and nested comments.
        {"select $$ ; delete from t $$ as name", D::PostgreSql, true},
        {"select $q$ x $q$; delete from t", D::PostgreSql, false},
        {"select $q$ never closed", D::PostgreSql, false},
        {"select $1", D::PostgreSql, true},
        {"select 1 /* /* */ ; delete from t */", D::PostgreSql, true},
        {"select 1 /* /* */ ; delete from t */", D::MySql, false},
        {"select 1 /* /* */ */; delete from t", D::PostgreSql, false},
        {"select E'\\'; delete from t; --' as name", D::PostgreSql, true},
        {"select pg_read_file('/etc/passwd')", D::PostgreSql, false},
        {"select * from pg_catalog.pg_ls_dir('.')", D::PostgreSql, false},
        {"select lo_import('/etc/passwd')", D::PostgreSql, false},
        {"select \"pg_read_binary_file\"('/etc/passwd')", D::PostgreSql, false},
        {"select set_config('search_path', 'x', false)", D::PostgreSql, false},
        {"select query_to_xml('delete from t', true, false, '')", D::PostgreSql, false},
        // SQLite.
        {"select load_extension('/tmp/evil')", D::Sqlite, false},
        {"select readfile('/etc/passwd')", D::Sqlite, false},
        {"select * from [Sheet1$]", D::Sqlite, true},
        {"select * from t; attach database '/tmp/x' as y", D::Sqlite, false},
        // Transaction and session words, anywhere and in any dialect.
        {"begin", D::Sqlite, false},
        {"select 1; commit", D::PostgreSql, false},
        {"select 1 from t where exists (select 1) and rollback", D::MySql, false},
        {"set autocommit = 0", D::MySql, false},
        {"start transaction", D::MySql, false},
        {"select * from t where a = 'begin; set x'", D::MySql, true},
        {"select a as \"set\" from t", D::PostgreSql, true},
        // Locking reads, in every dialect; FOR in its other senses stays.
        {"select * from t for update", D::MySql, false},
        {"select * from t for update nowait", D::PostgreSql, false},
        {"select * from t for no key update", D::PostgreSql, false},
        {"select * from t for key share", D::PostgreSql, false},
        {"select * from t for share", D::Generic, false},
        {"select * from t lock in share mode", D::MySql, false},
        {"select substring(name from 1 for 2) from t", D::PostgreSql, true},
        {"select name from t for xml auto", D::SqlServer, true},
        {"select 'for update' as name from t", D::MySql, true},
        // Parts named first: read-only ones run, those that change data are refused.
        {"with x as (select name, id from products) select name from x order by id limit 2", D::MySql, true},
        {"WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c", D::Sqlite, true},
        {"with x as materialized (select 1 as n) select n from x", D::PostgreSql, true},
        {"with x as (select 1 as n) select n from x", D::Generic, true},
        {"with d as (delete from t returning name) select name from d", D::PostgreSql, false},
        {"with u as (update t set name = 'x' returning name) select name from u", D::PostgreSql, false},
        {"with i as (insert into t values (3, 'x') returning name) select name from i", D::PostgreSql, false},
        {"with x as (select n from t) delete from t where n in (select n from x)", D::Sqlite, false},
        {"with x as (select n from t) update t set name = 'x'", D::MySql, false},
        {"with x as (select 1)", D::Generic, false},
        {"delete from t", D::Generic, false},
        // What cannot be tokenized.
        {"select 'open", D::Sqlite, false},
        {"select 1 /* open", D::PostgreSql, false},
        {"select [open", D::SqlServer, false},
    };
    for (const Case& c : cases) {
        const std::string why = labelQueryRefusal(c.sql, c.dialect);
        EXPECT_EQ(why.empty(), c.allowed)
            << c.sql << " / dialect " << static_cast<int>(c.dialect) << ": " << why;
    }
    // A refusal names what it refuses: the whole locking clause, the word that changes data.
    const std::pair<const char*, const char*> named[] = {
        {"select * from t for no key update", "数据源查询中不允许锁定读取（FOR NO KEY UPDATE）"},
        {"select * from t for key share", "数据源查询中不允许锁定读取（FOR KEY SHARE）"},
        {"select * from t for update", "数据源查询中不允许锁定读取（FOR UPDATE）"},
        {"with d as (delete from t returning name) select name from d", "数据源查询中不允许使用 DELETE 一词"},
    };
    for (const auto& [sql, why] : named) EXPECT_EQ(labelQueryRefusal(sql, D::PostgreSql), why) << sql;
}

// The attacks every server gets, and those of its own dialect.
std::vector<std::string> attacksFor(SqlDialect dialect) {
    std::vector<std::string> out = {
        "select * from t; delete from t",
        "delete from t",
        "update t set name = 'x'",
        "begin",
        "select name from t; commit",
        "select name from t where n = 1 union select name from t; drop table t",
        "with x as (select n from t) delete from t where n in (select n from x)",
        "with x as (select n from t) update t set name = 'x'",
    };
    switch (dialect) {
        case SqlDialect::MySql:
            out.insert(out.end(),
                       {"select name from t /*! ; delete from t */", "select name from t --x; delete from t",
                        "select load_file('/etc/passwd') as name",
                        "select name from t into outfile '/tmp/pelvanto-outfile'",
                        "select @a := name as name from t"});
            break;
        case SqlDialect::PostgreSql:
            out.insert(out.end(),
                       {"select $q$x$q$ as name; delete from t", "select pg_read_file('/etc/passwd') as name",
                        "select lo_import('/etc/passwd') as name", "select * into copy_t from t",
                        "select name from t /* /* */ */; delete from t",
                        "with d as (delete from t returning name) select name from d",
                        "with d as (update t set name = 'x' returning name) select name from d"});
            break;
        default:
            out.insert(out.end(),
                       {"select load_extension('/tmp/pelvanto-evil') as name",
                        "select readfile('/etc/passwd') as name", "attach database 'pv-new.db' as x"});
    }
    return out;
}

// Runs every attack as a label's stored query and, for a connection text that
// carries a hostile key, as its connection: each is refused by
// connectAllDataSources with a reason, prints nothing, and `state` reads the
// same afterwards.
void expectAttacksRefused(const std::string& text, SqlDialect dialect, const std::string& hostileKeyText,
                          const std::function<std::string()>& state) {
    const std::string before = state();
    ASSERT_FALSE(before.empty());
    // The source itself works: a plain query gives its value.
    ASSERT_EQ(connectAllDataSources("", {customSource(text, "select name from t order by n")}), "");
    ASSERT_EQ(printedName(customSource(text, "select name from t order by n")), "one");
    // A query that names its parts first runs as written.
    const DataSourceObject named =
        customSource(text, "with x as (select name, n from t) select name from x order by n");
    EXPECT_EQ(connectAllDataSources("", {named}), "");
    EXPECT_EQ(printedName(named), "one");
    for (const std::string& attack : attacksFor(dialect)) {
        const DataSourceObject s = customSource(text, attack);
        const std::string why = connectAllDataSources("", {s});
        EXPECT_EQ(why.rfind("data source 1: ", 0), 0u) << attack << ": " << why;
        EXPECT_EQ(printedName(s), "") << attack;
    }
    const DataSourceObject keyed = customSource(hostileKeyText, "select name from t order by n");
    EXPECT_NE(connectAllDataSources("", {keyed}).find("这种数据源不接受连接文本的键“"), std::string::npos);
    EXPECT_EQ(printedName(keyed), "");
    EXPECT_EQ(state(), before);
    EXPECT_FALSE(std::filesystem::exists("/tmp/pelvanto-outfile"));
}

std::string folderListing(const std::string& folder) {
    std::string out;
    for (const QString& name :
         QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::NoDotAndDotDot))
        out += name.toStdString() + "\n";
    return out;
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(HostileSources, SqliteThroughOdbc) {
    if (!hasDriver("SQLite3")) GTEST_SKIP() << "the SQLite3 ODBC driver (libsqliteodbc) is not registered";
    ScratchFolder folder;
    const std::string db = folder.file("items.db");
    const std::string marker = folder.file("extension-ran");
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
        const std::string sql =
            "CREATE TABLE t (n INTEGER, name TEXT);"
            "INSERT INTO t VALUES (1, 'one'), (2, 'two');"
            "CREATE VIEW v AS SELECT load_extension('" PELVANTO_PROBE_EXTENSION "') AS name;";
        ASSERT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
    }
    const std::string text = "Driver={SQLite3};Database=" + db + ";";
    setenv("PELVANTO_PROBE_MARKER", marker.c_str(), 1);
    expectAttacksRefused(text, SqlDialect::Sqlite, text + "LoadExt=" PELVANTO_PROBE_EXTENSION ";",
                         [&] { return fileBytes(db) + "|" + folderListing(folder.path()); });

    // A view in the file that loads code passes the query check, but
    // extension loading is off on the connection: the code never runs.
    EXPECT_EQ(printedName(customSource(text, "select name from v")), "");
    EXPECT_FALSE(std::filesystem::exists(marker));
    // A database the text names but that does not exist is not created.
    const std::string missing = folder.file("missing.db");
    EXPECT_NE(
        connectAllDataSources("", {customSource("Driver={SQLite3};Database=" + missing + ";", "select 1")}),
        "");
    EXPECT_FALSE(std::filesystem::exists(missing));
    unsetenv("PELVANTO_PROBE_MARKER");
}

// Runs SQL through a server's own client; the output, or "" on failure.
std::string runClient(const QString& program, const QStringList& args, const std::string& sql) {
    // An empty answer stands for a failure: every set-up ends with a SELECT.
    QProcess client;
    client.start(program, args);
    if (!client.waitForStarted()) return {};
    client.write(sql.c_str());
    client.closeWriteChannel();
    if (!client.waitForFinished(30000) || client.exitCode() != 0) return {};
    return client.readAllStandardOutput().toStdString();
}

// The MariaDB server of scripts/test-services: its address for the test's
// user, and the mariadb client's arguments to reach it as root on its socket.
struct MariaDbTestServer {
    const char* host = nullptr;
    const char* port = nullptr;
    const char* user = nullptr;
    const char* password = nullptr;
    QStringList rootArgs;
};

std::optional<MariaDbTestServer> mariaDbTestServer() {
    MariaDbTestServer s;
    s.host = test::env("PELVANTO_TEST_MYSQL_HOST");
    s.port = test::env("PELVANTO_TEST_MYSQL_PORT");
    s.user = test::env("PELVANTO_TEST_MYSQL_USER");
    s.password = test::env("PELVANTO_TEST_MYSQL_PASSWORD");
    const char* socket = test::env("PELVANTO_TEST_MYSQL_SOCKET");
    if (!s.host || !s.port || !s.user || !s.password || !socket) return std::nullopt;
    s.rootArgs = {QStringLiteral("--no-defaults"), QStringLiteral("-S"), QString::fromUtf8(socket),
                  QStringLiteral("-uroot"), QStringLiteral("-N")};
    return s;
}

// A database of the test's own on the server, made afresh for its user (so
// that tests of the shared one see only their tables), with `setUp` run in
// it; the client's output, empty when it failed.
std::string makeOwnDatabase(const MariaDbTestServer& server, const std::string& name,
                            const std::string& setUp) {
    const std::string grant = "GRANT ALL ON " + name + ".* TO '" + server.user + "'@'";
    return runClient(QStringLiteral("mariadb"), server.rootArgs,
                     "DROP DATABASE IF EXISTS " + name + "; CREATE DATABASE " + name + ";" + grant +
                         "127.0.0.1';" + grant + "localhost'; USE " + name + "; " + setUp +
                         " SELECT 'ready';");
}

TEST(HostileSources, MariaDbServer) {
    const std::optional<MariaDbTestServer> server = mariaDbTestServer();
    if (!server) GTEST_SKIP() << "no MariaDB test server (scripts/test-services sets PELVANTO_TEST_MYSQL_*)";
    if (!hasDriver("MariaDB Unicode")) GTEST_SKIP() << "the MariaDB ODBC driver is not registered";
    const auto& [host, port, user, password, args] = *server;
    const std::string dbName = "pelvanto_hostile";
    ASSERT_NE(makeOwnDatabase(*server, dbName,
                              "CREATE TABLE t (n INT, name VARCHAR(20));"
                              "INSERT INTO t VALUES (1, 'one'), (2, 'two');"),
              "");
    const std::string text = mySqlConnectionText(host, dbName, user, password, port);
    expectAttacksRefused(text, SqlDialect::MySql, text + "INITSTMT={delete from t};", [&] {
        return runClient(
            QStringLiteral("mariadb"), args,
            "USE " + dbName +
                "; SELECT group_concat(concat(n, name) ORDER BY n) FROM t;"
                "SELECT group_concat(table_name ORDER BY table_name) FROM information_schema.tables "
                "WHERE table_schema = database();");
    });
    runClient(QStringLiteral("mariadb"), args, "DROP DATABASE " + dbName + ";");
}

// A MySQL stand-in of the test's own: a loopback socket that takes every
// connection (the kernel's queue) and never says a word. Opening it ends
// with the source named as unreachable, bounded by the driver's connect
// time-out, instead of waiting for ever; ctest's time bound fails a hang.
TEST(HostileSources, AMySqlServerThatNeverAnswers) {
    if (!hasDriver("MariaDB Unicode")) GTEST_SKIP() << "the MariaDB ODBC driver is not registered";
    std::string port;
    const int listener = test::listenOnLoopback(port);
    ASSERT_GE(listener, 0);
    const DataSourceObject s = test::mySqlSourceAt(port);
    const std::string why = connectAllDataSources("", {s});
    EXPECT_EQ(
        why.rfind("data source 1: 服务器在 " + std::to_string(kServerConnectSeconds) + " 秒内没有应答。", 0),
        0u)
        << why;
    EXPECT_EQ(printedName(s), "");
    ::close(listener);
}

// The user's SQL runs as written on the server: a query with its own LIMIT
// gives its rows (the row cap is the program's count, not a LIMIT the driver
// adds), and a locking read is refused by the program with its reason before
// the server sees it.
TEST(HostileSources, MariaDbQueriesRunAsWrittenAndLockingReadsAreRefused) {
    const std::optional<MariaDbTestServer> server = mariaDbTestServer();
    if (!server) GTEST_SKIP() << "no MariaDB test server (scripts/test-services sets PELVANTO_TEST_MYSQL_*)";
    if (!hasDriver("MariaDB Unicode")) GTEST_SKIP() << "the MariaDB ODBC driver is not registered";
    const auto& [host, port, user, password, args] = *server;
    const std::string dbName = "pelvanto_as_written";
    ASSERT_NE(makeOwnDatabase(*server, dbName,
                              "CREATE TABLE t (n INT, name VARCHAR(20));"
                              "INSERT INTO t VALUES (1, 'one'), (2, 'two'), (3, 'three');"),
              "");
    const std::string text = mySqlConnectionText(host, dbName, user, password, port);
    struct Case {
        const char* sql;
        const char* names;  // the names the query gives, or the start of its refusal
    };
    const Case cases[] = {
        {"select name from t order by n limit 2", "one,two"},
        {"select name from t order by n limit 1 offset 2", "three"},
        {"select name from (select name, n from t order by n limit 2) as f order by n desc", "two,one"},
        {"select name from t order by n for update", "数据源查询中不允许锁定读取（FOR UPDATE）"},
        {"select name from t order by n lock in share mode", "数据源查询中不允许使用 LOCK 一词"},
        {"select name from t where n = 1 for share", "数据源查询中不允许锁定读取（FOR SHARE）"},
    };
    SourceConnection c;
    ASSERT_TRUE(c.open(text)) << c.lastError();
    for (const Case& k : cases) {
        const auto rows = c.runQuery(k.sql);
        std::string names;
        if (rows)
            for (const auto& row : rows->rows) names += (names.empty() ? "" : ",") + row.at(0);
        else
            names = c.lastError();
        EXPECT_EQ(names.rfind(k.names, 0), 0u) << k.sql << ": " << names;
        DataSourceObject s = customSource(text, k.sql);
        const std::string refusal = connectAllDataSources("", {s});
        EXPECT_EQ(refusal.empty(), rows.has_value()) << k.sql << ": " << refusal;
        EXPECT_EQ(printedName(s), rows ? rows->rows.at(0).at(0) : "") << k.sql;
    }
    runClient(QStringLiteral("mariadb"), args, "DROP DATABASE " + dbName + ";");
}

TEST(HostileSources, PostgreSqlServer) {
    const char* host = test::env("PELVANTO_TEST_PG_HOST");
    const char* port = test::env("PELVANTO_TEST_PG_PORT");
    const char* dbName = test::env("PELVANTO_TEST_PG_DATABASE");
    const char* user = test::env("PELVANTO_TEST_PG_USER");
    const char* password = test::env("PELVANTO_TEST_PG_PASSWORD");
    const char* socketDir = test::env("PELVANTO_TEST_PG_SOCKET_DIR");
    if (!host || !port || !dbName || !user || !password || !socketDir)
        GTEST_SKIP() << "no PostgreSQL test server (scripts/test-services sets PELVANTO_TEST_PG_*)";
    if (!hasDriver("PostgreSQL Unicode")) GTEST_SKIP() << "the PostgreSQL ODBC driver is not registered";
    const QStringList args = {QStringLiteral("-X"),
                              QStringLiteral("-q"),
                              QStringLiteral("-t"),
                              QStringLiteral("-v"),
                              QStringLiteral("ON_ERROR_STOP=1"),
                              QStringLiteral("-h"),
                              QString::fromUtf8(socketDir),
                              QStringLiteral("-p"),
                              QString::fromUtf8(port),
                              QStringLiteral("-U"),
                              QString::fromUtf8(user),
                              QStringLiteral("-d"),
                              QString::fromUtf8(dbName)};
    ASSERT_NE(runClient(QStringLiteral("psql"), args,
                        "DROP TABLE IF EXISTS t; DROP TABLE IF EXISTS copy_t;"
                        "CREATE TABLE t (n INT, name TEXT); INSERT INTO t VALUES (1, 'one'), (2, 'two');"
                        "SELECT 'ready';"),
              "");
    const std::string text = "Driver={PostgreSQL Unicode};Server=" + std::string(host) + ";Port=" + port +
                             ";Database=" + dbName + ";UID=" + user + ";PWD=" + odbcAttributeValue(password) +
                             ";";
    expectAttacksRefused(text, SqlDialect::PostgreSql, text + "ConnSettings={delete from t};", [&] {
        return runClient(QStringLiteral("psql"), args,
                         "SELECT string_agg(n || name, ',' ORDER BY n) FROM t;"
                         "SELECT string_agg(tablename, ',' ORDER BY tablename) FROM pg_tables "
                         "WHERE schemaname = 'public';"
                         "SELECT count(*) FROM pg_largeobject_metadata;");
    });
}

// Long values of a live MariaDB server: one within the value bound is read
// whole (in linear time: a piece at a time it took seconds), one past it
// fails the query and the run's read with the field named, never giving the
// part read as the value.
TEST(HostileSources, LongMariaDbValuesAreReadWholeOrRefused) {
    const std::optional<MariaDbTestServer> server = mariaDbTestServer();
    if (!server) GTEST_SKIP() << "no MariaDB test server (scripts/test-services sets PELVANTO_TEST_MYSQL_*)";
    if (!hasDriver("MariaDB Unicode")) GTEST_SKIP() << "the MariaDB ODBC driver is not registered";
    const auto& [host, port, user, password, args] = *server;
    const std::string dbName = "pelvanto_long_values";
    const std::size_t within = kMaxSourceValueBytes - 1000;
    const std::size_t beyond = kMaxSourceValueBytes + 1;
    ASSERT_NE(makeOwnDatabase(*server, dbName,
                              "CREATE TABLE t (n INT, name LONGTEXT);"
                              "INSERT INTO t VALUES (1, concat('<', repeat('0123456789', " +
                                  std::to_string(within / 10) + "), '>')), (2, repeat('x', " +
                                  std::to_string(beyond) + "));"),
              "");
    const std::string text = mySqlConnectionText(host, dbName, user, password, port);
    SourceConnection c;
    ASSERT_TRUE(c.open(text)) << c.lastError();
    const auto whole = c.runQuery("select name from t where n = 1");
    ASSERT_TRUE(whole) << c.lastError();
    const std::string& value = whole->rows.at(0).at(0);
    ASSERT_EQ(value.size(), within / 10 * 10 + 2);
    EXPECT_EQ(value.substr(0, 11), "<0123456789");
    EXPECT_EQ(value.substr(value.size() - 11), "0123456789>");
    EXPECT_EQ(value.find_first_not_of("0123456789", 1), value.size() - 1);

    EXPECT_FALSE(c.runQuery("select n, name from t order by n"));
    EXPECT_NE(c.lastError().find("第 2 行“name”的值超过 8 MB"), std::string::npos) << c.lastError();
    // The run's read: the rows before it stand, the long one is no value.
    DataSourceObject s = customSource(text, "select n, name from t order by n");
    s.kind = DataSourceKind::MySql;
    s.server = host;
    s.database = dbName;
    s.userName = user;
    s.password = password;
    s.port = port;
    SourceConnection run;
    EXPECT_EQ(fetchDataSourceValue("", s, run, "n", 1), "1");
    EXPECT_EQ(fetchDataSourceValue("", s, run, "n", 2), "");
    runClient(QStringLiteral("mariadb"), args, "DROP DATABASE " + dbName + ";");
}

// A formula's SQL item over a query without end: its rows are read one at a
// time up to the row cap, the item adds nothing and the run is refused with
// the reason, instead of every row being kept (gigabytes) and printed.
TEST(HostileSources, AnEndlessFormulaQueryStopsAtTheCapWithItsReason) {
    if (!hasDriver("SQLite3")) GTEST_SKIP() << "the SQLite3 ODBC driver (libsqliteodbc) is not registered";
    ScratchFolder folder;
    const std::string db = folder.file("items.db");
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(h, "CREATE TABLE t (n INTEGER);", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
    }
    const std::string text = "Driver={SQLite3};Database=" + db + ";";
    struct Case {
        std::string query;
        std::string value;    // what the formula gives
        std::string refusal;  // the start of the run's refusal; empty: none
    };
    const Case cases[] = {
        {"select x from (with recursive c(x) as (select 1 union all select x + 1 from c) select x from c)",
         "", "公式的 SQL 查询给出的行超过 1000000 行。"},
        {"select printf('%.9000d', x) from (with recursive c(x) as (select 1 union all select x + 1 from c) "
         "select x from c)",
         "", "公式的 SQL 查询给出的值合计超过 8 MB。"},
        {"select x from (with recursive c(x) as (select 1 union all select x + 1 from c where x < 4) select "
         "x from c)",
         "10", ""},
    };
    for (const Case& c : cases) {
        SourceConnection run;
        run.startRun();
        EXPECT_EQ(evaluateContentFormula("", {}, run, text + "||S+D||" + c.query + "@++#++", 1), c.value)
            << c.query;
        EXPECT_EQ(run.refusedValue().rfind(c.refusal, 0), 0u) << c.query << ": " << run.refusedValue();
        EXPECT_EQ(run.refusedValue().empty(), c.refusal.empty()) << c.query;
    }
}

TEST(TextSources, WhatIsNotAFileIsTooLargeOrIsMadeByTheKernelIsRefusedUnread) {
    ScratchFolder folder;
    const std::string sparse = folder.file("huge.txt");
    {
        const int fd = ::open(sparse.c_str(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        const bool made = ::ftruncate(fd, 64ll << 30) == 0;
        ::close(fd);
        if (!made) GTEST_SKIP() << "the scratch file system cannot hold a 64 GiB sparse file";
    }
    const std::string fifo = folder.file("pipe.txt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // opening it to read would wait for a writer
    // The process's environment through a link beside the label, and a file
    // the user may write under /dev.
    const std::string environ = folder.file("environ.txt");
    ASSERT_EQ(::symlink("/proc/self/environ", environ.c_str()), 0);
    const std::string shared = "/dev/shm/pelvanto-text-source-" + std::to_string(::getpid());
    const bool haveShared = std::ofstream(shared).good();
    struct Case {
        std::string path;
        const char* reason;
    };
    std::vector<Case> cases = {
        {sparse, "文本文件大于 256 MiB"},
        {fifo, "not found"},  // not a regular file: never found as a source file
        {folder.path(), "not found"},
        {"/proc/self/environ", "文本数据源位于 /proc、/sys 或 /dev 下"},
        {environ, "文本数据源位于 /proc、/sys 或 /dev 下"},
        {"/sys/kernel/mm/transparent_hugepage/enabled", "文本数据源位于 /proc、/sys 或 /dev 下"},
    };
    if (haveShared) cases.push_back({shared, "文本数据源位于 /proc、/sys 或 /dev 下"});
    for (const Case& c : cases) {
        if (c.path.rfind("/sys/", 0) == 0 && ::access(c.path.c_str(), R_OK) != 0) continue;
        DataSourceObject s = test::textSource(c.path);
        const std::string why = connectAllDataSources("", {s});
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.path << ": " << why;
        SourceConnection connection;
        EXPECT_EQ(fetchDataSourceValue("", s, connection, "", 1), "");
        std::vector<DataSourceObject> list{s};
        EXPECT_EQ(reconnectAllDataSources("", list, connection), "未连接");
    }
    bool ok = true;
    EXPECT_TRUE(readTextSourceLines(sparse, &ok).empty());
    EXPECT_FALSE(ok);
    EXPECT_EQ(textSourceRefusal(fifo), "文本数据源不是普通文件");
    EXPECT_EQ(connectAllDataSources("", {test::textSource(folder.write("ok.txt", "a\n"))}), "");
    if (haveShared) ::unlink(shared.c_str());
}

TEST(ProgramReset, ForgetsOpenEdbFilesAndTheTypedInputRoutine) {
    ScratchFolder folder;
    const std::string edb = folder.file("codes.edb");
    ASSERT_TRUE(writeEdbFile(edb, "", EdbTable{"codes", {"code"}, {{"A1"}}}));
    ASSERT_TRUE(openEdbDatabase(edb, ""));
    setDynamicInputRoutine([](const std::string&, int, int) { return std::string("typed"); });
    ASSERT_EQ(askDynamicInputValue("p", 10, 1), "typed");
    resetProgram();
    EXPECT_FALSE(isEdbDatabaseOpen(edb));
    EXPECT_EQ(askDynamicInputValue("p", 10, 1), "");
}

}  // namespace
}  // namespace pelvanto
