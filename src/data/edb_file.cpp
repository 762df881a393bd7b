#include "data/edb_file.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

#include "core/program.h"

namespace pelvanto {

namespace {

// SQLCipher is loaded on its own, with its own symbols bound first, so that it
// never mixes with the plain SQLite library that the rest of the program uses.
struct Cipher {
    using Db = void;
    using Stmt = void;
    int (*open_v2)(const char*, Db**, int, const char*) = nullptr;
    int (*close)(Db*) = nullptr;
    int (*key)(Db*, const void*, int) = nullptr;
    int (*exec)(Db*, const char*, void*, void*, char**) = nullptr;
    int (*prepare_v2)(Db*, const char*, int, Stmt**, const char**) = nullptr;
    int (*step)(Stmt*) = nullptr;
    int (*finalize)(Stmt*) = nullptr;
    int (*column_count)(Stmt*) = nullptr;
    const char* (*column_name)(Stmt*, int) = nullptr;
    const unsigned char* (*column_text)(Stmt*, int) = nullptr;
    int (*bind_text)(Stmt*, int, const char*, int, void (*)(void*)) = nullptr;
    int (*reset)(Stmt*) = nullptr;
    bool ok = false;
};

constexpr int kOk = 0, kRow = 100, kDone = 101;
constexpr int kOpenReadOnly = 0x1, kOpenReadWrite = 0x2, kOpenCreate = 0x4;

const Cipher& cipher() {
    static Cipher c;
    static std::once_flag once;
    std::call_once(once, [] {
        void* h = dlopen("libsqlcipher.so.0", RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
        if (!h) return;
        auto get = [h](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(h, name));
            return fn != nullptr;
        };
        c.ok = get(c.open_v2, "sqlite3_open_v2") && get(c.close, "sqlite3_close") &&
               get(c.key, "sqlite3_key") && get(c.exec, "sqlite3_exec") &&
               get(c.prepare_v2, "sqlite3_prepare_v2") && get(c.step, "sqlite3_step") &&
               get(c.finalize, "sqlite3_finalize") && get(c.column_count, "sqlite3_column_count") &&
               get(c.column_name, "sqlite3_column_name") && get(c.column_text, "sqlite3_column_text") &&
               get(c.bind_text, "sqlite3_bind_text") && get(c.reset, "sqlite3_reset");
    });
    return c;
}

std::string quoteName(std::string_view s) {
    std::string q = "\"";
    for (char ch : s) {
        q += ch;
        if (ch == '"') q += '"';
    }
    return q + "\"";
}

struct DbCloser {
    void operator()(void* db) const {
        if (db) cipher().close(db);
    }
};
using DbPtr = std::unique_ptr<void, DbCloser>;

DbPtr openDb(const std::string& path, std::string_view password, int flags) {
    const Cipher& c = cipher();
    if (!c.ok) return nullptr;
    void* db = nullptr;
    if (c.open_v2(path.c_str(), &db, flags, nullptr) != kOk) {
        if (db) c.close(db);
        return nullptr;
    }
    DbPtr ptr(db);
    if (!password.empty() && c.key(db, password.data(), static_cast<int>(password.size())) != kOk)
        return nullptr;
    return ptr;
}

std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}
std::map<std::string, EdbTable>& registry() {
    static std::map<std::string, EdbTable> r;
    // The open databases belong to the program's state: a fresh program has none.
    static const bool hooked = (addProgramResetHook(closeAllEdbDatabases), true);
    (void)hooked;
    return r;
}

}  // namespace

