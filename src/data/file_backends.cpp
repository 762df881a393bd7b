// Excel workbooks (freexl) and dBase files (shapelib) behind an SQLite
// database of their own, so that the stored queries ("select * from
// [Sheet1$]", a user's SELECT on a table) run as they would on the Windows
// drivers. Brackets, back quotes and double quotes all quote names there. A
// workbook's sheet is copied into the database when a statement first names
// it (freexl holds the whole workbook anyway); a dBase file is a virtual
// table of it, its records read from the file as the statement steps
// through them, so a run reads the records it prints and no more. Either
// way a statement's rows are stepped as the reader takes them.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>

#include "core/translation.h"
#include "data/data_texts.h"
#include "data/dbf_header.h"
#include "data/freexl_library.h"
#include "data/shapelib_library.h"
#include "data/source_backends.h"
#include "data/source_files.h"
#include "data/sql_guard.h"
#include "data/sqlite_library.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "platform/regular_file.h"

namespace pelvanto {

namespace {

struct Cell {
    enum Kind { Null, Integer, Real, Text } kind = Null;
    long long i = 0;
    double d = 0;
    std::string text;
};

struct LoadedTable {
    std::vector<std::string> names;
    std::vector<int> adoTypes;
    std::vector<std::vector<Cell>> rows;
};

std::string quoteSqlName(const std::string& s) {
    std::string q = "\"";
    for (char c : s) {
        q += c;
        if (c == '"') q += '"';
    }
    return q + "\"";
}

// The database of a file source, shared by its back end and the cursors it
// opened: a cursor that outlives the back end (a window's grid) still has
// the database its statement lives in.
struct FileDatabase {
    explicit FileDatabase(const SqliteLibrary& library) : sqlite(library) {
        sqlite.sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    }
    ~FileDatabase() { sqlite.sqlite3_close(db); }
    FileDatabase(const FileDatabase&) = delete;
    FileDatabase& operator=(const FileDatabase&) = delete;

    const SqliteLibrary& sqlite;
    sqlite3* db = nullptr;
    // Why a table named by a statement could not be made (its file refused).
    std::string tableFailure;
};

// A statement's rows, stepped one at a time as they are asked for.
class StatementCursor final : public RowCursor {
  public:
    StatementCursor(std::shared_ptr<FileDatabase> db, sqlite3_stmt* stmt) : db_(std::move(db)), stmt_(stmt) {
        const int n = db_->sqlite.sqlite3_column_count(stmt_);
        for (int i = 0; i < n; ++i) columns_.emplace_back(db_->sqlite.sqlite3_column_name(stmt_, i));
    }
    ~StatementCursor() override { finish(); }

    const std::vector<std::string>& columns() const override { return columns_; }

    bool next(std::vector<std::string>& row) override {
        if (!stmt_) return false;
        const SqliteLibrary& s = db_->sqlite;
        const int rc = s.sqlite3_step(stmt_);
        if (rc != SQLITE_ROW) {
            if (rc != SQLITE_DONE) failure_ = s.sqlite3_errmsg(db_->db);
            finish();
            return false;
        }
        const int n = static_cast<int>(columns_.size());
        row.clear();
        row.reserve(columns_.size());
        for (int i = 0; i < n; ++i) {
            switch (s.sqlite3_column_type(stmt_, i)) {
                case SQLITE_NULL:
                    row.emplace_back();
                    break;
                case SQLITE_INTEGER:
                    row.push_back(std::to_string(s.sqlite3_column_int64(stmt_, i)));
                    break;
                case SQLITE_FLOAT:
                    row.push_back(formatNumber(s.sqlite3_column_double(stmt_, i)));
                    break;
                default: {
                    const unsigned char* t = s.sqlite3_column_text(stmt_, i);
                    row.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
                }
            }
        }
        return true;
    }

    std::string failure() const override { return failure_; }

  private:
    void finish() {
        if (stmt_) db_->sqlite.sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }

