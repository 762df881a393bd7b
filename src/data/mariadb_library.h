#pragma once
// libmariadb (MariaDB Connector/C), loaded when a MariaDB or MySQL source
// first runs a query instead of when the program starts. Its unbuffered read
// hands over one row at a time, which Debian 12's Connector/ODBC cannot: a
// query's rows are read as the run takes them, whatever LIMIT the query
// gives itself. The header gives the types and constants; each function is
// taken from the library typed as the header declares it. None of the
// functions listed is a macro of the header.
#include <mariadb/mysql.h>

#include "platform/system_library.h"

namespace pelvanto {

// Every libmariadb function the program calls.
#define PV_MARIADB_FUNCTIONS(X) \
    X(mysql_close)              \
    X(mysql_errno)              \
    X(mysql_error)              \
    X(mysql_fetch_field_direct) \
    X(mysql_fetch_lengths)      \
    X(mysql_fetch_row)          \
    X(mysql_field_count)        \
    X(mysql_free_result)        \
    X(mysql_get_socket)         \
    X(mysql_get_ssl_cipher)     \
    X(mysql_init)               \
    X(mysql_num_fields)         \
    X(mysql_options)            \
    X(mysql_real_connect)       \
    X(mysql_real_query)         \
    X(mysql_server_init)        \
    X(mysql_sqlstate)           \
    X(mysql_use_result)

struct MariaDbLibrary {
    static constexpr const char* kFile = "libmariadb.so.3";
    PV_SYSTEM_LIBRARY_ROUTINES(PV_MARIADB_FUNCTIONS)
};

}  // namespace pelvanto
