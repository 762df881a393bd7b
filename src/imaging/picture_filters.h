// Neighbourhood filters of the editor picture. Each value is computed from
// the input and written into a copy, so a changed pixel never feeds its
// neighbour; border rows and columns the filter does not reach, the header
// and the padding keep their input bytes. std::nullopt for an input that is
// no well-formed editor picture.
#pragma once

#include "imaging/editor_picture.h"

namespace pelvanto {

// 3 × 3 box mean (sum div 9) of every inner pixel, channel by channel.
std::optional<PictureBytes> softenPicture(const PictureBytes& picture);
// a + (a − b) div 2, clamped to 0 … 255, b the lower-left neighbour on screen.
std::optional<PictureBytes> sharpenPicture(const PictureBytes& picture);
// |a − b + 128|, capped at 255, b the upper-right neighbour on screen.
std::optional<PictureBytes> embossPicture(const PictureBytes& picture);

}  // namespace pelvanto
