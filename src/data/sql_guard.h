#pragma once
// SQL that a label file carries (a source's stored query, the SQL items of
// formulas) runs only when it is one plain SELECT. The text is tokenized by the
// rules of the server that will run it, so that a comment or a quote cannot
// hide part of the statement from the check.
#include <string>
#include <string_view>

namespace pelvanto {

// Whose quoting and comment rules apply. Generic is for servers whose rules
// are not known: it refuses every construct that servers read differently.
enum class SqlDialect { Generic, MySql, PostgreSql, Sqlite, SqlServer };

// The dialect of a driver family as the driver map names it ("mysql",
// "postgresql", "sqlite", "sqlserver"; anything else is Generic).
SqlDialect sqlDialectOfFamily(std::string_view family);

// Why a query is refused; empty when it may run.
// Refused: a text that does not tokenize (an open quote or comment, a MySQL
// executable comment), anything but one SELECT, the transaction and session
// words (START, BEGIN, COMMIT, ROLLBACK, SET, ...), INTO in any form, the
// words of the statements that change data wherever they stand (a changing
// part of a query in a subquery too), and calls: on SQLite of any function but
// its built-ins, elsewhere of the functions that load code, touch files or
// the server's state (both from sql_functions.h).
std::string labelQueryRefusal(std::string_view sql, SqlDialect dialect);

// True when labelQueryRefusal(sql, Generic) is empty.
bool isSingleSelectStatement(std::string_view sql);

}  // namespace pelvanto
