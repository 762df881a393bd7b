/*
 * Advances serial texts by a signed step as fixed-width positional numbers. incrementSerialText
 * turns the text into digit values, adds the step from the last digit using floor division so that
 * negative steps borrow, and writes any remaining carry in front. nextSerialValue wraps that
 * result in a prefix, zero padding and a suffix, and serialOffsetForLabel gives the total step for
 * a label.
 */
#include "data/serial_numbers.h"

#include <cmath>

#include "platform/codepage.h"

namespace pelvanto {

namespace {

constexpr const char* kDigits36 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

int digitValue36(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return -1;
}

// Rounds toward negative infinity, unlike C++ division, which truncates: floorDiv(-2, 10) is -1
// and floorMod(-2, 10) is 8, which is exactly a borrow of one from the next digit.
long long floorDiv(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

long long floorMod(long long a, long long b) { return a - floorDiv(a, b) * b; }

}  // namespace

std::string incrementSerialText(std::string& serial, long long step, int style) {
    for (char& c : serial)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (serial.empty()) return {};
    const bool letters = style == kSerialLetters;
    const long long radix = style == kSerialHex ? 16 : style == kSerialBase36 ? 36 : 10;

    // Digit values, most significant first; any character outside the alphabet
    // leaves the text as it is.
    std::vector<long long> digits;
    digits.reserve(serial.size());
    for (char c : serial) {
        long long v;
        if (letters) {
            if (c < 'A' || c > 'Z') return serial;
            // Letters run A=1 to Z=26 with no zero digit, so the arithmetic below shifts by one
            // before dividing by 26.
            v = c - 'A' + 1;
        } else {
            v = digitValue36(c);
            if (v < 0) return serial;
        }
        digits.push_back(v);
    }

    long long carry = step;
    // Decimal "99" plus 1 gives digit 0 with carry 1, twice, and the carry becomes the front:
    // "100". Letters "Z" plus 1 gives 27−1=26, so digit A with carry 1, and then front "A": "AA".
    for (std::size_t i = digits.size(); i-- > 0;) {
        const long long sum = digits[i] + carry;
        if (letters) {
            digits[i] = floorMod(sum - 1, 26) + 1;
            carry = floorDiv(sum - 1, 26);
        } else {
            digits[i] = floorMod(sum, radix);
            carry = floorDiv(sum, radix);
        }
    }
    // Decimal "05" minus 7: 5−7 gives digit 8 with carry −1, then 0−1 gives digit 9 with carry −1,
    // so the text becomes "00".
    if (carry < 0) {
        // Below the smallest value of this width: stay at that smallest value.
        for (long long& d : digits) d = letters ? 1 : 0;
        carry = 0;
    }
    std::string front;
    while (carry > 0) {
        if (letters) {
            front.insert(front.begin(), static_cast<char>('A' + floorMod(carry - 1, 26)));
            carry = floorDiv(carry - 1, 26);
        } else {
            front.insert(front.begin(), kDigits36[carry % radix]);
            carry /= radix;
        }
    }
    std::string out = front;
    for (long long d : digits) out += letters ? static_cast<char>('A' + d - 1) : kDigits36[d];
    return out;
}

std::string nextSerialValue(int style, std::string& serial, long long step, const std::string& prefix,
                            const std::string& suffix) {
    const std::string advanced = incrementSerialText(serial, step, style);
    // Counts are UTF-8 characters, not bytes.
    const std::size_t have = utf8Characters(serial).size();
    const std::size_t got = utf8Characters(advanced).size();
    std::string out = prefix;
    if (have > got) out.append(have - got, '0');
    out += advanced;
    out += suffix;
    return out;
}

long long serialOffsetForLabel(int incrementMode, int step, int labelNumber) {
    const double d = incrementMode == 0 ? 1.0 : -1.0;
    // Worked out in double so that step × (n − 1) cannot overflow an int. Step 5 at label 3 gives
    // 10, or −10 when decreasing; label 1 always gives 0.
    const double total = d * static_cast<double>(step) * (static_cast<double>(labelNumber) - 1.0);
    if (std::isnan(total)) return 0;
    // Clamped just inside the long long range, because converting a double outside that range to
    // long long is undefined.
    if (total > 9.2e18) return static_cast<long long>(9.2e18);
    if (total < -9.2e18) return static_cast<long long>(-9.2e18);
    return static_cast<long long>(std::trunc(total));
}

}  // namespace pelvanto
