#pragma once
// Text <-> number in the C locale, the way the label designer reads and writes
// numbers everywhere: a text is read as the number at its start (leading
// blanks skipped), and a text that does not start with a number reads as 0.
#include <cstdint>
#include <string>
#include <string_view>

namespace pelvanto {

// The number at the start of `text`: optional blanks, an optional sign,
// digits with an optional decimal point, an optional exponent. "12abc" reads
// 12, "2.9" 2.9, ".5" 0.5, "abc", "" and "-" read 0. Never NaN or infinite:
// a value beyond the double range reads as the largest double of its sign.
double textToNumber(std::string_view text);

// textToNumber, then truncated toward zero and saturated to int32.
int32_t textToInt(std::string_view text);

// Truncation toward zero that saturates at the int32 bounds; NaN gives 0.
int32_t truncToInt32(double value);

// The tolerance with which the designer compares numbers.
inline constexpr double kNumberTolerance = 1e-7;

// True when the magnitude of `value` is above 1e-7.
bool isNonZero(double value);

// True when `a` and `b` differ by at most 1e-7.
bool nearlyEqual(double a, double b);

// `value` with exactly `decimals` digits after the point, rounded, no
// thousands separators, C locale ("210.00"); -0 is written as 0.
std::string formatFixed(double value, int decimals);

// `value` in plain number form: no exponent, no trailing zeros after the
// point, no point for a whole number ("12", "2.5", "-0.125"); up to 15
// significant digits.
std::string formatNumber(double value);

// A 32-bit float in plain number form: the shortest text that reads back as
// the same float, without exponent ("12.7" for 12.7f, "90" for 90.0f).
std::string formatFloat32(float value);

}  // namespace pelvanto
