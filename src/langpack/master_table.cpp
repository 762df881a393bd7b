/*
 * Reads the master text table from a string or a file into rows, and checks the rules each row
 * must keep. parseMasterTable walks the lines, splits each one on tabs into exactly six fields,
 * reads module and window as digit strings and unescapes the three texts. readMasterTable only
 * loads the file's bytes and hands them on. Parsing stops at the first malformed line, while
 * checkMasterTable collects every problem of a table that has already parsed.
 */
#include "langpack/master_table.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace pelvanto::langpack {

// The final return is reached only for a value outside the three enumerators.
const std::string& MasterRow::text(PackLanguage language) const {
    switch (language) {
        case PackLanguage::English:
            return english;
        case PackLanguage::Simplified:
            return simplified;
        case PackLanguage::Traditional:
            return traditional;
    }
    return english;
}

namespace {

// Every tab splits, and empty fields are kept: "a", tab, tab, "b" gives three fields, and a
// trailing tab gives an empty last field. So a line with five tabs always has six fields.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    for (;;) {
        const auto tab = line.find('\t', start);
        if (tab == std::string::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

// Only the escapes for tab, line break and backslash are accepted; any other escape, or a
// backslash at the very end, fails the line. Because out is cleared first, a failed call leaves a
// partial text behind.
bool unescape(const std::string& in, std::string* out) {
    out->clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            out->push_back(in[i]);
            continue;
        }
        if (i + 1 >= in.size()) return false;
        switch (in[++i]) {
            case 't':
                out->push_back('\t');
                break;
            case 'n':
                out->push_back('\n');
                break;
            case '\\':
                out->push_back('\\');
                break;
            default:
                return false;
        }
    }
    return true;
}

// Allowing at most six digits keeps atoi far from overflow. Signs and spaces are refused, and
// "007" reads as 7.
bool readNumber(const std::string& text, int* value) {
    if (text.empty() || text.size() > 6) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    *value = std::atoi(text.c_str());
    return true;
}

// The character is read as unsigned char, so UTF-8 bytes compare above 'z' and are refused.
bool isKey(const std::string& key) {
    if (key.empty() || key.size() > 63) return false;
    for (unsigned char c : key) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::optional<MasterTable> parseMasterTable(const std::string& content, std::string* error) {
    MasterTable table;
    std::istringstream in(content);
    std::string line;
    int lineNo = 0;
    // lineNo is read when fail runs, so the message names the line that failed. The lambda returns
    // nullopt_t, which converts to an empty optional at each return.
    auto fail = [&](const std::string& what) {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // Removing a trailing CR lets files with CRLF line endings parse the same as LF files.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only the first byte is tested, so a line holding just spaces is not blank and fails the
        // field count.
        if (line.empty() || line[0] == '#') continue;
        const auto fields = splitTabs(line);
        if (fields.size() != 6)
            return fail("expected 6 tab-separated fields, found " + std::to_string(fields.size()));
        MasterRow row;
        row.line = lineNo;
        row.key = fields[0];
        if (!readNumber(fields[1], &row.module)) return fail("bad module number");
        if (!readNumber(fields[2], &row.window)) return fail("bad window number");
        if (!unescape(fields[3], &row.english) || !unescape(fields[4], &row.simplified) ||
            !unescape(fields[5], &row.traditional))
            return fail("bad escape in a text");
        // The count of marker texts decides the row: 0 is an ordinary row, 3 is a default row, and
        // 1 or 2 is an error.
        const int markers = (row.english == kDefaultMarker) + (row.simplified == kDefaultMarker) +
                            (row.traditional == kDefaultMarker);
        if (markers != 0 && markers != 3)
            return fail("the default marker must stand in all three languages or in none");
        row.answersDefault = markers == 3;
        // A default row keeps three empty texts, so the marker string itself is never stored as a
        // text and text() returns empty for such a row.
        if (row.answersDefault) row.english = row.simplified = row.traditional = std::string();
        table.rows.push_back(std::move(row));
    }
    return table;
}

std::optional<MasterTable> readMasterTable(const std::string& path, std::string* error) {
    // Binary mode passes the bytes through unchanged; the parser removes any CR itself.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) *error = "cannot open " + path;
        return std::nullopt;
    }
    std::ostringstream content;
    content << file.rdbuf();
    return parseMasterTable(content.str(), error);
}

std::vector<std::string> checkMasterTable(const MasterTable& table) {
    std::vector<std::string> problems;
    for (const MasterRow& row : table.rows) {
        const std::string where = "line " + std::to_string(row.line) + " (" + row.key + "): ";
        if (!isKey(row.key)) problems.push_back(where + "key is not 1 to 63 ASCII letters and digits");
        if (row.module < 1 || row.module > 9) problems.push_back(where + "module outside 1 to 9");
        // Only the window number's first digit is compared with the module: module 6 with window
        // 612 gives '6' and passes, while window 71 in module 6 gives '7' and fails. For module
        // 10, '0' + 10 is ':', which never matches, so that row gets this message as well as the
        // range message.
        if (std::to_string(row.window).front() != char('0' + row.module))
            problems.push_back(where + "window does not belong to its module");
        // Default rows are exempt here because their texts were cleared during parsing.
        if (!row.answersDefault && (row.english.empty() || row.simplified.empty() || row.traditional.empty()))
            problems.push_back(where + "a text is empty");
    }
    return problems;
}

}  // namespace pelvanto::langpack
