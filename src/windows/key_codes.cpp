/*
 * Translates Qt keys into the virtual-key codes and modifier number of key_codes.h. virtualKeyCode
 * tries, in order, the digit and letter ranges (whose Qt values already equal the codes), the
 * F1–F24 range, the keypad operators when the keypad flag is set, and then a fixed table; any
 * other key gives 0. keyPressOf pairs one event's code with keyStateOf's modifier number.
 */
#include "windows/key_codes.h"

#include <unordered_map>

namespace pelvanto {

namespace {

// Keys whose code does not follow from a range.
const std::unordered_map<int, int>& keyTable() {
    // Built once on the first call. Some keys share a code: Tab and Backtab give 9, Return and
    // Enter give 13.
    static const std::unordered_map<int, int> table = {
        {Qt::Key_Backspace, 8},
        {Qt::Key_Tab, 9},
        {Qt::Key_Backtab, 9},
        {Qt::Key_Clear, 12},
        {Qt::Key_Return, 13},
        {Qt::Key_Enter, 13},
        {Qt::Key_Shift, 16},
        {Qt::Key_Control, 17},
        {Qt::Key_Alt, 18},
        {Qt::Key_Pause, 19},
        {Qt::Key_CapsLock, 20},
        {Qt::Key_Escape, 27},
        {Qt::Key_Space, 32},
        {Qt::Key_PageUp, 33},
        {Qt::Key_PageDown, 34},
        {Qt::Key_End, 35},
        {Qt::Key_Home, 36},
        {Qt::Key_Left, 37},
        {Qt::Key_Up, 38},
        {Qt::Key_Right, 39},
        {Qt::Key_Down, 40},
        {Qt::Key_Print, 44},
        {Qt::Key_Insert, 45},
        {Qt::Key_Delete, 46},
        {Qt::Key_Meta, 91},
        {Qt::Key_Menu, 93},
        {Qt::Key_NumLock, 144},
        {Qt::Key_ScrollLock, 145},
        // Shifted digits of the main keyboard (US layout) are their digit key.
        {Qt::Key_ParenRight, 48},
        {Qt::Key_Exclam, 49},
        {Qt::Key_At, 50},
        {Qt::Key_NumberSign, 51},
        {Qt::Key_Dollar, 52},
        {Qt::Key_Percent, 53},
        {Qt::Key_AsciiCircum, 54},
        {Qt::Key_Ampersand, 55},
        {Qt::Key_Asterisk, 56},
        {Qt::Key_ParenLeft, 57},
        // Punctuation keys, plain and shifted.
        {Qt::Key_Semicolon, 186},
        {Qt::Key_Colon, 186},
        {Qt::Key_Equal, 187},
        {Qt::Key_Plus, 187},
        {Qt::Key_Comma, 188},
        {Qt::Key_Less, 188},
        {Qt::Key_Minus, 189},
        {Qt::Key_Underscore, 189},
        {Qt::Key_Period, 190},
        {Qt::Key_Greater, 190},
        {Qt::Key_Slash, 191},
        {Qt::Key_Question, 191},
        {Qt::Key_QuoteLeft, 192},
        {Qt::Key_AsciiTilde, 192},
        {Qt::Key_BracketLeft, 219},
        {Qt::Key_BraceLeft, 219},
        {Qt::Key_Backslash, 220},
        {Qt::Key_Bar, 220},
        {Qt::Key_BracketRight, 221},
        {Qt::Key_BraceRight, 221},
        {Qt::Key_Apostrophe, 222},
        {Qt::Key_QuoteDbl, 222},
    };
    return table;
}

// The numeric keypad's operator keys.
int keypadCode(int qtKey) {
    // 0 means "not a keypad operator", and virtualKeyCode then falls through to the table.
    switch (qtKey) {
        case Qt::Key_Asterisk:
            return 106;
        case Qt::Key_Plus:
            return 107;
        case Qt::Key_Minus:
            return 109;
        case Qt::Key_Period:
        case Qt::Key_Comma:  // the keypad's decimal key in locales with a comma
            return 110;
        case Qt::Key_Slash:
            return 111;
        default:
            return 0;
    }
}

}  // namespace

int virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;  // Qt's digit keys are '0'..'9'
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;  // and its letters 'A'..'Z'
    // For example, F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
    // Checked before the table because one Qt key names both the main key and the keypad key:
    // Key_Plus gives 187 without the keypad flag and 107 with it. Keypad digits were already
    // caught by the digit range, so they give 48–57.
    if (modifiers.testFlag(Qt::KeypadModifier))
        if (const int code = keypadCode(qtKey)) return code;
    const auto it = keyTable().find(qtKey);
    return it == keyTable().end() ? 0 : it->second;
}

int keyStateOf(Qt::KeyboardModifiers modifiers) {
    // For example, Ctrl+Shift gives 1 | 2 = 3; Meta and the keypad flag add nothing.
    int state = 0;
    if (modifiers.testFlag(Qt::ControlModifier)) state |= KeyState::Ctrl;
    if (modifiers.testFlag(Qt::ShiftModifier)) state |= KeyState::Shift;
    if (modifiers.testFlag(Qt::AltModifier)) state |= KeyState::Alt;
    return state;
}

KeyPress keyPressOf(const QKeyEvent& event) {
    return {virtualKeyCode(event.key(), event.modifiers()), keyStateOf(event.modifiers())};
}

}  // namespace pelvanto
