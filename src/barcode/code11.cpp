#include "barcode/code11.h"

namespace pelvanto {

Symbol buildCode11(const BarcodeObject&) { return {}; }

void drawCode11(DrawingSurface&, const BarcodeObject&, int32_t, int32_t, int32_t, int32_t) {}

std::string computeCode11Checks(const std::string&) { return {}; }

}  // namespace pelvanto