    std::shared_ptr<FileDatabase> db_;
    sqlite3_stmt* stmt_;
    std::vector<std::string> columns_;
    std::string failure_;
};

class FileSqliteBackend : public SourceBackend {
  public:
    explicit FileSqliteBackend(const SqliteLibrary& sqlite) : db_(std::make_shared<FileDatabase>(sqlite)) {}

    bool ok() const { return db_->db != nullptr; }

    std::unique_ptr<RowCursor> openCursor(const std::string& sql, std::size_t) override {
        const SqliteLibrary& s = db_->sqlite;
        error_.clear();
        // A table is made the first time a statement names it.
        for (int attempt = 0; attempt < 64; ++attempt) {
            sqlite3_stmt* stmt = nullptr;
            const char* tail = nullptr;
            int rc = s.sqlite3_prepare_v2(db_->db, sql.c_str(), static_cast<int>(sql.size()), &stmt, &tail);
            if (rc != SQLITE_OK) {
                std::string msg = s.sqlite3_errmsg(db_->db);
                const std::string marker = "no such table: ";
                auto at = msg.find(marker);
                db_->tableFailure.clear();
                if (at != std::string::npos && loadNamedTable(msg.substr(at + marker.size()))) continue;
                error_ = db_->tableFailure.empty() ? msg : db_->tableFailure;
                return nullptr;
            }
            std::string rest = tail ? tail : "";
            const bool single = rest.find_first_not_of(" \t\r\n;") == std::string::npos;
            if (!stmt || !single || !s.sqlite3_stmt_readonly(stmt)) {
                s.sqlite3_finalize(stmt);
                return nullptr;
            }
            return std::make_unique<StatementCursor>(db_, stmt);
        }
        return nullptr;
    }

    std::optional<QueryResult> select(const std::string& sql) override {
        std::unique_ptr<RowCursor> cursor = openCursor(sql, kMaxQueryRows);
        if (!cursor) return std::nullopt;
        QueryResult out;
        out.columns = cursor->columns();
        std::vector<std::string> row;
        while (cursor->next(row)) out.rows.push_back(std::move(row));
        if (std::string why = cursor->failure(); !why.empty()) {
            error_ = why;
            return std::nullopt;
        }
        return out;
    }

    std::optional<std::vector<ColumnInfo>> columns(const std::string& table) override {
        if (!loadNamedTable(table)) return std::nullopt;
        auto it = types_.find(asciiLower(table));
        if (it == types_.end()) return std::nullopt;
        return it->second;
    }

    char identifierQuote() const override { return '['; }
    SqlDialect sqlDialect() const override { return SqlDialect::Sqlite; }
    std::string lastError() const override { return error_; }

  protected:
    // Makes the table of that name in the database, keeping the types of its
    // columns; false when there is none (or its file is refused, with why in
    // tableFailure).
    virtual bool makeTable(const std::string& name, std::vector<ColumnInfo>& columns) = 0;

    bool loadNamedTable(std::string name) {
        // SQLite reports the name as written, possibly with a schema prefix.
        if (name.rfind("main.", 0) == 0) name = name.substr(5);
        const std::string key = asciiLower(name);
        if (types_.count(key)) return true;
        std::vector<ColumnInfo> cols;
        if (!makeTable(name, cols)) return false;
        types_[key] = std::move(cols);
        return true;
    }

