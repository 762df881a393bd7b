// Writing an exported picture under the name the user chose, encoded as its
// extension says: ".bmp" as the BMP bytes themselves, ".jpg", ".png" and
// ".tif" through Qt's writers with the BMP's resolution, ".wmf" and ".emf" as
// a metafile holding the picture. Other names (".BMP", ".gif", ".jpeg") are
// refused. A file is written whole or not at all: it goes to a temporary file
// that replaces the target only when complete.
#pragma once

#include <string>
#include <string_view>

#include "imaging/editor_picture.h"

namespace pelvanto {

// The six endings accepted, letter case counting.
bool hasPictureExtension(std::string_view path);

// The name a save dialog's answer is written under: as chosen when its file
// name has an ending, else with the ending of the chosen file type (the
// filters in the order bmp, jpg, png, tif, wmf, emf; ".bmp" for any other
// index).
std::string pathOfChosenPictureType(const std::string& path, int filterIndex);

// Writes `bmp` (a BMP file in memory) to `path`; true when the file was written.
bool savePictureByExtension(const std::string& path, const PictureBytes& bmp);

}  // namespace pelvanto
