// Every back end reads records: text files (UTF-8 and GBK), EDB files,
// dBase written by shapelib, Excel workbooks written by Perl's
// Spreadsheet::WriteExcel, custom texts through SQLite ODBC, and MySQL on the
// MariaDB server that scripts/test-services starts.
#include <gtest/gtest.h>
#include <shapefil.h>
#include <sqlite3.h>

#include <QProcess>
#include <algorithm>
#include <limits>

#include "data/connection_texts.h"
#include "data/content_formulas.h"
#include "data/dbf_header.h"
#include "data/driver_map.h"
#include "data/edb_file.h"
#include "data/reconnect.h"
#include "data/record_values.h"
#include "data/source_connection.h"
#include "data/source_opening.h"
#include "data_test_support.h"
#include "platform/codepage.h"

namespace pelvanto {
namespace {

using test::ScratchFolder;

using test::hasDriver;
using test::makeSqliteFile;

// Both files hold the same four records, one in UTF-8 and one in GB18030 bytes, and the same
// source settings read both alike. Each pass uses a fresh connection, so nothing read from one
// file is reused for the other.
TEST(TextSource, ReadsUtf8AndGbkFilesWithTheirLineEnds) {
    ScratchFolder folder;
    const std::string utf8 = folder.write("u.txt", "甲,1\r\n乙,2\n\n丙,3\n");
    const std::string gbk = folder.write("g.txt", utf8ToGb18030("甲,1\r\n乙,2\n\n丙,3\n"));
    for (const std::string& path : {utf8, gbk}) {
        SourceConnection c;
        // Fields are split on ",", so 字段1 and 字段2 name the first and second parts of a line; 字段4
        // names a field no line has.
        DataSourceObject s = test::textSource(path, 3, ",");
        EXPECT_EQ(fetchDataSourceValue("", s, c, "字段1", 1), "甲") << path;
        EXPECT_EQ(fetchDataSourceValue("", s, c, "字段2", 1), "1");  // no CR left
        EXPECT_EQ(fetchDataSourceValue("", s, c, "字段1", 2), "乙");
        EXPECT_EQ(fetchDataSourceValue("", s, c, "字段1", 3), "");  // a blank line is a record
        EXPECT_EQ(fetchDataSourceValue("", s, c, "字段1", 4), "丙");
        EXPECT_EQ(fetchDataSourceValue("", s, c, "字段1", 5), "");  // past the end
        EXPECT_EQ(fetchDataSourceValue("", s, c, "字段4", 1), "");
        // With delimiterOption 0 the whole line is the value, and the field name is not consulted,
        // so "whatever" still reads "甲,1".
        s.delimiterOption = 0;
        EXPECT_EQ(fetchDataSourceValue("", s, c, "whatever", 1), "甲,1");
    }
    // Preview and printing number the records by the same lines.
    EXPECT_EQ(readTextSourceLines(utf8).size(), 4u);
}

// A record that lacks the field an object reads, a file that is gone, a
// name that is no field of a text source: no value, and the reason why.
TEST(TextSource, ARecordWithoutTheBoundFieldSaysWhy) {
    // Two records: the first has two fields and the second has only one.
    ScratchFolder folder;
    const std::string path = folder.write("lost.txt", "A1,B1\nA2\n");
    SourceConnection c;
    c.startRun();
    DataSourceObject s = test::textSource(path, 3, ",");
    // lastRecord matches the file's two lines, so label 3 in the last case falls past the source
    // quietly, with no reason.
    s.lastRecord = 2;
    struct Case {
        const char* field;
        int label;
        const char* value;
        const char* failure;  // a part of the reason, or "" for none
    } cases[] = {
        {"字段2", 1, "B1", ""},
        {"Field2", 1, "B1", ""},  // the English pack's name of the same field
        {"欄位1", 2, "A2", ""},
        {"字段2", 2, "", "该记录只有 1 个字段。"},
        {"code", 1, "", "数据源中没有这个字段。"},
        {"字段1", 3, "", ""},  // past the source's records: empty, as before
    };
    // Each case checks the value. Where a reason part is given, the failure must contain it; an
    // empty part demands no reason at all.
    for (const Case& k : cases) {
        std::string failure;
        EXPECT_EQ(fetchDataSourceValue("", s, c, k.field, k.label, &failure), k.value) << k.field << k.label;
        if (*k.failure == '\0')
            EXPECT_EQ(failure, "") << k.field << k.label;
        else
            EXPECT_NE(failure.find(k.failure), std::string::npos) << failure;
    }
    std::string failure;
    // Now the stored count says 3 but the file has 2 lines. Label 3 is still empty, but this time
    // the reason gives the true count of 2 records.
    s.lastRecord = 3;  // saved when the file had three lines
    EXPECT_EQ(fetchDataSourceValue("", s, c, "字段1", 3, &failure), "");
    EXPECT_NE(failure.find("2 条记录"), std::string::npos) << failure;
    failure.clear();
    // A missing file gives no value, and its reason names the file.
    const DataSourceObject gone = test::textSource(folder.file("gone.txt"), 3, ",");
    EXPECT_EQ(fetchDataSourceValue("", gone, c, "字段1", 1, &failure), "");
    EXPECT_NE(failure.find("gone.txt"), std::string::npos) << failure;
}

TEST(TextSource, RecordStepsAndBesideTheLabel) {
    ScratchFolder folder;
    std::string body;
    for (int i = 1; i <= 10; ++i) body += "r" + std::to_string(i) + "\n";
    folder.write("ten.txt", body);
    SourceConnection c;
    // Only a relative name is stored, so the file is found through the label folder passed as the
    // first argument; with "" it is not found.
    DataSourceObject s = test::textSource("ten.txt");
    s.lastRecord = 10;
    // A step of 3 makes label n read record 1 + 3 × (n − 1): labels 1 to 4 read r1, r4, r7 and
    // r10.
    s.recordStep = "3";
    EXPECT_EQ(fetchDataSourceValue("", s, c, "字段1", 1), "");  // not found without the label folder
    const char* expected[] = {"r1", "r4", "r7", "r10"};
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(fetchDataSourceValue(folder.path(), s, c, "字段1", n), expected[n - 1]);
    // With a step of 1.5, label 2 reads r2 and label 3 reads r4. This matches cutting 1 + 1.5 × (n
    // − 1) down to a whole number: 2.5 becomes 2, and 4 stays 4.
    s.recordStep = "1.5";
    EXPECT_EQ(fetchDataSourceValue(folder.path(), s, c, "字段1", 2), "r2");
    EXPECT_EQ(fetchDataSourceValue(folder.path(), s, c, "字段1", 3), "r4");
    // Steps of zero, empty, negative, exactly 1 or below 1 all leave label 2 on record 2, as a
    // step of 1 would.
    for (const char* step : {"0", "", "-2", "1", "0.5"}) {
        s.recordStep = step;
        EXPECT_EQ(fetchDataSourceValue(folder.path(), s, c, "字段1", 2), "r2") << "step " << step;
    }
}

TEST(TextSource, ARunKeepsWhatItReadAndTheNextRunReadsAgain) {
    ScratchFolder folder;
    // The connection keeps what it read during a run. Rewriting the file changes neither record 1
    // nor the absence of record 2 until the run is restarted.
    const std::string path = folder.write("v.txt", "old\n");
    SourceConnection c;
    DataSourceObject s = test::textSource(path);
    EXPECT_EQ(fetchDataSourceValue("", s, c, "字段1", 1), "old");
    folder.write("v.txt", "newer\nsecond\n");
    EXPECT_EQ(fetchDataSourceValue("", s, c, "字段1", 1), "old");
    EXPECT_EQ(fetchDataSourceValue("", s, c, "字段1", 2), "");
    // startRun drops the kept content, so the next reads see the rewritten file.
    c.startRun();
    EXPECT_EQ(fetchDataSourceValue("", s, c, "字段1", 1), "newer");
    EXPECT_EQ(fetchDataSourceValue("", s, c, "字段1", 2), "second");
}

// The count is the largest number of labels over sources that are both connected and bound by some
// object. Binding numbers count from 1; 0 and numbers past the list bind nothing.
TEST(RecordCount, LargestSpanOverBoundConnectedSources) {
    std::vector<DataSourceObject> sources(2);
    sources[0].connected = true;
    sources[0].firstRecord = 1;
    sources[0].lastRecord = 10;
    sources[0].recordStep = "3";
    sources[1].connected = false;
    sources[1].firstRecord = 1;
    sources[1].lastRecord = 50;
    std::vector<BarcodeObject> barcodes(1);
    barcodes[0].dataType = 2;
    barcodes[0].dataSourceNumber = 1;
    std::vector<TextObject> texts(3);
    texts[0].contentType = 3;
    texts[0].dataSourceNumber = 2;  // unconnected
    texts[1].contentType = 3;
    texts[1].dataSourceNumber = 0;
    texts[2].contentType = 3;
    texts[2].dataSourceNumber = 5;  // beyond the list
    // Only source 1 counts: records 1 to 10 with step 3 are read by labels at 1, 4, 7 and 10,
    // which gives 4. Source 2 is unconnected, and its 50 records do not raise the count.
    EXPECT_EQ(countRecordsToPrint(barcodes, {}, texts, {}, sources), 4);
    sources[0].recordStep = "";
    // An empty step acts as a step of 1, so all ten records count.
    EXPECT_EQ(countRecordsToPrint(barcodes, {}, texts, {}, sources), 10);
    sources[0].recordStep = "1.5";
    // With step 1.5, the values 1 + 1.5k stay at or below 10 for k from 0 to 6, which gives seven
    // labels.
    EXPECT_EQ(countRecordsToPrint(barcodes, {}, texts, {}, sources), 7);
    sources[0].lastRecord = 0;  // an empty span never raises the count
    EXPECT_EQ(countRecordsToPrint(barcodes, {}, texts, {}, sources), 0);
    // Without the barcode, nothing binds connected source 1, so the count is 0.
    EXPECT_EQ(countRecordsToPrint({}, {}, texts, {}, sources), 0);
}

// The same table is written as a plain EDB file and as one with a password; the test is skipped
// when the enciphered write fails.
TEST(EdbSource, PlainAndEnciphered) {
    ScratchFolder folder;
    EdbTable table{"goods", {"code", "名称"}, {{"A1", "苹果"}, {"A2", "梨"}}};
    const std::string plain = folder.file("plain.edb");
    const std::string locked = folder.file("locked.edb");
    ASSERT_TRUE(writeEdbFile(plain, "", table));
    if (!writeEdbFile(locked, "s3cret", table)) GTEST_SKIP() << "SQLCipher is not installed";

    auto source = [](const std::string& path, const std::string& password) {
        DataSourceObject s;
        s.kind = DataSourceKind::Edb;
        s.server = path;
        s.password = password;
        s.firstRecord = 1;
        return s;
    };
    SourceConnection c;
    EXPECT_EQ(fetchDataSourceValue("", source(plain, ""), c, "名称", 1), "苹果");
    EXPECT_EQ(fetchDataSourceValue("", source(plain, ""), c, "code", 2), "A2");
    EXPECT_EQ(fetchDataSourceValue("", source(locked, "s3cret"), c, "名称", 2), "梨");
    // All EDB databases are closed before the wrong and empty password reads, so those reads start
    // with no EDB database open.
    closeAllEdbDatabases();
    EXPECT_EQ(fetchDataSourceValue("", source(locked, "wrong"), c, "名称", 1), "");
    EXPECT_EQ(fetchDataSourceValue("", source(locked, ""), c, "名称", 1), "");
    // openEdbSource refuses the wrong password and takes the right one. listEdbFields then gives
    // the two column names in table order.
    EXPECT_FALSE(openEdbSource("", locked, "wrong"));
    ASSERT_TRUE(openEdbSource("", locked, "s3cret"));
    CheckedList fields;
    listEdbFields("", locked, fields);
    ASSERT_EQ(fields.items.size(), 2u);
    EXPECT_EQ(fields.items[1].text, "名称");
    // Closed again so that no EDB database stays open for later tests.
    closeAllEdbDatabases();
}

// A file source that is not there, or an EDB file that does not open, says
// why with the file's name, where the run's check and the reconnect tell it.
TEST(FileSources, AMissingOrForeignFileSaysWhy) {
    ScratchFolder folder;
    // The file has the EDB extension but holds plain text, so it cannot open as a database.
    const std::string foreign = folder.write("foreign.edb", "not a database at all");
    struct Case {
        int kind;
        std::string path;
        std::string reason;
    };
    // Missing files are quoted in the reason exactly as they are stored. The foreign EDB file's
    // reason quotes the full path it was given.
    const Case cases[] = {
        {DataSourceKind::Edb, "missing.edb", "找不到文件“missing.edb”。"},
        {DataSourceKind::Excel, "missing.xls", "找不到文件“missing.xls”。"},
        {DataSourceKind::DBase, "missing.dbf", "找不到文件“missing.dbf”。"},
        {DataSourceKind::Access, "missing.mdb", "找不到文件“missing.mdb”。"},
        {DataSourceKind::Edb, foreign, "EDB 文件“" + foreign + "”打不开：密码不对，或者它不是 EDB 文件。"},
    };
    for (const Case& c : cases) {
        DataSourceObject s;
        s.kind = c.kind;
        s.server = c.path;
        SourceConnection connection;
        // The relative names are looked up in the scratch folder, where they do not exist.
        // lastError holds the reason word for word.
        EXPECT_FALSE(openDataSource(connection, folder.path(), s)) << c.path;
        EXPECT_EQ(connection.lastError(), c.reason) << c.path;
    }
    closeAllEdbDatabases();
}

// Records count from 1: a range that starts below (a damaged label whose first
// record is -2^31 would print empty labels for days) gives no value, and
// says so, for every kind of source.
TEST(RecordRange, ARecordBelowOneIsNoRecordAndSaysSo) {
    // A two-line text source, plus, when the SQLite ODBC driver is registered, a query source over
    // the test's SQLite file. Ordered by n, the query's first row is "one", the same value the
    // text source gives.
    ScratchFolder folder;
    DataSourceObject text = test::textSource(folder.write("items.txt", "one\ntwo\n"));
    text.lastRecord = 2;
    std::vector<DataSourceObject> sources{text};
    if (hasDriver("SQLite3")) {
        DataSourceObject query;
        query.kind = DataSourceKind::Custom;
        query.connected = true;
        query.server = "Driver={SQLite3};Database=" + makeSqliteFile(folder) + ";";
        query.tableName = "select name from t order by n";
        query.lastRecord = 3;
        sources.push_back(query);
    }
    // Each source is a copy, so setting firstRecord never changes the list.
    for (DataSourceObject s : sources) {
        // The smallest 32-bit value, -1 and 0 all give no value. The reason quotes the stored
        // first record as it is.
        for (const int first : {std::numeric_limits<int32_t>::min(), -1, 0}) {
            s.firstRecord = first;
            SourceConnection run;
            run.startRun();
            std::string failure;
            EXPECT_EQ(fetchDataSourceValue("", s, run, "name", 1, &failure), "");
            EXPECT_EQ(failure, "第 " + std::to_string(first) + " 条记录不存在：记录从 1 开始编号。")
                << s.kind;
        }
        // With the first record back at 1, a fresh connection reads "one" with no reason.
        s.firstRecord = 1;
        SourceConnection run;
        std::string failure;
        EXPECT_EQ(fetchDataSourceValue("", s, run, "name", 1, &failure), "one") << s.kind;
        EXPECT_EQ(failure, "");
    }
}

TEST(DbaseSource, ShapelibFileReadsAndListsItsHeader) {
    ScratchFolder folder;
    const std::string path = folder.file("stock.dbf");
    // shapelib writes three fields and three records: codes C1 to C3 and quantities 10, 20 and 30.
    DBFHandle h = DBFCreate(path.c_str());
    ASSERT_NE(h, nullptr);
    DBFAddField(h, "CODE", FTString, 10, 0);
    DBFAddField(h, "QTY", FTInteger, 6, 0);
    DBFAddField(h, "ELEVENCHARS", FTString, 8, 0);
    for (int r = 0; r < 3; ++r) {
        DBFWriteStringAttribute(h, r, 0, ("C" + std::to_string(r + 1)).c_str());
        DBFWriteIntegerAttribute(h, r, 1, (r + 1) * 10);
        DBFWriteStringAttribute(h, r, 2, "x");
    }
    DBFClose(h);

    CheckedList fields;
    // listDbfFields reads only the header. Each item's value is the field's position counting from
    // 1, here 3 for the third field.
    listDbfFields("", path, fields);
    ASSERT_EQ(fields.items.size(), 3u);
    EXPECT_EQ(fields.items[0].text, "CODE");
    EXPECT_EQ(fields.items[2].text, "ELEVENCHAR");  // shapelib writes at most 10 characters
    EXPECT_EQ(fields.items[2].value, 3);

    SourceConnection c;
    // Once the file is open it counts as a table named after its file, with 3 records.
    ASSERT_TRUE(openDbfSource(c, "", path, ""));
    EXPECT_EQ(countTableRecords(c, "stock.dbf"), 3);
    CheckedList tables;
    showFileAsTable(tables, path);
    EXPECT_EQ(tables.items[0].text, "stock.dbf");

    DataSourceObject s;
    s.kind = DataSourceKind::DBase;
    s.server = "stock.dbf";
    s.firstRecord = 1;
    // On this connection the table name is quoted in square brackets. SQLite and MySQL below get
    // double quotes and backticks.
    s.tableName = selectAllQuery(c, "stock.dbf", false);
    EXPECT_EQ(s.tableName, "select * from [stock.dbf]");
    EXPECT_EQ(fetchDataSourceValue(folder.path(), s, c, "CODE", 2), "C2");
    EXPECT_EQ(fetchDataSourceValue(folder.path(), s, c, "QTY", 3), "30");
    // Field names match without regard to case, so "qty" reads QTY. Record 4 is past the three
    // rows and reads empty.
    EXPECT_EQ(fetchDataSourceValue(folder.path(), s, c, "qty", 1), "10");
    EXPECT_EQ(fetchDataSourceValue(folder.path(), s, c, "CODE", 4), "");
}

TEST(DbfHeader, NumberRoutines) {
    // The bytes are written in order as upper-case hex digits. littleEndianValue takes the first
    // byte as the low one: 0x81 + 0x00 × 256 = 129.
    EXPECT_EQ(bytesToHexText({0x81, 0x00}), "8100");
    EXPECT_EQ(littleEndianValue({0x81, 0x00}), 129);
    EXPECT_EQ(bytesToHexText({0x0a, 0xff}), "0AFF");
    EXPECT_EQ(hexTextToNumber("ff", 0, true), 255);
    // "17" gives 15 and "101" gives 5, the values of those digits in octal and binary. "12.7"
    // gives its whole part, 12. With the last argument false, "ff" gives 0.
    EXPECT_EQ(hexTextToNumber("17", 2, true), 15);
    EXPECT_EQ(hexTextToNumber("101", 3, true), 5);
    EXPECT_EQ(hexTextToNumber("12.7", 1, true), 12);
    EXPECT_EQ(hexTextToNumber("ff", 0, false), 0);
}

TEST(DbfHeader, ThreeFieldHeaderByHand) {
    ScratchFolder folder;
    // The header is built by hand. It has byte 3 at offset 0 and the header length at offset 8.
    // From offset 32 there is one 32-byte descriptor per field, and 0x0D at 128 ends the
    // descriptors. One more byte follows the header.
    std::string bytes(129 + 1, '\0');
    bytes[0] = 0x03;
    bytes[8] = static_cast<char>(129);  // header length 129 = 32 + 3 × 32 + 1
    const char* names[] = {"A", "BB", "ABCDEFGHIJK"};
    // Each name goes at the start of its descriptor. The third name has 11 characters, and this
    // hand-made header keeps all of them, unlike shapelib.
    for (int i = 0; i < 3; ++i) bytes.replace(32 + 32 * i, std::string(names[i]).size(), names[i]);
    bytes[128] = 0x0d;
    const std::string path = folder.write("hand.dbf", bytes);
    CheckedList list;
    list.append("kept?", 0);
    // The list starts with one item, and listing a missing file leaves it as it is.
    listDbfFields("", folder.file("missing.dbf"), list);
    EXPECT_EQ(list.items.size(), 1u);  // a missing file clears nothing
    // A readable header replaces the list's items rather than adding to them: three items, not
    // four.
    listDbfFields("", path, list);
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[2].text, "ABCDEFGHIJK");
    EXPECT_EQ(list.items[1].value, 2);
    // A header shorter than it claims lists only its complete descriptors.
    const std::string cut = folder.write("cut.dbf", bytes.substr(0, 32 + 32 * 2 + 10));
    listDbfFields("", cut, list);
    EXPECT_EQ(list.items.size(), 2u);
}

TEST(ExcelSource, WorkbookWrittenBySpreadsheetWriteExcel) {
    ScratchFolder folder;
    const std::string path = folder.file("book.xls");
    const QString script = QStringLiteral(
        "use utf8; use Spreadsheet::WriteExcel; my $w = Spreadsheet::WriteExcel->new($ARGV[0]) or die;"
        "my $s = $w->add_worksheet('Sheet1'); $s->write(0,0,'Code'); $s->write(0,1,'名称'); "
        "$s->write(0,2,'Qty');"
        "$s->write(1,0,'P1'); $s->write(1,1,'苹果'); $s->write(1,2,12);"
        "$s->write(2,0,'P2'); $s->write(2,1,'梨'); $s->write(2,2,2.5);"
        "$w->add_worksheet('Other')->write(0,0,'X'); $w->close();");
    // The workbook is written by Perl. The test is skipped when the script fails or takes longer
    // than 30 seconds.
    QProcess perl;
    perl.start(QStringLiteral("perl"), {QStringLiteral("-e"), script, QString::fromStdString(path)});
    if (!perl.waitForFinished(30000) || perl.exitCode() != 0)
        GTEST_SKIP() << "Perl's Spreadsheet::WriteExcel (libspreadsheet-writeexcel-perl) is not installed";

    CheckedList tables;
    // Both sheets are listed with "$" after their names, and the first comes back checked.
    listExcelTables("", path, tables, 0);
    ASSERT_EQ(tables.items.size(), 2u);
    EXPECT_EQ(tables.items[0].text, "Sheet1$");
    EXPECT_TRUE(tables.items[0].checked);
    CheckedList columns;
    listExcelColumns("", path, "Sheet1$", columns);
    ASSERT_EQ(columns.items.size(), 3u);
    EXPECT_EQ(columns.items[1].text, "名称");
    EXPECT_EQ(columns.items[2].value, 5);    // adDouble
    EXPECT_EQ(columns.items[0].value, 202);  // adVarWChar

    SourceConnection c;
    DataSourceObject s;
    s.kind = DataSourceKind::Excel;
    s.server = path;
    s.firstRecord = 1;
    // The first sheet row gives the field names, so record 1 is the P1 row. Record 3 is past the
    // two data rows and reads empty.
    s.tableName = "select * from [Sheet1$]";
    EXPECT_EQ(fetchDataSourceValue("", s, c, "名称", 1), "苹果");
    EXPECT_EQ(fetchDataSourceValue("", s, c, "Qty", 1), "12");
    EXPECT_EQ(fetchDataSourceValue("", s, c, "Qty", 2), "2.5");
    EXPECT_EQ(fetchDataSourceValue("", s, c, "Code", 3), "");
    // Only P1 has a Qty above 5. A new run comes before the changed query, because a run keeps
    // what it has read.
    s.tableName = "select Code from [Sheet1$] where Qty > 5";
    c.startRun();
    EXPECT_EQ(fetchDataSourceValue("", s, c, "Code", 1), "P1");
    EXPECT_EQ(fetchDataSourceValue("", s, c, "Code", 2), "");
    EXPECT_FALSE(openExcelSource(c, "", folder.file("missing.xls")));
}

TEST(AccessSource, ConventionsWithoutAFixture) {
    // No Debian tool writes .mdb files, so the Access page is tested by its
    // conventions: the system tables it leaves out and a clean failure.
    for (const char* name : {"MSysObjects", "msysaces", "MSYSQUERIES", "MSysAccessObjects",
                             "MSysRelationships", "MSysAccessXML"})
        EXPECT_TRUE(isAccessSystemTable(name)) << name;
    EXPECT_FALSE(isAccessSystemTable("MSysObjects2"));
    EXPECT_FALSE(isAccessSystemTable("Orders"));
    ScratchFolder folder;
    const std::string fake = folder.write("fake.mdb", "not an access database");
    SourceConnection c;
    // A file with the .mdb extension that holds text, and a file that is missing, both fail to
    // open.
    EXPECT_FALSE(openAccessSource(c, "", fake, ""));
    EXPECT_FALSE(openAccessSource(c, "", folder.file("missing.mdb"), ""));
}

TEST(CustomSource, SqliteThroughOdbc) {
    if (!hasDriver("SQLite3")) GTEST_SKIP() << "the SQLite3 ODBC driver (libsqliteodbc) is not registered";
    ScratchFolder folder;
    // The SQLite file holds one table, t, with columns n and name. Ordered by n, its rows are 1 to
    // 3 with names "one", "two" and "three".
    const std::string db = makeSqliteFile(folder);
    const std::string text = "Driver={SQLite3};Database=" + db + ";";

    CheckedList tables;
    // The ODBC listings give only table t, with n first and name second.
    listCustomTables(tables, text, 0);
    ASSERT_EQ(tables.items.size(), 1u);
    EXPECT_EQ(tables.items[0].text, "t");
    CheckedList columns;
    listCustomColumns(columns, "t", text);
    ASSERT_EQ(columns.items.size(), 2u);
    EXPECT_EQ(columns.items[1].text, "name");

    SourceConnection c;
    ASSERT_TRUE(openCustomSource(c, text));
    EXPECT_EQ(countTableRecords(c, "t"), 3);
    DataSourceObject s;
    s.kind = DataSourceKind::Custom;
    s.server = text;
    s.firstRecord = 1;
    s.tableName = selectAllQuery(c, "t", false);
    EXPECT_EQ(s.tableName, "select * from \"t\"");
    EXPECT_EQ(fetchDataSourceValue("", s, c, "name", 2), "two");
    EXPECT_EQ(fetchDataSourceValue("", s, c, "n", 3), "3");
    EXPECT_EQ(fetchDataSourceValue("", s, c, "name", 4), "");

    // A stored query that is not a single SELECT reads nothing and changes nothing.
    SourceConnection c2;
    // Each refused query runs on its own fresh run of c2, so no earlier rows are kept and the read
    // gives nothing.
    for (const char* bad : {"delete from t", "select 1; delete from t", "update t set name = 'x'"}) {
        s.tableName = bad;
        c2.startRun();
        EXPECT_EQ(fetchDataSourceValue("", s, c2, "name", 1), "") << bad;
    }
    // Even a SELECT cannot write through the read-only session.
    ASSERT_TRUE(openCustomSource(c2, text));
    // runQuery refuses two statements in one text.
    EXPECT_FALSE(c2.runQuery("select * from t; drop table t"));
    s.tableName = "select * from t";
    c2.startRun();
    // After all the refused statements, the table still reads "one", so none of them changed it.
    EXPECT_EQ(fetchDataSourceValue("", s, c2, "name", 1), "one");
}

TEST(Formulas, ConstantsFieldsAndSqlItems) {
    ScratchFolder folder;
    const std::string txt = folder.write("f.txt", "4,abc\n6,def\n");
    std::vector<DataSourceObject> sources{test::textSource(txt, 3, ",")};
    sources[0].lastRecord = 2;
    SourceConnection c;
    auto eval = [&](const std::string& f, int n = 1) { return evaluateContentFormula("", sources, c, f, n); };
    // Items are split at "||+||", and each value ends at "@+". A sign after "@+" combines the
    // value with a running result, strictly in order from 0. So "5@+*" then "3@++" gives 0 × 5 =
    // 0, then 0 + 3 = 3. An item with no sign is appended as text.
    EXPECT_EQ(eval("12@++||+||30@++"), "42");
    EXPECT_EQ(eval("ABC@+||+||123@+"), "ABC123");
    EXPECT_EQ(eval("ABC@+||+||123"), "ABC");  // no "@+": contributes nothing
    EXPECT_EQ(eval("5@+*||+||3@++"), "3");
    EXPECT_EQ(eval("2@++||+||3@+ * "), "6");
    EXPECT_EQ(eval("2@++||+||3@++||+||4@+*"), "20");  // strictly left to right
    // "字段1|1" reads field 1 of source 1 for the label: for label 2 that is 6, and adding 10 gives
    // 16.
    EXPECT_EQ(eval("字段1|1@++||+||10@++", 2), "16");
    EXPECT_EQ(eval("P-@+||+||字段2|1@+", 2), "P-def");
    // A field of source 2, which does not exist, or of source 0 adds nothing, and so does dividing
    // by an empty field, which leaves 9.
    EXPECT_EQ(eval("x@+||+||字段1|2@++"), "x");  // source 2 does not exist
    EXPECT_EQ(eval("x@+||+||字段1|0@++"), "x");
    EXPECT_EQ(eval("9@++||+||字段9|1@+/"), "9");  // dividing by an empty field
    EXPECT_EQ(eval(""), "");

    if (!hasDriver("SQLite3")) GTEST_SKIP() << "the SQLite3 ODBC driver (libsqliteodbc) is not registered";
    const std::string db = makeSqliteFile(folder);
    const std::string conn = "Driver={SQLite3};Database=" + db + ";";
    // An SQL item is a connection text, then "||S+D||", then the query. With "@++#++", the rows 1,
    // 2 and 3 come out summed as 6. With "@+" alone they are joined as "123".
    EXPECT_EQ(eval(conn + "||S+D||select n from t order by n@++#++"), "6");
    EXPECT_EQ(eval(conn + "||S+D||select n from t order by n@+"), "123");
    // 1 plus the summed rows 1 + 2 + 3 gives 7.
    EXPECT_EQ(eval("1@++||+||" + conn + "||S+D||select n from t@++#++"), "7");
    // The delete item gives nothing, so the result stays 1.
    EXPECT_EQ(eval("1@++||+||" + conn + "||S+D||delete from t@++#++"), "1");
    // A connection text that names a driver file path gives nothing, so the result stays 1.
    EXPECT_EQ(eval("1@++||+||DRIVER=/tmp/x.so;||S+D||select 1@++"), "1");
}

TEST(ServerSources, NoDriverOrServerFailsCleanly) {
    SourceConnection c;
    // No DB2, Oracle or SQL Server open succeeds against port 1, and c is left closed.
    EXPECT_FALSE(openDb2Source(c, "127.0.0.1", "d", "u", "p", "1"));
    EXPECT_FALSE(openOracleSource(c, "127.0.0.1", "d", "u", "p", "1"));
    EXPECT_FALSE(openSqlServerSource(c, "127.0.0.1", "d", "u", "p", "1"));
    EXPECT_FALSE(c.isOpen());
}

TEST(MySqlSource, ReadsATableOnTheLiveServer) {
    const char* host = test::env("PELVANTO_TEST_MYSQL_HOST");
    const char* port = test::env("PELVANTO_TEST_MYSQL_PORT");
    const char* dbName = test::env("PELVANTO_TEST_MYSQL_DATABASE");
    const char* user = test::env("PELVANTO_TEST_MYSQL_USER");
    const char* password = test::env("PELVANTO_TEST_MYSQL_PASSWORD");
    // The test is skipped unless the environment names a MariaDB test server and the MariaDB ODBC
    // driver is registered.
    if (!host || !port || !dbName || !user || !password)
        GTEST_SKIP() << "no MariaDB test server (scripts/test-services sets PELVANTO_TEST_MYSQL_*)";
    if (!hasDriver("MariaDB Unicode")) GTEST_SKIP() << "the MariaDB ODBC driver is not registered";

    {
        // Set-up through the MariaDB client on the server's socket.
        const char* socket = test::env("PELVANTO_TEST_MYSQL_SOCKET");
        if (!socket) GTEST_SKIP() << "no MariaDB socket";
        QProcess client;
        // The table is set up as root over the server's socket, with the statements fed on
        // standard input. Closing the write channel ends the input so the client exits. Row 3 has
        // a NULL price.
        client.start(QStringLiteral("mariadb"),
                     {QStringLiteral("--no-defaults"), QStringLiteral("-S"), QString::fromUtf8(socket),
                      QStringLiteral("-uroot"), QStringLiteral("--default-character-set=utf8mb4"),
                      QString::fromUtf8(dbName)});
        ASSERT_TRUE(client.waitForStarted());
        client.write(
            "DROP TABLE IF EXISTS products;"
            "CREATE TABLE products (id INT PRIMARY KEY, code VARCHAR(20), name VARCHAR(40), price DOUBLE) "
            "CHARACTER SET utf8mb4;"
            "INSERT INTO products VALUES (1,'P-001','\xe8\x8b\xb9\xe6\x9e\x9c',1.5),"
            "(2,'P-002','\xe6\xa2\xa8',2),(3,'P-003','\xe6\xa1\x83',NULL);");
        client.closeWriteChannel();
        ASSERT_TRUE(client.waitForFinished(30000));
        ASSERT_EQ(client.exitCode(), 0) << client.readAllStandardError().toStdString();
    }

    CheckedList tables;
    // The database is shared with other suites, so the test checks only that "products" is listed.
    listServerTables(DataSourceKind::MySql, tables, host, dbName, user, password, port, 0);
    // Other suites may keep tables of their own in the shared test database.
    const bool listed = std::any_of(tables.items.begin(), tables.items.end(),
                                    [](const auto& item) { return item.text == "products"; });
    EXPECT_TRUE(listed);
    CheckedList columns;
    listServerColumns(DataSourceKind::MySql, columns, "products", host, dbName, user, password, port);
    ASSERT_EQ(columns.items.size(), 4u);
    EXPECT_EQ(columns.items[1].text, "code");

    SourceConnection c;
    DataSourceObject s;
    s.kind = DataSourceKind::MySql;
    s.server = host;
    s.database = dbName;
    s.userName = user;
    s.password = password;  // holds ";" and "}": reaches the driver in braces
    s.port = port;
    s.firstRecord = 1;
    s.lastRecord = 3;
    ASSERT_TRUE(openMySqlSource(c, host, dbName, user, password, port));
    s.tableName = selectAllQuery(c, "products", false);
    EXPECT_EQ(s.tableName, "select * from `products`");
    EXPECT_EQ(fetchDataSourceValue("", s, c, "name", 1), "苹果");
    EXPECT_EQ(fetchDataSourceValue("", s, c, "code", 3), "P-003");
    EXPECT_EQ(fetchDataSourceValue("", s, c, "price", 1), "1.5");
    // A NULL price reads as empty, and record 4 is past the three rows.
    EXPECT_EQ(fetchDataSourceValue("", s, c, "price", 3), "");
    EXPECT_EQ(fetchDataSourceValue("", s, c, "name", 4), "");

    // A cursor kept after its connection is closed (a grid closed after its
    // window's connection) still reads its rows and frees its statement.
    {
        // The cursor outlives shortLived, whose connection is closed when its block ends. It still
        // yields all three codes in id order.
        std::unique_ptr<RowCursor> kept;
        {
            SourceConnection shortLived;
            ASSERT_TRUE(openMySqlSource(shortLived, host, dbName, user, password, port));
            kept = shortLived.openCursor("select code from products order by id");
            ASSERT_NE(kept, nullptr) << shortLived.lastError();
        }
        std::vector<std::string> row;
        std::vector<std::string> codes;
        while (kept->next(row)) codes.push_back(row.at(0));
        EXPECT_EQ(codes, (std::vector<std::string>{"P-001", "P-002", "P-003"})) << kept->failure();
    }

    // The label's connection is read-only even for a statement that passes as SELECT.
    ASSERT_TRUE(openMySqlSource(c, host, dbName, user, password, port));
    EXPECT_FALSE(c.runQuery("delete from products"));
    auto rows = c.runQuery("select count(*) from products");
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->rows[0][0], "3");

    // A wrong password opens nothing and the reconnect marks the source.
    std::vector<DataSourceObject> list{s, s};
    list[0].password = "wrong";
    list[1].connected = true;
    EXPECT_EQ(reconnectAllDataSources("", list, c), "未连接");
    EXPECT_FALSE(list[0].connected);
    EXPECT_FALSE(list[1].connected);
    // With the password restored, both sources open and the status is "已连接".
    list[0].password = password;
    EXPECT_EQ(reconnectAllDataSources("", list, c), "已连接");
    EXPECT_TRUE(list[0].connected && list[1].connected);
}

}  // namespace
}  // namespace pelvanto
