/*
 * Converts between text and double in the C locale, whatever the process locale is. textToNumber
 * scans the longest number at the start of the text by hand and parses it with from_chars, calling
 * a C-locale strtod only when the value is out of range. textToInt and the tolerance tests build
 * on it. formatFixed rounds in decimal on the digits of a 15-significant-digit print, and
 * formatNumber and formatFloat32 write numbers without an exponent. The only state is one C
 * locale, created on first overflow or underflow.
 */
#include "platform/numbers.h"

#include <locale.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace pelvanto {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

double textToNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    // The span to parse starts at the sign, so a sign with no digits after it still gives no
    // number.
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    // A lone ".", a bare sign or text with no digits reads 0 here, before any exponent is looked
    // at.
    if (digits == 0) return 0.0;
    // An exponent counts only when digits follow it ("2e" reads 2).
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) ++j;
            i = j;
        }
    }
    std::string_view number = text.substr(start, i - start);
    const bool negative = !number.empty() && number.front() == '-';
    // The sign is taken off and applied at the end, as from_chars accepts no leading '+'.
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) number.remove_prefix(1);
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone on overflow and underflow alike;
        // the C-locale strtod tells them apart (HUGE_VAL or a tiny value).
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
        const std::string copy(number);
        value = strtod_l(copy.c_str(), nullptr, cLocale);
        // Underflow gives a tiny value and reads as 0. Overflow gives HUGE_VAL, which the next
        // check makes DBL_MAX: "-1e400" reads as -DBL_MAX.
        if (std::fabs(value) < 1.0) value = 0.0;
    } else if (result.ec != std::errc()) {
        return 0.0;
    }
    if (!std::isfinite(value)) value = DBL_MAX;
    return negative ? -value : value;
}

int32_t truncToInt32(double value) {
    if (std::isnan(value)) return 0;
    const double t = std::trunc(value);
    // The bounds are compared after truncation, so 2147483647.9 truncates to 2147483647 and 3e9
    // saturates to it.
    if (t >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (t <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(t);
}

int32_t textToInt(std::string_view text) { return truncToInt32(textToNumber(text)); }

bool isNonZero(double value) { return std::fabs(value) > kNumberTolerance; }

bool nearlyEqual(double a, double b) { return std::fabs(a - b) <= kNumberTolerance; }

std::string formatFixed(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > 30) decimals = 30;
    if (!std::isfinite(value)) value = 0.0;
    // Rounded in decimal, half away from zero, after taking the value to 15
    // significant digits: 2.345 is stored as 2.34499999..., yet a user who
    // typed it expects "2.35".
    char buffer[64];
    // "%.14e" gives 15 significant digits: 2.345 prints as "2.34500000000000e+00", so digits are
    // "234500000000000" and the exponent is 0.
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    std::string digits;
    for (const char* c = buffer; *c && *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9') digits += *c;
    const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    // digits d0 d1 ... stand for d0.d1d2... x 10^exponent.
    int pointAt = exponent + 1;  // digits before the decimal point
    const int keep = pointAt + decimals;
    // keep < 0 means the value lies below the last kept decimal by more than a digit: 0.0004 with
    // 2 decimals has pointAt -3 and keep -1, and gives "0.00". With keep == 0 it can still round
    // up: 0.006 becomes "0.01".
    if (keep < 0) {
        digits = "0";
        pointAt = 1;
    } else {
        if (keep < static_cast<int>(digits.size())) {
            // With 2.345 and 2 decimals, keep is 3 and digits[3] is '5', so "234" rounds up to
            // "235" and the result is "2.35".
            const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
            digits.resize(static_cast<std::size_t>(keep));
            if (up) {
                int i = keep - 1;
                while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
                    digits[static_cast<std::size_t>(i--)] = '0';
                if (i >= 0)
                    ++digits[static_cast<std::size_t>(i)];
                else {
                    // A carry through every digit adds a leading 1: 9.996 with 2 decimals turns
                    // "999" into "1000" with pointAt 2, giving "10.00".
                    digits.insert(digits.begin(), '1');
                    ++pointAt;
                }
            }
        }
        digits.resize(static_cast<std::size_t>(std::max(pointAt + decimals, 0)), '0');
    }
    std::string whole, fraction;
    if (pointAt <= 0) {
        whole = "0";
        fraction = std::string(static_cast<std::size_t>(-pointAt), '0') + digits;
    } else {
        whole = digits.substr(0, static_cast<std::size_t>(pointAt));
        fraction = digits.substr(static_cast<std::size_t>(pointAt));
    }
    fraction.resize(static_cast<std::size_t>(decimals), '0');
    const auto firstNonZero = whole.find_first_not_of('0');
    whole = firstNonZero == std::string::npos ? "0" : whole.substr(firstNonZero);
    std::string text = whole;
    if (decimals > 0) text += "." + fraction;
    // The sign of a value that rounds to zero means nothing to a user.
    if (value < 0 && text.find_first_of("123456789") != std::string::npos) text.insert(text.begin(), '-');
    return text;
}

std::string formatNumber(double value) {
    if (!std::isfinite(value)) value = 0.0;
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    std::string text = buffer;
    // "%.15g" switches to an exponent for magnitudes of 1e15 and above or below 1e-4.
    if (text.find_first_of("eE") != std::string::npos) {
        // Plain form for very large and very small magnitudes: enough fixed
        // decimals for 15 significant digits, then trim.
        const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
        // 1.5e-5 has exponent -5, so it prints with 19 decimals and is trimmed to "0.000015". The
        // cap of 340 keeps the text of the smallest doubles inside the buffer.
        const int decimals = exponent >= 14 ? 0 : 14 - exponent;
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals > 340 ? 340 : decimals, value);
        text = buffer;
    }
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    // A negative zero, or a negative value whose printed digits are all zero, is trimmed down to
    // "-0".
    if (text == "-0") text = "0";
    return text;
}

std::string formatFloat32(float value) {
    if (!std::isfinite(value)) value = 0.0f;
    char buffer[128];
    // Fixed format without a precision gives the shortest text that reads back as the same float.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc()) return formatNumber(value);
    std::string text(buffer, result.ptr);
    if (text == "-0") text = "0";
    return text;
}

}  // namespace pelvanto
