#include "barcode/postnet_planet.h"

namespace pelvanto {

Symbol buildPostNet(const BarcodeObject&) { return {}; }

void drawPostNet(DrawingSurface&, const BarcodeObject&, int32_t, int32_t, int32_t, int32_t) {}

Symbol buildPlanet(const BarcodeObject&) { return {}; }

void drawPlanet(DrawingSurface&, const BarcodeObject&, int32_t, int32_t, int32_t, int32_t) {}

std::string computePostNetCheck(const std::string&) { return {}; }

}  // namespace pelvanto
