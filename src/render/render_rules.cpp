/*
 * Shared line and fill rules: objectPenWidth and objectBrushKind compute the values, and
 * applyPenRule and applyBrushRule set them on a surface along with copy mode, colours and text
 * background.
 */
#include "render/render_rules.h"

#include <cmath>

#include "platform/numbers.h"

namespace pelvanto {

int objectPenWidth(int32_t lineStyle, int32_t lineWidth, float zoom) {
    if (lineStyle != LineStyle::Solid) return 1;
    // Solid lines scale with zoom: width 3 at zoom 1.5 gives trunc(4.5) = 4.
    return truncToInt32(static_cast<double>(lineWidth) * static_cast<double>(zoom));
}

void applyPenRule(DrawingSurface& surface, int32_t lineStyle, int32_t lineWidth, Colour lineColour,
                  float zoom) {
    surface.setPenStyle(lineStyle + 1);
    surface.setDrawMode(kDrawModeCopy);
    surface.setPenWidth(objectPenWidth(lineStyle, lineWidth, zoom));
    surface.setPenColour(lineColour);
}

int objectBrushKind(Colour fillColour, int32_t fillPattern) {
    if (fillColour == kNoColour && fillPattern == FillPattern::None) return kBrushNone;
    return fillPattern;
}

void applyBrushRule(DrawingSurface& surface, Colour fillColour, int32_t fillPattern, Colour patternColour) {
    surface.setBrushKind(objectBrushKind(fillColour, fillPattern));
    // The fill colour becomes the brush colour only when there is no pattern.
    surface.setBrushColour(fillPattern == FillPattern::None ? fillColour : patternColour);
    surface.setTextBackground(fillColour);
}

}  // namespace pelvanto
