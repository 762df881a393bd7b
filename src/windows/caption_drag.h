#pragma once
// Frameless small windows are moved by their caption label: a left or right
// button press on it starts a window move, as a press on a title bar would.
#include <QWidget>

namespace pelvanto {

// Makes a press on `caption` move its window: through the window system's
// own move where it offers one, else by following the mouse until release.
void enableCaptionDrag(QWidget& caption);

}  // namespace pelvanto
