// Every date and time format on a fixed clock.
#include "core/date_time.h"

#include <gtest/gtest.h>

#include "core_fixture.h"

namespace pelvanto::test {
namespace {

using DateTime = CoreTest;

// 5 January 2009, a Monday, 15:07:09.
const LocalDateTime kMonday{2009, 1, 5, 15, 7, 9, 1};

// The expected table is indexed by format code, so entry n must be what code n prints; with 35
// entries the codes run 0 to 34, and a new format needs its text placed at its own code.
TEST_F(DateTime, EveryDateFormat) {
    const char* const expected[kDateFormatCount] = {"2009-1-5",
                                                    "2009-01-05",
                                                    "2009.01.05",
                                                    "01,05,2009",
                                                    "20090105",
                                                    "01-05-2009",
                                                    "05-01-2009",
                                                    "01/05/2009",
                                                    "05/01/2009",
                                                    "01.05.2009",
                                                    "05.01.2009",
                                                    "010509",
                                                    "050109",
                                                    "2009-01",
                                                    "01-2009",
                                                    "200901",
                                                    "012009",
                                                    "09-01",
                                                    "01-09",
                                                    "09/01",
                                                    "01/09",
                                                    "2009年01月",
                                                    "2009年",
                                                    "01月",
                                                    "2009",
                                                    "01",
                                                    "星期一",
                                                    "Monday",
                                                    "Monday, January 05, 2009",
                                                    "January 05, 2009",
                                                    "05-Jan-09",
                                                    "Jan. 05, 09",
                                                    "05 January 2009",
                                                    "January 09",
                                                    "Jan-09"};
    // Prefix and suffix are empty, so each result is the bare format; the streamed code names the
    // entry that failed.
    for (int32_t code = 0; code < kDateFormatCount; ++code)
        EXPECT_EQ(formatDate(code, "", "", kMonday), expected[code]) << "code " << code;
    // Codes outside the list give the last format.
    EXPECT_EQ(formatDate(35, "", "", kMonday), "Jan-09");
    // 35 is one past the last code and -1 one below the first; both fall to code 34's form, so a
    // code from outside the list still gives text rather than nothing.
    EXPECT_EQ(formatDate(-1, "", "", kMonday), "Jan-09");
}

// At 15:07:09 codes 0 and 2 print alike; they differ only for a one-digit hour, which code 2
// leaves unpadded, as the next test shows with 9:05:03.
TEST_F(DateTime, EveryTimeFormat) {
    const char* const expected[kTimeFormatCount] = {"15:07:09",     "15时07分",  "15:07:09",   "15:07",
                                                    "下午15:07:09", "下午15:07", "PM15:07:09", "PM15:07"};
    for (int32_t code = 0; code < kTimeFormatCount; ++code)
        EXPECT_EQ(formatTime(code, "", "", kMonday), expected[code]) << "code " << code;
    // 99 is past the eight time codes and, as with dates, gives the last form, code 7.
    EXPECT_EQ(formatTime(99, "", "", kMonday), "PM15:07");
}

// The half-day marker turns at noon: 12:30 is afternoon and 11:59:59 morning, while the hour
// itself stays on the 24-hour clock, so midnight prints as 0, not 12.
TEST_F(DateTime, HalfDayAndUnpaddedHour) {
    struct Case {
        int32_t hour, minute, second, code;
        const char* text;
    };
    const Case cases[] = {
        {12, 30, 0, 4, "下午12:30:00"},  // noon hour is afternoon
        {12, 30, 0, 6, "PM12:30:00"},   {12, 0, 0, 7, "PM12:00"},  {11, 59, 59, 6, "AM11:59:59"},
        {11, 59, 59, 5, "上午11:59"},   {0, 0, 0, 6, "AM0:00:00"}, {9, 5, 3, 2, "9:05:03"},
        {9, 5, 3, 1, "9时05分"},        {23, 59, 0, 3, "23:59"},
    };
    for (const Case& c : cases) {
        // Each case starts from kMonday, so only the three time fields differ between cases.
        LocalDateTime t = kMonday;
        t.hour = c.hour;
        t.minute = c.minute;
        t.second = c.second;
        EXPECT_EQ(formatTime(c.code, "", "", t), c.text) << c.hour << ":" << c.minute;
    }
}

// The seventh member is the weekday, 0 for Sunday to 6 for Saturday as in the arrays below, and
// each literal gives its date's true weekday, so 2010-2-7 is 0.
TEST_F(DateTime, MonthEndsAndWeekdays) {
    EXPECT_EQ(formatDate(30, "", "", {2009, 12, 31, 0, 0, 0, 4}), "31-Dec-09");
    EXPECT_EQ(formatDate(28, "", "", {2010, 2, 3, 0, 0, 0, 3}), "Wednesday, February 03, 2010");
    EXPECT_EQ(formatDate(27, "", "", {2010, 2, 6, 0, 0, 0, 6}), "Saturday");
    EXPECT_EQ(formatDate(26, "", "", {2010, 2, 7, 0, 0, 0, 0}), "星期日");
    // Code 11 is month, day and two-digit year, so 9 November 2005 gives 11, 09, 05.
    EXPECT_EQ(formatDate(11, "", "", {2005, 11, 9, 0, 0, 0, 3}), "110905");

    const char* const english[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                   "Thursday", "Friday", "Saturday"};
    const char* const chinese[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    // The second argument picks the language: 1 gives the English name, 0 the Chinese one.
    for (int32_t d = 0; d < 7; ++d) {
        EXPECT_EQ(weekdayName(d, 1), english[d]);
        EXPECT_EQ(weekdayName(d, 0), chinese[d]);
    }
    // 9 is past Saturday and gives Saturday, the last name.
    EXPECT_EQ(weekdayName(9, 1), "Saturday");
    // In monthName the second argument picks the form instead: 0 spells the month out and 1
    // abbreviates it, while month 0 and month 13 both fall to December.
    EXPECT_EQ(monthName(5, 1), "May");
    EXPECT_EQ(monthName(9, 0), "September");
    EXPECT_EQ(monthName(0, 0), "December");
    EXPECT_EQ(monthName(13, 1), "Dec");
}

// Prefix and suffix are joined as given, so any space comes from the arguments, as in "at " and "
// h".
TEST_F(DateTime, PrefixAndSuffixJoinWithoutSeparators) {
    EXPECT_EQ(formatDate(24, "(", ")", kMonday), "(2009)");
    EXPECT_EQ(formatTime(3, "at ", " h", kMonday), "at 15:07 h");
}

TEST_F(DateTime, CurrentFormsReadTheClockHook) {
    // With the hook set, both current forms format its fixed time: 29 February 2024 under code 1,
    // and hour 8 unpadded under code 2.
    p().hooks.clock = [] { return LocalDateTime{2024, 2, 29, 8, 1, 2, 4}; };
    EXPECT_EQ(formatCurrentDate(1, "", ""), "2024-02-29");
    EXPECT_EQ(formatCurrentTime(2, "", ""), "8:01:02");
    // Once the hook is cleared, readLocalClock reads the real clock, so only loose bounds can be
    // checked.
    p().hooks.clock = nullptr;
    const LocalDateTime now = readLocalClock();
    EXPECT_GE(now.year, 2020);
    EXPECT_GE(now.weekday, 0);
    EXPECT_LE(now.weekday, 6);
}

}  // namespace
}  // namespace pelvanto::test
