// The mark of the selected guide line: the line drawn across the canvas in
// the handled colour, over the label as the repaint left it.
#pragma once

#include "canvas/canvas_coordinates.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

inline constexpr Colour kHandledGuideColour = 0xFFFF00;

// Draws the mark of the current document's selected guide line on `board`
// at the frame's scroll and zoom; nothing when no guide line is selected.
void drawSelectedGuideLineMark(DrawingSurface& board, const CanvasFrame& f);

}  // namespace pelvanto
