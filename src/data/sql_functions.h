#pragma once
// The one list of what a label's SQL may call: the SQL guard checks a
// statement's calls against it before a source sees the statement, and the
// SQLite connections' authorizer holds every statement to it, the label's
// own and those of the views in a database file.
#include <string_view>

namespace pelvanto {

// SQLite's own built-in functions (core scalar, aggregate, window, date and
// time, math and JSON, the JSON table functions, and the operators "->" and
// "->>" that SQLite runs as functions), letter case aside. On an SQLite
// source nothing else is called: a driver's functions (the SQLite ODBC
// driver's blob_import and blob_export read and write files), an extension's
// (readfile, writefile, zipfile), load_extension and whatever is added later.
bool isSqliteBuiltinFunction(std::string_view name);

// The functions of the other servers that load code, reach files or the
// server's state, or run SQL text of their own, letter case aside; refused on
// every source that is not SQLite.
bool isRefusedServerFunction(std::string_view name);

}  // namespace pelvanto
