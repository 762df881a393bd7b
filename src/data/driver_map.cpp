/*
 * Turns an ODBC connection text written for Windows drivers into a route: a file backend for Excel
 * and dBase drivers, an ODBC text for a driver installed here, or a refusal in the interface
 * language. routeConnectionText parses the text into ordered key–value pairs, checks the keys
 * against the list its database family allows, maps the driver name onto the installed drivers
 * and, where it adds or changes a pair, writes the text anew with joinConnectionText. The
 * installed driver list is read once per process and shared by every lookup.
 */
#include "data/driver_map.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "core/translation.h"
#include "data/data_texts.h"
#include "data/odbc_library.h"
#include "data/source_files.h"
#include "platform/codepage.h"
#include "platform/regular_file.h"

namespace pelvanto {

namespace {

// Drops leading and trailing white space as std::isspace judges each byte.
std::string trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

bool equalsNoCase(std::string_view a, std::string_view b) { return asciiLower(a) == asciiLower(b); }

// Matches without regard to ASCII case and gives the name as registered, so a rewritten text
// carries the installed spelling.
std::optional<std::string> registeredName(std::string_view name) {
    for (const std::string& d : registeredOdbcDrivers())
        if (equalsNoCase(d, name)) return d;
    return std::nullopt;
}

// Tries the candidates in order: the first one installed wins, so the order is the preference.
std::optional<std::string> firstRegistered(std::initializer_list<const char*> candidates) {
    for (const char* c : candidates)
        if (auto r = registeredName(c)) return r;
    return std::nullopt;
}

// The first registered driver, in the driver manager's order, whose name holds the part in any
// ASCII case.
std::optional<std::string> registeredContaining(std::string_view part) {
    for (const std::string& d : registeredOdbcDrivers())
        if (asciiLower(d).find(asciiLower(part)) != std::string::npos) return d;
    return std::nullopt;
}

// A refusal in the interface language: it reaches the user inside the
// messages of the designer and the command line.
std::string said(const char* key, const char* simplified, const std::vector<std::string>& values = {}) {
    return fillTextMarks(dataText(7, 70, key, simplified), values);
}

std::string keyNotAllowed(const std::string& key) {
    return said("LabTriPubTriConn1", "这种数据源不接受连接文本的键“%1”", {key});
}

std::string keyTwice(const std::string& key) {
    return said("LabTriPubTriConn2", "连接文本的键“%1”出现了两次", {key});
}

// The first key of the text that its family does not take, or that appears
// twice; the refusal names it.
std::string keyRefusal(const ConnectionAttributes& attrs, std::string_view family) {
    // Each key is checked against the allowed list before the keys ahead of it, so a key both
    // unknown and repeated is refused as unknown at its first appearance; "uid=a;UID=b" in a
    // family that takes UID is refused as twice, naming "UID".
    const std::vector<std::string_view>& allowed = allowedConnectionKeys(family);
    for (std::size_t i = 0; i < attrs.size(); ++i) {
        const std::string& key = attrs[i].first;
        const bool known = std::any_of(allowed.begin(), allowed.end(),
                                       [&](std::string_view a) { return equalsNoCase(a, key); });
        if (!known) return keyNotAllowed(key);
        for (std::size_t j = 0; j < i; ++j)
            if (equalsNoCase(attrs[j].first, key)) return keyTwice(key);
    }
    return {};
}

// A route holding only the reason; routeConnectionText returns it at the first check that fails.
SourceRoute refused(std::string why) {
    SourceRoute route;
    route.refusal = std::move(why);
    return route;
}

// The installed driver that stands for a Windows driver name, or nullopt.
std::optional<std::string> mapWindowsDriver(std::string_view name) {
    // Windows names are matched by lower-case substrings, so "MySQL ODBC 5.3 ANSI Driver" maps to
    // the first installed of the MariaDB and MySQL names listed.
    const std::string n = asciiLower(trim(name));
    // Before the SQL Server names: "IBM DB2 ODBC DRIVER" holds "odbc driver" too.
    if (n.find("db2") != std::string::npos) return firstRegistered({"IBM DB2 ODBC DRIVER", "Db2", "DB2"});
    if (n.find("mysql") != std::string::npos)
        return firstRegistered({"MariaDB Unicode", "MariaDB", "MySQL ODBC 8.0 Unicode Driver", "MySQL"});
    if (n == "sql server" || n.find("sql native client") != std::string::npos ||
        n.find("odbc driver") != std::string::npos)
        return firstRegistered({"ODBC Driver 18 for SQL Server", "ODBC Driver 17 for SQL Server", "FreeTDS"});
    // Oracle takes any installed driver with "oracle" in its name, not a fixed list.
    if (n.find("oracle") != std::string::npos) return registeredContaining("oracle");
    if (n.find("microsoft access driver") != std::string::npos) return firstRegistered({"MDBTools"});
    return std::nullopt;
}

bool isExcelDriver(std::string_view name) {
    return asciiLower(name).find("microsoft excel driver") != std::string::npos;
}

bool isDbaseDriver(std::string_view name) {
    const std::string n = asciiLower(name);
    return n.find("dbase") != std::string::npos || n.find("visual foxpro") != std::string::npos;
}

// Strips an "ODBC;" prefix after leading spaces and tabs, in any case; a text without one comes
// back whole, leading blanks included.
std::string stripDaoPrefix(std::string_view text) {
    const std::size_t lead = text.find_first_not_of(" \t");
    if (lead != std::string_view::npos && asciiLower(text.substr(lead, 5)) == "odbc;")
        return std::string(text.substr(lead + 5));
    return std::string(text);
}

}  // namespace

// Reads the key from the data source's section of odbc.ini through odbcinst; empty when that
// library is not loaded, the key is missing or its value is empty.
std::string dataSourceNameSetting(const std::string& dsn, const char* key) {
    const OdbcInstLibrary* odbcinst = systemLibrary<OdbcInstLibrary>();
    if (!odbcinst) return {};
    char value[1024] = {};
    odbcinst->SQLGetPrivateProfileString(dsn.c_str(), key, "", value, sizeof value, "odbc.ini");
    return value;
}

std::string dbmsFamilyOfName(std::string_view name) {
    // Substrings are tried in order and the first family matched wins: "MariaDB ODBC 3.1 Driver"
    // is mysql, "MDBTools" is mdb, and a name matching none gives the empty family.
    const std::string d = asciiLower(name);
    if (d.find("maria") != std::string::npos || d.find("mysql") != std::string::npos ||
        d.find("maodbc") != std::string::npos || d.find("myodbc") != std::string::npos)
        return "mysql";
    if (d.find("sqlite") != std::string::npos) return "sqlite";
    if (d.find("postgres") != std::string::npos || d.find("psqlodbc") != std::string::npos)
        return "postgresql";
    if (d.find("freetds") != std::string::npos || d.find("sql server") != std::string::npos ||
        d.find("tdsodbc") != std::string::npos)
        return "sqlserver";
    if (d.find("mdb") != std::string::npos) return "mdb";
    if (d.find("db2") != std::string::npos) return "db2";
    if (d.find("oracle") != std::string::npos) return "oracle";
    return {};
}

std::optional<ConnectionAttributes> parseConnectionText(std::string_view text) {
    std::string_view rest = text;
    {
        std::string head = asciiLower(trim(rest.substr(0, std::min<std::size_t>(rest.size(), 8))));
        // Strips the same "ODBC;" prefix as stripDaoPrefix before splitting.
        std::size_t lead = rest.find_first_not_of(" \t");
        if (lead != std::string_view::npos && asciiLower(rest.substr(lead, 5)) == "odbc;")
            rest = rest.substr(lead + 5);
        (void)head;
    }
    ConnectionAttributes out;
    std::size_t i = 0;
    // Example: "Driver={My}}Drv} x;Server= db ;DSN" gives ("Driver", "My}Drv") and ("Server",
    // "db"): text after a closing brace up to the next semicolon is dropped, spaces after "=" and
    // trailing spaces of a plain value go, and the bare last piece is skipped.
    while (i < rest.size()) {
        std::size_t eq = rest.find('=', i);
        std::size_t semi = rest.find(';', i);
        if (eq == std::string_view::npos || (semi != std::string_view::npos && semi < eq)) {
            // A piece without "=": blank, or a bare word; skip it.
            if (semi == std::string_view::npos) break;
            i = semi + 1;
            continue;
        }
        std::string key = trim(rest.substr(i, eq - i));
        std::size_t j = eq + 1;
        while (j < rest.size() && rest[j] == ' ') ++j;
        std::string value;
        if (j < rest.size() && rest[j] == '{') {
            ++j;
            bool closed = false;
            while (j < rest.size()) {
                if (rest[j] == '}') {
                    if (j + 1 < rest.size() && rest[j + 1] == '}') {
                        value += '}';
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                value += rest[j++];
            }
            // A brace never closed makes the whole text unreadable: nullopt, which
            // routeConnectionText refuses and redactConnectionText shows as "***".
            if (!closed) return std::nullopt;
            std::size_t next = rest.find(';', j);
            i = next == std::string_view::npos ? rest.size() : next + 1;
        } else {
            std::size_t next = rest.find(';', j);
            value = std::string(
                rest.substr(j, next == std::string_view::npos ? std::string_view::npos : next - j));
            while (!value.empty() && value.back() == ' ') value.pop_back();
            i = next == std::string_view::npos ? rest.size() : next + 1;
        }
        // A pair with an empty key, such as "=x", is dropped; duplicate keys are all kept in
        // order, for keyRefusal to find.
        if (!key.empty()) out.emplace_back(std::move(key), std::move(value));
    }
    return out;
}

// Writes each pair as key=value; and braces a value holding ";", "{" or "}" or starting or ending
// with a space, doubling each "}", so parseConnectionText reads the value back: ("PWD", "a;b}")
// becomes "PWD={a;b}}};".
std::string joinConnectionText(const ConnectionAttributes& attributes) {
    std::string out;
    for (const auto& [k, v] : attributes) {
        out += k;
        out += '=';
        if (v.find_first_of(";{}") != std::string::npos ||
            (!v.empty() && (v.front() == ' ' || v.back() == ' '))) {
            out += '{';
            for (char c : v) {
                out += c;
                if (c == '}') out += '}';
            }
            out += '}';
        } else {
            out += v;
        }
        out += ';';
    }
    return out;
}

// The first pair whose key matches in any ASCII case; a later duplicate is never seen here.
std::optional<std::string> connectionAttribute(const ConnectionAttributes& attributes, std::string_view key) {
    for (const auto& [k, v] : attributes)
        if (equalsNoCase(k, key)) return v;
    return std::nullopt;
}

// Values of password keys and of any key holding "key" become "***" and the text is written anew,
// so pair order stays but spacing, braces and any "ODBC;" prefix may change; an unreadable text
// becomes just "***".
std::string redactConnectionText(std::string_view text) {
    auto parsed = parseConnectionText(text);
    if (!parsed) return "***";
    for (auto& [k, v] : *parsed) {
        const std::string key = asciiLower(k);
        if (key == "pwd" || key == "password" || key == "passwd" || key.find("key") != std::string::npos)
            v = "***";
    }
    return joinConnectionText(*parsed);
}

std::vector<std::string> registeredOdbcDrivers() {
    static std::mutex mutex;
    static std::vector<std::string> cached;
    // The list is read once per process under the mutex and copied out to each caller; done is set
    // before the read, so a libodbc that fails to load or an environment that cannot be allocated
    // leaves the list empty for good.
    static bool done = false;
    std::lock_guard lock(mutex);
    if (done) return cached;
    done = true;
    const OdbcLibrary* odbc = systemLibrary<OdbcLibrary>();
    if (!odbc) return cached;
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(odbc->SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) return cached;
    // ODBC 3 behaviour is set before SQLDrivers enumerates: the first call fetches the first
    // driver and each later one the next, until the manager reports no more.
    odbc->SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLCHAR name[512];
    SQLCHAR attrs[2048];
    SQLSMALLINT nameLen = 0, attrLen = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (SQL_SUCCEEDED(
        odbc->SQLDrivers(env, direction, name, sizeof name, &nameLen, attrs, sizeof attrs, &attrLen))) {
        cached.emplace_back(reinterpret_cast<char*>(name));
        direction = SQL_FETCH_NEXT;
    }
    odbc->SQLFreeHandle(SQL_HANDLE_ENV, env);
    return cached;
}

// Upper-case names, compared without case by keyRefusal. A family with no list of its own, such as
// sqlserver, oracle or the empty family of an unknown driver, takes the server list.
const std::vector<std::string_view>& allowedConnectionKeys(std::string_view family) {
    static const std::vector<std::string_view> server = {"DRIVER", "SERVER", "DATABASE",
                                                         "UID",    "PWD",    "PORT"};
    static const std::vector<std::string_view> mysql = {"DRIVER", "SERVER", "DATABASE", "UID", "PWD",
                                                        "PORT",   "USER",   "PASSWORD", "DB",  "CHARSET"};
    static const std::vector<std::string_view> postgresql = {"DRIVER",   "SERVER", "SERVERNAME", "DATABASE",
                                                             "UID",      "PWD",    "PORT",       "USERNAME",
                                                             "PASSWORD", "SSLMODE"};
    static const std::vector<std::string_view> db2 = {"DRIVER", "HOSTNAME", "DATABASE", "PROTOCOL",
                                                      "UID",    "PWD",      "PORT"};
    static const std::vector<std::string_view> sqlite = {"DRIVER", "DATABASE"};
    static const std::vector<std::string_view> mdb = {"DRIVER", "DBQ", "PWD"};
    static const std::vector<std::string_view> excel = {"DRIVER", "DBQ"};
    static const std::vector<std::string_view> dbase = {
        "DRIVER", "DBQ", "DEFAULTDIR", "PWD", "SOURCETYPE", "SOURCEDB", "EXCLUSIVE", "COLLATE", "NULL"};
    static const std::vector<std::string_view> dsn = {"DSN", "UID", "PWD", "DATABASE"};
    if (family == "mysql") return mysql;
    if (family == "postgresql") return postgresql;
    if (family == "db2") return db2;
    if (family == "sqlite") return sqlite;
    if (family == "mdb") return mdb;
    if (family == "excel") return excel;
    if (family == "dbase") return dbase;
    if (family == "dsn") return dsn;
    return server;
}

// Checks run in a fixed order, each returning at the first failure: braces, emptiness, SAVEFILE or
// FILEDSN anywhere, a second DRIVER, then the Excel and dBase drivers before any ODBC lookup.
SourceRoute routeConnectionText(std::string_view text) {
    SourceRoute route;
    auto parsed = parseConnectionText(text);
    if (!parsed) return refused(said("LabTriPubTriConn3", "连接文本中有没有闭合的花括号"));
    if (parsed->empty()) return refused(said("LabTriPubTriConn4", "连接文本是空的"));
    ConnectionAttributes attrs = std::move(*parsed);

    for (const auto& [k, v] : attrs) {
        const std::string key = asciiLower(k);
        if (key == "savefile" || key == "filedsn") return refused(keyNotAllowed(k));
    }

    std::optional<std::string> driver;
    int driverKeys = 0;
    for (const auto& [k, v] : attrs)
        if (equalsNoCase(k, "driver")) {
            ++driverKeys;
            if (!driver) driver = v;
        }
    if (driverKeys > 1) return refused(keyTwice("DRIVER"));

    // Excel and dBase driver names go to the file backends, not to ODBC, so they need no installed
    // driver.
    if (driver && isExcelDriver(*driver)) {
        if (std::string why = keyRefusal(attrs, "excel"); !why.empty()) return refused(why);
        auto dbq = connectionAttribute(attrs, "DBQ");
        if (!dbq || dbq->empty()) return refused(said("LabTriPubTriConn5", "连接文本没有指定工作簿"));
        route.backend = SourceBackendKind::ExcelFile;
        route.path = *dbq;
        return route;
    }
    if (driver && isDbaseDriver(*driver)) {
        if (std::string why = keyRefusal(attrs, "dbase"); !why.empty()) return refused(why);
        // The first non-empty of SourceDB, DBQ and DefaultDir names the file or folder.
        std::optional<std::string> where = connectionAttribute(attrs, "SourceDB");
        if (!where || where->empty()) where = connectionAttribute(attrs, "DBQ");
        if (!where || where->empty()) where = connectionAttribute(attrs, "DefaultDir");
        if (!where || where->empty())
            return refused(said("LabTriPubTriConn6", "连接文本没有指定 dBase 文件或文件夹"));
        route.backend = SourceBackendKind::DbaseFiles;
        route.path = *where;
        return route;
    }

    bool unchanged = false;
    if (driver) {
        // A name installed as written, in any case, keeps the text as it stands unless a later
        // step changes a pair; otherwise a Windows name is mapped onto an installed one.
        std::optional<std::string> installed = registeredName(*driver);
        unchanged = installed.has_value();
        if (!installed) installed = mapWindowsDriver(*driver);
        // No driver is known while libodbc cannot be loaded: the loader says why.
        if (!installed && !systemLibrary<OdbcLibrary>())
            return refused(
                said("LabTriPubTriSource20", "无法连接数据源：%1", {systemLibraryFailure<OdbcLibrary>()}));
        if (!installed) return refused(said("LabTriPubTriConn7", "没有安装 ODBC 驱动程序“%1”", {*driver}));
        // The keys allowed are those of the installed driver's family, not of the name written in
        // the text.
        route.dbmsFamily = dbmsFamilyOfName(*installed);
        if (std::string why = keyRefusal(attrs, route.dbmsFamily); !why.empty()) return refused(why);
        // The file drivers open the file they are named themselves: a FIFO, a
        // device or a folder there would hold the open or never end.
        const char* fileKey = route.dbmsFamily == "mdb"      ? "DBQ"
                              : route.dbmsFamily == "sqlite" ? "DATABASE"
                                                             : nullptr;
        if (const auto file = fileKey ? connectionAttribute(attrs, fileKey) : std::nullopt;
            file && fileAtPath(*file) == FileAtPath::NotRegular)
            return refused(sourceFileReason(*file, *file));
        for (auto& [k, v] : attrs) {
            // The installed spelling matters only when the text is written anew; an unchanged text
            // keeps its own spelling, which matched without case.
            if (equalsNoCase(k, "driver")) v = *installed;
            // The Windows MySQL driver reaches "localhost" over TCP at the given
            // port; MariaDB's takes it for the local socket.
            if (route.dbmsFamily == "mysql" && equalsNoCase(k, "server") && equalsNoCase(v, "localhost")) {
                v = "127.0.0.1";
                unchanged = false;
            }
        }
        // A label reads its database; it never makes a new, empty one.
        if (route.dbmsFamily == "sqlite") {
            attrs.emplace_back("NoCreat", "1");
            unchanged = false;
        }
        // Texts reach the program as UTF-8 through the ANSI interface.
        if (route.dbmsFamily == "mysql" && !connectionAttribute(attrs, "CHARSET")) {
            attrs.emplace_back("CHARSET", "utf8mb4");
            unchanged = false;
        }
        // A server that takes the connection and never answers would hold the
        // program for ever: the greeting and login wait at most the connect
        // time-out, every read and write of a statement a little longer than
        // the server may run one.
        if (route.dbmsFamily == "mysql") {
            // A mysql-family text always gets these three pairs, so it is always written anew.
            attrs.emplace_back("CONN_TIMEOUT", std::to_string(kServerConnectSeconds));
            attrs.emplace_back("READ_TIMEOUT", std::to_string(kServerReplySeconds));
            attrs.emplace_back("WRITE_TIMEOUT", std::to_string(kServerReplySeconds));
            unchanged = false;
        }
    } else if (!connectionAttribute(attrs, "DSN")) {
        return refused(said("LabTriPubTriConn8", "连接文本既没有指定驱动程序，也没有指定数据源名称"));
    } else {
        if (std::string why = keyRefusal(attrs, "dsn"); !why.empty()) return refused(why);
        // Only a NoCreat added below makes a DSN text be written anew.
        unchanged = true;
        // What the data source's own settings name: a file driver's file in
        // place of a FIFO, a device or a folder is refused before the driver
        // opens it, and an SQLite source never makes a new, empty database.
        const std::string dsn = *connectionAttribute(attrs, "DSN");
        // The family comes from the data source's Driver setting in odbc.ini; a DSN not found
        // there gives the empty family, and no file check or NoCreat follows.
        const std::string family = dbmsFamilyOfName(dataSourceNameSetting(dsn, "Driver"));
        const char* fileKey = family == "mdb" ? "DBQ" : family == "sqlite" ? "Database" : nullptr;
        if (fileKey) {
            const std::string file =
                connectionAttribute(attrs, fileKey).value_or(dataSourceNameSetting(dsn, fileKey));
            if (!file.empty() && fileAtPath(file) == FileAtPath::NotRegular)
                return refused(sourceFileReason(file, file));
        }
        // NoCreat is added only when the text has none, so a value the text gives stays.
        if (family == "sqlite" && !connectionAttribute(attrs, "NoCreat")) {
            attrs.emplace_back("NoCreat", "1");
            unchanged = false;
        }
    }
    route.backend = SourceBackendKind::Odbc;
    // A text that names an installed driver goes to it as it stands (without
    // the DAO prefix); a mapped one is written anew.
    route.odbcText = unchanged ? stripDaoPrefix(text) : joinConnectionText(attrs);
    return route;
}

}  // namespace pelvanto
