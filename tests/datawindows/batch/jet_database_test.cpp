/*
 * Tests that jetDatabase builds an Access (Jet) database byte string that the separate mdbtools
 * reader can list and export. The fixture skips every test when mdb-export is not on the path. Its
 * write helper stores the bytes as out.mdb in a temporary folder. The tests cover Chinese names,
 * quotes, commas and empty values, a table large enough to span data pages, and inputs the format
 * cannot hold, which give an empty result.
 */
#include "datawindows/batch/jet_database.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <fstream>

#include "data/source_connection.h"
#include "datawindows/batch/batch_exchange.h"

namespace pelvanto {
namespace {

// mdbtools, a reader independent of ours; its output as UTF-8 text.
std::string mdbTool(const char* tool, const QStringList& arguments, int* exitCode) {
    QProcess p;
    p.start(tool, arguments);
    // On a timeout the result is empty and exitCode is left unchanged, so callers that start it at
    // -1 see that value.
    if (!p.waitForFinished(60000)) return {};
    *exitCode = p.exitCode();
    // Standard error is appended after standard output, so any warning from the tool makes an
    // exact comparison fail.
    return QString::fromUtf8(p.readAllStandardOutput()).toStdString() +
           QString::fromUtf8(p.readAllStandardError()).toStdString();
}

class JetDatabase : public ::testing::Test {
  protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable("mdb-export").isEmpty())
            GTEST_SKIP() << "mdbtools (mdb-tables, mdb-export) is not installed";
    }
    std::string write(const std::string& table, const std::vector<std::string>& columns,
                      const JetRows& rows) {
        const std::string file = dir.filePath("out.mdb").toStdString();
        const std::string bytes = jetDatabase(table, columns, rows);
        // An empty result means jetDatabase refused the table; the file is still written so the
        // mdbtools checks fail visibly.
        EXPECT_FALSE(bytes.empty());
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    QTemporaryDir dir;
};

TEST_F(JetDatabase, MdbtoolsListTheTableAndExportItsRows) {
    const std::string file =
        write("Table1", {"字段1", "字段2"}, {{"a", "标签一"}, {"O'Neil", "x,y"}, {"", "z"}});
    int code = -1;
    // -1 lists one table name per line.
    EXPECT_EQ(mdbTool("mdb-tables", {"-1", QString::fromStdString(file)}, &code), "Table1\n");
    EXPECT_EQ(code, 0);
    // mdb-export leaves the header unquoted and quotes each text value, and an empty value shows
    // as nothing before the comma.
    EXPECT_EQ(mdbTool("mdb-export", {QString::fromStdString(file), "Table1"}, &code),
              "字段1,字段2\n\"a\",\"标签一\"\n\"O'Neil\",\"x,y\"\n,\"z\"\n");
    EXPECT_EQ(code, 0);
}

TEST_F(JetDatabase, ManyRowsSpanDataPages) {
    JetRows rows;
    for (int i = 0; i < 20000; ++i) rows.push_back({std::to_string(i), "标签" + std::to_string(i) + "号"});
    const std::string file = write("批量", {"编号", "名称"}, rows);
    int code = -1;
    // -H drops the header line, so the newline count equals the row count, 20000.
    const std::string out = mdbTool("mdb-export", {"-H", QString::fromStdString(file), "批量"}, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 20000);
    EXPECT_EQ(out.substr(0, out.find('\n') + 1), "\"0\",\"标签0号\"\n");
    EXPECT_NE(out.find("\"19999\",\"标签19999号\"\n"), std::string::npos);
}

TEST(JetDatabaseLimits, TablesTheFormatCannotHoldGiveNothing) {
    const std::string tooLong(kJetTextLength + 1, 'x');
    std::vector<std::string> manyColumns;
    // Using <= yields kJetMaxColumns + 1 names, one more than allowed.
    for (std::size_t i = 0; i <= kJetMaxColumns; ++i) manyColumns.push_back("c" + std::to_string(i));
    struct Case {
        const char* what;
        std::string table;
        std::vector<std::string> columns;
        JetRows rows;
    };
    const Case cases[] = {
        {"no table name", "", {"a"}, {}},           {"no column", "T", {}, {}},
        {"repeated column", "T", {"a", "A"}, {}},   {"empty column name", "T", {""}, {}},
        {"long value", "T", {"a"}, {{tooLong}}},    {"short row", "T", {"a", "b"}, {{"x"}}},
        {"too many columns", "T", manyColumns, {}},
    };
    for (const Case& c : cases) EXPECT_TRUE(jetDatabase(c.table, c.columns, c.rows).empty()) << c.what;
    EXPECT_FALSE(jetDatabase("T", {"a"}, {{std::string(kJetTextLength, 'x')}}).empty());
}

}  // namespace
}  // namespace pelvanto
