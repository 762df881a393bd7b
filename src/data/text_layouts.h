#pragma once
// Text-file record layouts: how one line of a text data source becomes fields,
// and the made field names ("字段1", "字段2", ...) that objects bind to.
#include <string>
#include <string_view>
#include <vector>

namespace pelvanto {

// TextLayout: 0 whole line, 1 space, 2 slash, 3 comma, 4 own delimiter,
// 5 fixed widths (the delimiter text then holds "1,2,3,4").
enum TextLayout : int {
    kLayoutWholeLine = 0,
    kLayoutSpace = 1,
    kLayoutSlash = 2,
    kLayoutComma = 3,
    kLayoutOther = 4,
    kLayoutFixedWidths = 5,
};

// Layout 0 gives the whole line; 1 to 4 split at every occurrence of the
// delimiter (delimiters at the ends or in a row give empty fields; an empty
// delimiter leaves the line whole); 5 is splitFixedWidthLine. Any other layout
// is treated as 0.
std::vector<std::string> splitTextLine(std::string_view line, int layout, std::string_view delimiter);

// How many fields splitTextLine gives for the line, without making them.
std::size_t countTextLineFields(std::string_view line, int layout, std::string_view delimiter);

// Cuts a line at the comma-separated character widths (a double-byte character
// counts as one); full-width letters, digits and signs are folded to half
// width first. The rest of the line is always the last cell.
std::vector<std::string> splitFixedWidthLine(std::string_view line, std::string_view widths);

// The translated word for "field" (module 6, window 60, "DataSouFuzInfoBox2").
std::string textFieldWord();
// textFieldWord() followed by i in decimal digits: the name of field i (from 1).
std::string madeFieldName(int i);

// The number (from 1) of a made field name, whichever language pack made it:
// the word of any pack the program ships ("字段", "欄位", "Field", letter case
// of A-Z aside) or `packWord` followed by decimal digits. 0 for any other
// name. A label keeps the names it was made with while the packs make their
// own, so "字段2" and "Field2" name the same field of a text source.
int madeFieldNumber(std::string_view name, std::string_view packWord);
int madeFieldNumber(std::string_view name);
// The word of the made names in a comma-separated field list ("字段" for
// "字段1,字段2"), so that names made again keep it; empty when the list holds
// no made name.
std::string madeFieldWordOf(std::string_view fieldNames);

}  // namespace pelvanto
