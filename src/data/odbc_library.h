#pragma once
// libodbc (the unixODBC driver manager, which pulls in libltdl), loaded when
// a source first goes through ODBC (or the drivers are first listed) instead
// of when the program starts. The headers give the types and constants; each
// function is taken from the library typed as the header declares it, so
// every call is still checked by the compiler. None of the functions listed
// is a macro of the headers (the program does not ask for their wide forms):
// nothing reaches the library but through this table.
#include <odbcinst.h>
#include <sql.h>
#include <sqlext.h>

#include "platform/system_library.h"

namespace pelvanto {

// Every libodbc function the program calls.
#define PV_ODBC_FUNCTIONS(X) \
    X(SQLAllocHandle)        \
    X(SQLColumns)            \
    X(SQLDescribeCol)        \
    X(SQLDisconnect)         \
    X(SQLDriverConnect)      \
    X(SQLDrivers)            \
    X(SQLExecDirect)         \
    X(SQLFetch)              \
    X(SQLFreeHandle)         \
    X(SQLFreeStmt)           \
    X(SQLGetConnectAttr)     \
    X(SQLGetData)            \
    X(SQLGetDiagRec)         \
    X(SQLGetInfo)            \
    X(SQLNumResultCols)      \
    X(SQLSetConnectAttr)     \
    X(SQLSetEnvAttr)         \
    X(SQLSetStmtAttr)        \
    X(SQLTables)

struct OdbcLibrary {
    static constexpr const char* kFile = "libodbc.so.2";
    PV_SYSTEM_LIBRARY_ROUTINES(PV_ODBC_FUNCTIONS)
};

// libodbcinst (unixODBC's configuration), which libodbc loads itself: the
// settings of a data source name (a MariaDB source named by its data source
// name reads its rows through libmariadb, which needs the server's address).
#define PV_ODBCINST_FUNCTIONS(X) X(SQLGetPrivateProfileString)

struct OdbcInstLibrary {
    static constexpr const char* kFile = "libodbcinst.so.2";
    PV_SYSTEM_LIBRARY_ROUTINES(PV_ODBCINST_FUNCTIONS)
};

// The library, for the calls on a handle of an environment it gave: the
// environment is allocated only when systemLibrary<OdbcLibrary>() is not
// null, so nothing else is reached without it.
inline const OdbcLibrary& libodbc() { return *systemLibrary<OdbcLibrary>(); }

}  // namespace pelvanto
