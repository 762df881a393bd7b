// The data sources' libraries (libsqlite3, libodbc with its libltdl,
// libfreexl, libshp) are loaded when a source first needs them, not when the
// program starts. This suite links none of libsqlite3: its process has not
// loaded it when the SQLite ODBC driver makes its first connection, and the
// connection is locked down all the same. The built program starts without
// any of them, and a source whose library cannot be loaded does not open
// and says what the loader said.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <shapefil.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>
#include <string>

#include "../data_test_support.h"
#include "core/object_types.h"
#include "data/source_backends.h"
#include "files/label_file_writer.h"
#include "samples/sample_labels.h"

namespace pelvanto {
namespace {

using test::hasDriver;
using test::ScratchFolder;

const char* const kProgram = PELVANTO_PROGRAM_DIR "/pelvanto";

TEST(SqliteFirstUse, TheDriversFirstConnectionIsLockedDown) {
    if (!hasDriver("SQLite3")) GTEST_SKIP() << "the SQLite3 ODBC driver (libsqliteodbc) is not registered";
    ASSERT_EQ(dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_NOLOAD), nullptr) << "libsqlite3 is loaded already";
    ScratchFolder folder;
    const std::string marker = folder.file("extension-ran");
    setenv("PELVANTO_PROBE_MARKER", marker.c_str(), 1);
    // An empty file is an empty database. The backend is asked directly:
    // the label's road refuses these calls before they reach SQLite.
    const std::string text = "Driver={SQLite3};Database=" + folder.write("empty.db", "") + ";";
    std::unique_ptr<SourceBackend> backend = openOdbcBackend(text, "sqlite");
    ASSERT_NE(backend, nullptr);
    EXPECT_NE(backend->openCursor("select 1", 2), nullptr) << backend->lastError();
    const std::string loadCode = "select load_extension('" PELVANTO_PROBE_EXTENSION "')";
    const std::string attach = "attach database '" + folder.file("new.db") + "' as x";
    for (const std::string& sql : {loadCode, attach}) {
        EXPECT_EQ(backend->openCursor(sql, 2), nullptr) << sql;
        EXPECT_NE(backend->lastError().find("not authorized"), std::string::npos) << backend->lastError();
    }
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_FALSE(std::filesystem::exists(folder.file("new.db")));
    unsetenv("PELVANTO_PROBE_MARKER");
}

// A source named by its data source name alone gives no driver to know its
// family by: an SQLite one is locked down all the same.
TEST(SqliteFirstUse, ADataSourceNamedAloneIsLockedDownToo) {
    if (!hasDriver("SQLite3")) GTEST_SKIP() << "the SQLite3 ODBC driver (libsqliteodbc) is not registered";
    ASSERT_EQ(dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_NOLOAD), nullptr) << "libsqlite3 is loaded already";
    ScratchFolder folder;
    const std::string database = folder.write("empty.db", "");
    setenv("ODBCINI",
           folder.write("odbc.ini", "[pvitems]\nDriver=SQLite3\nDatabase=" + database + "\n").c_str(), 1);
    std::unique_ptr<SourceBackend> backend = openOdbcBackend("DSN=pvitems;", "");
    ASSERT_NE(backend, nullptr);
    EXPECT_NE(backend->openCursor("select 1", 2), nullptr) << backend->lastError();
    EXPECT_EQ(backend->openCursor("attach database '" + folder.file("new.db") + "' as x", 2), nullptr);
    EXPECT_NE(backend->lastError().find("not authorized"), std::string::npos) << backend->lastError();
    EXPECT_FALSE(std::filesystem::exists(folder.file("new.db")));
    unsetenv("ODBCINI");
}

TEST(ProgramFirstUse, TheProgramStartsWithoutTheDataSourcesLibraries) {
    QProcess ldd;
    ldd.start("ldd", {kProgram});
    ASSERT_TRUE(ldd.waitForFinished(-1));
    const std::string loaded = ldd.readAllStandardOutput().toStdString();
    ASSERT_NE(loaded.find("libQt6Core"), std::string::npos) << loaded;
    for (const char* library : {"libsqlite3.so", "libodbc.so", "libltdl.so", "libfreexl.so", "libshp.so"})
        EXPECT_EQ(loaded.find(library), std::string::npos) << library << "\n" << loaded;
}

// A label whose barcode and text show field `field` of a source.
LabelDocument boundLabel(int kind, const std::string& server, const std::string& query,
                         const std::string& field) {
    LabelDocument doc = textSourceLabel("unused.txt", 1, 1);
    DataSourceObject& s = doc.dataSources.at(0);
    s.kind = kind;
    s.server = server;
    s.tableName = query;
    doc.barcodes.at(0).reservedText = doc.texts.at(0).reservedText = field;
    return doc;
}

TEST(ProgramFirstUse, ASourceWhoseLibraryCannotBeLoadedSaysWhatTheLoaderSaid) {
    ScratchFolder folder;
    const std::string table = folder.file("stock.dbf");
    DBFHandle h = DBFCreate(table.c_str());
    ASSERT_NE(h, nullptr);
    DBFAddField(h, "CODE", FTString, 10, 0);
    DBFWriteStringAttribute(h, 0, 0, "C1");
    DBFClose(h);
    const LabelDocument excel = boundLabel(DataSourceKind::Excel, folder.write("book.xls", "a workbook"),
                                           "select * from [Sheet1$]", "F1");
    const LabelDocument dbase = boundLabel(DataSourceKind::DBase, table, "select * from [stock.dbf]", "CODE");
    const LabelDocument sqlite =
        boundLabel(DataSourceKind::Custom, "Driver={SQLite3};Database=" + folder.write("items.db", "") + ";",
                   "select 1", "1");
    struct Case {
        const char* library;  // found first, and not a library
        const LabelDocument& label;
        bool needsSqliteDriver;
    };
    const Case cases[] = {
        {"libfreexl.so.1", excel, false},  {"libshp.so.2", dbase, false},   {"libsqlite3.so.0", dbase, false},
        {"libsqlite3.so.0", sqlite, true}, {"libodbc.so.2", sqlite, false},
    };
    const std::string label = folder.file("bound.kvx");
    const std::string pdf = folder.file("printed.pdf");
    for (const Case& c : cases) {
        if (c.needsSqliteDriver && !hasDriver("SQLite3")) continue;
        SCOPED_TRACE(std::string(c.library) + " for source kind " +
                     std::to_string(c.label.dataSources[0].kind));
        ScratchFolder libraries;
        const std::string fake = libraries.write(c.library, "not a library");
        ASSERT_TRUE(writeLabelFile(c.label, label));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("PELVANTO_HOME", QString::fromStdString(folder.file("home")));
        environment.insert("PELVANTO_PRINT_TO", QString::fromStdString(pdf));
        environment.insert("PELVANTO_SPLASH_MS", "0");
        environment.insert("LD_LIBRARY_PATH", QString::fromStdString(libraries.path()));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(kProgram, {"pp/", QString::fromStdString(label)});
        ASSERT_TRUE(program.waitForFinished(-1));
        const std::string said = program.readAllStandardError().toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1) << said;
        EXPECT_NE(said.find("：" + fake + ": "), std::string::npos) << said;
        EXPECT_FALSE(std::filesystem::exists(pdf));
    }
}

}  // namespace
}  // namespace pelvanto
