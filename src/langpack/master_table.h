#pragma once
// The master text table of the language packs: one UTF-8 file with a row per
// key and window, holding the English, Simplified and Traditional Chinese
// texts side by side. The three packs are generated from it at build time and
// the tests walk it. No Qt here: the table generator is a plain host tool.
#include <optional>
#include <string>
#include <vector>

namespace pelvanto::langpack {

// The text columns hold this in all three languages for a row that answers
// with the caller's default text.
inline constexpr const char* kDefaultMarker = "{default}";

enum class PackLanguage { English, Simplified, Traditional };

struct MasterRow {
    std::string key;
    int module = 0;
    int window = 0;
    bool answersDefault = false;  // the default-marker row
    std::string english;
    std::string simplified;
    std::string traditional;
    int line = 0;  // line in the table file, for messages

    const std::string& text(PackLanguage language) const;
};

struct MasterTable {
    std::vector<MasterRow> rows;  // in table order
};

// Reads the table: lines "key<TAB>module<TAB>window<TAB>English<TAB>Simplified
// <TAB>Traditional"; blank lines and lines starting with '#' are skipped.
// Inside a text "\t", "\n" and "\\" stand for a tab, a line break and a
// backslash. A malformed line gives no table and a message naming the line.
std::optional<MasterTable> readMasterTable(const std::string& path, std::string* error);
std::optional<MasterTable> parseMasterTable(const std::string& content, std::string* error);

// The checks every build relies on: module 1 to 9, the window number starts
// with its module's digit, keys are 1 to 63 ASCII letters and digits, a row
// is either a default-marker row in all three languages or has three
// non-empty texts. Returns the messages, empty when the table is sound.
std::vector<std::string> checkMasterTable(const MasterTable& table);

}  // namespace pelvanto::langpack
