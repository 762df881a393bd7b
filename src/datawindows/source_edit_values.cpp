/*
 * Copies a data-source object's connection and record-selection fields into the window's working
 * values and back, field for field. The reserved integers carry the table index and the record
 * selection, and the table name carries the query. Only the record step changes form: text in the
 * object, an integer in the values.
 */
#include "datawindows/source_edit_values.h"

#include "core/records.h"
#include "platform/numbers.h"

namespace pelvanto {

SourceEditValues editValuesOf(const DataSourceObject& s) {
    SourceEditValues v;
    v.kind = s.kind;
    v.connected = s.connected;
    v.location = s.server;
    v.databaseName = s.database;
    v.userName = s.userName;
    v.password = s.password;
    v.port = s.port;
    v.tableIndex = s.reservedInt1;
    v.query = s.tableName;
    v.fieldNames = s.fieldNames;
    v.textLayout = s.delimiterOption;
    v.delimiter = s.delimiterText;
    v.recordSelection = s.reservedInt2;
    v.firstRecord = s.firstRecord;
    v.lastRecord = s.lastRecord;
    // The step text is read as a number and truncated, so "2.9" becomes 2, and storing it writes
    // back "2".
    v.recordStep = truncToInt32(textToNumber(s.recordStep));
    return v;
}

void storeEditValues(const SourceEditValues& v, DataSourceObject& s) {
    s.kind = v.kind;
    s.connected = v.connected;
    s.server = v.location;
    s.database = v.databaseName;
    s.userName = v.userName;
    s.password = v.password;
    s.port = v.port;
    s.reservedInt1 = v.tableIndex;
    s.tableName = v.query;
    s.fieldNames = v.fieldNames;
    s.delimiterOption = v.textLayout;
    s.delimiterText = v.delimiter;
    s.reservedInt2 = v.recordSelection;
    s.firstRecord = v.firstRecord;
    s.lastRecord = v.lastRecord;
    s.recordStep = std::to_string(v.recordStep);
}

// Starts from a default object, so every field that storeEditValues leaves alone keeps its
// default.
DataSourceObject sourceOfEditValues(const SourceEditValues& values) {
    DataSourceObject s;
    storeEditValues(values, s);
    return s;
}

}  // namespace pelvanto
