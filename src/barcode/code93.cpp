#include "barcode/code93.h"

namespace pelvanto {

Symbol buildCode93(const BarcodeObject&) { return {}; }

void drawCode93(DrawingSurface&, const BarcodeObject&, int32_t, int32_t, int32_t, int32_t) {}

Symbol buildCode93Extended(const BarcodeObject&) { return {}; }

void drawCode93Extended(DrawingSurface&, const BarcodeObject&, int32_t, int32_t, int32_t, int32_t) {}

std::string computeCode93Checks(const std::string&) { return {}; }

std::string computeCode93ExtendedChecks(const std::string&) { return {}; }

}  // namespace pelvanto
