// Qt keys and modifiers as the virtual-key codes and modifier numbers the
// designer's handlers compare.
#include "windows/key_codes.h"

#include <gtest/gtest.h>

namespace pelvanto {
namespace {

// The table fixes how virtualKeyCode reads a key together with its modifiers. The keypad flag
// sends Key_Plus to 107 and Key_Minus to 109, where Key_Plus with Shift gives 187, the code of the
// = key, and a plain Key_Minus gives 189. Keypad digits keep the main row's code, so Key_7 gives
// 55, and Key_Exclam with Shift gives 49, the 1 key's code.
TEST(KeyCodes, QtKeysMapToVirtualKeyCodes) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int code;
    };
    const Case cases[] = {
        {Qt::Key_Return, {}, 13},
        {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_Escape, {}, 27},
        {Qt::Key_Backspace, {}, 8},
        {Qt::Key_Delete, {}, 46},
        {Qt::Key_Left, {}, 37},
        {Qt::Key_Up, {}, 38},
        {Qt::Key_Right, {}, 39},
        {Qt::Key_Down, {}, 40},
        {Qt::Key_0, {}, 48},
        {Qt::Key_9, {}, 57},
        {Qt::Key_7, Qt::KeypadModifier, 55},  // keypad digits count as digits
        {Qt::Key_A, {}, 65},
        {Qt::Key_Z, Qt::ShiftModifier, 90},
        {Qt::Key_Exclam, Qt::ShiftModifier, 49},  // Shift+1
        {Qt::Key_Equal, {}, 187},
        {Qt::Key_Plus, Qt::ShiftModifier, 187},   // Shift and the = key
        {Qt::Key_Plus, Qt::KeypadModifier, 107},  // the keypad's +
        {Qt::Key_Minus, Qt::KeypadModifier, 109},
        {Qt::Key_Minus, {}, 189},
        {Qt::Key_F1, {}, 112},
        {Qt::Key_F7, Qt::ShiftModifier, 118},
        {Qt::Key_unknown, {}, 0},
    };
    // A failing case reports its Qt key in hexadecimal.
    for (const Case& c : cases) EXPECT_EQ(virtualKeyCode(c.key, c.modifiers), c.code) << std::hex << c.key;
}

// keyStateOf adds Control as 1, Shift as 2 and Alt as 4, so Control with Shift gives 3. The keypad
// flag adds nothing.
TEST(KeyCodes, ModifiersAddUpAndTheKeypadFlagIsNone) {
    EXPECT_EQ(keyStateOf(Qt::NoModifier), 0);
    EXPECT_EQ(keyStateOf(Qt::ControlModifier), 1);
    EXPECT_EQ(keyStateOf(Qt::ShiftModifier), 2);
    EXPECT_EQ(keyStateOf(Qt::AltModifier), 4);
    EXPECT_EQ(keyStateOf(Qt::ControlModifier | Qt::ShiftModifier), 3);
    EXPECT_EQ(keyStateOf(Qt::ShiftModifier | Qt::KeypadModifier), 2);
    // keyPressOf takes both numbers from the event: keypad 4 with Shift gives code 52, the main
    // row's 4, and state 2, because only Shift counts.
    const QKeyEvent press(QEvent::KeyPress, Qt::Key_4, Qt::KeypadModifier | Qt::ShiftModifier, "4");
    EXPECT_EQ(keyPressOf(press).code, 52);
    EXPECT_EQ(keyPressOf(press).state, 2);
}

}  // namespace
}  // namespace pelvanto
