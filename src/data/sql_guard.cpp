#include "data/sql_guard.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <vector>

#include "core/translation.h"
#include "data/data_texts.h"
#include "data/sql_functions.h"
#include "platform/codepage.h"

namespace pelvanto {

namespace {

// A refusal in the interface language: the guard's reasons reach the user
// inside the messages of the designer and the command line.
std::string said(const char* key, const char* simplified, const std::vector<std::string>& values = {}) {
    return fillTextMarks(dataText(7, 70, key, simplified), values);
}

// The lexical rules of one reading of a dialect.
struct Rules {
    bool backslashEscapes = false;    // '\' escapes inside '...' and "..."
    bool hashComments = false;        // "#" to the line end (MySQL)
    bool dashNeedsBlank = false;      // "--" starts a comment only before a blank (MySQL)
    bool nestedComments = false;      // "/* /* */ */" (PostgreSQL, SQL Server)
    bool dollarQuotes = false;        // $tag$ ... $tag$ (PostgreSQL)
    bool brackets = false;            // [identifier] (SQLite, SQL Server, Access)
    bool executableComments = false;  // "/*!" runs its text (MySQL, MariaDB)
    bool strict = false;              // refuse whatever another server reads otherwise
};

enum class TokenKind { Word, Text, Identifier, Punct };

struct Token {
    TokenKind kind;
    std::string text;  // words upper-cased; quoted identifiers lower-cased, without quotes
};

struct Tokens {
    std::vector<Token> list;
    std::string error;
};

bool isWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80); }
bool isWordChar(char c) { return isWordStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '$'; }
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) || (c >= 0 && c < 0x20); }

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

class Tokenizer {
  public:
    Tokenizer(std::string_view sql, const Rules& rules) : s_(sql), r_(rules) {}

    Tokens run() {
        Tokens out;
        while (i_ < s_.size() && error_.empty()) step(out.list);
        out.error = error_;
        return out;
    }

  private:
    bool at(std::string_view what) const { return s_.substr(i_, what.size()) == what; }
    char peek(std::size_t ahead = 0) const { return i_ + ahead < s_.size() ? s_[i_ + ahead] : '\0'; }
    void fail(std::string why) { error_ = std::move(why); }

    void step(std::vector<Token>& out) {
        const char c = s_[i_];
        if (isBlank(c)) {
            ++i_;
        } else if (at("--")) {
            dashes(out);
        } else if (c == '#') {
            if (r_.strict) return fail(said("LabTriPubTriSql1", "有些服务器把“#”读作注释"));
            if (r_.hashComments) return lineComment();
            punct(out, 1);
        } else if (at("/*")) {
            blockComment();
        } else if (c == '\'') {
            quoted(out, '\'', r_.backslashEscapes, TokenKind::Text);
        } else if (c == '"') {
            // A text in MySQL, an identifier elsewhere; the bounds are the same.
            quoted(out, '"', r_.backslashEscapes, TokenKind::Identifier);
        } else if (c == '`') {
            quoted(out, '`', false, TokenKind::Identifier);
        } else if (c == '[' && r_.brackets) {
            bracketed(out);
        } else if (c == '$' && (r_.dollarQuotes || r_.strict) &&
                   !std::isdigit(static_cast<unsigned char>(peek(1)))) {
            if (r_.strict) return fail(said("LabTriPubTriSql2", "在有些服务器上“$”开始一段引用的文本"));
            dollarQuoted(out);
        } else if (isWordStart(c) || (c == '$' && !r_.dollarQuotes)) {
            word(out);
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            number(out);
        } else if (c == ':' && peek(1) == '=') {
            punct(out, 2);
        } else {
            punct(out, 1);
        }
    }

    void dashes(std::vector<Token>& out) {
        const char after = peek(2);
        const bool blankAfter = after == '\0' || isBlank(after);
        if (r_.dashNeedsBlank && !blankAfter) return punct(out, 1);
        if (r_.strict && !blankAfter)
            return fail(said("LabTriPubTriSql3", "后面没有空白的“--”在各服务器上读法不同"));
        lineComment();
    }

    void lineComment() {
        while (i_ < s_.size() && s_[i_] != '\n') ++i_;
    }

