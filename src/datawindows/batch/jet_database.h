#pragma once
// A Jet 4 database (the Access 2000 ".mdb" format) holding one table of text
// columns, written whole: the catalog, the table definition, its page maps
// and the data pages. No indexes, no long values.
#include <string>
#include <vector>

namespace pelvanto {

// The most characters a value and a column name may have, and the most
// columns a table may have.
inline constexpr std::size_t kJetTextLength = 250;
inline constexpr std::size_t kJetMaxColumns = 255;

// Rows of UTF-8 texts, one per column.
using JetRows = std::vector<std::vector<std::string>>;

// The bytes of the database; empty when the table does not fit the format
// (no column, too many columns, an empty or repeated column name, a name or a
// value longer than kJetTextLength characters, or a file above 100 MB).
std::string jetDatabase(const std::string& table, const std::vector<std::string>& columns,
                        const JetRows& rows);

}  // namespace pelvanto
