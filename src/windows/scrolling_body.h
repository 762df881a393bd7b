#pragma once
// A window held to a small screen's free area (window_hints.h) keeps what it
// holds reachable: its buttons stay on the screen and the rest scrolls. A
// window is laid out by absolute places, so one made smaller than its
// controls need (a tall window at a large scale factor) would cut off its
// button row at the bottom and the buttons lined up with its right edge.
#include <vector>

class QScrollArea;
class QWidget;

namespace pelvanto {

// From when `window` is smaller than its controls need (its size as the
// screen holds it, against the places its controls were given and the
// margins its design keeps round them), the controls of `body` (children of
// one container: the window itself, or a board filling it) go into a
// frameless scroll area at their place, made as much smaller as the window
// lacks; the container's other controls below the body (the button row)
// move up with the window's bottom edge, those lined up with the body's
// right edge or beside it move with the window's right edge, and the frames
// round them and the boards holding the container follow the window's size.
// A scroll bar that takes room the body needs is given that room where the
// screen has it. Tab and the mnemonic keys into a control scrolled away
// scroll it into sight. A window with the room its controls need is left as
// it is: no scroll area, no scroll bars (the pixel or two a fractional
// scale factor's rounding takes from a window is no lack of room).
void installScrollingBody(QWidget& window, std::vector<QWidget*> body);

// The scroll area the body of `window` went into; none while it had room.
QScrollArea* scrollingBodyOf(const QWidget& window);

}  // namespace pelvanto
