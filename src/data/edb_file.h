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

// Reads the whole table; nullopt when the file is missing, is no EDB file,
// the password is wrong, or SQLCipher is not installed (for enciphered files).
std::optional<EdbTable> readEdbFile(const std::string& path, std::string_view password);

// Writes a new EDB file (replacing one at the path only when the whole file
// was written); an empty password writes it unenciphered.
bool writeEdbFile(const std::string& path, std::string_view password, const EdbTable& table);

// The databases that openEdbSource opened: they stay open until their last
// record has been read or their file is gone.
bool openEdbDatabase(const std::string& resolvedPath, std::string_view password);
bool isEdbDatabaseOpen(const std::string& resolvedPath);
// The open database's table; nullptr when it is not open.
const EdbTable* openEdbTable(const std::string& resolvedPath);
void closeEdbDatabase(const std::string& resolvedPath);
void closeAllEdbDatabases();

}  // namespace pelvanto
