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

// What a ruler's graduation was drawn from: the arguments, the ruler's size,
// picture and state (the board it is composed on takes them), and the token
// of the ruler's pixels right after it was drawn.
struct RulerScaleDrawn {
    float zoom = 0;
    int32_t first = 0;
    int32_t last = 0;
    int32_t units = 0;
    int width = 0;
    int height = 0;
    int picture = 0;
    SurfaceState state;
    int64_t pixels = 0;

    // Drawn from the same (whatever the pixels' token).
    bool sameDrawing(const RulerScaleDrawn& other) const {
        return zoom == other.zoom && first == other.first && last == other.last && units == other.units &&
               width == other.width && height == other.height && picture == other.picture &&
               state == other.state;
    }
};

}  // namespace pelvanto
