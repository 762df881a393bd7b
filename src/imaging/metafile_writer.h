// Windows metafiles (WMF with the placeable header, and EMF) that hold one
// picture: the picture's device-independent bitmap stretched over the
// picture's own size, so a program that opens the file shows the picture.
#pragma once

#include <optional>

#include "imaging/editor_picture.h"

namespace pelvanto {

// From a BMP file in memory (any bit count); std::nullopt when the bytes hold
// no BMP or the picture is too large for the format (WMF: 32767 pixels).
std::optional<PictureBytes> enhancedMetafileOf(const PictureBytes& bmp);
std::optional<PictureBytes> windowsMetafileOf(const PictureBytes& bmp);

}  // namespace pelvanto
