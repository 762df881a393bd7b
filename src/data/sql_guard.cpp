#include "data/sql_guard.h"

#include <cctype>
#include <vector>

namespace pelvanto {

namespace {

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

bool scanSingleSelect(std::string_view sql, bool backslashEscapes) {
    std::vector<std::string> words;  // upper-cased words outside quotes
    bool sawEnd = false;             // a ";" seen: only blanks and comments may follow
    std::size_t i = 0;
    const std::size_t n = sql.size();
    while (i < n) {
        const char c = sql[i];
        if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            while (i < n && sql[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            std::size_t end = sql.find("*/", i + 2);
            if (end == std::string_view::npos) return false;
            i = end + 2;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (sawEnd) {
            if (c == ';') {
                ++i;
                continue;
            }
            return false;
        }
        if (c == ';') {
            sawEnd = true;
            ++i;
            continue;
        }
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const char close = c == '[' ? ']' : c;
            ++i;
            bool closed = false;
            while (i < n) {
                if (backslashEscapes && sql[i] == '\\' && (c == '\'' || c == '"') && i + 1 < n) {
                    i += 2;  // MySQL backslash escapes inside strings
                    continue;
                }
                if (sql[i] == close) {
                    if (i + 1 < n && sql[i + 1] == close) {
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                ++i;
            }
            if (!closed) return false;
            if (words.empty()) return false;  // a statement cannot start with a quoted text
            words.emplace_back("'");
            continue;
        }
        if (c == '#') return false;  // a MySQL comment could hide the rest of the statement
        if (isWordChar(c)) {
            std::string w;
            while (i < n && isWordChar(sql[i])) {
                w += static_cast<char>(std::toupper(static_cast<unsigned char>(sql[i])));
                ++i;
            }
            words.push_back(std::move(w));
            continue;
        }
        if (c == '(' && words.empty()) {
            ++i;
            continue;
        }
        if (words.empty()) return false;
        words.emplace_back(1, c);
        ++i;
    }
    if (words.empty() || words.front() != "SELECT") return false;
    for (const std::string& w : words)
        if (w == "INTO") return false;
    return true;
}

}  // namespace

// Drivers differ on backslashes inside quotes (MySQL escapes, SQLite and the
// standard do not); the text must read as one SELECT either way.
bool isSingleSelectStatement(std::string_view sql) {
    return scanSingleSelect(sql, true) && scanSingleSelect(sql, false);
}

}  // namespace pelvanto
