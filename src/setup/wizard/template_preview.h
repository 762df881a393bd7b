#pragma once
// The picture of a template fitted into the wizard's preview board.
#include <QImage>
#include <string>

namespace pelvanto {

// A board of the given pixel size (silver) with the template drawn fitted
// and centred; the bare board when the file cannot be read.
QImage templatePreview(const std::string& path, int widthPixels, int heightPixels);

}  // namespace pelvanto
