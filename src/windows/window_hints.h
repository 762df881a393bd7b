#pragma once
// The size hints every top-level window of the program gives the window
// manager. Qt scales a window's hints by the scale factor and, at any factor
// but 1, sends a resize step of 1 pixel scaled (2 at 1.5) with the window's
// unset base size scaled too: -2 by -2. A window manager that reads that
// base as unsigned (fluxbox) makes the window 65534 x 65534 pixels, and the
// program then paints a picture of that size. Every window is shown with a
// base size of 0 by 0: its size as the program gives it. As it shows, a
// window is held to the screen's free area less the manager's frame, and a
// window the program placed (or that no manager places) keeps its frame,
// title strip first, on that area.
namespace pelvanto {

// Once a process: every top-level window, as it shows, on the X screen (the
// other platforms send no hints).
void installWindowHints();

}  // namespace pelvanto
