#include "barcode/codabar.h"

namespace pelvanto {

Symbol buildCodabar(const BarcodeObject&) { return {}; }

void drawCodabar(DrawingSurface&, const BarcodeObject&, int32_t, int32_t, int32_t, int32_t) {}

std::string computeCodabarCheck(const std::string&) { return {}; }

void seedCodabarStartStop(uint32_t) {}

}  // namespace pelvanto
