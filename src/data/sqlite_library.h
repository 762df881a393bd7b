#pragma once
// libsqlite3, loaded when a source first needs SQLite (an Excel workbook
// read into an in-memory database, a dBase file read through one, an SQLite source through ODBC)
// instead of when the program starts. The header gives the types and
// constants; each function is taken from the library typed as the header
// declares it, so every call is still checked by the compiler. None of the
// functions listed is a macro or an inline function of the header: nothing
// reaches the library but through this table.
//
// A dBase table is a virtual table of that database (file_backends.cpp),
// its records read as a statement steps through them.
//
// The SQLite ODBC driver links libsqlite3.so.0 itself: loaded by this name
// first, the library is the one the driver then shares, so what is set in it
// here (the lock-down of odbc_backend.cpp) holds for the driver's
// connections too.
#include <sqlite3.h>

#include "platform/system_library.h"

namespace pelvanto {

// Every libsqlite3 function the program calls.
#define PV_SQLITE_FUNCTIONS(X)  \
    X(sqlite3_auto_extension)   \
    X(sqlite3_bind_double)      \
    X(sqlite3_bind_int64)       \
    X(sqlite3_bind_null)        \
    X(sqlite3_bind_text)        \
    X(sqlite3_close)            \
    X(sqlite3_column_count)     \
    X(sqlite3_column_double)    \
    X(sqlite3_column_int64)     \
    X(sqlite3_column_name)      \
    X(sqlite3_column_text)      \
    X(sqlite3_column_type)      \
    X(sqlite3_create_module_v2) \
    X(sqlite3_db_config)        \
    X(sqlite3_declare_vtab)     \
    X(sqlite3_errmsg)           \
    X(sqlite3_exec)             \
    X(sqlite3_finalize)         \
    X(sqlite3_free)             \
    X(sqlite3_mprintf)          \
    X(sqlite3_open_v2)          \
    X(sqlite3_prepare_v2)       \
    X(sqlite3_progress_handler) \
    X(sqlite3_reset)            \
    X(sqlite3_result_double)    \
    X(sqlite3_result_int64)     \
    X(sqlite3_result_null)      \
    X(sqlite3_result_text)      \
    X(sqlite3_set_authorizer)   \
    X(sqlite3_step)             \
    X(sqlite3_stmt_readonly)    \
    X(sqlite3_stricmp)

struct SqliteLibrary {
    static constexpr const char* kFile = "libsqlite3.so.0";
    PV_SYSTEM_LIBRARY_ROUTINES(PV_SQLITE_FUNCTIONS)
};

}  // namespace pelvanto
