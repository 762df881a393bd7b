#pragma once
// The one place where the connection texts of the label designer (written for
// the Windows ODBC drivers, some with the DAO "ODBC;" prefix) meet the back
// ends of this system: the Excel, dBase and FoxPro drivers go to our own file
// readers, every other driver name is mapped to a driver registered with
// unixODBC. A text from a label file may name only registered drivers.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelvanto {

// key=value pairs of an ODBC connection text, keys as written, values with
// their braces removed.
using ConnectionAttributes = std::vector<std::pair<std::string, std::string>>;

// Parses "k=v;k={v;w};..." (a leading "ODBC;" is dropped); nullopt when a
// braced value is not closed.
std::optional<ConnectionAttributes> parseConnectionText(std::string_view text);
// Writes the attributes back as a connection text, values as ODBC attribute
// values.
std::string joinConnectionText(const ConnectionAttributes& attributes);
// The value of a key (case-insensitive), or nullopt.
std::optional<std::string> connectionAttribute(const ConnectionAttributes& attributes, std::string_view key);

// The connection text with the value of every password key replaced by "***",
// for any message that names a connection.
std::string redactConnectionText(std::string_view text);

// The drivers registered with unixODBC, as odbcinst knows them.
std::vector<std::string> registeredOdbcDrivers();

// A setting of a data source name, by unixODBC's rules (the user's, then the
// system's); "" when it has none or libodbcinst cannot be loaded.
std::string dataSourceNameSetting(const std::string& dsn, const char* key);

// The family of a driver or server by its name: a registered driver's name,
// or what an open connection says of itself (its server's name, its
// driver's file); "" when the name is none the program knows.
std::string dbmsFamilyOfName(std::string_view name);

enum class SourceBackendKind { Odbc, ExcelFile, DbaseFiles, Refused };

struct SourceRoute {
    SourceBackendKind backend = SourceBackendKind::Refused;
    std::string odbcText;  // Odbc: the text handed to unixODBC
    std::string path;      // ExcelFile: the workbook; DbaseFiles: a .dbf file or a folder of them
    // "mysql", "sqlite", "postgresql", "sqlserver", "mdb", "db2", "oracle" or
    // "": the family the driver's name tells. What the connection says of
    // itself once open decides what protects it (openOdbcBackend).
    std::string dbmsFamily;
    std::string refusal;  // Refused: why, naming the key or driver at fault (never a value)
};

// The keys a connection text of a family may hold: those the connection
// texts of its kind are written with. Family as in SourceRoute, or "excel",
// "dbase", "dsn" (a text that names a data source name instead of a driver).
const std::vector<std::string_view>& allowedConnectionKeys(std::string_view family);

// How long the program waits for a MySQL/MariaDB server to greet and log in,
// and for each reply to a statement (a little longer than a statement may
// run, kQueryTimeoutSeconds of source_connection.h, so the server's own
// time-out is the one that reports a slow query), in seconds.
inline constexpr int kServerConnectSeconds = 10;
inline constexpr int kServerReplySeconds = 70;

// Decides how a connection text opens; a MySQL/MariaDB text gets the
// driver's connect, read and write time-outs. Refused when it names an unregistered
// driver (or a driver path), holds a key its family does not take (SAVEFILE,
// FILEDSN, INITSTMT, LoadExt, ...) or a key twice, or cannot be parsed.
SourceRoute routeConnectionText(std::string_view text);

}  // namespace pelvanto
