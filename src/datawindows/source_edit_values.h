#pragma once
// The working copy of a data-source object's connection and selection fields
// that the data-source window edits, and its mapping onto the object record.
#include <cstdint>
#include <string>

namespace pelvanto {

struct DataSourceObject;

struct SourceEditValues {
    int32_t kind = 1;
    bool connected = false;
    std::string location;
    std::string databaseName;
    std::string userName;
    std::string password;
    std::string port;
    int32_t tableIndex = 0;
    std::string query;
    std::string fieldNames;
    int32_t textLayout = 0;
    std::string delimiter;
    int32_t recordSelection = 0;  // 0 all records, 1 a range, 2 an SQL statement
    int32_t firstRecord = 1;
    int32_t lastRecord = 1;
    int32_t recordStep = 1;

    bool operator==(const SourceEditValues&) const = default;
};

SourceEditValues editValuesOf(const DataSourceObject& source);
// Writes the values into the object; the step becomes its decimal text.
void storeEditValues(const SourceEditValues& values, DataSourceObject& source);
// The object as the engine opens it (for the check that OK makes).
DataSourceObject sourceOfEditValues(const SourceEditValues& values);

}  // namespace pelvanto
