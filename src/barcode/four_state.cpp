#include "barcode/four_state.h"

namespace pelvanto {

Symbol buildRoyalMail4State(const BarcodeObject&) { return {}; }

void drawRoyalMail4State(DrawingSurface&, const BarcodeObject&, int32_t, int32_t, int32_t, int32_t) {}

Symbol buildKix4State(const BarcodeObject&) { return {}; }

void drawKix4State(DrawingSurface&, const BarcodeObject&, int32_t, int32_t, int32_t, int32_t) {}

std::string computeRm4sccCheck(const std::string&) { return {}; }

float drawBarStateSymbol(DrawingSurface&, const BarcodeObject&, const Symbol&, const BarBox&) { return 0; }

}  // namespace pelvanto
