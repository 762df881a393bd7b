#pragma once
// The pictures of the toolbar buttons, drawn by the program: a small glyph
// per button on the strip's colours, so no picture files are needed.
#include <QIcon>
#include <string>

namespace pelvanto {

// The icon of a button with this tip (the design tip) on a strip.
QIcon toolbarIcon(const std::string& toolbar, int index, const std::string& tip);

}  // namespace pelvanto
