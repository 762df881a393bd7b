// The rules that every object drawer shares: the label-to-surface conversion
// at a scroll position, zoom and ruler origin, and the pen and brush of an
// object's line and fill fields.
#pragma once

#include <cstdint>

#include "core/object_types.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

// Where a drawer draws: the scroll position (whole mm), zoom and the page's
// ruler origin (mm, used by its magnitude).
struct ViewPlacement {
    int32_t scrollX = 0;
    int32_t scrollY = 0;
    float zoom = 1.0f;
    int32_t rulerOriginX = 0;
    int32_t rulerOriginY = 0;

    int x(float millimetres) const { return labelToSurface(millimetres, rulerOriginX, scrollX, zoom); }
    int y(float millimetres) const { return labelToSurface(millimetres, rulerOriginY, scrollY, zoom); }
};

// Pen width of an object line: trunc(lineWidth x zoom) for the solid style,
// 1 for every other style.
int objectPenWidth(int32_t lineStyle, int32_t lineWidth, float zoom);

// Pen rule: pen style lineStyle + 1, copy mode, the pen width above, colour.
void applyPenRule(DrawingSurface& surface, int32_t lineStyle, int32_t lineWidth, Colour lineColour,
                  float zoom);

// Brush rule of a closed shape: brush kind fillPattern, but none for a solid
// fill without colour; hatch lines in the pattern colour with the fill
// colour between them (transparent when it is none).
int objectBrushKind(Colour fillColour, int32_t fillPattern);
void applyBrushRule(DrawingSurface& surface, Colour fillColour, int32_t fillPattern, Colour patternColour);

}  // namespace pelvanto
