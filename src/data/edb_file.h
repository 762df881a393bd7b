#pragma once
// EDB files: the single-table database files of the label designer. An EDB
// file is an SQLite 3 database holding one table (the first table of the file
// when it holds more); a file with a password is enciphered with SQLCipher.
// Records are the rows in the order they were written (rowid order).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelvanto {

struct EdbTable {
    std::string tableName;
    std::vector<std::string> fieldNames;
    std::vector<std::vector<std::string>> rows;  // every value as text, NULL as empty
};

// Reads the whole table; nullopt when the file is missing or no regular
// file, is no EDB file, the password is wrong, or SQLCipher cannot be loaded.
std::optional<EdbTable> readEdbFile(const std::string& path, std::string_view password);

// Why SQLCipher, which reads every EDB file (enciphered or not), cannot be
// used: the loader's words; empty when it can.
std::string edbLibraryFailure();

// Writes a new EDB file (replacing one at the path only when the whole file
// was written); an empty password writes it unenciphered.
bool writeEdbFile(const std::string& path, std::string_view password, const EdbTable& table);

// The databases that openEdbSource opened: they stay open until their last
// record has been read or their file is gone. An open database reads its
// records through a cursor, as far as they are asked for: a run of three
// labels reads three records (and looks whether a fourth follows), whatever
// the file's size.
bool openEdbDatabase(const std::string& resolvedPath, std::string_view password);
bool isEdbDatabaseOpen(const std::string& resolvedPath);
// The field names of the open database's table; empty when it is not open.
std::vector<std::string> openEdbFieldNames(const std::string& resolvedPath);
// Field `fieldName` of record `record` (from 1) of the open database, the
// empty text when there is no such record or field. `last`, when given,
// tells whether the record is the table's last one. Records asked in order
// are read once; asking for an earlier one reads from the start again.
std::string openEdbValue(const std::string& resolvedPath, int record, std::string_view fieldName,
                         bool* last = nullptr);
// The open database's whole table, read on the first call (for a window
// that shows every record); nullptr when it is not open.
const EdbTable* openEdbTable(const std::string& resolvedPath);
void closeEdbDatabase(const std::string& resolvedPath);
void closeAllEdbDatabases();

}  // namespace pelvanto
