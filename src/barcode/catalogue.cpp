/*
 * Maps symbology codes to list names through the symbology table, translating rows that have a
 * name key, and lists every code from 0 to 39 with its name in code order.
 */
#include "barcode/catalogue.h"

#include "barcode/symbology_table.h"
#include "core/translation.h"

namespace pelvanto {

std::string symbologyName(int32_t symbology) {
    const SymbologyRow* row = symbologyRow(symbology);
    if (row == nullptr) return {};
    return row->nameKey != nullptr ? translateText(7, 70, row->nameKey, row->name) : row->name;
}

std::vector<SymbologyListItem> symbologyListItems() {
    std::vector<SymbologyListItem> items;
    items.reserve(kSymbologyCount);
    for (int32_t code = 0; code < kSymbologyCount; ++code) items.push_back({symbologyName(code), code});
    return items;
}

}  // namespace pelvanto
