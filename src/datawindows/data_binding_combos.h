#pragma once
// The pair of combos with which a barcode, paragraph, text or picture is
// bound to a data source of the label and one of its fields. The source
// combo lists "@N/A" and then "@name" or "@name(alias)" for each data-source
// object, so an item's position is the source number; the field combo lists
// the source's non-empty field names, so its position is the field position.
#include <cstdint>
#include <string>
#include <vector>

class QComboBox;

namespace pelvanto {

struct LabelDocument;

std::vector<std::string> dataSourceComboItems(const LabelDocument& document);
// The field names of source `sourceNumber` (1-based); none when out of range.
std::vector<std::string> sourceFieldNames(const LabelDocument& document, int32_t sourceNumber);

// Fills both combos from the current document and selects the stored binding
// (a number outside the items leaves that combo without a current item).
void fillDataSourceCombos(QComboBox& sources, int32_t sourceNumber, QComboBox& fields, int32_t fieldPosition);
// Fills the field combo for another source, with no current item.
void fillFieldNameCombo(int32_t sourceNumber, QComboBox& fields);

}  // namespace pelvanto
