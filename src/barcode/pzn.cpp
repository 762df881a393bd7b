#include "barcode/pzn.h"

namespace pelvanto {

Symbol buildPzn(const BarcodeObject&) { return {}; }

void drawPzn(DrawingSurface&, const BarcodeObject&, int32_t, int32_t, int32_t, int32_t) {}

std::string computePznCheck(const std::string&) { return {}; }

}  // namespace pelvanto
