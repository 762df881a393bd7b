#pragma once
// Connection texts of the data-source kinds, the server defaults, and the rule
// that finds a source file beside the label file.
#include <string>
#include <string_view>

#include "core/object_types.h"

namespace pelvanto {

// An ODBC attribute value: unchanged when it holds no ";" and no brace, else
// in braces with every "}" doubled.
std::string odbcAttributeValue(std::string_view value);

std::string mySqlConnectionText(std::string_view location, std::string_view databaseName,
                                std::string_view userName, std::string_view password, std::string_view port);
std::string db2ConnectionText(std::string_view location, std::string_view databaseName,
                              std::string_view userName, std::string_view password, std::string_view port);
std::string oracleConnectionText(std::string_view location, std::string_view databaseName,
                                 std::string_view userName, std::string_view password, std::string_view port);
std::string sqlServerConnectionText(std::string_view location, std::string_view databaseName,
                                    std::string_view userName, std::string_view password,
                                    std::string_view port);
// forListing: the text of the table and column listing (no blank at the end).
std::string excelConnectionText(std::string_view file, bool forListing);
std::string accessConnectionText(std::string_view file, std::string_view password);
// which = 1, 2, 3: the three dBase texts tried in turn.
std::string dbaseConnectionText(int which, std::string_view file, std::string_view password);

// The server values used for an opening, with defaults for the empty ones.
struct ServerValues {
    std::string location;
    std::string userName;
    std::string port;
};
ServerValues applyServerDefaults(int kind, std::string_view location, std::string_view userName,
                                 std::string_view port);

// The default DB2 host and Oracle net service name.
inline constexpr const char* kDefaultDb2Host = "localhost";
inline constexpr const char* kDefaultOracleService = "ORCL";

// The folder of a path up to and including its last separator ("\" or "/");
// empty when it holds none. Does not look at the disk.
std::string folderOfPath(std::string_view path);
// folderOfPath of the label file's path when a file exists there, else empty.
std::string labelFileFolder(std::string_view labelFilePath);
// The path unchanged when a file exists there, else the label folder followed
// by the path when a file exists there, else empty (not found).
std::string resolveSourceFile(std::string_view labelFolder, std::string_view path);

}  // namespace pelvanto
