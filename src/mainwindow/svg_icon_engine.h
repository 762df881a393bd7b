#pragma once
// An icon drawn from an SVG file that is parsed once a process: every icon of
// the same file shares one QSvgRenderer, and the pixmaps it draws are kept in
// QPixmapCache by file, size, mode and state. The pictures are those of Qt's
// own SVG icon engine, which parses the file again for every size and mode it
// draws and is loaded as a plugin.
#include <QIcon>
#include <QString>

namespace pelvanto {

// The icon of the SVG file (a resource path such as ":/icons/zoom-in.svg");
// the null icon when the file is missing or is not SVG Qt can draw.
QIcon svgFileIcon(const QString& fileName);

}  // namespace pelvanto
