// Scaling by percentages and skewing by an angle of the editor picture. Each
// returns a new picture, or std::nullopt for an input that is no well-formed
// editor picture and for values that give no picture or one beyond the cap:
// a negative percentage, a size of 0, a skew of 90 degrees or more.
#pragma once

#include "imaging/editor_picture.h"

namespace pelvanto {

// Nearest-neighbour scaling by x and y percent (0 counts as 100).
std::optional<PictureBytes> scalePicture(const PictureBytes& picture, std::int32_t xPercent,
                                         std::int32_t yPercent);
// Rows shifted sideways, more toward the top; the picture widens.
std::optional<PictureBytes> skewPictureHorizontal(const PictureBytes& picture, float degrees);
// Columns shifted upward, more toward the right (left for a negative angle).
std::optional<PictureBytes> skewPictureVertical(const PictureBytes& picture, float degrees);

}  // namespace pelvanto
