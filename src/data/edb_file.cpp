/*
 * Loads SQLCipher once through dlopen and binds the SQLite entry points it needs into a table of
 * function pointers, through which every database call here goes. readEdbFile and writeEdbFile
 * handle a whole table in one pass; a write builds a temporary file and renames it over the target
 * only after COMMIT succeeds. openEdbDatabase keeps a database open in a registry keyed by
 * resolved path and guarded by one mutex. There, openEdbValue walks a forward cursor that holds
 * one record of lookahead to tell the last record, and openEdbTable reads every row on its first
 * call.
 */
#include "data/edb_file.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

#include "core/program.h"
#include "platform/regular_file.h"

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
    std::string why;  // the loader's words when it is not ok
};

// The result codes and open flags of SQLite's C interface (SQLITE_OK, SQLITE_ROW, SQLITE_DONE,
// SQLITE_OPEN_READONLY, READWRITE and CREATE), because no SQLite header is included.
constexpr int kOk = 0, kRow = 100, kDone = 101;
constexpr int kOpenReadOnly = 0x1, kOpenReadWrite = 0x2, kOpenCreate = 0x4;

// call_once makes the load happen once per process; after a failure `ok` stays false and every
// later call returns the same failed table.
const Cipher& cipher() {
    static Cipher c;
    static std::once_flag once;
    std::call_once(once, [] {
        void* h = dlopen("libsqlcipher.so.0", RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
        if (!h) {
            const char* said = dlerror();
            c.why = said ? said : "libsqlcipher.so.0";
            return;
        }
        // Keeps only the first failure's message; since the && chain stops at the first missing
        // symbol, the later pointers stay null and `ok` is false.
        auto get = [h](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(h, name));
            if (!fn && c.why.empty()) {
                const char* said = dlerror();
                c.why = said ? said : std::string("libsqlcipher.so.0: ") + name;
            }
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

// Doubles embedded quotes, so a"b becomes "a""b" and any table or field name can be used as an
// identifier.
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

// An empty password skips sqlite3_key, so the file is opened unenciphered. A key failure returns
// nullptr, and `ptr` going out of scope closes the handle.
DbPtr openDb(const std::string& path, std::string_view password, int flags) {
    const Cipher& c = cipher();
    if (!c.ok) return nullptr;
    void* db = nullptr;
    if (c.open_v2(path.c_str(), &db, flags, nullptr) != kOk) {
        // SQLite may hand back a handle even when the open fails, so it is closed here.
        if (db) c.close(db);
        return nullptr;
    }
    DbPtr ptr(db);
    if (!password.empty() && c.key(db, password.data(), static_cast<int>(password.size())) != kOk)
        return nullptr;
    return ptr;
}

// The first table of the file: its name; empty when there is none.
std::string firstTableName(void* db) {
    const Cipher& c = cipher();
    void* stmt = nullptr;
    std::string name;
    // A failed prepare gives the empty name, which callers take as "no EDB file".
    if (c.prepare_v2(db,
                     "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                     "ORDER BY rowid LIMIT 1",
                     -1, &stmt, nullptr) != kOk)
        return name;
    // Only the first row matters: tables in rowid order of sqlite_master, internal sqlite_ tables
    // excluded.
    if (c.step(stmt) == kRow) {
        const unsigned char* n = c.column_text(stmt, 0);
        name = n ? reinterpret_cast<const char*>(n) : "";
    }
    c.finalize(stmt);
    return name;
}

// The table's records in the order they were written.
void* openRecords(void* db, const std::string& tableName) {
    const std::string sql = "SELECT * FROM " + quoteName(tableName) + " ORDER BY rowid";
    void* stmt = nullptr;
    if (cipher().prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != kOk) return nullptr;
    return stmt;
}

// The next record of the statement as text; false at the end or on a failure.
bool stepRecord(void* stmt, int columns, std::vector<std::string>& row) {
    // A stepping error and the end of the records both return false, and `row` keeps its old
    // contents.
    const Cipher& c = cipher();
    if (c.step(stmt) != kRow) return false;
    row.clear();
    row.reserve(static_cast<std::size_t>(columns));
    for (int i = 0; i < columns; ++i) {
        const unsigned char* v = c.column_text(stmt, i);
        row.emplace_back(v ? reinterpret_cast<const char*>(v) : "");
    }
    return true;
}

// An open database: its table's name and fields, and a cursor over its
// records holding the record last read and the one after it.
struct OpenEdb {
    // Declared first, so it is destroyed last, after the destructor has already finalized `stmt`.
    DbPtr db;
    EdbTable table;  // rows only once a window asked for the whole table
    bool wholeRead = false;
    void* stmt = nullptr;
    int at = 0;  // the record held in `row` (from 1); 0 before the first
    std::vector<std::string> row;
    bool haveNext = false;  // `next` holds record at + 1
    std::vector<std::string> next;
    bool ended = false;  // the cursor gave its last record

    OpenEdb() = default;
    // Not movable, so the registry holds it by unique_ptr and `stmt` never outlives or leaves its
    // `db`.
    OpenEdb(OpenEdb&&) = delete;
    ~OpenEdb() { finish(); }

    void finish() {
        if (stmt) cipher().finalize(stmt);
        stmt = nullptr;
    }
    int columns() const { return static_cast<int>(table.fieldNames.size()); }
    // Finalizes the current cursor and opens a fresh one at record 0; false when the statement
    // cannot be prepared.
    bool restart() {
        finish();
        at = 0;
        haveNext = ended = false;
        stmt = openRecords(db.get(), table.tableName);
        return stmt != nullptr;
    }
    // Reads on to `record`; false when the table ends before it.
    bool reach(int record) {
        // For example, with at = 3 and haveNext set, reach(5) swaps in record 4, steps for record
        // 5, then steps once more for 6. reach(2) restarts and reads records 1 and 2. reach(3)
        // leaves `row` as it is.
        if (record < 1) return false;
        if (record < at && !restart()) return false;
        while (at < record) {
            if (haveNext) {
                row.swap(next);
                haveNext = false;
            } else if (ended || !stmt || !stepRecord(stmt, columns(), row)) {
                ended = true;
                return false;
            }
            ++at;
        }
        // The lookahead is what lets openEdbValue say whether `row` is the last record; if it
        // finds nothing, `ended` blocks any further step.
        if (!haveNext && !ended && stmt) {
            haveNext = stepRecord(stmt, columns(), next);
            ended = !haveNext;
        }
        return true;
    }
};

std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}
// The reset hook is registered on first use; closeAllEdbDatabases takes the mutex itself, so
// registry() must not be reached from here while the mutex is held for registration.
std::map<std::string, std::unique_ptr<OpenEdb>>& registry() {
    static std::map<std::string, std::unique_ptr<OpenEdb>> r;
    // The open databases belong to the program's state: a fresh program has none.
    static const bool hooked = (addProgramResetHook(closeAllEdbDatabases), true);
    (void)hooked;
    return r;
}

}  // namespace

std::string edbLibraryFailure() {
    const Cipher& c = cipher();
    return c.ok ? std::string() : c.why;
}

// Readability is checked before SQLite opens the path itself. NULL values come back as empty
// texts.
std::optional<EdbTable> readEdbFile(const std::string& path, std::string_view password) {
    // SQLite opens the path itself: a FIFO or a device there would hold it.
    if (fileAtPath(path) != FileAtPath::Regular || access(path.c_str(), R_OK) != 0) return std::nullopt;
    DbPtr db = openDb(path, password, kOpenReadOnly);
    if (!db) return std::nullopt;
    EdbTable t;
    t.tableName = firstTableName(db.get());
    if (t.tableName.empty()) return std::nullopt;
    void* stmt = openRecords(db.get(), t.tableName);
    if (!stmt) return std::nullopt;
    const Cipher& c = cipher();
    const int n = c.column_count(stmt);
    // Field names come from the SELECT * statement, so they are known even when the table has no
    // rows.
    for (int i = 0; i < n; ++i) t.fieldNames.emplace_back(c.column_name(stmt, i));
    std::vector<std::string> row;
    while (stepRecord(stmt, n, row)) t.rows.push_back(row);
    const int rc = c.step(stmt);
    c.finalize(stmt);
    if (rc != kDone) return std::nullopt;
    return t;
}

bool writeEdbFile(const std::string& path, std::string_view password, const EdbTable& table) {
    if (table.fieldNames.empty()) return false;
    // Any leftover temporary file is removed first, so SQLite creates a new database instead of
    // opening an old one.
    const std::string temp = path + ".tmp-edb";
    std::remove(temp.c_str());
    bool ok = false;
    {
        DbPtr db = openDb(temp, password, kOpenReadWrite | kOpenCreate);
        if (!db) return false;
        const Cipher& c = cipher();
        // Tables without a name are written as "records"; every column is declared TEXT.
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
        // The loop stops at the first insert that is not DONE; after that, COMMIT is skipped and
        // the transaction is never committed.
        for (std::size_t r = 0; ok && r < table.rows.size(); ++r) {
            for (std::size_t i = 0; i < table.fieldNames.size(); ++i) {
                // A short row is padded with empty texts, and values past the field count are
                // dropped.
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
    // The inner block has already closed the database, so the file is complete before rename
    // replaces the target.
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

// Opening a path that is already open replaces its entry, and destroying the old one closes its
// cursor and database.
bool openEdbDatabase(const std::string& resolvedPath, std::string_view password) {
    if (fileAtPath(resolvedPath) != FileAtPath::Regular || access(resolvedPath.c_str(), R_OK) != 0)
        return false;
    auto open = std::make_unique<OpenEdb>();
    open->db = openDb(resolvedPath, password, kOpenReadOnly);
    if (!open->db) return false;
    // The first table read tells a wrong password or a file that is no
    // database; its fields come with the cursor over its records.
    open->table.tableName = firstTableName(open->db.get());
    // restart opens the cursor; its statement's column count gives the field names.
    if (open->table.tableName.empty() || !open->restart()) return false;
    const Cipher& c = cipher();
    const int n = c.column_count(open->stmt);
    for (int i = 0; i < n; ++i) open->table.fieldNames.emplace_back(c.column_name(open->stmt, i));
    std::lock_guard lock(registryMutex());
    registry()[resolvedPath] = std::move(open);
    return true;
}

bool isEdbDatabaseOpen(const std::string& resolvedPath) {
    std::lock_guard lock(registryMutex());
    return registry().count(resolvedPath) != 0;
}

std::vector<std::string> openEdbFieldNames(const std::string& resolvedPath) {
    std::lock_guard lock(registryMutex());
    auto it = registry().find(resolvedPath);
    return it == registry().end() ? std::vector<std::string>() : it->second->table.fieldNames;
}

std::string openEdbValue(const std::string& resolvedPath, int record, std::string_view fieldName,
                         bool* last) {
    // `last` stays false for an unknown path, an unreachable record or an unknown field. Field
    // names match exactly and case-sensitively.
    if (last) *last = false;
    // Held while the cursor reads, so concurrent callers take turns on one cursor.
    std::lock_guard lock(registryMutex());
    auto it = registry().find(resolvedPath);
    if (it == registry().end()) return {};
    OpenEdb& open = *it->second;
    if (!open.reach(record)) return {};
    if (last) *last = !open.haveNext;
    const std::vector<std::string>& names = open.table.fieldNames;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == fieldName) return i < open.row.size() ? open.row[i] : std::string();
    return {};
}

const EdbTable* openEdbTable(const std::string& resolvedPath) {
    std::lock_guard lock(registryMutex());
    auto it = registry().find(resolvedPath);
    if (it == registry().end()) return nullptr;
    OpenEdb& open = *it->second;
    // Marked read before reading, so a failed read is not tried again and leaves the table without
    // rows. A separate statement leaves the cursor's position untouched.
    if (!open.wholeRead) {
        open.wholeRead = true;
        if (void* stmt = openRecords(open.db.get(), open.table.tableName)) {
            std::vector<std::string> row;
            while (stepRecord(stmt, open.columns(), row)) open.table.rows.push_back(row);
            cipher().finalize(stmt);
        }
    }
    // The pointer outlives the lock; it stays valid only until the path is closed or reopened.
    return &open.table;
}

void closeEdbDatabase(const std::string& resolvedPath) {
    std::lock_guard lock(registryMutex());
    // Erasing destroys the OpenEdb, finalizing its cursor before its database closes.
    registry().erase(resolvedPath);
}

void closeAllEdbDatabases() {
    std::lock_guard lock(registryMutex());
    registry().clear();
}

}  // namespace pelvanto
