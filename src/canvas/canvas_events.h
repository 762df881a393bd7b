// What the canvas widget hands the controller: pointer positions already in
// canvas units (hundredths of a millimetre at screen scale, counted from the
// canvas's top-left corner) and the modifier keys as one number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pelvanto {

// Modifier keys added together; the canvas compares the sum with exact values.
inline constexpr int kKeyCtrl = 1;
inline constexpr int kKeyShift = 2;
inline constexpr int kKeyAlt = 4;

struct CanvasPointer {
    int32_t x = 0;
    int32_t y = 0;
    int keys = 0;
    friend bool operator==(const CanvasPointer&, const CanvasPointer&) = default;
};

// Keys the canvas acts on, independent of the toolkit's key codes.
enum class CanvasKey { Other, Left, Right, Up, Down, Delete, Escape, Plus };

// Passed with Plus when the key is the numeric keypad's.
inline constexpr int kKeyKeypad = 8;

}  // namespace pelvanto
