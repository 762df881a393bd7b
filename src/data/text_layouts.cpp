#include "data/text_layouts.h"

#include "data/data_texts.h"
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

}  // namespace pelvanto
