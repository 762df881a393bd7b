// Block operations of the editor picture: the 3 × 3 mosaic and the 2 × 2
// enlargement of the menu's "分辨率1/2". std::nullopt for an input that is no
// well-formed editor picture, and for an enlargement beyond the size cap.
#pragma once

#include "imaging/editor_picture.h"

namespace pelvanto {

// Whole 3 × 3 blocks from the bottom-left corner filled with their mean
// colour; the one or two rows and columns left over keep their colours.
std::optional<PictureBytes> mosaicPicture(const PictureBytes& picture);
// Every pixel as a 2 × 2 block: twice the width and height, nearest neighbour.
std::optional<PictureBytes> halvePictureResolution(const PictureBytes& picture);

}  // namespace pelvanto