    std::shared_ptr<FileDatabase> db_;
    std::map<std::string, std::vector<ColumnInfo>> types_;
    std::string error_;
};

// A sheet copied into the database as a table of the name.
bool storeTable(FileDatabase& fdb, const std::string& name, const LoadedTable& t) {
    const SqliteLibrary& sqlite = fdb.sqlite;
    sqlite3* db = fdb.db;
    std::string create = "CREATE TABLE " + quoteSqlName(name) + " (";
    std::string insert = "INSERT INTO " + quoteSqlName(name) + " VALUES (";
    for (std::size_t i = 0; i < t.names.size(); ++i) {
        create += (i ? ", " : "") + quoteSqlName(t.names[i]);
        insert += i ? ", ?" : "?";
    }
    if (t.names.empty()) create += quoteSqlName("F1");
    create += ")";
    insert += ")";
    if (sqlite.sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    if (t.names.empty()) return true;
    sqlite.sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite.sqlite3_prepare_v2(db, insert.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return false;
    for (const auto& row : t.rows) {
        for (std::size_t i = 0; i < t.names.size(); ++i) {
            const int p = static_cast<int>(i) + 1;
            if (i >= row.size()) {
                sqlite.sqlite3_bind_null(stmt, p);
                continue;
            }
            const Cell& c = row[i];
            switch (c.kind) {
                case Cell::Null:
                    sqlite.sqlite3_bind_null(stmt, p);
                    break;
                case Cell::Integer:
                    sqlite.sqlite3_bind_int64(stmt, p, c.i);
                    break;
                case Cell::Real:
                    sqlite.sqlite3_bind_double(stmt, p, c.d);
                    break;
                case Cell::Text:
                    sqlite.sqlite3_bind_text(stmt, p, c.text.data(), static_cast<int>(c.text.size()),
                                             SQLITE_TRANSIENT);
                    break;
            }
        }
        sqlite.sqlite3_step(stmt);
        sqlite.sqlite3_reset(stmt);
    }
    sqlite.sqlite3_finalize(stmt);
    sqlite.sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return true;
}

// ---------------------------------------------------------------- Excel

class ExcelBackend final : public FileSqliteBackend {
  public:
    ExcelBackend(const SqliteLibrary& sqlite, const FreexlLibrary& freexl, const void* handle)
        : FileSqliteBackend(sqlite), xl_(freexl), xls_(handle) {
        unsigned int count = 0;
        xl_.freexl_get_info(xls_, FREEXL_BIFF_SHEET_COUNT, &count);
        for (unsigned int s = 0; s < count; ++s) {
            const char* name = nullptr;
            if (xl_.freexl_get_worksheet_name(xls_, static_cast<unsigned short>(s), &name) == FREEXL_OK &&
                name)
                sheets_.emplace_back(std::string(name) + "$");
        }
    }
    ~ExcelBackend() override { xl_.freexl_close(xls_); }

    std::vector<std::string> tables() override { return sheets_; }

  protected:
    bool makeTable(const std::string& name, std::vector<ColumnInfo>& columns) override {
        std::optional<LoadedTable> t = readTable(name);
        if (!t || !storeTable(*db_, name, *t)) return false;
        for (std::size_t i = 0; i < t->names.size(); ++i) columns.push_back({t->names[i], t->adoTypes[i]});
        return true;
    }

  private:
    std::optional<LoadedTable> readTable(const std::string& name) {
        for (std::size_t s = 0; s < sheets_.size(); ++s) {
            if (asciiLower(sheets_[s]) != asciiLower(name)) continue;
            if (xl_.freexl_select_active_worksheet(xls_, static_cast<unsigned short>(s)) != FREEXL_OK)
                return std::nullopt;
            unsigned int rows = 0;
            unsigned short cols = 0;
            if (xl_.freexl_worksheet_dimensions(xls_, &rows, &cols) != FREEXL_OK) return std::nullopt;
            LoadedTable t;
            auto cellAt = [&](unsigned int r, unsigned short c) {
                FreeXL_CellValue v{};
                Cell cell;
                if (xl_.freexl_get_cell_value(xls_, r, c, &v) != FREEXL_OK) return cell;
                switch (v.type) {
                    case FREEXL_CELL_INT:
                        cell.kind = Cell::Integer;
                        cell.i = v.value.int_value;
                        break;
                    case FREEXL_CELL_DOUBLE:
                        cell.kind = Cell::Real;
                        cell.d = v.value.double_value;
                        break;
                    case FREEXL_CELL_TEXT:
                    case FREEXL_CELL_SST_TEXT:
                    case FREEXL_CELL_DATE:
                    case FREEXL_CELL_DATETIME:
                    case FREEXL_CELL_TIME:
                        cell.kind = Cell::Text;
                        cell.text = v.value.text_value ? v.value.text_value : "";
                        break;
                    default:
                        break;
                }
                return cell;
            };
            // The first row names the fields, as the Windows Excel driver takes
            // it; an empty or repeated title becomes F<column>.
            std::set<std::string> seen;
            for (unsigned short c = 0; c < cols; ++c) {
                Cell h = rows > 0 ? cellAt(0, c) : Cell{};
                std::string title = h.kind == Cell::Text      ? h.text
                                    : h.kind == Cell::Integer ? std::to_string(h.i)
                                    : h.kind == Cell::Real    ? formatNumber(h.d)
                                                              : std::string();
                if (title.empty() || seen.count(asciiLower(title))) title = "F" + std::to_string(c + 1);
                seen.insert(asciiLower(title));
                t.names.push_back(title);
            }
            std::vector<int> kinds(cols, 0);  // bit 1 number, bit 2 text, bit 4 date
            for (unsigned int r = 1; r < rows; ++r) {
                std::vector<Cell> row;
                for (unsigned short c = 0; c < cols; ++c) {
                    FreeXL_CellValue v{};
                    Cell cell = cellAt(r, c);
                    if (xl_.freexl_get_cell_value(xls_, r, c, &v) == FREEXL_OK &&
                        (v.type == FREEXL_CELL_DATE || v.type == FREEXL_CELL_DATETIME ||
                         v.type == FREEXL_CELL_TIME))
                        kinds[c] |= 4;
                    else if (cell.kind == Cell::Integer || cell.kind == Cell::Real)
                        kinds[c] |= 1;
                    else if (cell.kind == Cell::Text)
                        kinds[c] |= 2;
                    row.push_back(std::move(cell));
                }
                t.rows.push_back(std::move(row));
            }
            for (unsigned short c = 0; c < cols; ++c)
                t.adoTypes.push_back(kinds[c] == 1 ? kAdoDouble : kinds[c] == 4 ? kAdoDate : kAdoVarWChar);
            return t;
        }
        return std::nullopt;
    }

    const FreexlLibrary& xl_;
    const void* xls_;
    std::vector<std::string> sheets_;
};

// ---------------------------------------------------------------- dBase

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool endsWithDbf(const std::string& name) {
    return name.size() > 4 && asciiLower(name.substr(name.size() - 4)) == ".dbf";
}

// What shapelib says while a call of the reader runs: its messages are the
// reader's failure, never lines on standard error.
thread_local std::string* shapelibSaid = nullptr;

void keepShapelibMessage(const char* message) {
    if (shapelibSaid && shapelibSaid->empty() && message) *shapelibSaid = message;
    // The message names no file: the reader's failure does.
    if (shapelibSaid && !shapelibSaid->empty() && shapelibSaid->back() == '\n') shapelibSaid->pop_back();
}

// shapelib opens files for reading only, and only regular files.
SAFile openDbaseFile(const char* name, const char* access) {
    if (!name || !access || std::strpbrk(access, "wa+")) return nullptr;
    const int fd = openRegularFile(name);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) ::close(fd);
    return reinterpret_cast<SAFile>(f);
}

SAHooks readingHooks(const ShapelibLibrary& shp) {
    SAHooks hooks{};
    shp.SASetupDefaultHooks(&hooks);
    hooks.FOpen = openDbaseFile;
    hooks.Error = keepShapelibMessage;
    return hooks;
}

// Collects what shapelib says during the calls in its scope into `said`.
class ShapelibCall {
  public:
    explicit ShapelibCall(std::string& said) : before_(shapelibSaid) {
        said.clear();
        shapelibSaid = &said;
    }
    ~ShapelibCall() { shapelibSaid = before_; }
    ShapelibCall(const ShapelibCall&) = delete;
    ShapelibCall& operator=(const ShapelibCall&) = delete;

  private:
    std::string* before_;
};

// One dBase file open for reading, its header checked against its size.
struct DbaseFile {
    const ShapelibLibrary& shp;
    DBFHandle handle = nullptr;
    std::string shown;  // the file as messages name it
    int records = 0;
    std::vector<std::string> names;
    std::vector<DBFFieldType> types;
    std::vector<ColumnInfo> columns;

    DbaseFile(const ShapelibLibrary& library, std::string name) : shp(library), shown(std::move(name)) {}
    ~DbaseFile() {
        if (handle) shp.DBFClose(handle);
    }
    DbaseFile(const DbaseFile&) = delete;
    DbaseFile& operator=(const DbaseFile&) = delete;

    // Why record r (from 0) cannot be read, with what shapelib said.
    std::string unreadable(int r, const std::string& said) const {
        return fillTextMarks(dataText(7, 70, "LabTriPubTriFile5", "dBase 文件“%2”的第 %1 条记录读不出来：%3"),
                             {std::to_string(r + 1), shown, said});
    }
};

// The file at `path` opened as a dBase table; null with why in `why`.
std::unique_ptr<DbaseFile> openDbaseFile(const ShapelibLibrary& shp, const std::string& path,
                                         std::string& why) {
    why = dbfFileRefusal(path, path);
    if (!why.empty()) return nullptr;
    auto file = std::make_unique<DbaseFile>(shp, path);
    std::string said;
    {
        ShapelibCall call(said);
        SAHooks hooks = readingHooks(shp);
        file->handle = shp.DBFOpenLL(path.c_str(), "rb", &hooks);
    }
    if (!file->handle) {
        why = fillTextMarks(dataText(7, 70, "LabTriPubTriFile6", "“%1”不是 dBase 文件。"), {path});
        if (!said.empty()) why += " (" + said + ")";
        return nullptr;
    }
    ShapelibCall call(said);
    const int fields = shp.DBFGetFieldCount(file->handle);
    for (int f = 0; f < fields; ++f) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0, decimals = 0;
        const DBFFieldType type = shp.DBFGetFieldInfo(file->handle, f, name, &width, &decimals);
        file->types.push_back(type);
        file->names.push_back(userTextToUtf8(name));
        const int ado = type == FTInteger   ? kAdoInteger
                        : type == FTDouble  ? kAdoDouble
                        : type == FTLogical ? kAdoBoolean
                        : type == FTDate    ? kAdoDBDate
                                            : kAdoVarChar;
        file->columns.push_back({file->names.back(), ado});
    }
    file->records = std::max(0, shp.DBFGetRecordCount(file->handle));
    return file;
}

// The virtual table of one dBase file: a full scan in record order, each
// record read from the file when the scan reaches it, deleted records
// skipped. A record that cannot be read fails the statement with the
// reason, at that record.
struct DbaseVtab {
    sqlite3_vtab base{};  // first: SQLite sees the table through it
    const SqliteLibrary* sqlite = nullptr;
    std::unique_ptr<DbaseFile> file;

