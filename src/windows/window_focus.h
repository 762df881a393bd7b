#pragma once
// A window that closes gives the focus back to the window that was active
// when it opened. A window manager does this for the windows it manages;
// with none, the X server gives the focus to the screen's root when the
// focused window goes, and no key would reach the program until a click.
class QWidget;

namespace pelvanto {

// Whether a window manager runs on the X screen: it names itself on the
// root window, and the window it names is there and names itself (a manager
// that ended leaves its name on the root). False off X. A manager gives the
// focus on by itself, and a request of ours could come after the next window
// opened and raise the one below over it.
bool windowManagerRuns();

// Whether the widget is a window of the program's own that a manager frames
// and the focus returns to: menus, lists, tips and the start window aside.
bool isFramedWindow(const QWidget& w);

// Whether a part of the control shows in its window: one of no size, or one
// its parents clip away (outside its page, past a panel's edge), shows none.
// A parent marked with kScrollsToFocusProperty scrolls the control that gets
// the focus into sight: it clips none of them away.
bool showsInItsWindow(const QWidget& w);
inline constexpr const char* kScrollsToFocusProperty = "pvScrollsToFocus";

// Once a process: every top-level window of the program, as it shows and
// hides (menus, lists and tips aside), on an X screen without a window
// manager.
void installWindowFocusReturn();

// Once a process: Tab, Shift+Tab and a window's first focus pass over the
// controls that show nothing in their window (of no size, clipped away by a
// parent), so the focus rests only on a control the user sees.
void installShownFocusWalk();

}  // namespace pelvanto
