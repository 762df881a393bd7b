#pragma once
// Keys as the designer's handlers compare them: Windows virtual-key codes for
// keys (13 Enter, 37-40 arrows, 48-57 digits, 65-90 letters, 107 keypad +,
// 187 the = key) and one number for the modifiers (1 Ctrl, 2 Shift, 4 Alt,
// added together).
#include <QKeyEvent>

namespace pelvanto {

namespace KeyState {
inline constexpr int Ctrl = 1;
inline constexpr int Shift = 2;
inline constexpr int Alt = 4;
}  // namespace KeyState

// The virtual-key code of a Qt key; 0 for keys without one. Shifted symbols
// give the code of their key ("!" is the 1 key, 49). The digits of the
// numeric keypad give the codes of the digits (48-57), so every digit filter
// accepts them; the keypad's + - * / . keep their keypad codes (107 ...).
int virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The modifier number of Qt's modifiers; the keypad flag is no modifier.
int keyStateOf(Qt::KeyboardModifiers modifiers);

struct KeyPress {
    int code = 0;   // virtual-key code
    int state = 0;  // modifier number
};
KeyPress keyPressOf(const QKeyEvent& event);

}  // namespace pelvanto
