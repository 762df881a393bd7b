#include "print/pdf_numbers.h"

#include <cmath>
#include <cstdint>

namespace pelvanto {

namespace {

// The digits of `value`, most significant first; how many in `count`.
char* writeDigits(char* out, std::uint32_t value, int& count) {
    char reversed[10];
    count = 0;
    while (value != 0) {
        reversed[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    for (int i = count; i > 0; --i) *out++ = reversed[i - 1];
    return out;
}

}  // namespace

char* writePdfReal(char* out, double value) {
    if (value < 0) {
        *out++ = '-';
        value = -value;
    }
    auto integer = static_cast<std::uint32_t>(value);
    const double fraction = value - static_cast<double>(integer);
    int billionths = static_cast<int>(fraction * 1000000000);
    if (billionths == 1000000000) {
        ++integer;
        billionths = 0;
    }
    // Nine significant digits at most: each integer digit takes one from
    // the fraction.
    int place = 100000000;
    int digits = 0;
    if (integer == 0) {
        *out++ = '0';
    } else {
        out = writeDigits(out, integer, digits);
        for (int i = 0; i < digits; ++i) {
            place /= 10;
            billionths /= 10;
        }
    }
    if (billionths != 0) {
        *out++ = '.';
        for (; place != 0; place /= 10) *out++ = static_cast<char>('0' + (billionths / place) % 10);
    }
    *out++ = ' ';
    return out;
}

char* writePdfInteger(char* out, int value) {
    std::uint32_t magnitude = static_cast<std::uint32_t>(value);
    if (value < 0) {
        *out++ = '-';
        magnitude = 0u - magnitude;
    }
    int digits = 0;
    if (magnitude == 0)
        *out++ = '0';
    else
        out = writeDigits(out, magnitude, digits);
    *out++ = ' ';
    return out;
}

}  // namespace pelvanto
