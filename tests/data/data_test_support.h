#pragma once
// Scratch folders and fixture files for the data-source tests.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/records.h"
#include "data/driver_map.h"

namespace pelvanto::test {

class ScratchFolder {
  public:
    ScratchFolder() { dir_.setAutoRemove(true); }
    // The folder with a trailing "/".
    std::string path() const { return dir_.path().toStdString() + "/"; }
    std::string file(const std::string& name) const { return path() + name; }
    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(file(name), std::ios::binary);
        out << bytes;
        return file(name);
    }

  private:
    QTemporaryDir dir_;
};

// The data source names of a test, in an ODBCINI of its own while it lives.
class UserDataSources {
  public:
    UserDataSources(const ScratchFolder& folder, const std::string& entries) {
        setenv("ODBCINI", folder.write("odbc.ini", entries).c_str(), 1);
    }
    ~UserDataSources() { unsetenv("ODBCINI"); }
    UserDataSources(const UserDataSources&) = delete;
    UserDataSources& operator=(const UserDataSources&) = delete;
};

inline DataSourceObject textSource(const std::string& path, int layout = 0,
                                   const std::string& delimiter = "") {
    DataSourceObject s;
    s.kind = 1;
    s.connected = true;
    s.server = path;
    s.delimiterOption = layout;
    s.delimiterText = delimiter;
    s.firstRecord = 1;
    s.lastRecord = 1;
    return s;
}

inline const char* env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

inline bool hasDriver(const char* name) {
    const auto d = registeredOdbcDrivers();
    return std::find(d.begin(), d.end(), name) != d.end();
}

// An SQLite file with table t(n, name) holding (1,'one'), (2,'two'), (3,'three').
inline std::string makeSqliteFile(const ScratchFolder& folder, int rows = 3) {
    const std::string path = folder.file("items.db");
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE t (n INTEGER, name TEXT); BEGIN;", nullptr, nullptr, nullptr);
    static const char* names[] = {"one", "two", "three"};
    for (int i = 1; i <= rows; ++i) {
        const std::string sql = "INSERT INTO t VALUES (" + std::to_string(i) + ", '" +
                                (i <= 3 ? std::string(names[i - 1]) : "n" + std::to_string(i)) + "')";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

// A listening socket on loopback and its port, for a server stand-in; -1
// when none could be made.
inline int listenOnLoopback(std::string& port) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 16) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener);
        return -1;
    }
    port = std::to_string(ntohs(address.sin_port));
    return listener;
}

// A MySQL source of three records on a server stand-in at `port` of loopback.
inline DataSourceObject mySqlSourceAt(const std::string& port) {
    DataSourceObject s;
    s.kind = DataSourceKind::MySql;
    s.connected = true;
    s.server = "127.0.0.1";
    s.database = "labels";
    s.userName = "u";
    s.password = "p";
    s.port = port;
    s.tableName = "select * from t";
    s.firstRecord = 1;
    s.lastRecord = 3;
    return s;
}

}  // namespace pelvanto::test
