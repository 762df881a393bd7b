/*
 * Checks the text-to-number readers and the formatters. textToNumber reads the decimal number at
 * the start of a text after blanks, and textToInt truncates it and clamps it to int32. Further
 * checks cover zero and equality within a small tolerance, fixed-decimal formatting that rounds
 * half away from zero, and the plain form without exponent or trailing zeros.
 */
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace pelvanto {
namespace {

TEST(Numbers, TextReadsTheNumberAtItsStart) {
    struct Case {
        const char* text;
        double value;
    };
    // Hex, "inf", "nan" and full-width digits give 0. Reading stops at the first character that
    // cannot continue the number, so "1,5" gives 1 and an exponent without digits ("1e", "1e+") is
    // dropped. Overflow clamps to ±DBL_MAX, and underflow gives 0.
    const Case cases[] = {
        {"", 0},         {"abc", 0},         {"-", 0},
        {".", 0},        {"+.", 0},          {"12", 12},
        {"  12", 12},    {"\t-3.5", -3.5},   {"2.9", 2.9},
        {".5", 0.5},     {"5.", 5},          {"12abc", 12},
        {"1,5", 1},      {"1e3", 1000},      {"1e", 1},
        {"1e+", 1},      {"2.5E-1x", 0.25},  {"+7", 7},
        {"0x1A", 0},     {"inf", 0},         {"nan", 0},
        {"210.00", 210}, {"-100", -100},     {"1 2", 1},
        {"１２", 0},     {"1e400", DBL_MAX}, {"-1e400", -DBL_MAX},
        {"1e-400", 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(textToNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(Numbers, IntegerReadTruncatesTowardZeroAndSaturates) {
    // Truncation goes toward zero on both sides: 2.9 gives 2 and -2.9 gives -2.
    EXPECT_EQ(textToInt("2.9"), 2);
    EXPECT_EQ(textToInt("-2.9"), -2);
    EXPECT_EQ(textToInt("no number"), 0);
    EXPECT_EQ(textToInt("2147483647"), 2147483647);
    // One past INT32_MAX clamps to the maximum instead of wrapping.
    EXPECT_EQ(textToInt("2147483648"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(textToInt("-2147483648"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(textToInt("-99999999999"), std::numeric_limits<int32_t>::min());
    // NaN gives 0, and the infinities clamp to the int32 ends.
    EXPECT_EQ(truncToInt32(std::nan("")), 0);
    EXPECT_EQ(truncToInt32(INFINITY), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(truncToInt32(-INFINITY), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(truncToInt32(-0.999), 0);
}

TEST(Numbers, NonZeroAndEqualityUseTheTolerance) {
    EXPECT_FALSE(isNonZero(0.0));
    // The tolerance lies between 1e-7 and 2e-7: 1e-7 counts as zero and 2e-7 does not, and
    // nearlyEqual uses the same bound.
    EXPECT_FALSE(isNonZero(1e-7));
    EXPECT_FALSE(isNonZero(-1e-8));
    EXPECT_TRUE(isNonZero(2e-7));
    EXPECT_TRUE(isNonZero(-2e-7));
    EXPECT_TRUE(nearlyEqual(1.0, 1.0 + 5e-8));
    EXPECT_FALSE(nearlyEqual(1.0, 1.0 + 2e-7));
}

TEST(Numbers, FixedDecimalsRoundInTheCLocale) {
    EXPECT_EQ(formatFixed(210, 2), "210.00");
    EXPECT_EQ(formatFixed(2.345, 2), "2.35");  // stored as 2.3449999...
    EXPECT_EQ(formatFixed(2.25, 1), "2.3");    // half away from zero
    EXPECT_EQ(formatFixed(-2.25, 1), "-2.3");
    // Rounding carries into the integer part: 9.995 becomes "10.00".
    EXPECT_EQ(formatFixed(9.995, 2), "10.00");
    EXPECT_EQ(formatFixed(0.004, 2), "0.00");
    EXPECT_EQ(formatFixed(0.005, 2), "0.01");
    EXPECT_EQ(formatFixed(0.0, 2), "0.00");
    EXPECT_EQ(formatFixed(123.456, 0), "123");
    EXPECT_EQ(formatFixed(1e-20, 3), "0.000");
    EXPECT_EQ(formatFixed(1e20, 1), "100000000000000000000.0");
    EXPECT_EQ(formatFixed(2.7, 0), "3");
    // A negative value that rounds to zero prints without a minus sign.
    EXPECT_EQ(formatFixed(-0.001, 2), "0.00");
    EXPECT_EQ(formatFixed(-1.5, 2), "-1.50");
    EXPECT_EQ(formatFixed(1234567.891, 2), "1234567.89");  // no thousands separators
}

TEST(Numbers, PlainFormHasNoExponentAndNoTrailingZeros) {
    EXPECT_EQ(formatNumber(12), "12");
    EXPECT_EQ(formatNumber(2.5), "2.5");
    EXPECT_EQ(formatNumber(-0.125), "-0.125");
    // The double 0.1 + 0.2 is slightly above 0.3, so the plain form must round to fewer
    // significant digits than a full 17-digit print to give "0.3".
    EXPECT_EQ(formatNumber(0.1 + 0.2), "0.3");
    EXPECT_EQ(formatNumber(1e20), "100000000000000000000");
    EXPECT_EQ(formatNumber(0.00001), "0.00001");
    EXPECT_EQ(formatNumber(-0.0), "0");

    // The float nearest 12.7 is about 12.6999998; printing it at float precision gives "12.7".
    EXPECT_EQ(formatFloat32(12.7f), "12.7");
    EXPECT_EQ(formatFloat32(90.0f), "90");
    EXPECT_EQ(formatFloat32(-0.05f), "-0.05");
    EXPECT_EQ(formatFloat32(-0.0f), "0");
    EXPECT_EQ(formatFloat32(1e10f), "10000000000");
}

}  // namespace
}  // namespace pelvanto
