// The label page drawn under every object: the label's shape in its colour or
// fill pattern, an optional black outline and, on the design canvas, a shadow.
#pragma once

#include <cstdint>

#include "core/object_types.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

struct LabelPage;
struct ProgramSettings;

// Shadow offset in drawing units, the same at every zoom.
inline constexpr int kPageShadowOffset = 200;

// Clears the surface and draws the label page from plain values. width and
// height are whole millimetres; cornerSize is in drawing units and not zoomed;
// rulerOffsetX/Y are the (non-negative) distances of label coordinate 0 from
// the design area's corner.
void drawLabelBackground(DrawingSurface& surface, int32_t scrollX, int32_t scrollY, float zoom, int32_t width,
                         int32_t height, int32_t shape, bool showBackground, Colour fillColour,
                         Colour shadowColour, int32_t brushKind, Colour brushColour, int32_t rulerOffsetX,
                         int32_t rulerOffsetY, int32_t cornerSize, int32_t outlineSetting, int32_t originX,
                         int32_t originY, bool withShadow);

// drawLabelBackground with the values of a label page and the settings.
void drawLabelPage(DrawingSurface& board, const LabelPage& page, const ProgramSettings& settings,
                   int32_t scrollX, int32_t scrollY, float zoom);

// The same for the current document's page and the program settings.
void drawLabelPage(DrawingSurface& board, int32_t scrollX, int32_t scrollY, float zoom);

}  // namespace pelvanto
