#pragma once
// A window that closes gives the focus back to the window that was active
// when it opened. A window manager does this for the windows it manages;
// with none, the X server gives the focus to the screen's root when the
// focused window goes, and no key would reach the program until a click.
namespace pelvanto {

// Once a process: every top-level window of the program, as it shows and
// hides (menus, lists and tips aside), on an X screen without a window
// manager.
void installWindowFocusReturn();

}  // namespace pelvanto
