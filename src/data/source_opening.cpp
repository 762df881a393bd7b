/*
 * Turns a label's data-source object into an opening by its kind, and fills the data-source
 * window's checked lists with tables and fields. openDataSource goes through openDataSourceByKind
 * to the server, file, custom or text-file routines, then marks the connection with
 * dataSourceOpeningKey only when the connection itself holds the open source. File kinds resolve
 * their path against the label's folder first, and leave a reason on the connection when the file
 * is not found. Each listing routine opens a SourceConnection of its own that lives only for the
 * call. The counting and query-building helpers use the caller's open connection.
 */
#include "data/source_opening.h"

#include <cctype>

#include "core/records.h"
#include "core/translation.h"
#include "data/connection_texts.h"
#include "data/data_texts.h"
#include "data/dbf_header.h"
#include "data/edb_file.h"
#include "data/record_values.h"
#include "data/source_connection.h"
#include "data/source_files.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "platform/regular_file.h"

namespace pelvanto {

namespace {

// Picks the connection-text builder for the four server kinds. Any other kind gives an empty text,
// which is passed on to open as it is.
std::string serverText(int kind, std::string_view location, std::string_view databaseName,
                       std::string_view userName, std::string_view password, std::string_view port) {
    switch (kind) {
        case DataSourceKind::MySql:
            return mySqlConnectionText(location, databaseName, userName, password, port);
        case DataSourceKind::Db2:
            return db2ConnectionText(location, databaseName, userName, password, port);
        case DataSourceKind::Oracle:
            return oracleConnectionText(location, databaseName, userName, password, port);
        case DataSourceKind::SqlServer:
            return sqlServerConnectionText(location, databaseName, userName, password, port);
        default:
            return {};
    }
}

// Access listings leave out the system tables. Each table is added with item value 0. The check
// goes to checkPosition only when it lies inside the list: with three tables, position 3 or -1
// checks nothing and leaves current as the caller set it.
void fillTables(CheckedList& list, SourceConnection& c, bool access, int checkPosition) {
    for (std::string& t : c.listTables()) {
        if (access && isAccessSystemTable(t)) continue;
        list.append(std::move(t), 0);
    }
    if (checkPosition >= 0 && checkPosition < static_cast<int>(list.items.size())) {
        list.items[checkPosition].checked = true;
        list.current = checkPosition;
    }
}

// A table whose columns cannot be listed (nullopt) adds nothing. Each column's item value is its
// ADO type code.
void fillColumns(CheckedList& list, SourceConnection& c, std::string_view table) {
    if (auto cols = c.listColumns(table))
        for (ColumnInfo& col : *cols) list.append(std::move(col.name), col.adoType);
}

}  // namespace

bool openMySqlSource(SourceConnection& c, std::string_view location, std::string_view databaseName,
                     std::string_view userName, std::string_view password, std::string_view port) {
    return c.open(mySqlConnectionText(location, databaseName, userName, password, port));
}
bool openDb2Source(SourceConnection& c, std::string_view location, std::string_view databaseName,
                   std::string_view userName, std::string_view password, std::string_view port) {
    return c.open(db2ConnectionText(location, databaseName, userName, password, port));
}
bool openOracleSource(SourceConnection& c, std::string_view location, std::string_view databaseName,
                      std::string_view userName, std::string_view password, std::string_view port) {
    return c.open(oracleConnectionText(location, databaseName, userName, password, port));
}
bool openSqlServerSource(SourceConnection& c, std::string_view location, std::string_view databaseName,
                         std::string_view userName, std::string_view password, std::string_view port) {
    return c.open(sqlServerConnectionText(location, databaseName, userName, password, port));
}
bool openCustomSource(SourceConnection& c, std::string_view connectionText) { return c.open(connectionText); }

// An unresolved file returns false before open is called, so whatever the connection had open
// stays open. Opening passes false as excelConnectionText's second value, while the listings below
// pass true.
bool openExcelSource(SourceConnection& c, std::string_view labelFolder, std::string_view path) {
    const std::string file = resolveSourceFile(labelFolder, path);
    if (file.empty()) return false;
    return c.open(excelConnectionText(file, false));
}

bool openAccessSource(SourceConnection& c, std::string_view labelFolder, std::string_view path,
                      std::string_view password) {
    const std::string file = resolveSourceFile(labelFolder, path);
    if (file.empty()) return false;
    return c.open(accessConnectionText(file, password));
}

// The record-count check runs before any open. It closes first and then sets the reason, so the
// connection ends closed with that reason as lastError.
bool openDbfSource(SourceConnection& c, std::string_view labelFolder, std::string_view path,
                   std::string_view password) {
    const std::string file = resolveSourceFile(labelFolder, path);
    if (file.empty()) return false;
    // A header that counts more records than the file holds is refused
    // here, before any record is read.
    if (std::string refused = dbfFileRefusal(file, path); !refused.empty()) {
        c.close();
        c.setFailure(std::move(refused));
        return false;
    }
    // Tries up to three dBase connection texts and stops at the first that opens. For a bare name
    // such as "items.dbf" the folder is empty, so only text 3 is tried. When all fail, lastError
    // is what the last open attempt left.
    for (int which = 1; which <= 3; ++which) {
        // An empty folder (a bare file name) cannot name a folder of tables.
        if (which < 3 && folderOfPath(file).empty()) continue;
        if (c.open(dbaseConnectionText(which, file, password))) return true;
    }
    return false;
}

// Does not touch any SourceConnection, so a successful open here leaves the caller's connection as
// it was.
bool openEdbSource(std::string_view labelFolder, std::string_view path, std::string_view password) {
    const std::string file = resolveSourceFile(labelFolder, path);
    if (file.empty()) return false;
    return openEdbDatabase(file, password);
}

namespace {

// Why a source file of the label is not read, for the user: not there, or
// something other than a regular file in its place (a folder, a FIFO, a
// device: never opened), as given or beside the label.
bool fileNotFound(SourceConnection& c, std::string_view labelFolder, std::string_view path) {
    // Reports the label-folder copy only when the path as given is missing and something stands at
    // the joined path. For example, with folder "/labels/" and "a.xls" where only "/labels/a.xls"
    // exists as a folder, the reason is "not a regular file" rather than "not found". It always
    // returns false, so callers can return its result directly.
    const std::string asGiven(path);
    const std::string beside = std::string(labelFolder) + asGiven;
    const bool besideStands = !labelFolder.empty() && fileAtPath(beside) != FileAtPath::Missing;
    c.setFailure(sourceFileReason(
        fileAtPath(asGiven) == FileAtPath::Missing && besideStands ? beside : asGiven, path));
    return false;
}

// Resolves the file once here to give the not-found reason; each kind's opener then resolves it
// again for itself.
bool openDataSourceFile(SourceConnection& c, std::string_view labelFolder, const DataSourceObject& s) {
    if (resolveSourceFile(labelFolder, s.server).empty()) return fileNotFound(c, labelFolder, s.server);
    switch (s.kind) {
        case DataSourceKind::Excel:
            return openExcelSource(c, labelFolder, s.server);
        case DataSourceKind::DBase:
            return openDbfSource(c, labelFolder, s.server, s.password);
        case DataSourceKind::Access:
            return openAccessSource(c, labelFolder, s.server, s.password);
        // The default branch serves Edb. A missing SQLCipher library is reported ahead of the
        // wrong-password reason, since no password could help.
        default:
            if (openEdbSource(labelFolder, s.server, s.password)) return true;
            // Without SQLCipher no EDB file opens, whatever its password.
            if (const std::string missing = edbLibraryFailure(); !missing.empty())
                c.setFailure(
                    fillTextMarks(dataText(7, 70, "LabTriPubTriSource20", "无法连接数据源：%1"), {missing}));
            else
                c.setFailure(fillTextMarks(dataText(7, 70, "LabTriPubTriRefuse13",
                                                    "EDB 文件“%1”打不开：密码不对，或者它不是 EDB 文件。"),
                                           {s.server}));
            return false;
    }
}

bool openDataSourceByKind(SourceConnection& c, std::string_view labelFolder, const DataSourceObject& s);

}  // namespace

// Joins the kind and six opening values, each preceded by the 0x1f separator. For kind 5, folder
// "/l/", server "a.dbf" and the rest empty, this gives "5", then "/l/", "a.dbf" and four empty
// parts, with six separators. The password is included, so a changed password gives a different
// key.
std::string dataSourceOpeningKey(std::string_view labelFolder, const DataSourceObject& s) {
    const char sep = '\x1f';
    std::string key = std::to_string(s.kind);
    for (std::string_view part :
         {labelFolder, std::string_view(s.server), std::string_view(s.database), std::string_view(s.userName),
          std::string_view(s.password), std::string_view(s.port)})
        (key += sep) += part;
    return key;
}

// The mark is set after opening because another open leaves the mark empty. Text files and EDB
// files return true without opening the connection, so they are not marked.
bool openDataSource(SourceConnection& c, std::string_view labelFolder, const DataSourceObject& s) {
    const bool opened = openDataSourceByKind(c, labelFolder, s);
    if (opened && c.isOpen()) c.markOpenedFor(dataSourceOpeningKey(labelFolder, s));
    return opened;
}

namespace {

// A text file counts as opened when it resolves and textSourceRefusal has nothing against it; the
// connection is not used. Server kinds take location, user name and port through
// applyServerDefaults, while database and password pass as given. A custom source's server field
// is its connection text.
bool openDataSourceByKind(SourceConnection& c, std::string_view labelFolder, const DataSourceObject& s) {
    switch (s.kind) {
        case DataSourceKind::TextFile: {
            const std::string file = resolveSourceFile(labelFolder, s.server);
            return !file.empty() && textSourceRefusal(file).empty();
        }
        case DataSourceKind::MySql:
        case DataSourceKind::Db2:
        case DataSourceKind::Oracle:
        case DataSourceKind::SqlServer: {
            const ServerValues v = applyServerDefaults(s.kind, s.server, s.userName, s.port);
            return c.open(serverText(s.kind, v.location, s.database, v.userName, s.password, v.port));
        }
        case DataSourceKind::Excel:
        case DataSourceKind::DBase:
        case DataSourceKind::Access:
        case DataSourceKind::Edb:
            return openDataSourceFile(c, labelFolder, s);
        case DataSourceKind::Custom:
            return openCustomSource(c, s.server);
        default:
            return false;
    }
}

}  // namespace

// Lower-cases the name and compares it whole, so "MSysObjects" matches but "MSysObjects1" does
// not.
bool isAccessSystemTable(std::string_view name) {
    static const char* const kSystem[] = {"msysaces",          "msysobjects",       "msysqueries",
                                          "msysaccessobjects", "msysrelationships", "msysaccessxml"};
    const std::string n = asciiLower(name);
    for (const char* s : kSystem)
        if (n == s) return true;
    return false;
}

// When the file is not found the list is left as it was, not cleared. Once found, the list is
// cleared, so a failed open leaves it empty.
void listAccessTables(std::string_view labelFolder, std::string_view path, CheckedList& list,
                      int checkPosition, std::string_view password) {
    const std::string file = resolveSourceFile(labelFolder, path);
    if (file.empty()) return;
    list.clear();
    SourceConnection c;
    if (c.open(accessConnectionText(file, password))) fillTables(list, c, true, checkPosition);
}

void listExcelTables(std::string_view labelFolder, std::string_view path, CheckedList& list,
                     int checkPosition) {
    const std::string file = resolveSourceFile(labelFolder, path);
    if (file.empty()) return;
    list.clear();
    SourceConnection c;
    if (c.open(excelConnectionText(file, true))) fillTables(list, c, false, checkPosition);
}

// Uses the values as given, without applyServerDefaults, unlike openDataSourceByKind. The list is
// always cleared first.
void listServerTables(int kind, CheckedList& list, std::string_view location, std::string_view databaseName,
                      std::string_view userName, std::string_view password, std::string_view port,
                      int checkPosition) {
    list.clear();
    SourceConnection c;
    if (c.open(serverText(kind, location, databaseName, userName, password, port)))
        fillTables(list, c, false, checkPosition);
}

void listCustomTables(CheckedList& list, std::string_view connectionText, int checkPosition) {
    list.clear();
    SourceConnection c;
    if (c.open(connectionText)) fillTables(list, c, false, checkPosition);
}

void listAccessColumns(std::string_view labelFolder, std::string_view path, std::string_view table,
                       CheckedList& list, std::string_view password) {
    const std::string file = resolveSourceFile(labelFolder, path);
    if (file.empty()) return;
    list.clear();
    SourceConnection c;
    if (c.open(accessConnectionText(file, password))) fillColumns(list, c, table);
}

void listExcelColumns(std::string_view labelFolder, std::string_view path, std::string_view table,
                      CheckedList& list) {
    const std::string file = resolveSourceFile(labelFolder, path);
    if (file.empty()) return;
    list.clear();
    SourceConnection c;
    if (c.open(excelConnectionText(file, true))) fillColumns(list, c, table);
}

void listServerColumns(int kind, CheckedList& list, std::string_view table, std::string_view location,
                       std::string_view databaseName, std::string_view userName, std::string_view password,
                       std::string_view port) {
    list.clear();
    SourceConnection c;
    if (c.open(serverText(kind, location, databaseName, userName, password, port)))
        fillColumns(list, c, table);
}

void listCustomColumns(CheckedList& list, std::string_view table, std::string_view connectionText) {
    list.clear();
    SourceConnection c;
    if (c.open(connectionText)) fillColumns(list, c, table);
}

// Splits on every comma without trimming and compares case-sensitively. For example, "id, name"
// yields "id" and " name", and the second does not match "name". A trailing comma adds an empty
// part that checks any item with empty text. It only sets checks and never clears one.
void checkChosenFields(CheckedList& list, std::string_view names) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = names.find(',', start);
        parts.push_back(
            names.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    for (CheckedList::Item& item : list.items)
        for (std::string_view p : parts)
            if (item.text == p) item.checked = true;
}

// Either separator counts. "C:\\x/y.dbf" gives "y.dbf", a name without a separator is returned
// whole, and a trailing separator gives an empty name.
std::string fileNameOfPath(std::string_view path) {
    const std::size_t at = path.find_last_of("\\/");
    return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

void showFileAsTable(CheckedList& list, std::string_view path) {
    list.clear();
    list.append(fileNameOfPath(path), 0);
    list.items[0].checked = true;
    list.current = 0;
}

// As with the table listings, a file that is not found leaves the list uncleared.
void listEdbFields(std::string_view labelFolder, std::string_view path, CheckedList& list) {
    const std::string file = resolveSourceFile(labelFolder, path);
    if (file.empty()) return;
    list.clear();
    for (const std::string& f : openEdbFieldNames(file)) list.append(f, 0);
}

// Tries bracket quoting first, then the open source's own quoting if the driver refuses it. With
// nothing open, both tries fail and the result is 0. The first value of the first row is read as a
// number, so "1234" gives 1234.
int countTableRecords(SourceConnection& c, std::string_view table) {
    auto r = c.runQuery("select count(*) from " + quoteIdentifierWith('[', table));
    if (!r) r = c.runQuery("select count(*) from " + c.quoteIdentifier(table));
    if (!r || r->rows.empty() || r->rows[0].empty()) return 0;
    return truncToInt32(textToNumber(r->rows[0][0]));
}

// For example, "Sheet1$" in the Excel form gives "select * from [Sheet1$]". On a back-quote
// source, a`b gives "select * from `a``b`".
std::string selectAllQuery(const SourceConnection& c, std::string_view table, bool excelForm) {
    return "select * from " + (excelForm ? quoteIdentifierWith('[', table) : c.quoteIdentifier(table));
}

}  // namespace pelvanto
