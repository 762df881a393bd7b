#include "barcode/check_service.h"

#include "barcode/symbology_table.h"

namespace pelvanto {

std::string computeCheckCharacter(int32_t symbology, const std::string& data) {
    const SymbologyRow* row = symbologyRow(symbology);
    if (row == nullptr || row->check == nullptr) return {};  // the 4-state codes, 24 and codes outside
    return row->check(data);
}

}  // namespace pelvanto
