// The one road of every statement on a source: a formula's SQL item that
// fails refuses the run with the driver's reason, a read at the row cap says
// the cap was reached, a text line past the value bound is refused where it
// starts, and a MySQL server that greets and then says nothing is given up on
// in the time the README gives, said as the time waited.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "core/records.h"
#include "data/connection_texts.h"
#include "data/content_formulas.h"
#include "data/driver_map.h"
#include "data/reconnect.h"
#include "data/record_values.h"
#include "data/source_connection.h"
#include "data_test_support.h"

namespace pelvanto {
namespace {

using test::ScratchFolder;

using test::hasDriver;
using test::makeSqliteFile;

TEST(QueryRoad, AFormulaItemThatCannotGiveItsValueRefusesTheRunWithItsReason) {
    if (!hasDriver("SQLite3")) GTEST_SKIP() << "the SQLite3 ODBC driver (libsqliteodbc) is not registered";
    ScratchFolder folder;
    const std::string text = "Driver={SQLite3};Database=" + makeSqliteFile(folder) + ";";
    struct Case {
        std::string item;     // connection||S+D||query
        std::string refusal;  // the start of the run's refusal
        std::string reason;   // in it, the driver's or the guard's words
    };
    const Case cases[] = {
        {text + "||S+D||select x from nosuchtable", "公式的 SQL 查询失败：", "no such table: nosuchtable"},
        {text + "||S+D||select name from t; delete from t", "公式的 SQL 查询失败：", "只能运行一条语句"},
        {"Driver={No Such Driver};||S+D||select 1", "公式的 SQL 查询失败：", "No Such Driver"},
        {text + "||S+D||select name from t order by n", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        SourceConnection run;
        run.startRun();
        const std::string formula = "A-@+||+||" + c.item + "@+#+";
        EXPECT_EQ(formulaQueryFailure(run, formula), run.refusedValue());
        const std::string value = evaluateContentFormula("", {}, run, formula, 1);
        EXPECT_EQ(run.refusedValue().rfind(c.refusal, 0), 0u) << run.refusedValue();
        EXPECT_NE(run.refusedValue().find(c.reason), std::string::npos) << run.refusedValue();
        EXPECT_EQ(run.refusedValue().empty(), c.refusal.empty()) << run.refusedValue();
        EXPECT_EQ(value, c.refusal.empty() ? "A-onetwothree" : "A-");
    }
}

TEST(QueryRoad, AtTheRowCapTheReasonNamesTheCap) {
    if (!hasDriver("SQLite3")) GTEST_SKIP() << "the SQLite3 ODBC driver (libsqliteodbc) is not registered";
    ScratchFolder folder;
    DataSourceObject s;
    s.kind = DataSourceKind::Custom;
    s.connected = true;
    s.server = "Driver={SQLite3};Database=" + makeSqliteFile(folder) + ";";
    s.firstRecord = 1;
    struct Case {
        int rows;   // the query's
        int last;   // the source's last record
        int label;  // the label read
        std::string why;
    };
    const int cap = static_cast<int>(kMaxQueryRows);
    const Case cases[] = {
        {cap + 5, cap + 3, cap + 1,
         "查询已达到 1000000 行的行数上限，读不到第 " + std::to_string(cap + 1) + " 条记录。"},
        {cap, cap + 3, cap + 1, "数据源现在只有 1000000 条记录。"},
        {10, 20, 15, "数据源现在只有 10 条记录。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        s.lastRecord = c.last;
        s.tableName =
            "select x as name from (with recursive c(x) as (select 1 union all select x + 1 from c "
            "where x < " +
            std::to_string(c.rows) + ") select x from c)";
        SourceConnection run;
        run.startRun();
        std::string why;
        EXPECT_EQ(fetchDataSourceValue("", s, run, "name", c.label, &why), "");
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(fetchDataSourceValue("", s, run, "name", 7, &why), "7");
    }
}

TEST(QueryRoad, ATextLinePastTheValueBoundIsRefusedWhereItStarts) {
    ScratchFolder folder;
    const std::string path =
        folder.write("long.txt", "A1\r\n" + std::string(kMaxSourceValueBytes + 1, 'x') + "\nC3\n");
    const std::string within =
        folder.write("within.txt", "A1\n" + std::string(kMaxSourceValueBytes, 'y') + "\r\n");
    SourceConnection::TextLines read;
    EXPECT_TRUE(readTextSourceRecords(path, read));
    EXPECT_EQ(read.longLine, 2u);
    EXPECT_EQ(read.lines.size(), 1u);
    EXPECT_LT(read.bytes.size(), std::size_t{1} << 20) << "the long line was kept";
    SourceConnection run;
    const std::string tooLong = "文本文件第 2 行超过 8 MB。";
    for (const auto& [record, value, why] :
         {std::tuple{1, "A1", ""}, {2, "", tooLong.c_str()}, {3, "", tooLong.c_str()}}) {
        std::string failure;
        EXPECT_EQ(readTextFileRecord(run, "", path, 0, "", "字段1", record, &failure, 3), value) << record;
        EXPECT_EQ(failure, why) << record;
    }
    std::string failure;
    EXPECT_EQ(readTextFileRecord(run, "", within, 0, "", "字段1", 2, &failure, 2).size(),
              kMaxSourceValueBytes);
    EXPECT_EQ(failure, "");
}

// A MySQL stand-in that greets as a server does, takes the login and then
// says nothing: the driver waits for it as long as for any reply (70 s), so
// the program bounds the open itself, and says how long it waited.
TEST(QueryRoad, AMySqlServerThatStallsAfterTheLoginIsGivenUpOnInTime) {
    if (!hasDriver("MariaDB Unicode")) GTEST_SKIP() << "the MariaDB ODBC driver is not registered";
    std::string port;
    const int listener = test::listenOnLoopback(port);
    ASSERT_GE(listener, 0);
    int accepted = -1;
    bool loggedIn = false;  // the client answered the greeting
    std::thread server([&] {
        accepted = ::accept(listener, nullptr, nullptr);
        if (accepted < 0) return;
        // Protocol 10, a version, a thread id, the scramble in two parts and
        // the native password plug-in; no TLS offered.
        std::string p;
        p += '\x0a';
        p += std::string("5.5.5-10.11.0-MariaDB") + '\0';
        p += std::string("\x01\x00\x00\x00", 4);
        p += "abcdefgh";
        p += '\0';
        p += std::string("\x0f\xa2", 2);  // long password, connect with db, 4.1 protocol, secure connection
        p += '\x21';
        p += std::string("\x02\x00", 2);
        p += std::string("\x0a\x00", 2);  // multi results, plug-in auth
        p += '\x15';
        p += std::string(10, '\0');
        p += std::string("ijklmnopqrst") + '\0';
        p += std::string("mysql_native_password") + '\0';
        std::string packet = {static_cast<char>(p.size() & 0xff), static_cast<char>((p.size() >> 8) & 0xff),
                              static_cast<char>(p.size() >> 16), '\0'};
        packet += p;
        (void)!::write(accepted, packet.data(), packet.size());
        char answer[512];
        ssize_t got = ::read(accepted, answer, sizeof answer);
        loggedIn = got > 0;
        // The login is taken, and each statement of the driver's own (an OK
        // packet, numbered after what it answers), up to the program's first
        // statement: then nothing, until the test ends the connection.
        std::string ok("\x07\x00\x00\x02\x00\x00\x00\x02\x00\x00\x00", 11);
        while (got >= 4 && std::string_view(answer, static_cast<std::size_t>(got)).find("READ ONLY") ==
                               std::string::npos) {
            ok[3] = static_cast<char>(answer[3] + 1);
            (void)!::write(accepted, ok.data(), ok.size());
            got = ::read(accepted, answer, sizeof answer);
        }
        while (::read(accepted, answer, sizeof answer) > 0) {
        }
    });
    const DataSourceObject s = test::mySqlSourceAt(port);
    const auto started = std::chrono::steady_clock::now();
    const std::string why = connectAllDataSources("", {s});
    const auto waited =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
    EXPECT_LT(waited, kServerConnectSeconds + 5);
    // The seconds said are those waited.
    const std::string head = "data source 1: 服务器在 ";
    ASSERT_EQ(why.rfind(head, 0), 0u) << why;
    EXPECT_NE(why.find(" 秒内没有应答。"), std::string::npos) << why;
    const long long said = std::atoll(why.substr(head.size()).c_str());
    EXPECT_GE(said, kServerConnectSeconds) << why;
    EXPECT_LE(said, waited) << why;
    if (accepted >= 0) ::shutdown(accepted, SHUT_RDWR);
    ::shutdown(listener, SHUT_RDWR);
    server.join();
    EXPECT_TRUE(loggedIn) << "the stand-in's greeting was not taken";
    if (accepted >= 0) ::close(accepted);
    ::close(listener);
}

}  // namespace
}  // namespace pelvanto
