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

}  // namespace
}  // namespace pelvanto
