#pragma once
// Where a top-level window stands on the screen, as the X server has it.
// Qt keeps its own idea of it (QWindow::position): mapToGlobal, the place a
// combo's list opens at and the start of a move by the window manager all
// come from it. A window manager that takes a new window into its frame and
// places the frame while Qt asks where the window is leaves Qt with the
// window's place inside the unplaced frame (its top left, 0,0) and tells it
// nothing more: every list then opens at its box's place in the window taken
// as a place on the screen, and a drag moves the window by its own place.
#include <QPoint>
#include <QWidget>
#include <optional>

class QWindow;

namespace pelvanto {

// The server's place of the window's top left (device-independent pixels);
// none off the X platform or before the window has a native window.
std::optional<QPoint> serverPlaceOf(const QWindow& window);

// Sets Qt's idea of the place of `window` (a top-level window) to the
// server's where they differ; true when it did. Nothing moves on the screen,
// and a maximized or full-screen window keeps its state (Qt takes its place
// once the server has passed the notice on, not at once).
bool keepPlaceAsServerSays(QWidget& window);

// Once a process: every top-level window is checked as it is exposed (shown,
// placed by the window manager) and at every press of a mouse button in it.
void installWindowPlaceCheck();

}  // namespace pelvanto
