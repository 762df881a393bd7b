// Every statement a label runs goes one road: the command-line print of a
// label whose formula's SQL item fails, whose item or stored query has no
// end, or whose text source has a line past the value bound ends with its
// reason, exit 1 where nothing printed, and holds under 200 MB; a print and a
// preview open each MariaDB source once and run its query once (the
// server's general log counts them).
#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QListWidget>
#include <QProcess>
#include <fstream>
#include <sstream>

#include "data/connection_texts.h"
#include "data/data_test_support.h"
#include "data/driver_map.h"
#include "files/label_file_writer.h"
#include "journey_fixture.h"
#include "samples/sample_labels.h"
#include "setup/multi_label_wizard.h"

extern char** environ;

namespace pelvanto {
namespace {

using test::env;
using test::hasDriver;

// What a run of the program gave: its exit status, its error output and the
// most memory it held (resident), in MB.
struct Ran {
    int status = -1;
    std::string said;
    long peakMb = 0;
};

// Runs the built program with `args` and waits for it; its peak memory comes
// from the kernel's account of the child (wait4), whatever else the machine
// runs.
Ran runProgram(const std::vector<std::string>& args, const std::string& errorFile) {
    std::vector<std::string> all = {PELVANTO_PROGRAM_DIR "/pelvanto"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    Ran ran;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (::wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status)) ran.status = WEXITSTATUS(status);
        ran.peakMb = usage.ru_maxrss / 1024;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(errorFile);
    std::ostringstream text;
    text << in.rdbuf();
    ran.said = text.str();
    return ran;
}

// Runs SQL as root on the MariaDB test server's socket; its output, or "" on failure.
std::string asRoot(const std::string& sql) {
    const char* socket = env("PELVANTO_TEST_MYSQL_SOCKET");
    if (!socket) return {};
    QProcess client;
    client.start("mariadb", {"--no-defaults", "-S", socket, "-uroot", "-N"});
    if (!client.waitForStarted()) return {};
    client.write(sql.c_str());
    client.closeWriteChannel();
    if (!client.waitForFinished(60000) || client.exitCode() != 0) return {};
    return client.readAllStandardOutput().toStdString();
}

class SqlRoadJourney : public test::Journey {
  protected:
    test::ScratchFolder scratch;
    // A label whose barcode and text show field `field` of a source of
    // `kind` (its connection values from `source`), records first to last.
    LabelDocument boundLabel(const DataSourceObject& source, const std::string& field, int last = 1) {
        LabelDocument doc = textSourceLabel("unused.txt", 1, last);
        DataSourceObject& s = doc.dataSources[0];
        const std::string name = s.name;
        const int32_t x1 = s.x1, y1 = s.y1, x2 = s.x2, y2 = s.y2;
        s = source;
        s.name = name, s.x1 = x1, s.y1 = y1, s.x2 = x2, s.y2 = y2;
        s.connected = true;
        s.firstRecord = 1;
        s.lastRecord = last;
        s.recordStep = "1";
        doc.barcodes[0].name = "条形码1";
        doc.barcodes[0].reservedText = doc.texts[0].reservedText = field;
        doc.barcodes[0].dataField = doc.texts[0].dataField = 0;
        return doc;
    }
    // A label whose text shows a formula with one SQL item.
    LabelDocument formulaLabel(const std::string& connection, const std::string& query) {
        LabelDocument doc = textSourceLabel(path("unused.txt"), 1, 1);
        doc.barcodes.clear();
        doc.texts[0].name = "文本9";
        doc.texts[0].contentType = 6;
        doc.texts[0].formula = "A-@+||+||" + connection + "||S+D||" + query + "@++#++";
        return doc;
    }
    Ran print(const LabelDocument& doc, const std::string& name) {
        const std::string file = path(name + ".kvx");
        EXPECT_TRUE(writeLabelFile(doc, file));
        std::filesystem::remove(printedPdf());
        return runProgram({"pp/", file}, path(name + ".err"));
    }
    std::string mariaDbText(const std::string& database) {
        return mySqlConnectionText(env("PELVANTO_TEST_MYSQL_HOST"), database, env("PELVANTO_TEST_MYSQL_USER"),
                                   env("PELVANTO_TEST_MYSQL_PASSWORD"), env("PELVANTO_TEST_MYSQL_PORT"));
    }
    DataSourceObject mariaDbSource(const std::string& database, const std::string& query) {
        DataSourceObject s;
        s.kind = DataSourceKind::MySql;
        s.server = env("PELVANTO_TEST_MYSQL_HOST");
        s.port = env("PELVANTO_TEST_MYSQL_PORT");
        s.userName = env("PELVANTO_TEST_MYSQL_USER");
        s.password = env("PELVANTO_TEST_MYSQL_PASSWORD");
        s.database = database;
        s.tableName = query;
        return s;
    }
    bool haveMariaDb() {
        return env("PELVANTO_TEST_MYSQL_HOST") && env("PELVANTO_TEST_MYSQL_PORT") &&
               env("PELVANTO_TEST_MYSQL_USER") && env("PELVANTO_TEST_MYSQL_PASSWORD") &&
               env("PELVANTO_TEST_MYSQL_SOCKET") && hasDriver("MariaDB Unicode");
    }
    // A database of the test's own on the server, for the test's user.
    bool makeDatabase(const std::string& name, const std::string& setUp) {
        const std::string user = env("PELVANTO_TEST_MYSQL_USER");
        const std::string grant = "GRANT ALL ON " + name + ".* TO '" + user + "'@'";
        return !asRoot("DROP DATABASE IF EXISTS " + name + "; CREATE DATABASE " + name + ";" + grant +
                       "127.0.0.1';" + grant + "localhost'; USE " + name + "; " + setUp + " SELECT 'ready';")
                    .empty();
    }
};

constexpr long kMaxPrintMb = 200;

TEST_F(SqlRoadJourney, HostileFilesAndSqliteItemsEndWithTheirReason) {
    if (!hasDriver("SQLite3")) GTEST_SKIP() << "the SQLite3 ODBC driver (libsqliteodbc) is not registered";
    const std::string sqlite = "Driver={SQLite3};Database=" + test::makeSqliteFile(scratch) + ";";
    // A line far past the bound: the read stops at the bound, not at the line's end.
    {
        std::ofstream lines(path("long.txt"), std::ios::binary);
        lines << std::string(100 << 20, 'A') << "\nB\n";
    }
    DataSourceObject longValue;
    longValue.kind = DataSourceKind::Custom;
    longValue.server = sqlite;
    longValue.tableName = "select printf('%.9000000d', 1) as name";
    struct Case {
        const char* what;
        LabelDocument label;
        std::string said;  // on the command line's last line
    } cases[] = {
        {"a formula item whose table is not there", formulaLabel(sqlite, "select x from nosuchtable"),
         "pelvanto: 打印失败：对象: 文本9；公式的 SQL 查询失败："},
        {"a text line of 100 MB", textSourceLabel(path("long.txt"), 1, 1),
         "：文本文件第 1 行超过 8 MB。没有打印任何标签。"},
        {"a value past the bound", boundLabel(longValue, "name"),
         "，字段“name”）：读取记录失败：第 1 行“name”的值超过 8 MB。没有打印任何标签。"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ran ran = print(c.label, "hostile");
        EXPECT_EQ(ran.status, 1) << ran.said;
        EXPECT_NE(ran.said.find(c.said), std::string::npos) << ran.said;
        EXPECT_LT(ran.peakMb, kMaxPrintMb);
        EXPECT_FALSE(std::filesystem::exists(printedPdf()));
    }
}

TEST_F(SqlRoadJourney, MariaDbQueriesWithoutEndStayBoundedAndFailingItemsStopTheRun) {
    if (!haveMariaDb()) GTEST_SKIP() << "no MariaDB test server (scripts/test-services) or driver";
    const std::string database = "pelvanto_road";
    ASSERT_TRUE(
        makeDatabase(database, "CREATE TABLE t (n INT, name VARCHAR(20)); INSERT INTO t VALUES (1, 'one');"));
    const std::string text = mariaDbText(database);
    struct Case {
        const char* what;
        LabelDocument label;
        int status;
        std::string said;  // in the error output; empty: nothing said
    } cases[] = {
        {"a formula item whose table is not there", formulaLabel(text, "select name from gone"), 1,
         "pelvanto: 打印失败：对象: 文本9；公式的 SQL 查询失败："},
        {"a formula item without end", formulaLabel(text, "select seq from seq_1_to_100000000"), 1,
         "公式的 SQL 查询给出的行超过 1000000 行。"},
        {"a stored query of 3,000,000 rows for one label",
         boundLabel(mariaDbSource(database, "select seq as name from seq_1_to_3000000"), "name"), 0, ""},
        {"a stored query of 20,000,000 rows for three labels",
         boundLabel(mariaDbSource(database, "select seq as name from seq_1_to_20000000 order by seq"), "name",
                    3),
         0, ""},
        // The query's own LIMIT does not lift the bound: rows are read as the
        // labels take them.
        {"a stored query of wide rows with its own LIMIT of 20,000,000 for three labels",
         boundLabel(mariaDbSource(database,
                                  "select seq as name, repeat('x', 1000) as wide from "
                                  "seq_1_to_20000000 limit 20000000"),
                    "name", 3),
         0, ""},
        {"a formula item over 1 KB rows with its own LIMIT",
         formulaLabel(text, "select repeat('x', 1000) from seq_1_to_3000000 limit 100000000"), 1,
         "公式的 SQL 查询给出的值合计超过 8 MB。"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ran ran = print(c.label, "server");
        EXPECT_EQ(ran.status, c.status) << ran.said;
        if (!c.said.empty()) {
            EXPECT_NE(ran.said.find(c.said), std::string::npos) << ran.said;
        }
        EXPECT_LT(ran.peakMb, kMaxPrintMb);
        EXPECT_EQ(std::filesystem::exists(printedPdf()), c.status == 0);
    }
    asRoot("DROP DATABASE " + database + ";");
}

TEST_F(SqlRoadJourney, PostgreSqlFormulaItemsWithoutEndOrThatFailStopTheRun) {
    const char* host = env("PELVANTO_TEST_PG_HOST");
    const char* port = env("PELVANTO_TEST_PG_PORT");
    const char* database = env("PELVANTO_TEST_PG_DATABASE");
    const char* user = env("PELVANTO_TEST_PG_USER");
    const char* password = env("PELVANTO_TEST_PG_PASSWORD");
    if (!host || !port || !database || !user || !password || !hasDriver("PostgreSQL Unicode"))
        GTEST_SKIP() << "no PostgreSQL test server (scripts/test-services) or driver";
    const std::string text = "Driver={PostgreSQL Unicode};Server=" + std::string(host) + ";Port=" + port +
                             ";Database=" + database + ";UID=" + user +
                             ";PWD=" + odbcAttributeValue(password) + ";";
    struct Case {
        const char* what;
        std::string query;
        std::string said;
    } cases[] = {
        {"a table that is not there", "select name from gone",
         "pelvanto: 打印失败：对象: 文本9；公式的 SQL 查询失败："},
        {"a series without end", "select generate_series(1, 2000000000)",
         "公式的 SQL 查询给出的行超过 1000000 行。"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ran ran = print(formulaLabel(text, c.query), "pg");
        EXPECT_EQ(ran.status, 1) << ran.said;
        EXPECT_NE(ran.said.find(c.said), std::string::npos) << ran.said;
        EXPECT_LT(ran.peakMb, kMaxPrintMb);
        EXPECT_FALSE(std::filesystem::exists(printedPdf()));
    }
}

// A received SQLite file whose view reads a file through the driver's
// blob_import, and a formula item that would write one with blob_export: the
// command-line print refuses each in the pack's words, naming the function,
// and reads or writes nothing.
TEST_F(SqlRoadJourney, SqliteFunctionsOfTheDriverAreRefusedInEveryPack) {
    if (!hasDriver("SQLite3")) GTEST_SKIP() << "the SQLite3 ODBC driver (libsqliteodbc) is not registered";
    const std::string db = test::makeSqliteFile(scratch);
    const std::string secret = scratch.write("secret.txt", "the-secret-text");
    const std::string written = scratch.file("written-by-label");
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
        const std::string view = "CREATE VIEW v AS SELECT blob_import('" + secret + "') AS name;";
        ASSERT_EQ(sqlite3_exec(h, view.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
    }
    const std::string sqlite = "Driver={SQLite3};Database=" + db + ";";
    DataSourceObject fromView;
    fromView.kind = DataSourceKind::Custom;
    fromView.server = sqlite;
    fromView.tableName = "select name from v";
    const LabelDocument viewLabel = boundLabel(fromView, "name");
    const LabelDocument formula = formulaLabel(sqlite, "select blob_export('x', '" + written + "') from t");
    struct Pack {
        const char* language;
        const char* imported;
        const char* exported;
    };
    const Pack packs[] = {
        {"0", "不允许使用函数 blob_import", "不允许使用函数 blob_export"},
        {"1", "不允許使用函數 blob_import", "不允許使用函數 blob_export"},
        {"2", "the function blob_import is not allowed", "the function blob_export is not allowed"},
    };
    for (const Pack& pack : packs) {
        SCOPED_TRACE(std::string("language ") + pack.language);
        writeSetting("Otherset", "language", pack.language);
        for (const auto& [label, said] : {std::pair{&viewLabel, pack.imported}, {&formula, pack.exported}}) {
            const Ran ran = print(*label, "driver-functions");
            EXPECT_EQ(ran.status, 1) << ran.said;
            EXPECT_NE(ran.said.find(said), std::string::npos) << ran.said;
            EXPECT_EQ(ran.said.find("the-secret-text"), std::string::npos) << ran.said;
            EXPECT_FALSE(std::filesystem::exists(printedPdf()));
        }
    }
    writeSetting("Otherset", "language", "0");
    EXPECT_FALSE(std::filesystem::exists(written));
}

// In the designer, in each pack: Ctrl+P, the preview and the multi-label
// wizard stop on a formula item whose query fails and on a stored query that
// fails, each with the driver's reason in the pack's words.
TEST_F(SqlRoadJourney, TheDesignerStopsOnAFailingFormulaItemOrStoredQueryInEveryPack) {
    if (!hasDriver("SQLite3")) GTEST_SKIP() << "the SQLite3 ODBC driver (libsqliteodbc) is not registered";
    const std::string sqlite = "Driver={SQLite3};Database=" + test::makeSqliteFile(scratch) + ";";
    DataSourceObject gone;
    gone.kind = DataSourceKind::Custom;
    gone.server = sqlite;
    gone.tableName = "select name from gone";
    const std::string formulaFile = path("formula.kvx"), queryFile = path("query.kvx");
    ASSERT_TRUE(writeLabelFile(formulaLabel(sqlite, "select x from nosuchtable"), formulaFile));
    ASSERT_TRUE(writeLabelFile(boundLabel(gone, "name"), queryFile));
    struct Pack {
        const char* language;
        const char* formulaFailed;
        const char* queryFailed;
    };
    const Pack packs[] = {
        {"0", "公式的 SQL 查询失败：", "数据源的查询失败："},
        {"1", "公式的 SQL 查詢失敗：", "資料源的查詢失敗："},
        {"2", "the SQL query of a formula failed: ", "the query of the data source failed: "},
    };
    for (const Pack& pack : packs) {
        writeSetting("Otherset", "language", pack.language);
        for (const auto& [file, reason, table] : {std::tuple{formulaFile, pack.formulaFailed, "nosuchtable"},
                                                  {queryFile, pack.queryFailed, "gone"}}) {
            SCOPED_TRACE(std::string("language ") + pack.language + ", " + file);
            const auto told = [&, reason = std::string(reason),
                               table = std::string(table)](const char* where) {
                const std::vector<std::string> said = prompts.messages();
                const bool found = std::any_of(said.begin(), said.end(), [&](const std::string& m) {
                    return m.find(reason) != std::string::npos && m.find(table) != std::string::npos;
                });
                EXPECT_TRUE(found) << where << ": " << ::testing::PrintToString(said);
            };
            restart({file});
            std::filesystem::remove(printedPdf());
            prompts.clear();
            QTest::keyClick(&w(), Qt::Key_P, Qt::ControlModifier);
            settle();
            told("Ctrl+P");
            EXPECT_FALSE(std::filesystem::exists(printedPdf())) << "printed from Ctrl+P";

            prompts.clear();
            whenWindowOpens([&](QWidget& window) {
                settle();  // the preview tells what it left out once it is drawn
                click(window, "打印预览按钮6");
            });
            trigger("标签(&F)/打印预览(&V)");
            EXPECT_EQ(windowsNotOpened(), 0u);
            told("the preview");

            prompts.clear();
            whenWindowOpens([&, file = file](QWidget& window) {
                auto* wizard = dynamic_cast<MultiLabelPrintWizard*>(&window);
                ASSERT_NE(wizard, nullptr) << window.objectName().toStdString();
                prompts.answerFile(file).answerInput("1");
                click(*wizard, "标签打印选择标签");
                settle();
                EXPECT_EQ(in<QListWidget>(*wizard, "标签列表框")->count(), 1);
                click(*wizard, "标签打印设置确定");
                EXPECT_FALSE(wizard->lastOutcome().printed);
                click(*wizard, "标签打印设置取消");
            });
            trigger("标签(&F)/打印多个标签(&A)");
            EXPECT_EQ(windowsNotOpened(), 0u);
            told("the multi-label wizard");
            EXPECT_FALSE(std::filesystem::exists(printedPdf())) << "printed from the wizard";
        }
    }
    writeSetting("Otherset", "language", "0");
}

// The server's general log holds every connection and statement: the
// preview and the print each open the source once (its ODBC connection,
// which tells its family, lists and describes, and the libmariadb
// connection its rows are read on) and run its query once.
TEST_F(SqlRoadJourney, MariaDbPreviewAndPrintRunTheQueryOnceOnOneConnection) {
    if (!haveMariaDb()) GTEST_SKIP() << "no MariaDB test server (scripts/test-services) or driver";
    const std::string database = "pelvanto_once";
    ASSERT_TRUE(makeDatabase(database,
                             "CREATE TABLE t (n INT, name VARCHAR(20));"
                             "INSERT INTO t VALUES (1, 'one'), (2, 'two');"));
    ASSERT_FALSE(asRoot("SET GLOBAL log_output = 'TABLE'; SET GLOBAL general_log = 1; SELECT 1;").empty());
    const auto count = [&](const std::string& what) {
        const std::string n = asRoot("SELECT count(*) FROM mysql.general_log WHERE " + what +
                                     " AND argument NOT LIKE '%general_log%';");
        return std::atoi(n.c_str());
    };
    const std::string connects = "command_type = 'Connect' AND argument LIKE '% on pelvanto_once %'";
    const std::string queries =
        "command_type IN ('Query', 'Execute') AND argument LIKE '%pelvanto-once-mark%'";
    const LabelDocument doc = boundLabel(
        mariaDbSource(database, "select name, 'pelvanto-once-mark' as mark from t order by n"), "name", 2);
    const std::string file = path("once.kvx");
    ASSERT_TRUE(writeLabelFile(doc, file));

    start({file});
    int connected = count(connects), ran = count(queries);
    whenWindowOpens([&](QWidget& window) { click(window, "打印预览按钮6"); });
    trigger("标签(&F)/打印预览(&V)");
    EXPECT_EQ(windowsNotOpened(), 0u);
    EXPECT_EQ(count(connects) - connected, 2) << "connections of the preview";
    EXPECT_EQ(count(queries) - ran, 1) << "runs of the query for the preview";

    connected = count(connects), ran = count(queries);
    const Ran printed = print(doc, "once");
    EXPECT_EQ(printed.status, 0) << printed.said;
    EXPECT_EQ(count(connects) - connected, 2) << "connections of the print";
    EXPECT_EQ(count(queries) - ran, 1) << "runs of the query for the print";
    asRoot("SET GLOBAL general_log = 0; TRUNCATE mysql.general_log; DROP DATABASE " + database + ";");
}

}  // namespace
}  // namespace pelvanto
