#pragma once
// Opening a data source per kind, and listing its tables, columns and record
// counts. The routines return a flag or a value and show no message; the
// windows and commands that call them report.
#include <string>
#include <string_view>
#include <vector>

namespace pelvanto {

struct DataSourceObject;
class SourceConnection;

bool openMySqlSource(SourceConnection& c, std::string_view location, std::string_view databaseName,
                     std::string_view userName, std::string_view password, std::string_view port);
bool openDb2Source(SourceConnection& c, std::string_view location, std::string_view databaseName,
                   std::string_view userName, std::string_view password, std::string_view port);
bool openOracleSource(SourceConnection& c, std::string_view location, std::string_view databaseName,
                      std::string_view userName, std::string_view password, std::string_view port);
bool openSqlServerSource(SourceConnection& c, std::string_view location, std::string_view databaseName,
                         std::string_view userName, std::string_view password, std::string_view port);
bool openCustomSource(SourceConnection& c, std::string_view connectionText);
// The file kinds find their file first (resolveSourceFile); a file that is
// not found leaves the connection as it was. A dBase file whose header counts
// more records than the file holds closes it, with why as its lastError.
bool openExcelSource(SourceConnection& c, std::string_view labelFolder, std::string_view path);
bool openAccessSource(SourceConnection& c, std::string_view labelFolder, std::string_view path,
                      std::string_view password);
bool openDbfSource(SourceConnection& c, std::string_view labelFolder, std::string_view path,
                   std::string_view password);
bool openEdbSource(std::string_view labelFolder, std::string_view path, std::string_view password);

// Opens a data-source object by its kind, as the reconnect and the value
// reading do (server kinds after applyServerDefaults). Kind 1 counts as
// opened when its file is found. Kinds 11, 12 and unknown kinds give false.
// A source opened this way is marked on the connection with
// dataSourceOpeningKey, so that the run's read of its query can take the
// connection instead of opening another (queryRowsForRun).
bool openDataSource(SourceConnection& c, std::string_view labelFolder, const DataSourceObject& source);
// What decides where openDataSource connects: the kind, the label's folder and
// the source's opening values.
std::string dataSourceOpeningKey(std::string_view labelFolder, const DataSourceObject& source);

// A checked list as the data-source window shows tables and fields: items in
// order with a text, an item value and a checked flag, and a current item.
struct CheckedList {
    struct Item {
        std::string text;
        int value = 0;
        bool checked = false;
    };
    std::vector<Item> items;
    int current = -1;

    void clear() {
        items.clear();
        current = -1;
    }
    void append(std::string text, int value) { items.push_back({std::move(text), value, false}); }
};

// True for the six Access system tables (compared without letter case).
bool isAccessSystemTable(std::string_view name);

// Fill `list` with the tables of the source and check the one at
// `checkPosition` (counted from 0) when the list has it. Each opens its own
// connection for the listing.
void listAccessTables(std::string_view labelFolder, std::string_view path, CheckedList& list,
                      int checkPosition, std::string_view password);
void listExcelTables(std::string_view labelFolder, std::string_view path, CheckedList& list,
                     int checkPosition);
void listServerTables(int kind, CheckedList& list, std::string_view location, std::string_view databaseName,
                      std::string_view userName, std::string_view password, std::string_view port,
                      int checkPosition);
void listCustomTables(CheckedList& list, std::string_view connectionText, int checkPosition);

// Fill `list` with the columns of a table, each with its ADO type code.
void listAccessColumns(std::string_view labelFolder, std::string_view path, std::string_view table,
                       CheckedList& list, std::string_view password);
void listExcelColumns(std::string_view labelFolder, std::string_view path, std::string_view table,
                      CheckedList& list);
void listServerColumns(int kind, CheckedList& list, std::string_view table, std::string_view location,
                       std::string_view databaseName, std::string_view userName, std::string_view password,
                       std::string_view port);
void listCustomColumns(CheckedList& list, std::string_view table, std::string_view connectionText);

// Checks the items whose texts equal one of the comma-separated names.
void checkChosenFields(CheckedList& list, std::string_view names);
// The file of a dBase or EDB source as the one table: the file name, checked
// and current.
void showFileAsTable(CheckedList& list, std::string_view path);
// The field names of an EDB file opened by openEdbSource, item value 0.
void listEdbFields(std::string_view labelFolder, std::string_view path, CheckedList& list);
// The number of records of a table of the source open on the connection; 0
// when nothing is open or the driver refuses.
int countTableRecords(SourceConnection& c, std::string_view table);
// "select * from " and the table as a quoted identifier: brackets in the Excel
// form, else by the open source's rules.
std::string selectAllQuery(const SourceConnection& c, std::string_view table, bool excelForm);

// The part of a path after its last separator.
std::string fileNameOfPath(std::string_view path);

}  // namespace pelvanto