    int fail(const std::string& why) {
        if (base.zErrMsg) sqlite->sqlite3_free(base.zErrMsg);
        base.zErrMsg = sqlite->sqlite3_mprintf("%s", why.c_str());
        return SQLITE_ERROR;
    }
};

struct DbaseVtabCursor {
    sqlite3_vtab_cursor base{};
    int record = 0;
};

// What the module's tables come from: the files a statement named, by table
// name, put there before the table is made.
struct DbaseModuleFiles {
    const SqliteLibrary* sqlite = nullptr;
    const ShapelibLibrary* shp = nullptr;
    FileDatabase* database = nullptr;
    std::map<std::string, std::string> paths;  // table name → file
};

int dbaseConnect(sqlite3* db, void* aux, int argc, const char* const* argv, sqlite3_vtab** out, char** err) {
    auto* files = static_cast<DbaseModuleFiles*>(aux);
    const SqliteLibrary& s = *files->sqlite;
    auto it = argc > 2 ? files->paths.find(argv[2]) : files->paths.end();
    if (it == files->paths.end()) return SQLITE_ERROR;
    std::string why;
    std::unique_ptr<DbaseFile> file = openDbaseFile(*files->shp, it->second, why);
    if (!file) {
        files->database->tableFailure = why;
        *err = s.sqlite3_mprintf("%s", why.c_str());
        return SQLITE_ERROR;
    }
    std::string create = "CREATE TABLE x(";
    for (std::size_t i = 0; i < file->names.size(); ++i)
        create += (i ? ", " : "") + quoteSqlName(file->names[i]);
    if (file->names.empty()) create += quoteSqlName("F1");
    create += ")";
    if (s.sqlite3_declare_vtab(db, create.c_str()) != SQLITE_OK) return SQLITE_ERROR;
    auto* vtab = new DbaseVtab;
    vtab->sqlite = &s;
    vtab->file = std::move(file);
    *out = &vtab->base;
    return SQLITE_OK;
}

int dbaseBestIndex(sqlite3_vtab* base, sqlite3_index_info* info) {
    // Every statement scans the records in order; SQLite applies the rest.
    const auto* vtab = reinterpret_cast<DbaseVtab*>(base);
    info->estimatedCost = static_cast<double>(vtab->file->records) + 1.0;
    info->estimatedRows = vtab->file->records;
    return SQLITE_OK;
}

int dbaseDisconnect(sqlite3_vtab* base) {
    auto* vtab = reinterpret_cast<DbaseVtab*>(base);
    if (vtab->base.zErrMsg) vtab->sqlite->sqlite3_free(vtab->base.zErrMsg);
    delete vtab;
    return SQLITE_OK;
}

int dbaseOpen(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
    *out = &(new DbaseVtabCursor)->base;
    return SQLITE_OK;
}

int dbaseClose(sqlite3_vtab_cursor* base) {
    delete reinterpret_cast<DbaseVtabCursor*>(base);
    return SQLITE_OK;
}

// Moves the cursor to the first record from `from` that is not deleted.
int dbaseSeek(DbaseVtabCursor* cursor, int from) {
    auto* vtab = reinterpret_cast<DbaseVtab*>(cursor->base.pVtab);
    const DbaseFile& f = *vtab->file;
    std::string said;
    for (cursor->record = from; cursor->record < f.records; ++cursor->record) {
        bool deleted;
        {
            ShapelibCall call(said);
            deleted = f.shp.DBFIsRecordDeleted(f.handle, cursor->record);
        }
        if (!said.empty()) return vtab->fail(f.unreadable(cursor->record, said));
        if (!deleted) break;
    }
    return SQLITE_OK;
}

int dbaseFilter(sqlite3_vtab_cursor* base, int, const char*, int, sqlite3_value**) {
    return dbaseSeek(reinterpret_cast<DbaseVtabCursor*>(base), 0);
}

int dbaseNext(sqlite3_vtab_cursor* base) {
    auto* cursor = reinterpret_cast<DbaseVtabCursor*>(base);
    return dbaseSeek(cursor, cursor->record + 1);
}

int dbaseEof(sqlite3_vtab_cursor* base) {
    const auto* cursor = reinterpret_cast<DbaseVtabCursor*>(base);
    return cursor->record >= reinterpret_cast<DbaseVtab*>(cursor->base.pVtab)->file->records;
}

int dbaseColumn(sqlite3_vtab_cursor* base, sqlite3_context* context, int column) {
    const auto* cursor = reinterpret_cast<DbaseVtabCursor*>(base);
    auto* vtab = reinterpret_cast<DbaseVtab*>(cursor->base.pVtab);
    const DbaseFile& f = *vtab->file;
    const SqliteLibrary& s = *vtab->sqlite;
    if (column < 0 || column >= static_cast<int>(f.types.size())) {
        s.sqlite3_result_null(context);
        return SQLITE_OK;
    }
    std::string said;
    const char* raw = nullptr;
    bool null;
    {
        ShapelibCall call(said);
        null = f.shp.DBFIsAttributeNULL(f.handle, cursor->record, column);
        if (!null) raw = f.shp.DBFReadStringAttribute(f.handle, cursor->record, column);
    }
    if (!said.empty()) return vtab->fail(f.unreadable(cursor->record, said));
    if (null || !raw) {
        s.sqlite3_result_null(context);
        return SQLITE_OK;
    }
    const std::string text = userTextToUtf8(raw);
    const DBFFieldType type = f.types[static_cast<std::size_t>(column)];
    if (type == FTInteger && !text.empty())
        s.sqlite3_result_int64(context, static_cast<sqlite3_int64>(textToNumber(text)));
    else if (type == FTDouble && !text.empty())
        s.sqlite3_result_double(context, textToNumber(text));
    else
        s.sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return SQLITE_OK;
}

int dbaseRowid(sqlite3_vtab_cursor* base, sqlite3_int64* rowid) {
    *rowid = reinterpret_cast<DbaseVtabCursor*>(base)->record + 1;
    return SQLITE_OK;
}

// The module: read-only tables (no xUpdate), made and remade from their file.
const sqlite3_module* dbaseModule() {
    static const sqlite3_module module = [] {
        sqlite3_module m{};
        m.xCreate = dbaseConnect;
        m.xConnect = dbaseConnect;
        m.xBestIndex = dbaseBestIndex;
        m.xDisconnect = dbaseDisconnect;
        m.xDestroy = dbaseDisconnect;
        m.xOpen = dbaseOpen;
        m.xClose = dbaseClose;
        m.xFilter = dbaseFilter;
        m.xNext = dbaseNext;
        m.xEof = dbaseEof;
        m.xColumn = dbaseColumn;
        m.xRowid = dbaseRowid;
        return m;
    }();
    return &module;
}

class DbaseBackend final : public FileSqliteBackend {
  public:
    // `folder` ends in a separator; `only` names the one file of a SourceDB
    // opening, else every .dbf of the folder is a table.
    DbaseBackend(const SqliteLibrary& sqlite, const ShapelibLibrary& shapelib, std::string folder,
                 std::string only)
        : FileSqliteBackend(sqlite), folder_(std::move(folder)), only_(std::move(only)) {
        files_->sqlite = &sqlite;
        files_->shp = &shapelib;
        files_->database = db_.get();
        // The database owns the module's files from here on: it outlives
        // the back end while a cursor holds it.
        DbaseModuleFiles* files = files_.release();
        moduleOk_ = sqlite.sqlite3_create_module_v2(db_->db, "pv_dbase", dbaseModule(), files, [](void* p) {
            delete static_cast<DbaseModuleFiles*>(p);
        }) == SQLITE_OK;
        moduleFiles_ = files;
    }

