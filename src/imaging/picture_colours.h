// Colour operations of the editor picture, pixel by pixel; the header and
// the row padding stay as they are. std::nullopt for an input that is no
// well-formed editor picture or an unknown channel or mode.
#pragma once

#include "imaging/editor_picture.h"

namespace pelvanto {

// Each pixel becomes (blue + green + red) div 3 in all three bytes.
std::optional<PictureBytes> greyscalePicture(const PictureBytes& picture);
// Each byte v becomes 255 − v.
std::optional<PictureBytes> invertPicture(const PictureBytes& picture);
// The grey level in one channel (1 blue, 2 green, 3 red), the others 0.
std::optional<PictureBytes> singleColourPicture(const PictureBytes& picture, int channel);
// Mode 1: every byte 10 levels up (at most 255); mode 2: 10 down (at least 0).
std::optional<PictureBytes> adjustPictureBrightness(const PictureBytes& picture, int mode);

}  // namespace pelvanto
