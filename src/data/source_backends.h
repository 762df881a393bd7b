#pragma once
// The back ends behind a SourceConnection (internal to the data folder).
#include <memory>
#include <string>

#include "data/source_connection.h"

namespace pelvanto {

// Why a driver connection did not open: what the driver said, and how long
// the open waited for it.
struct OdbcOpenFailure {
    std::string driverText;
    long long waitedSeconds = 0;
    bool givenUp = false;  // the program stopped waiting (kServerConnectSeconds)
};

// unixODBC through the ODBC C interface, read-only. `dbmsFamily` picks the
// session statement that makes the session read-only as well. When libodbc,
// or for an SQLite source libsqlite3, cannot be loaded, the loader's words
// are the failure's driver text.
std::unique_ptr<SourceBackend> openOdbcBackend(const std::string& odbcText, const std::string& dbmsFamily,
                                               OdbcOpenFailure* failure = nullptr);

// An .xls workbook read with freexl; each sheet is the table "<name>$" whose
// first row gives the field names. Null when it cannot be read; when a
// library it needs cannot be loaded, the loader's words in `why`.
std::unique_ptr<SourceBackend> openExcelBackend(const std::string& path, std::string* why = nullptr);

// dBase files read with shapelib: a folder of .dbf files, each a table named
// by its file name, or one .dbf file. Null as openExcelBackend.
std::unique_ptr<SourceBackend> openDbaseBackend(const std::string& path, std::string* why = nullptr);

// ADO data type codes.
enum AdoType : int {
    kAdoSmallInt = 2,
    kAdoInteger = 3,
    kAdoSingle = 4,
    kAdoDouble = 5,
    kAdoCurrency = 6,
    kAdoDate = 7,
    kAdoBoolean = 11,
    kAdoTinyInt = 16,
    kAdoBigInt = 20,
    kAdoBinary = 128,
    kAdoChar = 129,
    kAdoWChar = 130,
    kAdoNumeric = 131,
    kAdoDBDate = 133,
    kAdoDBTime = 134,
    kAdoDBTimeStamp = 135,
    kAdoVarChar = 200,
    kAdoLongVarChar = 201,
    kAdoVarWChar = 202,
    kAdoLongVarWChar = 203,
    kAdoVarBinary = 204,
    kAdoLongVarBinary = 205,
};

// The ADO type code of an ODBC SQL data type.
int adoTypeOfSqlType(int sqlType);

}  // namespace pelvanto
