// A source's file is read only as it is: a dBase header that counts more
// records than its file holds is refused when the source opens, a record
// that cannot be read stops the run there with its reason, and a FIFO, a
// device or a folder in a source file's place is refused before it is
// opened. An EDB source reads its records through a cursor, as far as they
// are asked for.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "data/connection_texts.h"
#include "data/edb_file.h"
#include "data/record_values.h"
#include "data/source_connection.h"
#include "data/source_opening.h"
#include "data_test_support.h"
#include "surface/picture_store.h"

namespace pelvanto {
namespace {

using test::ScratchFolder;

void putLittleEndian(std::string& bytes, std::size_t at, uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// A dBase file made by hand: one character field CODE of 4 bytes, `held`
// records C001, C002, … after a header that counts `counted`, and the end
// mark.
std::string dbaseBytes(uint32_t counted, int held) {
    std::string bytes(65, '\0');
    bytes[0] = 0x03;
    putLittleEndian(bytes, 4, counted, 4);
    putLittleEndian(bytes, 8, 65, 2);  // 32 + one field of 32 + the 0x0D that ends them
    putLittleEndian(bytes, 10, 5, 2);  // the deletion mark and the field
    bytes.replace(32, 4, "CODE");
    bytes[32 + 11] = 'C';
    bytes[32 + 16] = 4;
    bytes[64] = 0x0d;
    for (int r = 1; r <= held; ++r) {
        std::string code = std::to_string(r);
        bytes += " C" + std::string(3 - std::min<std::size_t>(3, code.size()), '0') + code;
    }
    return bytes + '\x1a';
}

DataSourceObject dbaseSource(const std::string& file, int lastRecord) {
    DataSourceObject s;
    s.kind = DataSourceKind::DBase;
    s.connected = true;
    s.server = file;
    s.tableName = "select * from [" + fileNameOfPath(file) + "]";
    s.firstRecord = 1;
    s.lastRecord = lastRecord;
    return s;
}

// The header is believed only as far as the file bears it out: the reason
// names the file, the count and what the file holds, on the label's road
// and on a connection text's alike.
TEST(DbaseBounds, AHeaderThatCountsMoreRecordsThanTheFileHoldsIsRefusedAtOnce) {
    ScratchFolder folder;
    struct Case {
        const char* name;
        std::string bytes;
        std::string reason;  // with the file's path before it
    };
    const Case cases[] = {
        {"lying.dbf", dbaseBytes(2'000'000'000, 2), "”的文件头说它有 2000000000 条记录，文件里只有 2 条。"},
        {"cut.dbf", dbaseBytes(5, 3), "”的文件头说它有 5 条记录，文件里只有 3 条。"},
        {"torn.dbf", dbaseBytes(5, 5).substr(0, 20), "”不是 dBase 文件：它的文件头不完整。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = folder.write(c.name, c.bytes);
        SourceConnection label;
        EXPECT_FALSE(openDataSource(label, folder.path(), dbaseSource(file, 5)));
        EXPECT_NE(label.lastError().find(file + c.reason), std::string::npos) << label.lastError();
        // The run says it for its first label, and reads nothing.
        SourceConnection run;
        run.startRun();
        std::string failure;
        EXPECT_EQ(fetchDataSourceValue(folder.path(), dbaseSource(file, 5), run, "CODE", 1, &failure), "");
        EXPECT_NE(failure.find(file + c.reason), std::string::npos) << failure;
        SourceConnection text;
        EXPECT_FALSE(text.open(dbaseConnectionText(3, file, "")));
        EXPECT_NE(text.lastError().find(file + c.reason), std::string::npos) << text.lastError();
        // A folder of tables refuses the table when a statement names it.
        SourceConnection tables;
        ASSERT_TRUE(tables.open(dbaseConnectionText(1, file, "")));
        EXPECT_FALSE(tables.runQuery("select * from [" + std::string(c.name) + "]"));
        EXPECT_NE(tables.lastError().find(file + c.reason), std::string::npos) << tables.lastError();
    }
    // The file that holds what it counts reads, its end mark or not.
    const std::string whole = folder.write("whole.dbf", dbaseBytes(3, 3));
    const std::string unmarked = folder.write("unmarked.dbf", dbaseBytes(3, 3).substr(0, 65 + 15));
    for (const std::string& file : {whole, unmarked}) {
        SourceConnection run;
        run.startRun();
        std::string failure;
        EXPECT_EQ(fetchDataSourceValue("", dbaseSource(file, 3), run, "CODE", 3, &failure), "C003") << file;
        EXPECT_EQ(failure, "");
    }
}

// A file cut while a run reads it: the run stops at the first record that
// cannot be read, saying which and why; the records before it printed.
TEST(DbaseBounds, ARecordThatCannotBeReadStopsTheRunThere) {
    ScratchFolder folder;
    const int records = 5000;
    const std::string file = folder.write("stock.dbf", dbaseBytes(records, records));
    const DataSourceObject s = dbaseSource(file, records);
    SourceConnection run;
    run.startRun();
    std::string failure;
    ASSERT_EQ(fetchDataSourceValue("", s, run, "CODE", 1, &failure), "C001") << failure;
    ASSERT_EQ(::truncate(file.c_str(), 65 + 5 * 100), 0);
    std::string value = "C001";
    int record = 1;
    while (failure.empty() && record < records)
        value = fetchDataSourceValue("", s, run, "CODE", ++record, &failure);
    EXPECT_EQ(value, "");
    // The file's reader may still hold some of the bytes cut off.
    EXPECT_GT(record, 100);
    EXPECT_LT(record, records);
    EXPECT_NE(failure.find("dBase 文件“" + file + "”的第 " + std::to_string(record) + " 条记录读不出来："),
              std::string::npos)
        << failure;
    EXPECT_NE(failure.find("failed on DBF file"), std::string::npos) << failure;
    // The records after it say so too, and none is read as empty.
    std::string later;
    EXPECT_EQ(fetchDataSourceValue("", s, run, "CODE", record + 1, &later), "");
    EXPECT_FALSE(later.empty());
}

// Whatever stands in a source file's place that is no regular file is
// refused before it is opened: a FIFO without a writer would hold the open
// (and this test) for ever, a device never ends, a folder is no file.
TEST(SourceFiles, AFifoADeviceOrAFolderNamedAsAFileIsRefusedUnread) {
    ScratchFolder folder;
    struct Stand {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    const Stand stands[] = {
        {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
        {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
    };
    struct Kind {
        int kind;
        const char* extension;
    };
    const Kind kinds[] = {{DataSourceKind::DBase, ".dbf"},
                          {DataSourceKind::Excel, ".xls"},
                          {DataSourceKind::Access, ".mdb"},
                          {DataSourceKind::Edb, ".edb"},
                          {DataSourceKind::TextFile, ".txt"}};
    for (const Stand& stand : stands) {
        for (const Kind& k : kinds) {
            const std::string name = std::string(stand.what) + k.extension;
            SCOPED_TRACE(name);
            const std::string path = folder.file(name);
            stand.make(path);
            DataSourceObject s = dbaseSource(path, 1);
            s.kind = k.kind;
            // As the label names it, and beside the label.
            for (const std::string& named : {path, name}) {
                s.server = named;
                SourceConnection run;
                run.startRun();
                std::string failure;
                EXPECT_EQ(fetchDataSourceValue(folder.path(), s, run, "CODE", 1, &failure), "");
                // An EDB record says nothing: the run's check opens the source first.
                if (k.kind != DataSourceKind::Edb) {
                    EXPECT_FALSE(failure.empty());
                }
                if (k.kind == DataSourceKind::TextFile) {
                    // Said as what it is, not as a file that is not there.
                    EXPECT_NE(failure.find("“" + named + "”不是普通文件"), std::string::npos) << failure;
                    continue;
                }
                SourceConnection c;
                EXPECT_FALSE(openDataSource(c, folder.path(), s));
                EXPECT_EQ(c.lastError(),
                          "“" + named + "”不是普通文件：文件夹、FIFO 或设备不作为数据源读取。");
            }
        }
        // The connection texts that name the file itself.
        const std::string dbf = folder.file(std::string(stand.what) + ".dbf");
        const std::string xls = folder.file(std::string(stand.what) + ".xls");
        // (A connection text may name a folder of dBase tables as its source.)
        const bool isFolder = std::string(stand.what) == "folder";
        for (const std::string& text : {dbaseConnectionText(3, dbf, ""), excelConnectionText(xls, false)}) {
            if (isFolder && text == dbaseConnectionText(3, dbf, "")) continue;
            SourceConnection c;
            EXPECT_FALSE(c.open(text)) << text;
            EXPECT_NE(c.lastError().find("不是普通文件"), std::string::npos) << c.lastError();
        }
        // The file drivers of unixODBC are named the file in the text.
        const std::string mdb = folder.file(std::string(stand.what) + ".mdb");
        for (const auto& [driver, text] :
             {std::pair<std::string, std::string>{"MDBTools", "DRIVER={MDBTools};DBQ=" + mdb + ";"},
              {"SQLite3", "Driver={SQLite3};Database=" + mdb + ";"}}) {
            if (!test::hasDriver(driver.c_str())) continue;
            SourceConnection c;
            EXPECT_FALSE(c.open(text)) << text;
            EXPECT_NE(c.lastError().find("不是普通文件"), std::string::npos) << c.lastError();
        }
        // A folder of tables lists no such file, and reads none.
        SourceConnection tables;
        ASSERT_TRUE(tables.open(dbaseConnectionText(1, dbf, "")));
        for (const std::string& table : tables.listTables()) EXPECT_NE(table, fileNameOfPath(dbf));
        EXPECT_FALSE(tables.runQuery("select * from [" + fileNameOfPath(dbf) + "]"));
        // Nor is a picture read from one.
        EXPECT_FALSE(readPictureFileBytes(folder.file(std::string(stand.what) + ".txt")));
    }
    closeAllEdbDatabases();
}

// An EDB source reads its records as they are asked for, knows its last
// record when it reaches it, and reads again from the start for an
// earlier one.
TEST(EdbCursor, RecordsAreReadAsFarAsTheyAreAskedFor) {
    ScratchFolder folder;
    EdbTable table{"goods", {"code", "名称"}, {}};
    for (int r = 1; r <= 5; ++r) table.rows.push_back({"A" + std::to_string(r), "第" + std::to_string(r)});
    const std::string file = folder.file("goods.edb");
    ASSERT_TRUE(writeEdbFile(file, "", table));
    ASSERT_TRUE(openEdbDatabase(file, ""));
    EXPECT_EQ(openEdbFieldNames(file), (std::vector<std::string>{"code", "名称"}));
    bool last = true;
    EXPECT_EQ(openEdbValue(file, 1, "code", &last), "A1");
    EXPECT_FALSE(last);
    EXPECT_EQ(openEdbValue(file, 1, "名称", &last), "第1");
    EXPECT_EQ(openEdbValue(file, 4, "code", &last), "A4");
    EXPECT_EQ(openEdbValue(file, 2, "code", &last), "A2");
    EXPECT_EQ(openEdbValue(file, 5, "名称", &last), "第5");
    EXPECT_TRUE(last);
    EXPECT_EQ(openEdbValue(file, 6, "code", &last), "");
    EXPECT_FALSE(last);
    EXPECT_EQ(openEdbValue(file, 0, "code", &last), "");
    EXPECT_EQ(openEdbValue(file, 3, "missing", &last), "");
    // The window's whole table is the same table.
    const EdbTable* whole = openEdbTable(file);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->rows, table.rows);
    EXPECT_EQ(openEdbValue(file, 3, "code"), "A3");
    // A run reads them so, and lets the database go after its last record.
    DataSourceObject s;
    s.kind = DataSourceKind::Edb;
    s.connected = true;
    s.server = file;
    s.firstRecord = 1;
    s.lastRecord = 5;
    SourceConnection run;
    run.startRun();
    for (int label = 1; label <= 5; ++label)
        EXPECT_EQ(fetchDataSourceValue("", s, run, "code", label), "A" + std::to_string(label));
    EXPECT_FALSE(isEdbDatabaseOpen(file));
    closeAllEdbDatabases();
}

}  // namespace
}  // namespace pelvanto
