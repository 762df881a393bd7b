/*
 * Formats the numbers of a PDF content stream into a buffer the caller supplies, with no bounds
 * check. The caller must leave kPdfNumberMaxLength bytes free. A table of digit pairs turns every
 * two decimal digits into one two-byte copy, both for the leading digits (writeDigits) and for the
 * fixed-width fraction (writePadded).
 */
#include "print/pdf_numbers.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace pelvanto {

namespace {

// "00" to "99".
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

int digitCount(std::uint32_t value) {
    int count = 1;
    // The count stops at 10, the most digits a 32-bit value has. The last multiplication wraps
    // harmlessly because the loop exits right after it.
    for (std::uint32_t limit = 10; count < 10 && value >= limit; limit *= 10) ++count;
    return count;
}

char* writePair(char* out, std::uint32_t pair) {
    // `pair` must be 0 to 99.
    std::memcpy(out, kDigitPairs + 2 * pair, 2);
    return out + 2;
}

// The digits of `value`, most significant first (one "0" for zero); how many
// in `count`. Positions on a page mostly have up to four.
char* writeDigits(char* out, std::uint32_t value, int& count) {
    if (value < 10) {
        count = 1;
        *out = static_cast<char>('0' + value);
        return out + 1;
    }
    if (value < 100) {
        count = 2;
        return writePair(out, value);
    }
    if (value < 1000) {
        count = 3;
        *out = static_cast<char>('0' + value / 100);
        return writePair(out + 1, value % 100);
    }
    if (value < 10000) {
        count = 4;
        return writePair(writePair(out, value / 100), value % 100);
    }
    // Digits are written from the right, two per step. For 123456, "56", then "34", then "12" are
    // written into six places.
    count = digitCount(value);
    char* at = out + count;
    while (value >= 100) {
        at -= 2;
        writePair(at, value % 100);
        value /= 100;
    }
    if (value >= 10)
        writePair(at - 2, value);
    else
        at[-1] = static_cast<char>('0' + value);
    return out + count;
}

// `value` in `width` digits, zeros in front.
char* writePadded(char* out, std::uint32_t value, int width) {
    char* at = out + width;
    int left = width;
    // For 5 in width 3, "05" fills the last two places and the odd place gets '0', giving "005".
    for (; left >= 2; left -= 2) {
        const std::uint32_t pair = value % 100;
        value /= 100;
        at -= 2;
        std::memcpy(at, kDigitPairs + 2 * pair, 2);
    }
    if (left != 0) at[-1] = static_cast<char>('0' + value % 10);
    return out + width;
}

}  // namespace

char* writePdfReal(char* out, double value) {
    if (value < 0) {
        *out++ = '-';
        value = -value;
    }
    auto integer = static_cast<std::uint32_t>(value);
    const double fraction = value - static_cast<double>(integer);
    // Digits are cut, not rounded: 2.5 gives integer 2 and 500000000 billionths.
    int billionths = static_cast<int>(fraction * 1000000000);
    // A fraction just below 1 can reach 1000000000 after the multiplication; it is carried into
    // the integer.
    if (billionths == 1000000000) {
        ++integer;
        billionths = 0;
    }
    // Nine significant digits at most: each integer digit takes one from
    // the fraction, which is written in full.
    int digits = 0;
    if (integer == 0) {
        *out++ = '0';
    } else {
        out = writeDigits(out, integer, digits);
        // Each integer digit drops one fraction digit. For 1234.5, the 500000000 billionths become
        // 50000, written in 5 places as "1234.50000 ".
        for (int i = 0; i < digits && billionths != 0; ++i) billionths /= 10;
    }
    // No point is written when the cut fraction is zero, so 3.0000000001 gives "3 ".
    if (billionths != 0) {
        *out++ = '.';
        out = writePadded(out, static_cast<std::uint32_t>(billionths), 9 - digits);
    }
    *out++ = ' ';
    return out;
}

char* writePdfInteger(char* out, int value) {
    std::uint32_t magnitude = static_cast<std::uint32_t>(value);
    if (value < 0) {
        *out++ = '-';
        // Negating in unsigned gives 2147483648 for the lowest int, with no signed overflow.
        magnitude = 0u - magnitude;
    }
    int digits = 0;
    out = writeDigits(out, magnitude, digits);
    *out++ = ' ';
    return out;
}

}  // namespace pelvanto
