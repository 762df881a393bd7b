// Picture objects: the picture rendered at its box's size, with the mirror
// and quarter-turn steps of its edit history applied to the pixels, one
// colour optionally left out; a crossed placeholder for a database picture.
// The pixel routines also serve the preview and the print run.
#pragma once

#include <cstdint>
#include <vector>

#include "core/object_records.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

void drawPictureObject(DrawingSurface& surface, const PictureObject& picture, int32_t scrollX,
                       int32_t scrollY, float zoom, int32_t rulerOriginX, int32_t rulerOriginY);

// The record's picture rendered at width x height (the surface's unit) with
// its edit steps applied, as snapshot BMP bytes (empty picture: a BMP of no
// pixels, which loads as picture 0).
std::vector<uint8_t> rotatePicture(DrawingSurface& surface, const PictureObject& picture, int width,
                                   int height);

// rotatePicture straight into the picture store: the picture number (0 for
// an empty picture); the caller releases it.
int rotatedPicture(DrawingSurface& surface, const PictureObject& picture, int width, int height);

// In-place pixel steps on a board's content.
void mirrorPictureHorizontally(DrawingSurface& board);
void mirrorPictureVertically(DrawingSurface& board);
void rotatePictureQuarterTurn(DrawingSurface& board);      // clockwise; width and height swap
void rotatePictureQuarterTurnBack(DrawingSurface& board);  // counter-clockwise

// The picture at its own pixel size as snapshot bytes in which every pure
// black pixel has become (1, 1, 1), so that black can stay visible when the
// picture is drawn with (1, 1, 1) left out.
std::vector<uint8_t> replacePureBlackPixels(DrawingSurface& surface, int picture);

// The colour substituted for pure black.
inline constexpr Colour kNearBlack = 0x010101;

}  // namespace pelvanto
