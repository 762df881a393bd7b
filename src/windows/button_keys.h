#pragma once
// Enter on a push button that has the focus presses it, as Space does, in
// every window of the program. Buttons built here are never a window's
// default button (Enter in a box commits the box and presses nothing), so
// without this a user who tabs to OK and presses Enter gets nothing. Buttons
// that Qt makes default itself (its message boxes, file and print dialogs)
// keep Qt's own handling.

namespace pelvanto {

// Once a process: Enter and the keypad's Enter press a focused push button.
void installEnterPressesFocusedButton();

}  // namespace pelvanto
