#include "data/text_layouts.h"

#include "data/data_texts.h"
#include "data/source_connection.h"
#include "platform/codepage.h"
#include "platform/numbers.h"

namespace pelvanto {

std::vector<std::string> splitTextLine(std::string_view line, int layout, std::string_view delimiter) {
    if (layout == kLayoutFixedWidths) return splitFixedWidthLine(line, delimiter);
    if (layout < kLayoutSpace || layout > kLayoutOther || delimiter.empty()) return {std::string(line)};
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        std::size_t at = line.find(delimiter, start);
        if (at == std::string_view::npos) {
            fields.emplace_back(line.substr(start));
            return fields;
        }
        fields.emplace_back(line.substr(start, at - start));
        start = at + delimiter.size();
    }
}

std::size_t countTextLineFields(std::string_view line, int layout, std::string_view delimiter) {
    if (layout == kLayoutFixedWidths) return splitFixedWidthLine(line, delimiter).size();
    if (layout < kLayoutSpace || layout > kLayoutOther || delimiter.empty()) return 1;
    std::size_t count = 1;
    for (std::size_t at = line.find(delimiter); at != std::string_view::npos;
         at = line.find(delimiter, at + delimiter.size()))
        ++count;
    return count;
}

std::vector<std::string> splitFixedWidthLine(std::string_view line, std::string_view widths) {
    if (widths.empty()) return {std::string(line)};
    const std::string folded = foldFullWidth(line);
    const std::vector<std::string_view> chars = utf8Characters(folded);
    std::vector<std::string> cells;
    std::size_t pos = 0;  // in characters
    std::size_t start = 0;
    while (true) {
        std::size_t comma = widths.find(',', start);
        std::string_view piece =
            widths.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        const int32_t n = textToInt(piece);
        if (n >= 1) {
            std::string cell;
            for (int32_t k = 0; k < n && pos < chars.size(); ++k, ++pos) cell += chars[pos];
            if (!cell.empty()) cells.push_back(std::move(cell));
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    std::string rest;
    for (; pos < chars.size(); ++pos) rest += chars[pos];
    cells.push_back(std::move(rest));
    return cells;
}

std::string textFieldWord() { return dataText(6, 60, "DataSouFuzInfoBox2", "字段"); }

std::string madeFieldName(int i) { return textFieldWord() + std::to_string(i); }

namespace {

// The words of the packs the program ships, as their tables give them.
constexpr std::string_view kShippedFieldWords[] = {"字段", "欄位", "Field"};

// The digits after `word` at the start of `name` as a field number; 0 when
// the name is not the word followed by digits alone.
int numberAfter(std::string_view name, std::string_view word) {
    if (word.empty() || name.size() <= word.size() || name.size() - word.size() > 9) return 0;
    if (!sameFieldName(name.substr(0, word.size()), word)) return 0;
    int n = 0;
    for (const char c : name.substr(word.size())) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

int madeFieldNumber(std::string_view name, std::string_view packWord) {
    if (const int n = numberAfter(name, packWord)) return n;
    for (const std::string_view word : kShippedFieldWords)
        if (const int n = numberAfter(name, word)) return n;
    return 0;
}

int madeFieldNumber(std::string_view name) {
    // The shipped words first: the pack's own word is looked up only for a
    // pack of other words.
    if (const int n = madeFieldNumber(name, std::string_view())) return n;
    return numberAfter(name, textFieldWord());
}

std::string madeFieldWordOf(std::string_view fieldNames) {
    const std::string_view first = fieldNames.substr(0, fieldNames.find(','));
    std::size_t digits = first.size();
    while (digits > 0 && first[digits - 1] >= '0' && first[digits - 1] <= '9') --digits;
    if (digits == 0 || digits == first.size()) return {};
    const std::string_view word = first.substr(0, digits);
    return madeFieldNumber(first, word) > 0 ? std::string(word) : std::string();
}

}  // namespace pelvanto
