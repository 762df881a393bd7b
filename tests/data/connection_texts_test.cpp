// Connection texts, server defaults, the source-file rule, the routing of
// connection texts to back ends, and the SELECT-only guard.
#include "data/connection_texts.h"

#include <gtest/gtest.h>

#include "data/driver_map.h"
#include "data/source_opening.h"
#include "data/sql_guard.h"
#include "data_test_support.h"
#include "platform/process_info.h"

namespace pelvanto {
namespace {

// Each builder writes its attributes in a fixed order (driver, host, database, user, password,
// port), and DB2 alone adds PROTOCOL=TCPIP after the database. Every attribute ends with ";", and
// the texts are compared whole, so any reordering or added blank fails.
TEST(ConnectionTexts, ServerTextsAreByteExact) {
    EXPECT_EQ(mySqlConnectionText("db.local", "shop", "ann", "secret", "3307"),
              "DRIVER={MySQL ODBC 3.51 Driver};SERVER=db.local;DATABASE=shop;UID=ann;PWD=secret;PORT=3307;");
    EXPECT_EQ(db2ConnectionText("h", "d", "u", "p", "50000"),
              "DRIVER={IBM DB2 ODBC DRIVER};HOSTNAME=h;DATABASE=d;PROTOCOL=TCPIP;UID=u;PWD=p;PORT=50000;");
    EXPECT_EQ(oracleConnectionText("s", "d", "u", "p", "1521"),
              "DRIVER={Microsoft ODBC for Oracle};SERVER=s;DATABASE=d;UID=u;PWD=p;PORT=1521;");
    EXPECT_EQ(sqlServerConnectionText("s", "d", "u", "p", "1433"),
              "DRIVER={SQL Server};SERVER=s;DATABASE=d;UID=u;PWD=p;PORT=1433;");
}

TEST(ConnectionTexts, ValuesThatNeedBraces) {
    // A value is wrapped in braces when it holds ";" or "}" or starts with "{", and each "}"
    // inside is doubled; a plain value is left as it is.
    EXPECT_EQ(odbcAttributeValue("plain"), "plain");
    EXPECT_EQ(odbcAttributeValue("a;b"), "{a;b}");
    EXPECT_EQ(odbcAttributeValue("x}y"), "{x}}y}");
    // Only the closing brace is doubled: the leading "{" stays single inside the wrapping, giving
    // "{{z}".
    EXPECT_EQ(odbcAttributeValue("{z"), "{{z}");
    // The password becomes "{pw;DRIVER=evil}}}": an opening brace, the text with its one "}"
    // doubled, then the closing brace.
    const std::string text = mySqlConnectionText("h", "d", "u", "pw;DRIVER=evil}", "1");
    EXPECT_EQ(text,
              "DRIVER={MySQL ODBC 3.51 Driver};SERVER=h;DATABASE=d;UID=u;PWD={pw;DRIVER=evil}}};PORT=1;");
    // The password reaches the driver whole and adds no attribute.
    auto attrs = parseConnectionText(text);
    ASSERT_TRUE(attrs);
    // Six attributes are DRIVER, SERVER, DATABASE, UID, PWD and PORT, so the braced password adds
    // no seventh.
    EXPECT_EQ(attrs->size(), 6u);
    EXPECT_EQ(connectionAttribute(*attrs, "PWD"), "pw;DRIVER=evil}");
}

TEST(ConnectionTexts, FileTexts) {
    // The flag only decides whether a blank follows the last ";" of the Excel text.
    EXPECT_EQ(excelConnectionText("/d/a.xls", false),
              "ODBC;DBQ=/d/a.xls;Driver={Microsoft Excel Driver (*.xls)}; ");
    EXPECT_EQ(excelConnectionText("/d/a.xls", true),
              "ODBC;DBQ=/d/a.xls;Driver={Microsoft Excel Driver (*.xls)};");
    EXPECT_EQ(accessConnectionText("/d/a.mdb", "pw"),
              "ODBC;DBQ=/d/a.mdb;Driver={Microsoft Access Driver (*.mdb)};Pwd=pw;");
    // The dBase layout number picks the text: 1 names the folder through DBQ, 2 names it through
    // DefaultDir with an unbraced driver, and 3 names the file itself through SourceDB. The folder
    // is the path up to its last "/", so "/d/t.dbf" gives "/d/".
    EXPECT_EQ(dbaseConnectionText(1, "/d/t.dbf", ""),
              "ODBC;DBQ=/d/;Driver={Microsoft dBASE Driver (*.dbf)};Pwd=;");
    EXPECT_EQ(dbaseConnectionText(2, "/d/t.dbf", ""),
              "ODBC;DefaultDir=/d/;DRIVER=Driver do Microsoft dBase (*.dbf);Pwd=;");
    EXPECT_EQ(dbaseConnectionText(3, "/d/t.dbf", "k"),
              "Driver={Microsoft Visual FoxPro Driver};SourceType=DBF;SourceDB=/d/t.dbf;Exclusive=No;"
              "Collate=Machine;NULL=NO;Pwd=k;");
}

TEST(ConnectionTexts, ServerDefaultsFillOnlyEmptyValues) {
    ServerValues v = applyServerDefaults(DataSourceKind::MySql, "", "", "");
    EXPECT_EQ(v.location, "localhost");
    EXPECT_EQ(v.userName, "root");
    EXPECT_EQ(v.port, "3306");
    v = applyServerDefaults(DataSourceKind::Db2, "", "", "");
    EXPECT_EQ(v.userName, "DB2ADMIN");
    EXPECT_EQ(v.port, "50000");
    v = applyServerDefaults(DataSourceKind::Oracle, "", "", "");
    EXPECT_EQ(v.userName, "SYSTEM");
    EXPECT_EQ(v.port, "1521");
    v = applyServerDefaults(DataSourceKind::SqlServer, "", "", "");
    // For SQL Server the empty location takes this machine's name rather than "localhost".
    EXPECT_EQ(v.location, computerName());
    EXPECT_EQ(v.userName, "sa");
    EXPECT_EQ(v.port, "1433");
    v = applyServerDefaults(DataSourceKind::MySql, "srv", " ", "1");
    EXPECT_EQ(v.location, "srv");
    EXPECT_EQ(v.userName, " ");  // only an exactly empty value is replaced
    EXPECT_EQ(v.port, "1");
}

TEST(ConnectionTexts, SourceFileIsFoundBesideTheLabel) {
    test::ScratchFolder folder;
    folder.write("data.txt", "x\n");
    const std::string label = folder.write("label.kvx", "");
    EXPECT_EQ(labelFileFolder(label), folder.path());
    // A label path whose file does not exist yields an empty folder.
    EXPECT_EQ(labelFileFolder(folder.file("never-saved.kvx")), "");
    EXPECT_EQ(resolveSourceFile(folder.path(), "data.txt"), folder.file("data.txt"));
    // A relative name is joined to the label's folder and an absolute one is kept. Either gives ""
    // when there is no folder or the file is missing.
    EXPECT_EQ(resolveSourceFile(folder.path(), folder.file("data.txt")), folder.file("data.txt"));
    EXPECT_EQ(resolveSourceFile("", "data.txt"), "");
    EXPECT_EQ(resolveSourceFile(folder.path(), "missing.txt"), "");
    // The folder keeps its trailing separator, and a bare file name has no folder.
    EXPECT_EQ(folderOfPath("C:\\labels\\a.kvx"), "C:\\labels\\");
    EXPECT_EQ(folderOfPath("a.kvx"), "");
}

TEST(DriverMap, RoutesTextsToBackEnds) {
    // File texts go to file back ends, with the path taken from DBQ, DefaultDir or SourceDB as the
    // text names it.
    SourceRoute r = routeConnectionText(excelConnectionText("/d/a.xls", false));
    EXPECT_EQ(r.backend, SourceBackendKind::ExcelFile);
    EXPECT_EQ(r.path, "/d/a.xls");
    r = routeConnectionText(dbaseConnectionText(2, "/d/t.dbf", ""));
    EXPECT_EQ(r.backend, SourceBackendKind::DbaseFiles);
    EXPECT_EQ(r.path, "/d/");
    r = routeConnectionText(dbaseConnectionText(3, "/d/t.dbf", ""));
    EXPECT_EQ(r.path, "/d/t.dbf");

    // The ODBC cases run only when their driver is registered, so a machine without them skips
    // those checks.
    const auto drivers = registeredOdbcDrivers();
    auto has = [&](const char* d) { return std::find(drivers.begin(), drivers.end(), d) != drivers.end(); };
    if (has("MariaDB Unicode")) {
        r = routeConnectionText(mySqlConnectionText("localhost", "d", "u", "p", "3307"));
        EXPECT_EQ(r.backend, SourceBackendKind::Odbc);
        EXPECT_EQ(r.odbcText,
                  "DRIVER=MariaDB Unicode;SERVER=127.0.0.1;DATABASE=d;UID=u;PWD=p;PORT=3307;CHARSET=utf8mb4;"
                  "CONN_TIMEOUT=10;READ_TIMEOUT=70;WRITE_TIMEOUT=70;");
    }
    if (has("FreeTDS")) {
        r = routeConnectionText(sqlServerConnectionText("s", "d", "u", "p", "1433"));
        EXPECT_EQ(r.backend, SourceBackendKind::Odbc);
        EXPECT_EQ(r.odbcText.rfind("DRIVER=FreeTDS;", 0), 0u);
    }
    if (has("MDBTools")) {
        r = routeConnectionText(accessConnectionText("/d/a.mdb", ""));
        EXPECT_EQ(r.backend, SourceBackendKind::Odbc);
        EXPECT_EQ(r.odbcText, "DBQ=/d/a.mdb;Driver=MDBTools;Pwd=;");
    }
    if (has("SQLite3")) {
        r = routeConnectionText("ODBC;Driver={SQLite3};Database=/tmp/x.db;");
        EXPECT_EQ(r.backend, SourceBackendKind::Odbc);
        EXPECT_EQ(r.dbmsFamily, "sqlite");
        // A label never makes a new database file.
        EXPECT_EQ(r.odbcText, "Driver=SQLite3;Database=/tmp/x.db;NoCreat=1;");
    }
}

TEST(DriverMap, RefusesWhatALabelFileMustNotName) {
    // Refused here: a driver named by a library path, an unknown driver, SAVEFILE, FILEDSN, a
    // second DRIVER, no driver at all, an unclosed brace and an empty text.
    const char* refused[] = {
        "DRIVER=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so;Database=/tmp/x.db;",
        "DRIVER={No Such Driver};SERVER=x;",
        "DRIVER={SQLite3};Database=/tmp/x.db;SAVEFILE=/tmp/out.dsn;",
        "FILEDSN=/tmp/evil.dsn;",
        "DRIVER={SQLite3};DRIVER=/tmp/evil.so;Database=/tmp/x.db;",
        "Database=/tmp/x.db;",
        "DRIVER={SQLite3;Database=/tmp/x.db;",
        "",
    };
    for (const char* text : refused)
        EXPECT_EQ(routeConnectionText(text).backend, SourceBackendKind::Refused) << text;
}

TEST(DriverMap, RedactsPasswords) {
    // The braced password is hidden whole, so no part of "top;secret" survives past the "PWD=***".
    const std::string shown = redactConnectionText(mySqlConnectionText("h", "d", "u", "top;secret", "1"));
    EXPECT_EQ(shown.find("secret"), std::string::npos);
    EXPECT_NE(shown.find("PWD=***"), std::string::npos);
}

TEST(SqlGuard, OnlySingleSelects) {
    struct Case {
        const char* sql;
        bool ok;
    };
    const Case cases[] = {
        {"select * from [Sheet1$]", true},
        {"  SELECT a, b FROM `t` WHERE c = 'x;y' ;", true},
        {"(select 1)", true},
        {"-- note\nselect 1 /* c */", true},
        {"select 'it''s' from t", true},
        {"select 1; delete from t", false},
        {"delete from t", false},
        {"update t set a = 1", false},
        {"insert into t values (1)", false},
        {"select * into copy from t", false},
        {"select * from t into outfile '/tmp/x'", false},
        {"select 'a\\'; drop table t; --'", false},
        {"drop table t", false},
        {"with x as (select 1) select * from x", true},
        {"with x as (delete from t returning *) select * from x", false},
        {"select 1 # comment", false},
        {"select '", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isSingleSelectStatement(c.sql), c.ok) << c.sql;
}

}  // namespace
}  // namespace pelvanto

namespace pelvanto {
namespace {

TEST(Listing, CheckChosenFieldsMatchesExactly) {
    // An item is checked only when its text equals one of the comma-separated names exactly. Names
    // with no such item are ignored, checks already set stay, and the current item is left where
    // it was.
    CheckedList list;
    for (const char* t : {"code", "Name", "name ", "qty"}) list.append(t, 0);
    list.items[3].checked = true;  // the user's own check stays
    list.current = 2;
    checkChosenFields(list, "code,name,missing");
    EXPECT_TRUE(list.items[0].checked);
    EXPECT_FALSE(list.items[1].checked);  // letter case counts
    EXPECT_FALSE(list.items[2].checked);  // a trailing blank counts
    EXPECT_TRUE(list.items[3].checked);
    EXPECT_EQ(list.current, 2);
}

}  // namespace
}  // namespace pelvanto
