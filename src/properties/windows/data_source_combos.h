#pragma once
// The data-source and field lists of the barcode, text, paragraph and
// picture windows, filled from the data-source objects of the label.
#include <QComboBox>
#include <cstdint>

namespace pelvanto {

// "@N/A" and one "@name" or "@name(alias)" per data-source object; the field
// list holds the fields of source n (counted from 1); then item n and item k
// are chosen. An index outside a list chooses nothing there.
void fillDataSourceCombos(QComboBox& sources, int32_t n, QComboBox& fields, int32_t k);

// The non-empty field names of data-source object n; nothing is chosen.
void fillFieldNameCombo(int32_t n, QComboBox& fields);

}  // namespace pelvanto