    void blockComment() {
        if (r_.executableComments && (at("/*!") || at("/*M!")))
            return fail(said("LabTriPubTriSql4", "不允许可执行的注释（“/*!”）"));
        if (r_.strict && (at("/*!") || at("/*M!")))
            return fail(said("LabTriPubTriSql4", "不允许可执行的注释（“/*!”）"));
        i_ += 2;
        int depth = 1;
        while (i_ < s_.size()) {
            if (at("*/")) {
                i_ += 2;
                if (--depth == 0) return;
            } else if (at("/*")) {
                if (r_.strict) return fail(said("LabTriPubTriSql5", "注释中的注释在各服务器上读法不同"));
                if (r_.nestedComments) ++depth;
                i_ += 2;
            } else {
                ++i_;
            }
        }
        fail(said("LabTriPubTriSql6", "注释没有结束"));
    }

    void quoted(std::vector<Token>& out, char q, bool backslash, TokenKind kind) {
        std::string text;
        ++i_;
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (backslash && c == '\\' && i_ + 1 < s_.size()) {
                text += s_[i_ + 1];
                i_ += 2;
            } else if (c == q) {
                if (peek(1) == q) {
                    text += q;
                    i_ += 2;
                    continue;
                }
                ++i_;
                out.push_back({kind, kind == TokenKind::Identifier ? asciiLower(text) : text});
                return;
            } else {
                text += c;
                ++i_;
            }
        }
        fail(said("LabTriPubTriSql7", "引号中的文本没有结束"));
    }

    void bracketed(std::vector<Token>& out) {
        const std::size_t end = s_.find(']', i_ + 1);
        if (end == std::string_view::npos) return fail(said("LabTriPubTriSql8", "方括号中的名称没有结束"));
        out.push_back({TokenKind::Identifier, asciiLower(s_.substr(i_ + 1, end - i_ - 1))});
        i_ = end + 1;
    }

    void dollarQuoted(std::vector<Token>& out) {
        std::size_t j = i_ + 1;
        while (j < s_.size() && s_[j] != '$' && (isWordChar(s_[j]))) ++j;
        if (j >= s_.size() || s_[j] != '$') return punct(out, 1);  // not a quote opening: "$" alone
        const std::string_view tag = s_.substr(i_, j - i_ + 1);
        const std::size_t end = s_.find(tag, j + 1);
        if (end == std::string_view::npos)
            return fail(said("LabTriPubTriSql9", "美元符号引用的文本没有结束"));
        out.push_back({TokenKind::Text, std::string(s_.substr(j + 1, end - j - 1))});
        i_ = end + tag.size();
    }

    void word(std::vector<Token>& out) {
        const std::size_t start = i_;
        while (i_ < s_.size() && isWordChar(s_[i_])) ++i_;
        std::string w = upper(s_.substr(start, i_ - start));
        // PostgreSQL's E'...' reads backslash escapes whatever the settings.
        if (peek() == '\'' && w == "E" && r_.dollarQuotes) {
            out.push_back({TokenKind::Word, std::move(w)});
            return quoted(out, '\'', true, TokenKind::Text);
        }
        out.push_back({TokenKind::Word, std::move(w)});
    }

    void number(std::vector<Token>& out) {
        const std::size_t start = i_;
        while (i_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '.')) ++i_;
        out.push_back({TokenKind::Punct, std::string(s_.substr(start, i_ - start))});
    }

    void punct(std::vector<Token>& out, std::size_t n) {
        out.push_back({TokenKind::Punct, std::string(s_.substr(i_, n))});
        i_ += n;
    }

    std::string_view s_;
    const Rules& r_;
    std::size_t i_ = 0;
    std::string error_;
};

// Transaction, session and other non-query statement words: refused wherever
// they stand outside quotes.
constexpr std::array kRefusedWords = {
    "START",   "BEGIN",   "COMMIT", "ROLLBACK", "SET",        "INTO",    "SAVEPOINT",
    "RELEASE", "ABORT",   "ATTACH", "DETACH",   "PRAGMA",     "LOCK",    "UNLOCK",
    "CALL",    "EXECUTE", "EXEC",   "PREPARE",  "DEALLOCATE", "HANDLER", "LOAD",
    "COPY",    "DO",      "RESET",  "DISCARD",  "LISTEN",     "NOTIFY",  "VACUUM",
};

// The statements that change data, which a part a query names (PostgreSQL's
// WITH d AS (DELETE ... RETURNING ...) SELECT ...) could run, wherever that
// part stands: at the start, in a subquery, in a FROM. Followed by "(" the
// word is a function (MySQL's INSERT(text, ...), TRUNCATE(number, ...)).
constexpr std::array kChangingWords = {"DELETE", "UPDATE", "INSERT", "MERGE", "TRUNCATE", "UPSERT"};

