#pragma once
// Frameless small windows are moved by their caption label: a left or right
// button press on it starts a window move, as a press on a title bar would.
#include <QWidget>
#include <cstdint>

namespace pelvanto {

// Every title strip (a window's caption label, a floating toolbar's title)
// has one look: white text on this colour (0x00BBGGRR: red 0, green 64,
// blue 128), unless its definition gives colours of its own.
inline constexpr uint32_t kTitleStripColour = 8404992;
inline constexpr uint32_t kTitleStripTextColour = 16777215;

// Makes a press on `caption` move its window: through the window system's
// own move where it offers one, else by following the mouse until release.
void enableCaptionDrag(QWidget& caption);

}  // namespace pelvanto
