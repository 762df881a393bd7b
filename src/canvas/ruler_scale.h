// One ruler's graduation: bands, ticks every millimetre (from 100 % up) or
// every 10 mm (below), numbers every 10 or 100 mm in millimetres (units 1) or
// centimetres (any other unit). One label millimetre is trunc(zoom * 100)
// drawing units apart, so 70 % advances 69 units.
#pragma once

#include <cstdint>

#include "surface/drawing_surface.h"

namespace pelvanto {

void paintRulerScale(DrawingSurface& board, bool horizontal, float zoom, int32_t first, int32_t last,
                     int32_t units);

}  // namespace pelvanto
