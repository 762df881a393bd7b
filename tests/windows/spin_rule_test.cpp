// The number boxes' step and bound rules: a step past a bound wraps to the
// other bound, a typed value past a bound goes back on it.
#include "windows/spin_rule.h"

#include <gtest/gtest.h>

namespace pelvanto {
namespace {

TEST(SpinRule, StepsWrapAtTheBounds) {
    struct Case {
        const char* text;
        int step;
        double min, max;
        const char* result;
    };
    const Case cases[] = {
        {"350", 1, 1, 350, "1"},
        {"1", -1, 1, 350, "350"},
        {"5", 1, 1, 350, "6"},
        {"10", 1, 0, 10, "0"},
        {"0", -1, 0, 10, "10"},
        {"", 1, 0, 10, "1"},
        {"abc", -1, 0, 10, "10"},
        {"9.5", 1, 1, 10, "1"},
        {"2.5", 1, 1, 10, "3.5"},
        {"1000", 1, 0, 1000, "0"},
        {"0", -1, 0, 1000, "1000"},
        {"100", 1, 5, 100, "5"},
        {"5", -1, 5, 100, "100"},
        {"7", -1, 1, 10, "6"},
        {"3", -5, 1, 10, "2"},                    // any other step is down
        {"9.00000005", 1, 1, 10, "10.00000005"},  // within the tolerance of max
    };
    for (const Case& c : cases)
        EXPECT_EQ(spinText(c.text, c.step, c.min, c.max), c.result)
            << c.text << " " << c.step << " in " << c.min << ".." << c.max;
}

TEST(SpinRule, TypedValuesOutsideTheBoundsGoBackOnThem) {
    EXPECT_EQ(clampText("0", 1, 10), "1");
    EXPECT_EQ(clampText("11", 1, 10), "10");
    EXPECT_EQ(clampText("-3", 0, 100), "0");
    EXPECT_EQ(clampText("letters", 1, 10), "1");  // no number reads as 0
    EXPECT_EQ(clampText("10", 1, 10), std::nullopt);
    EXPECT_EQ(clampText("10.00000005", 1, 10), std::nullopt);
    EXPECT_EQ(clampText("1", 1, 10), std::nullopt);
}

// A box that keeps a number in range reads only a number: no text is taken
// for 0, nothing past the range or past what a float holds, a count whole.
TEST(SpinRule, ABoxHoldsANumberInItsRangeOrNone) {
    struct Case {
        const char* text;
        double min, max;
        bool whole;
        std::optional<double> number;
    };
    const Case cases[] = {
        {"55.00", 0.01, 100000, false, 55.0},
        {" 90 ", 0.01, 100000, false, 90.0},
        {"+2.5", 0, 10, false, 2.5},
        {"-5", -10, 10, false, -5.0},
        {"u", 0.01, 100000, false, std::nullopt},
        {"", 0.01, 100000, false, std::nullopt},
        {"12abc", 0.01, 100000, false, std::nullopt},
        {"1e39", 0.01, 100000, false, std::nullopt},
        {"1e3", 0.01, 100000, false, 1000.0},
        {"inf", 0.01, 100000, false, std::nullopt},
        {"nan", -1e9, 1e9, false, std::nullopt},
        {"0", 0.01, 100000, false, std::nullopt},
        {"0.00", 0, 100000, false, 0.0},
        {"100000", 0.01, 100000, false, 100000.0},
        {"100000.01", 0.01, 100000, false, std::nullopt},
        {"0.00999999995", 0.01, 1, false, 0.00999999995},  // within the tolerance
        {"3", 1, 10000, true, 3.0},
        {"3.5", 1, 10000, true, std::nullopt},
        {"0", 1, 10000, true, std::nullopt},
        {"1 2", 1, 10000, true, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numberInRange(c.text, c.min, c.max, c.whole), c.number)
            << "\"" << c.text << "\" in " << c.min << ".." << c.max << (c.whole ? " whole" : "");
}

}  // namespace
}  // namespace pelvanto
