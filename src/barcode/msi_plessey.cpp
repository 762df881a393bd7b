#include "barcode/msi_plessey.h"

namespace pelvanto {

Symbol buildMsiPlessey(const BarcodeObject&) { return {}; }

void drawMsiPlessey(DrawingSurface&, const BarcodeObject&, int32_t, int32_t, int32_t, int32_t) {}

std::string computeMsiCheck(const std::string&, int) { return {}; }

}  // namespace pelvanto