    bool ok() const { return FileSqliteBackend::ok() && moduleOk_; }

    std::vector<std::string> tables() override {
        if (!only_.empty()) return {only_};
        std::vector<std::string> out;
        if (DIR* d = opendir(folder_.empty() ? "." : folder_.c_str())) {
            while (dirent* e = readdir(d))
                if (endsWithDbf(e->d_name) && fileAtPath(folder_ + e->d_name) == FileAtPath::Regular)
                    out.emplace_back(e->d_name);
            closedir(d);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

  protected:
    bool makeTable(const std::string& name, std::vector<ColumnInfo>& columns) override {
        // A table is a file of the folder, named with or without ".dbf".
        std::string file;
        if (!only_.empty()) {
            const std::string stem = only_.substr(0, only_.size() - 4);
            if (asciiLower(only_) == asciiLower(name) || asciiLower(stem) == asciiLower(name)) file = only_;
        } else {
            for (const std::string& f : tables()) {
                const std::string stem = f.substr(0, f.size() - 4);
                if (asciiLower(f) == asciiLower(name) || asciiLower(stem) == asciiLower(name)) file = f;
            }
        }
        if (file.empty()) return false;
        moduleFiles_->paths[name] = folder_ + file;
        const std::string create = "CREATE VIRTUAL TABLE " + quoteSqlName(name) + " USING pv_dbase";
        if (db_->sqlite.sqlite3_exec(db_->db, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            if (db_->tableFailure.empty()) db_->tableFailure = db_->sqlite.sqlite3_errmsg(db_->db);
            return false;
        }
        // The columns as the file declares them (the table's file is open).
        std::string why;
        std::unique_ptr<DbaseFile> f = openDbaseFile(*moduleFiles_->shp, folder_ + file, why);
        if (f) columns = f->columns;
        return true;
    }

  private:
    std::string folder_;
    std::string only_;
    std::unique_ptr<DbaseModuleFiles> files_ = std::make_unique<DbaseModuleFiles>();
    DbaseModuleFiles* moduleFiles_ = nullptr;
    bool moduleOk_ = false;
};

// The library `Table` a reader needs; null, with the loader's words in
// `why`, when it cannot be used.
template <class Table>
const Table* neededLibrary(std::string* why) {
    const Table* routines = systemLibrary<Table>();
    if (!routines && why) *why = systemLibraryFailure<Table>();
    return routines;
}

}  // namespace

std::unique_ptr<SourceBackend> openExcelBackend(const std::string& path, std::string* why) {
    const FreexlLibrary* freexl = neededLibrary<FreexlLibrary>(why);
    const SqliteLibrary* sqlite = freexl ? neededLibrary<SqliteLibrary>(why) : nullptr;
    if (!sqlite) return nullptr;
    // freexl opens the path itself: a FIFO or a device there is refused
    // before it can hold the open.
    if (std::string refused = sourceFileRefusal(path, path); !refused.empty()) {
        if (why) *why = refused;
        return nullptr;
    }
    const void* handle = nullptr;
    if (freexl->freexl_open(path.c_str(), &handle) != FREEXL_OK) {
        if (handle) freexl->freexl_close(handle);
        return nullptr;
    }
    auto backend = std::make_unique<ExcelBackend>(*sqlite, *freexl, handle);
    if (!backend->ok()) return nullptr;
    return backend;
}

std::unique_ptr<SourceBackend> openDbaseBackend(const std::string& path, std::string* why) {
    const ShapelibLibrary* shp = neededLibrary<ShapelibLibrary>(why);
    const SqliteLibrary* sqlite = shp ? neededLibrary<SqliteLibrary>(why) : nullptr;
    if (!sqlite) return nullptr;
    std::string p = path;
    for (char& c : p)
        if (c == '\\') c = '/';
    std::unique_ptr<DbaseBackend> backend;
    if (isDirectory(p)) {
        if (p.back() != '/') p += '/';
        backend = std::make_unique<DbaseBackend>(*sqlite, *shp, p, std::string());
    } else {
        if (!endsWithDbf(p)) return nullptr;
        // The file must read as a dBase table holding what its header counts.
        std::string refused;
        if (!openDbaseFile(*shp, p, refused)) {
            if (why) *why = refused;
            return nullptr;
        }
        const std::size_t at = p.find_last_of('/');
        const std::string folder = at == std::string::npos ? std::string() : p.substr(0, at + 1);
        backend = std::make_unique<DbaseBackend>(*sqlite, *shp, folder,
                                                 at == std::string::npos ? p : p.substr(at + 1));
    }
    if (!backend->ok()) return nullptr;
    return backend;
}

}  // namespace pelvanto
