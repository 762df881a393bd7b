/*
 * Readies a surface as the ground of a small set-up picture: drawing unit, cleared ground colour,
 * one-unit solid pen.
 */
#include "setup/miniature_board.h"

#include "surface/drawing_surface.h"

namespace pelvanto {

namespace {

constexpr SurfaceColour kMiniatureGround = 0xE2EDEF;  // RGB(239, 237, 226)

}  // namespace

MiniatureExtent clearMiniatureBoard(DrawingSurface& board) {
    board.setUnit(SurfaceUnit::DrawingUnit);
    board.setBackgroundColour(kMiniatureGround);
    board.clear();
    board.setPenStyle(kPenSolid);
    board.setPenWidth(1);
    // The unit is set first, so fromPixelsX/Y give the pixel size in the drawing unit just chosen.
    return {static_cast<float>(board.fromPixelsX(board.pixelWidth())),
            static_cast<float>(board.fromPixelsY(board.pixelHeight()))};
}

}  // namespace pelvanto
