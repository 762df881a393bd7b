// Excel workbooks (freexl) and dBase files (shapelib), each read into an
// in-memory SQLite database so that the stored queries ("select * from
// [Sheet1$]", a user's SELECT on a sheet) run as they would on the Windows
// drivers. Brackets, back quotes and double quotes all quote names there.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>

#include "data/freexl_library.h"
#include "data/shapelib_library.h"
#include "data/source_backends.h"
#include "data/sql_guard.h"
#include "data/sqlite_library.h"
#include "platform/codepage.h"
#include "platform/numbers.h"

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

class MemorySqliteBackend : public SourceBackend {
  public:
    explicit MemorySqliteBackend(const SqliteLibrary& sqlite) : sqlite_(sqlite) {
        sqlite_.sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    }
    ~MemorySqliteBackend() override { sqlite_.sqlite3_close(db_); }

    bool ok() const { return db_ != nullptr; }

    std::optional<QueryResult> select(const std::string& sql) override {
        // A table is loaded the first time a statement names it.
        for (int attempt = 0; attempt < 64; ++attempt) {
            sqlite3_stmt* stmt = nullptr;
            const char* tail = nullptr;
            int rc = sqlite_.sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, &tail);
            if (rc != SQLITE_OK) {
                std::string msg = sqlite_.sqlite3_errmsg(db_);
                const std::string marker = "no such table: ";
                auto at = msg.find(marker);
                if (at != std::string::npos && loadNamedTable(msg.substr(at + marker.size()))) continue;
                return std::nullopt;
            }
            std::string rest = tail ? tail : "";
            const bool single = rest.find_first_not_of(" \t\r\n;") == std::string::npos;
            if (!stmt || !single || !sqlite_.sqlite3_stmt_readonly(stmt)) {
                sqlite_.sqlite3_finalize(stmt);
                return std::nullopt;
            }
            QueryResult out;
            const int n = sqlite_.sqlite3_column_count(stmt);
            for (int i = 0; i < n; ++i) out.columns.emplace_back(sqlite_.sqlite3_column_name(stmt, i));
            while ((rc = sqlite_.sqlite3_step(stmt)) == SQLITE_ROW) {
                std::vector<std::string> row;
                row.reserve(n);
                for (int i = 0; i < n; ++i) {
                    switch (sqlite_.sqlite3_column_type(stmt, i)) {
                        case SQLITE_NULL:
                            row.emplace_back();
                            break;
                        case SQLITE_INTEGER:
                            row.push_back(std::to_string(sqlite_.sqlite3_column_int64(stmt, i)));
                            break;
                        case SQLITE_FLOAT:
                            row.push_back(formatNumber(sqlite_.sqlite3_column_double(stmt, i)));
                            break;
                        default: {
                            const unsigned char* t = sqlite_.sqlite3_column_text(stmt, i);
                            row.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
                        }
                    }
                }
                out.rows.push_back(std::move(row));
            }
            sqlite_.sqlite3_finalize(stmt);
            if (rc != SQLITE_DONE) return std::nullopt;
            return out;
        }
        return std::nullopt;
    }

    std::optional<std::vector<ColumnInfo>> columns(const std::string& table) override {
        if (!loadNamedTable(table)) return std::nullopt;
        auto it = types_.find(asciiLower(table));
        if (it == types_.end()) return std::nullopt;
        return it->second;
    }

    char identifierQuote() const override { return '['; }
    SqlDialect sqlDialect() const override { return SqlDialect::Sqlite; }

  protected:
    // Loads the table of that name into the database; false when there is none.
    virtual std::optional<LoadedTable> readTable(const std::string& name) = 0;

    bool loadNamedTable(std::string name) {
        // SQLite reports the name as written, possibly with a schema prefix.
        if (name.rfind("main.", 0) == 0) name = name.substr(5);
        const std::string key = asciiLower(name);
        if (loaded_.count(key)) return true;
        std::optional<LoadedTable> t = readTable(name);
        if (!t) return false;
        loaded_.insert(key);
        return store(name, *t);
    }

    bool store(const std::string& name, const LoadedTable& t) {
        auto quote = [](const std::string& s) {
            std::string q = "\"";
            for (char c : s) {
                q += c;
                if (c == '"') q += '"';
            }
            return q + "\"";
        };
        std::string create = "CREATE TABLE " + quote(name) + " (";
        std::string insert = "INSERT INTO " + quote(name) + " VALUES (";
        for (std::size_t i = 0; i < t.names.size(); ++i) {
            create += (i ? ", " : "") + quote(t.names[i]);
            insert += i ? ", ?" : "?";
        }
        if (t.names.empty()) create += quote("F1");
        create += ")";
        insert += ")";
        if (sqlite_.sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return false;
        std::vector<ColumnInfo> cols;
        for (std::size_t i = 0; i < t.names.size(); ++i) cols.push_back({t.names[i], t.adoTypes[i]});
        types_[asciiLower(name)] = cols;
        if (t.names.empty()) return true;
        sqlite_.sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite_.sqlite3_prepare_v2(db_, insert.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return false;
        for (const auto& row : t.rows) {
            for (std::size_t i = 0; i < t.names.size(); ++i) {
                const int p = static_cast<int>(i) + 1;
                if (i >= row.size()) {
                    sqlite_.sqlite3_bind_null(stmt, p);
                    continue;
                }
                const Cell& c = row[i];
                switch (c.kind) {
                    case Cell::Null:
                        sqlite_.sqlite3_bind_null(stmt, p);
                        break;
                    case Cell::Integer:
                        sqlite_.sqlite3_bind_int64(stmt, p, c.i);
                        break;
                    case Cell::Real:
                        sqlite_.sqlite3_bind_double(stmt, p, c.d);
                        break;
                    case Cell::Text:
                        sqlite_.sqlite3_bind_text(stmt, p, c.text.data(), static_cast<int>(c.text.size()),
                                                  SQLITE_TRANSIENT);
                        break;
                }
            }
            sqlite_.sqlite3_step(stmt);
            sqlite_.sqlite3_reset(stmt);
        }
        sqlite_.sqlite3_finalize(stmt);
        sqlite_.sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        return true;
    }

    const SqliteLibrary& sqlite_;
    sqlite3* db_ = nullptr;
    std::set<std::string> loaded_;
    std::map<std::string, std::vector<ColumnInfo>> types_;
};

// ---------------------------------------------------------------- Excel

class ExcelBackend final : public MemorySqliteBackend {
  public:
    ExcelBackend(const SqliteLibrary& sqlite, const FreexlLibrary& freexl, const void* handle)
        : MemorySqliteBackend(sqlite), xl_(freexl), xls_(handle) {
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
    std::optional<LoadedTable> readTable(const std::string& name) override {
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

  private:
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

std::optional<LoadedTable> readDbfFile(const ShapelibLibrary& shp, const std::string& path) {
    DBFHandle h = shp.DBFOpen(path.c_str(), "rb");
    if (!h) return std::nullopt;
    LoadedTable t;
    const int fields = shp.DBFGetFieldCount(h);
    std::vector<DBFFieldType> types;
    for (int f = 0; f < fields; ++f) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0, decimals = 0;
        DBFFieldType type = shp.DBFGetFieldInfo(h, f, name, &width, &decimals);
        types.push_back(type);
        t.names.push_back(userTextToUtf8(name));
        switch (type) {
            case FTInteger:
                t.adoTypes.push_back(kAdoInteger);
                break;
            case FTDouble:
                t.adoTypes.push_back(kAdoDouble);
                break;
            case FTLogical:
                t.adoTypes.push_back(kAdoBoolean);
                break;
            case FTDate:
                t.adoTypes.push_back(kAdoDBDate);
                break;
            default:
                t.adoTypes.push_back(kAdoVarChar);
        }
    }
    const int records = shp.DBFGetRecordCount(h);
    for (int r = 0; r < records; ++r) {
        if (shp.DBFIsRecordDeleted(h, r)) continue;
        std::vector<Cell> row;
        for (int f = 0; f < fields; ++f) {
            Cell c;
            if (!shp.DBFIsAttributeNULL(h, r, f)) {
                const char* raw = shp.DBFReadStringAttribute(h, r, f);
                std::string text = raw ? userTextToUtf8(raw) : std::string();
                if (types[f] == FTInteger && !text.empty()) {
                    c.kind = Cell::Integer;
                    c.i = static_cast<long long>(textToNumber(text));
                } else if (types[f] == FTDouble && !text.empty()) {
                    c.kind = Cell::Real;
                    c.d = textToNumber(text);
                } else {
                    c.kind = Cell::Text;
                    c.text = std::move(text);
                }
            }
            row.push_back(std::move(c));
        }
        t.rows.push_back(std::move(row));
    }
    shp.DBFClose(h);
    return t;
}

class DbaseBackend final : public MemorySqliteBackend {
  public:
    // `folder` ends in a separator; `only` names the one file of a SourceDB
    // opening, else every .dbf of the folder is a table.
    DbaseBackend(const SqliteLibrary& sqlite, const ShapelibLibrary& shapelib, std::string folder,
                 std::string only)
        : MemorySqliteBackend(sqlite), shp_(shapelib), folder_(std::move(folder)), only_(std::move(only)) {}

    std::vector<std::string> tables() override {
        if (!only_.empty()) return {only_};
        std::vector<std::string> out;
        if (DIR* d = opendir(folder_.empty() ? "." : folder_.c_str())) {
            while (dirent* e = readdir(d))
                if (endsWithDbf(e->d_name)) out.emplace_back(e->d_name);
            closedir(d);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

  protected:
    std::optional<LoadedTable> readTable(const std::string& name) override {
        // A table is a file of the folder, named with or without ".dbf".
        for (const std::string& file : tables()) {
            const std::string stem = file.substr(0, file.size() - 4);
            if (asciiLower(file) == asciiLower(name) || asciiLower(stem) == asciiLower(name))
                return readDbfFile(shp_, folder_ + file);
        }
        return std::nullopt;
    }

  private:
    const ShapelibLibrary& shp_;
    std::string folder_;
    std::string only_;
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
        struct stat st {};
        if (::stat(p.c_str(), &st) != 0 || !endsWithDbf(p)) return nullptr;
        const std::size_t at = p.find_last_of('/');
        const std::string folder = at == std::string::npos ? std::string() : p.substr(0, at + 1);
        backend = std::make_unique<DbaseBackend>(*sqlite, *shp, folder,
                                                 at == std::string::npos ? p : p.substr(at + 1));
        // The file must read as a dBase table.
        DBFHandle h = shp->DBFOpen(p.c_str(), "rb");
        if (!h) return nullptr;
        shp->DBFClose(h);
    }
    if (!backend->ok()) return nullptr;
    return backend;
}

}  // namespace pelvanto
