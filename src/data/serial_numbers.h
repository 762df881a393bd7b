#pragma once
// Serial numbers of barcodes and texts: positional arithmetic on serial texts
// in decimal, hexadecimal, letters (bijective A..Z) and base 36.
#include <string>

#include "core/object_types.h"

namespace pelvanto {

// SerialStyle: 0 decimal, 1 hexadecimal, 2 letters, 3 base 36; any other
// value is decimal.
inline constexpr int kSerialDecimal = SerialStyle::Decimal;
inline constexpr int kSerialHex = SerialStyle::Hexadecimal;
inline constexpr int kSerialLetters = SerialStyle::Letters;
inline constexpr int kSerialBase36 = SerialStyle::Base36;

// Upper-cases `serial` in place, then returns it advanced by `step`. A text
// holding a character outside the style's alphabet comes back unchanged (upper
// case). The result never has fewer digits than the input. A decrement below
// the smallest value of the text's width stops at that smallest value
// ("0" digits, or "A" letters) instead of producing digits that stand for no
// value.
std::string incrementSerialText(std::string& serial, long long step, int style);

// prefix + zero padding to the start text's character count +
// incrementSerialText(serial, step, style) + suffix.
std::string nextSerialValue(int style, std::string& serial, long long step, const std::string& prefix,
                            const std::string& suffix);

// The total step of label n: d × step × (n − 1), d = −1 when the increment
// mode decreases; truncated toward zero.
long long serialOffsetForLabel(int incrementMode, int step, int labelNumber);

}  // namespace pelvanto
