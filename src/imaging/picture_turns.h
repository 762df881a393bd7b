// Quarter and half turns, turns by any angle and the two mirrors of the
// editor picture. Each reads a picture and returns a new one; std::nullopt
// when the input is no well-formed editor picture (editor_picture.h) or the
// result would be beyond the size cap.
#pragma once

#include "imaging/editor_picture.h"

namespace pelvanto {

// A quarter turn clockwise as displayed: W × H becomes H × W.
std::optional<PictureBytes> rotatePicture90(const PictureBytes& picture);
// A quarter turn anticlockwise as displayed.
std::optional<PictureBytes> rotatePicture270(const PictureBytes& picture);
std::optional<PictureBytes> rotatePicture180(const PictureBytes& picture);
// Any angle in degrees, clockwise when positive; whole quarter turns give the
// quarter-turn results exactly. The corners the turned picture leaves are black.
std::optional<PictureBytes> rotatePictureByAngle(const PictureBytes& picture, float degrees);
// Top and bottom swapped (the menu's "水平": the horizontal mirror axis).
std::optional<PictureBytes> mirrorPictureTopBottom(const PictureBytes& picture);
// Left and right swapped (the menu's "垂直": the vertical mirror axis).
std::optional<PictureBytes> mirrorPictureLeftRight(const PictureBytes& picture);

}  // namespace pelvanto