// The locking clause after FOR at `at` (UPDATE, SHARE, NO KEY UPDATE, KEY
// SHARE), named whole; empty when the words there are none.
std::string lockingClause(const std::vector<Token>& tokens, std::size_t at) {
    const auto wordAt = [&](std::size_t i, const char* w) {
        return i < tokens.size() && tokens[i].kind == TokenKind::Word && tokens[i].text == w;
    };
    if (wordAt(at, "UPDATE")) return "UPDATE";
    if (wordAt(at, "SHARE")) return "SHARE";
    if (wordAt(at, "NO")) return wordAt(at + 1, "KEY") && wordAt(at + 2, "UPDATE") ? "NO KEY UPDATE" : "NO";
    if (wordAt(at, "KEY")) return wordAt(at + 1, "SHARE") ? "KEY SHARE" : "KEY";
    return {};
}

bool isPunct(const std::vector<Token>& tokens, std::size_t i, const char* p) {
    return i < tokens.size() && tokens[i].kind == TokenKind::Punct && tokens[i].text == p;
}

bool isWord(const std::vector<Token>& tokens, std::size_t i, const char* w) {
    return i < tokens.size() && tokens[i].kind == TokenKind::Word && tokens[i].text == w;
}

// The words of SQLite's grammar that may stand before "(" without calling a
// function.
constexpr std::array kSqliteWordsBeforeParenthesis = {
    "ALL",     "AND",      "AS",        "BETWEEN",      "BY",        "CASE",   "CAST",
    "COLLATE", "DISTINCT", "ELSE",      "ESCAPE",       "EXCEPT",    "EXISTS", "FILTER",
    "FROM",    "GLOB",     "HAVING",    "IN",           "INTERSECT", "IS",     "JOIN",
    "LIKE",    "LIMIT",    "MATCH",     "MATERIALIZED", "NOT",       "OFFSET", "ON",
    "OR",      "OVER",     "RECURSIVE", "REGEXP",       "RETURNING", "SELECT", "THEN",
    "UNION",   "USING",    "VALUES",    "WHEN",         "WHERE",     "WINDOW", "WITH",
};

// The "(" that the ")" at `close` ends, or tokens.size().
std::size_t openingParenthesis(const std::vector<Token>& tokens, std::size_t close) {
    int depth = 0;
    for (std::size_t i = close + 1; i-- > 0;) {
        if (isPunct(tokens, i, ")")) ++depth;
        if (isPunct(tokens, i, "(") && --depth == 0) return i;
    }
    return tokens.size();
}

// The name of the function that the name at `i` calls, in SQLite's grammar;
// empty when it calls none: a keyword, a type name after AS (CAST(x AS
// VARCHAR(10))), or a common table's name with its column list (WITH c(x)
// AS (...), or after the "," that ends the part before it).
std::string sqliteCallAt(const std::vector<Token>& tokens, std::size_t i) {
    const Token& t = tokens[i];
    if ((t.kind != TokenKind::Word && t.kind != TokenKind::Identifier) || !isPunct(tokens, i + 1, "("))
        return {};
    if (t.kind == TokenKind::Word &&
        std::find(kSqliteWordsBeforeParenthesis.begin(), kSqliteWordsBeforeParenthesis.end(), t.text) !=
            kSqliteWordsBeforeParenthesis.end())
        return {};
    if (i == 0) return asciiLower(t.text);
    if (isWord(tokens, i - 1, "AS") || isWord(tokens, i - 1, "WITH") || isWord(tokens, i - 1, "RECURSIVE"))
        return {};
    if (isPunct(tokens, i - 1, ",") && i >= 2 && isPunct(tokens, i - 2, ")")) {
        const std::size_t open = openingParenthesis(tokens, i - 2);
        if (open < tokens.size() && open > 0 &&
            (isWord(tokens, open - 1, "AS") || isWord(tokens, open - 1, "MATERIALIZED")))
            return {};
    }
    return asciiLower(t.text);
}

