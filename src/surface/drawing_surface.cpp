/*
 * Shared drawing helpers: the label-to-surface conversion every drawer uses, the per-item defaults
 * of fillBars and writeTextPieces for surfaces with no single-call path, and a board-to-board copy
 * of picture, state, size and pixels.
 */
#include "surface/drawing_surface.h"

#include <cmath>
#include <cstdlib>

#include "platform/numbers.h"

namespace pelvanto {

int labelToSurface(double millimetres, int rulerOrigin, int scroll, float zoom) {
    // The ruler origin counts by its magnitude. For example, 10 mm with origin -5, scroll 3 and
    // zoom 1 gives (10 + 5 - 3) x 100 = 1200.
    const double value = (millimetres + std::abs(static_cast<double>(rulerOrigin)) - scroll) *
                         static_cast<double>(zoom) * 100.0;
    // Saturating: a coordinate beyond the int range (a damaged file) stays at its bound.
    return truncToInt32(value);
}

void DrawingSurface::fillBars(const std::vector<SurfaceBar>& bars) {
    for (const SurfaceBar& b : bars) fillRectangle(b.x1, b.y1, b.x2, b.y2);
}

void DrawingSurface::writeTextPieces(const std::vector<SurfaceTextPiece>& pieces) {
    for (const SurfaceTextPiece& piece : pieces) writeText(piece.x, piece.y, piece.text);
}

void copyPictureBoxState(DrawingSurface& source, DrawingSurface& target) {
    target.clear();
    target.setPicture(source.picture());
    // Starts from the target's own state, so its font face, size and style stay; only the
    // escapement is taken from the source font.
    SurfaceState state = target.state();
    const SurfaceState& from = source.state();
    state.unit = from.unit;
    state.penStyle = from.penStyle;
    state.drawMode = from.drawMode;
    state.penWidth = from.penWidth;
    state.penColour = from.penColour;
    state.brushKind = from.brushKind;
    state.brushColour = from.brushColour;
    state.textColour = from.textColour;
    state.font.escapement = from.font.escapement;
    state.backgroundColour = from.backgroundColour;
    state.textBackground = from.textBackground;
    target.setState(state);
    target.resize(source.pixelWidth(), source.pixelHeight());
    source.copyTo(target);
}

}  // namespace pelvanto
