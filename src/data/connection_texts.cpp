/*
 * Builds the ODBC connection texts of each data-source kind, fills empty server values with
 * per-kind defaults, and finds a source file at its stored path or beside the label file. Every
 * value a caller gives passes through odbcAttributeValue before it joins a text, so a value
 * holding ';' or a brace stays one attribute. labelFileFolder gives a folder ending in its
 * separator, the form resolveSourceFile joins to a path without adding one.
 */
#include "data/connection_texts.h"

#include <sys/stat.h>

#include "platform/process_info.h"

namespace pelvanto {

namespace {

bool isFile(const std::string& path) {
    struct stat st {};
    // The empty path is refused before stat is asked; a folder or other non-regular entry counts
    // as no file.
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string v(std::string_view value) { return odbcAttributeValue(value); }

}  // namespace

std::string odbcAttributeValue(std::string_view value) {
    // Plain values go in unchanged. "a;b}" becomes "{a;b}}}": an opening brace, the value with its
    // "}" doubled, then a closing brace.
    if (value.find_first_of(";{}") == std::string_view::npos) return std::string(value);
    std::string out = "{";
    for (char c : value) {
        out += c;
        if (c == '}') out += '}';
    }
    out += '}';
    return out;
}

std::string mySqlConnectionText(std::string_view location, std::string_view databaseName,
                                std::string_view userName, std::string_view password, std::string_view port) {
    return "DRIVER={MySQL ODBC 3.51 Driver};SERVER=" + v(location) + ";DATABASE=" + v(databaseName) +
           ";UID=" + v(userName) + ";PWD=" + v(password) + ";PORT=" + v(port) + ";";
}

std::string db2ConnectionText(std::string_view location, std::string_view databaseName,
                              std::string_view userName, std::string_view password, std::string_view port) {
    return "DRIVER={IBM DB2 ODBC DRIVER};HOSTNAME=" + v(location) + ";DATABASE=" + v(databaseName) +
           ";PROTOCOL=TCPIP;UID=" + v(userName) + ";PWD=" + v(password) + ";PORT=" + v(port) + ";";
}

std::string oracleConnectionText(std::string_view location, std::string_view databaseName,
                                 std::string_view userName, std::string_view password,
                                 std::string_view port) {
    return "DRIVER={Microsoft ODBC for Oracle};SERVER=" + v(location) + ";DATABASE=" + v(databaseName) +
           ";UID=" + v(userName) + ";PWD=" + v(password) + ";PORT=" + v(port) + ";";
}

std::string sqlServerConnectionText(std::string_view location, std::string_view databaseName,
                                    std::string_view userName, std::string_view password,
                                    std::string_view port) {
    return "DRIVER={SQL Server};SERVER=" + v(location) + ";DATABASE=" + v(databaseName) +
           ";UID=" + v(userName) + ";PWD=" + v(password) + ";PORT=" + v(port) + ";";
}

std::string excelConnectionText(std::string_view file, bool forListing) {
    // Only the text for opening gets the trailing blank; the listing text ends at the semicolon.
    return "ODBC;DBQ=" + v(file) + ";Driver={Microsoft Excel Driver (*.xls)};" + (forListing ? "" : " ");
}

std::string accessConnectionText(std::string_view file, std::string_view password) {
    return "ODBC;DBQ=" + v(file) + ";Driver={Microsoft Access Driver (*.mdb)};Pwd=" + v(password) + ";";
}

std::string dbaseConnectionText(int which, std::string_view file, std::string_view password) {
    // Cases 1 and 2 name the folder, not the file; a path without a separator gives an empty
    // folder.
    const std::string folder = folderOfPath(file);
    switch (which) {
        case 1:
            return "ODBC;DBQ=" + v(folder) + ";Driver={Microsoft dBASE Driver (*.dbf)};Pwd=" + v(password) +
                   ";";
        case 2:
            return "ODBC;DefaultDir=" + v(folder) +
                   ";DRIVER=Driver do Microsoft dBase (*.dbf);Pwd=" + v(password) + ";";
        // Any value of which other than 1 or 2 takes this text, which names the file itself rather
        // than its folder.
        default:
            return "Driver={Microsoft Visual FoxPro Driver};SourceType=DBF;SourceDB=" + v(file) +
                   ";Exclusive=No;Collate=Machine;NULL=NO;Pwd=" + v(password) + ";";
    }
}

ServerValues applyServerDefaults(int kind, std::string_view location, std::string_view userName,
                                 std::string_view port) {
    ServerValues out{std::string(location), std::string(userName), std::string(port)};
    const char* host = nullptr;
    const char* user = nullptr;
    const char* defaultPort = nullptr;
    // computer lives for the whole function, so the c_str pointer taken from it stays valid until
    // the copy into out.location below.
    std::string computer;
    switch (kind) {
        case DataSourceKind::MySql:
            host = "localhost";
            user = "root";
            defaultPort = "3306";
            break;
        case DataSourceKind::Db2:
            host = kDefaultDb2Host;
            user = "DB2ADMIN";
            defaultPort = "50000";
            break;
        case DataSourceKind::Oracle:
            host = kDefaultOracleService;
            user = "SYSTEM";
            defaultPort = "1521";
            break;
        case DataSourceKind::SqlServer:
            computer = computerName();
            host = computer.c_str();
            user = "sa";
            defaultPort = "1433";
            break;
        // Kinds without a server (files and the like) get their values back unchanged.
        default:
            return out;
    }
    // Only empty values take a default; given values are never overridden. If computerName gives
    // an empty name, the SQL Server location stays empty.
    if (out.location.empty()) out.location = host;
    if (out.userName.empty()) out.userName = user;
    if (out.port.empty()) out.port = defaultPort;
    return out;
}

std::string folderOfPath(std::string_view path) {
    // "dir/a.csv" gives "dir/", "C:\x\a.dbf" gives "C:\x\"; the separator is kept so a file name
    // can be appended directly.
    const std::size_t at = path.find_last_of("\\/");
    if (at == std::string_view::npos) return {};
    return std::string(path.substr(0, at + 1));
}

std::string labelFileFolder(std::string_view labelFilePath) {
    // A label path that is empty, unsaved or not a regular file gives an empty folder, which
    // resolveSourceFile then never uses.
    if (!isFile(std::string(labelFilePath))) return {};
    return folderOfPath(labelFilePath);
}

std::string resolveSourceFile(std::string_view labelFolder, std::string_view path) {
    if (path.empty()) return {};
    std::string asGiven(path);
    // The path as given is tried first, so an absolute or working-folder path that exists wins
    // over a same-named file beside the label.
    if (isFile(asGiven)) return asGiven;
    std::string beside = std::string(labelFolder) + asGiven;
    // The label folder ends in its separator, so plain concatenation forms the path; with no
    // folder this step is skipped.
    if (!labelFolder.empty() && isFile(beside)) return beside;
    return {};
}

}  // namespace pelvanto
