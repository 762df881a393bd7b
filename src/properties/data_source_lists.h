#pragma once
// The data-source and field lists of the barcode, text, paragraph and
// picture pages: "@N/A", then one item per data-source object of the label;
// the field list holds the names of one source's comma-separated field list.
#include <cstdint>
#include <string>
#include <vector>

class QComboBox;

namespace pelvanto {

struct LabelDocument;

// "@N/A", then "@" name, with "(" alias ")" when the alias is not empty.
std::vector<std::string> dataSourceListTexts(const LabelDocument& document);
// The non-empty names of data source n (1-based); none for another n.
std::vector<std::string> dataSourceFieldNames(const LabelDocument& document, int32_t n);

// Fills both lists from the current document and chooses the indexes given.
void fillDataSourceCombos(QComboBox& sources, int32_t sourceIndex, QComboBox& fields, int32_t fieldIndex);
// Refills the field list with the names of source n; nothing chosen.
void fillFieldNameCombo(int32_t n, QComboBox& fields);

// The first item whose text equals `text`; the last item when none does
// (-1 for an empty list).
int findComboItemByText(const QComboBox& list, const std::string& text);

}  // namespace pelvanto
