#pragma once
// The pair of combos with which a barcode, paragraph, text or picture is
// bound to a data source of the label and one of its fields. The source
// combo lists "@N/A" and then "@name" or "@name(alias)" for each data-source
// object, so an item's position is the source number; the field combo lists
// the source's non-empty field names, so its position is the field position.
#include <cstdint>
#include <string>
#include <vector>

#include "data/bound_fields.h"

class QComboBox;

namespace pelvanto {

struct LabelDocument;

std::vector<std::string> dataSourceComboItems(const LabelDocument& document);
// The field names of source `sourceNumber` (1-based); none when out of range.
// A text source saved without its list gives the made names ("字段1", ...)
// of the fields in its file's first lines, the file found beside the label
// when its name is relative.
std::vector<std::string> sourceFieldNames(const LabelDocument& document, int32_t sourceNumber);

// Fills both combos from the current document and selects the stored binding
// (a number outside the items leaves that combo without a current item). With
// a stored field name the field is the source's field of that name; when the
// source has none, the combo has no current item and shows the stored name
// marked as not found.
void fillDataSourceCombos(QComboBox& sources, int32_t sourceNumber, QComboBox& fields, int32_t fieldPosition,
                          const std::string& storedName = {});
// The same for a bound object, by its stored source, position and field name.
template <class Bound>
void fillDataSourceCombos(QComboBox& sources, QComboBox& fields, const Bound& o) {
    fillDataSourceCombos(sources, o.dataSourceNumber, fields, o.dataField, storedFieldName(o));
}
// Fills the field combo for another source, with no current item.
void fillFieldNameCombo(int32_t sourceNumber, QComboBox& fields);

}  // namespace pelvanto
