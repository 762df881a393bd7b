#pragma once
// SQL that a label file carries (a source's stored query, the SQL items of
// formulas) runs only when it is one SELECT statement.
#include <string>
#include <string_view>

namespace pelvanto {

// True when the text is a single SELECT statement: its first word (after
// blanks, comments and opening parentheses) is SELECT, no ";" outside quotes
// and comments is followed by anything but blanks and comments, and no word
// INTO appears outside quotes (SELECT ... INTO creates tables or files).
bool isSingleSelectStatement(std::string_view sql);

}  // namespace pelvanto
