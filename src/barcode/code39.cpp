#include "barcode/code39.h"

namespace pelvanto {

Symbol buildCode39(const BarcodeObject&) { return {}; }

void drawCode39(DrawingSurface&, const BarcodeObject&, int32_t, int32_t, int32_t, int32_t) {}

Symbol buildCode39Extended(const BarcodeObject&) { return {}; }

void drawCode39Extended(DrawingSurface&, const BarcodeObject&, int32_t, int32_t, int32_t, int32_t) {}

std::string computeCode39Check(const std::string&) { return {}; }

std::string computeCode39ExtendedCheck(const std::string&) { return {}; }

}  // namespace pelvanto