std::optional<EdbTable> readEdbFile(const std::string& path, std::string_view password) {
    if (access(path.c_str(), R_OK) != 0) return std::nullopt;
    DbPtr db = openDb(path, password, kOpenReadOnly);
    if (!db) return std::nullopt;
    const Cipher& c = cipher();
    EdbTable t;
    void* stmt = nullptr;
    if (c.prepare_v2(db.get(),
                     "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                     "ORDER BY rowid LIMIT 1",
                     -1, &stmt, nullptr) != kOk)
        return std::nullopt;
    if (c.step(stmt) == kRow) {
        const unsigned char* n = c.column_text(stmt, 0);
        t.tableName = n ? reinterpret_cast<const char*>(n) : "";
    }
    c.finalize(stmt);
    if (t.tableName.empty()) return std::nullopt;
    const std::string sql = "SELECT * FROM " + quoteName(t.tableName) + " ORDER BY rowid";
    stmt = nullptr;
    if (c.prepare_v2(db.get(), sql.c_str(), -1, &stmt, nullptr) != kOk) return std::nullopt;
    const int n = c.column_count(stmt);
    for (int i = 0; i < n; ++i) t.fieldNames.emplace_back(c.column_name(stmt, i));
    int rc;
    while ((rc = c.step(stmt)) == kRow) {
        std::vector<std::string> row;
        row.reserve(n);
        for (int i = 0; i < n; ++i) {
            const unsigned char* v = c.column_text(stmt, i);
            row.emplace_back(v ? reinterpret_cast<const char*>(v) : "");
        }
        t.rows.push_back(std::move(row));
    }
    c.finalize(stmt);
    if (rc != kDone) return std::nullopt;
    return t;
}

bool writeEdbFile(const std::string& path, std::string_view password, const EdbTable& table) {
    if (table.fieldNames.empty()) return false;
    const std::string temp = path + ".tmp-edb";
    std::remove(temp.c_str());
    bool ok = false;
    {
        DbPtr db = openDb(temp, password, kOpenReadWrite | kOpenCreate);
        if (!db) return false;
        const Cipher& c = cipher();
        const std::string name = table.tableName.empty() ? "records" : table.tableName;
        std::string create = "CREATE TABLE " + quoteName(name) + " (";
        std::string insert = "INSERT INTO " + quoteName(name) + " VALUES (";
        for (std::size_t i = 0; i < table.fieldNames.size(); ++i) {
            create += (i ? ", " : "") + quoteName(table.fieldNames[i]) + " TEXT";
            insert += i ? ", ?" : "?";
        }
        create += ")";
        insert += ")";
        ok = c.exec(db.get(), create.c_str(), nullptr, nullptr, nullptr) == kOk &&
             c.exec(db.get(), "BEGIN", nullptr, nullptr, nullptr) == kOk;
        void* stmt = nullptr;
        ok = ok && c.prepare_v2(db.get(), insert.c_str(), -1, &stmt, nullptr) == kOk;
        for (std::size_t r = 0; ok && r < table.rows.size(); ++r) {
            for (std::size_t i = 0; i < table.fieldNames.size(); ++i) {
                const std::string& v = i < table.rows[r].size() ? table.rows[r][i] : std::string();
                c.bind_text(stmt, static_cast<int>(i) + 1, v.data(), static_cast<int>(v.size()),
                            reinterpret_cast<void (*)(void*)>(-1));  // SQLITE_TRANSIENT
            }
            ok = c.step(stmt) == kDone;
            c.reset(stmt);
        }
        if (stmt) c.finalize(stmt);
        ok = ok && c.exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) == kOk;
    }
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool openEdbDatabase(const std::string& resolvedPath, std::string_view password) {
    std::optional<EdbTable> t = readEdbFile(resolvedPath, password);
    if (!t) return false;
    std::lock_guard lock(registryMutex());
    registry()[resolvedPath] = std::move(*t);
    return true;
}

bool isEdbDatabaseOpen(const std::string& resolvedPath) {
    std::lock_guard lock(registryMutex());
    return registry().count(resolvedPath) != 0;
}

const EdbTable* openEdbTable(const std::string& resolvedPath) {
    std::lock_guard lock(registryMutex());
    auto it = registry().find(resolvedPath);
    return it == registry().end() ? nullptr : &it->second;
}

void closeEdbDatabase(const std::string& resolvedPath) {
    std::lock_guard lock(registryMutex());
    registry().erase(resolvedPath);
}

void closeAllEdbDatabases() {
    std::lock_guard lock(registryMutex());
    registry().clear();
}

}  // namespace pelvanto