std::string checkTokens(const std::vector<Token>& tokens, SqlDialect dialect) {
    std::size_t first = 0;
    while (first < tokens.size() && tokens[first].kind == TokenKind::Punct && tokens[first].text == "(")
        ++first;
    if (first >= tokens.size()) return said("LabTriPubTriSql10", "查询是空的");
    const bool isWord = tokens[first].kind == TokenKind::Word;
    // A query may name its parts first (WITH ... SELECT), here or in a
    // subquery; what it names must read only: the statements that change
    // data are refused wherever they stand.
    const bool commonTables = isWord && tokens[first].text == "WITH";
    if (!isWord || (tokens[first].text != "SELECT" && !commonTables))
        return said("LabTriPubTriSql11", "标签的数据源上只能运行 SELECT 查询");
    bool ended = false;
    // After the named parts, the statement itself must be a SELECT.
    bool selects = !commonTables;
    int depth = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.kind == TokenKind::Punct && t.text == "(") ++depth;
        if (t.kind == TokenKind::Punct && t.text == ")") --depth;
        // A locking read (FOR UPDATE, FOR SHARE, FOR NO KEY UPDATE, FOR KEY
        // SHARE) takes locks a label never needs and is no plain query.
        if (t.kind == TokenKind::Word && t.text == "FOR")
            if (const std::string clause = lockingClause(tokens, i + 1); !clause.empty())
                return said("LabTriPubTriSql12", "数据源查询中不允许锁定读取（FOR %1）", {clause});
        if (commonTables && t.kind == TokenKind::Word && t.text == "SELECT" && depth == 0) selects = true;
        if (t.kind == TokenKind::Punct && t.text == ";") {
            ended = true;
            continue;
        }
        if (ended) return said("LabTriPubTriSql13", "标签的数据源上只能运行一条语句");
        if (t.kind == TokenKind::Word &&
            std::find(kChangingWords.begin(), kChangingWords.end(), t.text) != kChangingWords.end() &&
            !isPunct(tokens, i + 1, "("))
            return said("LabTriPubTriSql14", "数据源查询中不允许使用 %1 一词", {t.text});
        // SQLite runs only its own functions (the engine holds every
        // statement to the same list); the other servers refuse the
        // functions known to reach files, code or their state.
        if (dialect == SqlDialect::Sqlite) {
            if (const std::string called = sqliteCallAt(tokens, i);
                !called.empty() && !isSqliteBuiltinFunction(called))
                return said("LabTriPubTriSql15", "不允许使用函数 %1", {called});
        }
        if (t.kind == TokenKind::Word) {
            if (std::find(kRefusedWords.begin(), kRefusedWords.end(), t.text) != kRefusedWords.end())
                return said("LabTriPubTriSql14", "数据源查询中不允许使用 %1 一词", {t.text});
            if (dialect != SqlDialect::Sqlite && isRefusedServerFunction(t.text))
                return said("LabTriPubTriSql15", "不允许使用函数 %1", {asciiLower(t.text)});
        } else if (t.kind == TokenKind::Identifier && dialect != SqlDialect::Sqlite &&
                   isRefusedServerFunction(t.text)) {
            return said("LabTriPubTriSql15", "不允许使用函数 %1", {t.text});
        } else if (t.kind == TokenKind::Punct && t.text == ":=") {
            return said("LabTriPubTriSql16", "数据源查询中不允许赋值（“:=”）");
        }
    }
    if (!selects) return said("LabTriPubTriSql11", "标签的数据源上只能运行 SELECT 查询");
    return {};
}

// Every reading a server of the dialect may give the text (its settings can
// turn backslash escapes on or off); the text must pass under each.
std::vector<Rules> readingsOf(SqlDialect dialect) {
    Rules r;
    switch (dialect) {
        case SqlDialect::MySql:
            r.hashComments = r.dashNeedsBlank = r.executableComments = true;
            break;
        case SqlDialect::PostgreSql:
            r.nestedComments = r.dollarQuotes = true;
            break;
        case SqlDialect::Sqlite:
            r.brackets = true;
            break;
        case SqlDialect::SqlServer:
            r.brackets = r.nestedComments = true;
            break;
        case SqlDialect::Generic:
            r.brackets = r.strict = true;
            break;
    }
    if (dialect == SqlDialect::Sqlite || dialect == SqlDialect::SqlServer) return {r};
    Rules escaping = r;
    escaping.backslashEscapes = true;
    return {r, escaping};
}

}  // namespace

SqlDialect sqlDialectOfFamily(std::string_view family) {
    if (family == "mysql") return SqlDialect::MySql;
    if (family == "postgresql") return SqlDialect::PostgreSql;
    if (family == "sqlite") return SqlDialect::Sqlite;
    if (family == "sqlserver") return SqlDialect::SqlServer;
    return SqlDialect::Generic;
}

std::string labelQueryRefusal(std::string_view sql, SqlDialect dialect) {
    for (const Rules& rules : readingsOf(dialect)) {
        const Tokens tokens = Tokenizer(sql, rules).run();
        if (!tokens.error.empty()) return tokens.error;
        if (std::string why = checkTokens(tokens.list, dialect); !why.empty()) return why;
    }
    return {};
}

bool isSingleSelectStatement(std::string_view sql) {
    return labelQueryRefusal(sql, SqlDialect::Generic).empty();
}

}  // namespace pelvanto
