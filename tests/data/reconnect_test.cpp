// Reconnecting a label's data sources and the refresh command.
#include "data/reconnect.h"

#include <gtest/gtest.h>

#include "core/program.h"
#include "data/connection_texts.h"
#include "data/source_connection.h"
#include "data_test_support.h"
#include "platform/prompts.h"

namespace pelvanto {
namespace {

// Builds a source of the given kind whose location is held in `server`, with the given connected
// flag and records counting from 1; each test then checks how reconnecting changes that flag.
DataSourceObject ofKind(int kind, const std::string& location, bool connected) {
    DataSourceObject s;
    s.kind = kind;
    s.server = location;
    s.connected = connected;
    s.firstRecord = 1;
    return s;
}

// Sources are tried in list order: the text file opens, the MySQL open fails and the call reports
// "未连接", and the Access source after the failure ends up unconnected although it was never tried.
TEST(Reconnect, StopsAtTheFirstFailureAndMarksTheRest) {
    test::ScratchFolder folder;
    folder.write("present.txt", "a\n");
    const std::string mdb = folder.write("present.mdb", "x");
    std::vector<DataSourceObject> sources{
        ofKind(DataSourceKind::TextFile, "present.txt", false),
        ofKind(DataSourceKind::MySql, "127.0.0.1", true),  // nothing listens on port 1
        ofKind(DataSourceKind::Access, mdb, true),
        ofKind(DataSourceKind::Sqlite, "", true),
    };
    // Nothing listens on port 1 of the loopback address, so the second source's open fails.
    sources[1].port = "1";
    SourceConnection c;
    // The relative name "present.txt" is found only because the label folder is passed as the
    // first argument.
    EXPECT_EQ(reconnectAllDataSources(folder.path(), sources, c), "未连接");
    EXPECT_TRUE(sources[0].connected);
    EXPECT_FALSE(sources[1].connected);
    EXPECT_FALSE(sources[2].connected);  // not reached: not connected either
    EXPECT_TRUE(sources[3].connected);   // kind 11 is never opened and keeps its flag
}

// An empty list and a list holding only a Sqlite source both report "未连接". The status "已连接" comes
// back once the text file opens, even though the PostgreSQL source with no server stays
// unconnected.
TEST(Reconnect, StatusOfSkippedAndEmptyLists) {
    SourceConnection c;
    std::vector<DataSourceObject> none;
    EXPECT_EQ(reconnectAllDataSources("", none, c), "未连接");
    std::vector<DataSourceObject> onlySqlite{ofKind(DataSourceKind::Sqlite, "", true)};
    EXPECT_EQ(reconnectAllDataSources("", onlySqlite, c), "未连接");
    EXPECT_TRUE(onlySqlite[0].connected);
    test::ScratchFolder folder;
    const std::string txt = folder.write("a.txt", "1\n");
    std::vector<DataSourceObject> good{ofKind(DataSourceKind::TextFile, txt, false),
                                       ofKind(DataSourceKind::PostgreSql, "", false)};
    EXPECT_EQ(reconnectAllDataSources("", good, c), "已连接");
    EXPECT_TRUE(good[0].connected);
    EXPECT_FALSE(good[1].connected);
}

TEST(Reconnect, RefreshCommandReports) {
    // The program's current document is shared state, so it is reset at both ends to keep sources
    // from leaking between tests.
    resetProgram();
    ScriptedPrompts scripted;
    // For the guard's scope, messages go to `scripted`, whose shown() records each one with its
    // text, style and title.
    PromptsGuard guard(scripted);
    SourceConnection c;
    cmdRefreshDataSources(c);
    test::ScratchFolder folder;
    program().currentDocument.dataSources.push_back(
        ofKind(DataSourceKind::TextFile, folder.file("missing.txt"), true));
    cmdRefreshDataSources(c);
    folder.write("missing.txt", "now here\n");
    cmdRefreshDataSources(c);
    // Each of the three refresh calls shows exactly one message: done, warning, done.
    ASSERT_EQ(scripted.shown().size(), 3u);
    EXPECT_EQ(scripted.shown()[0].text, "刷新完毕！");
    EXPECT_EQ(scripted.shown()[1].text, "当前设计标签具有未连接数据源！");
    EXPECT_EQ(scripted.shown()[1].style, MsgStyle::Ok | MsgStyle::IconWarning);
    EXPECT_EQ(scripted.shown()[1].title, "Pelvanto");
    EXPECT_EQ(scripted.shown()[2].text, "刷新完毕！");
    EXPECT_TRUE(program().currentDocument.dataSources[0].connected);
    resetProgram();
}

}  // namespace
}  // namespace pelvanto
