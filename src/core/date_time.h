#pragma once
// Date and time texts of date and time text objects and of the format lists:
// 35 date formats (codes 0 ... 34) and 8 time formats (codes 0 ... 7).
#include <cstdint>
#include <string>

namespace pelvanto {

// One reading of the local clock.
struct LocalDateTime {
    int32_t year = 0;
    int32_t month = 0;  // 1 ... 12
    int32_t day = 0;    // 1 ... 31
    int32_t hour = 0;   // 0 ... 23
    int32_t minute = 0;
    int32_t second = 0;
    int32_t weekday = 0;  // 0 Sunday ... 6 Saturday
    bool operator==(const LocalDateTime&) const = default;
};

// The computer's clock now, or the clock hook of the program when one is set
// (tests and print runs that need a fixed time).
LocalDateTime readLocalClock();

// Prefix, the date in format `code`, suffix. Codes outside 0 ... 33 give
// format 34. Reads the clock once.
std::string formatCurrentDate(int32_t code, const std::string& prefix, const std::string& suffix);
std::string formatDate(int32_t code, const std::string& prefix, const std::string& suffix,
                       const LocalDateTime& now);

// Prefix, the time in format `code`, suffix. Codes outside 0 ... 6 give
// format 7. The hour is never padded and never on a 12-hour clock.
std::string formatCurrentTime(int32_t code, const std::string& prefix, const std::string& suffix);
std::string formatTime(int32_t code, const std::string& prefix, const std::string& suffix,
                       const LocalDateTime& now);

// 0 Sunday ... 6 Saturday; language 0 Chinese ("星期一"), 1 English.
std::string weekdayName(int32_t weekday, int32_t language);
// 1 ... 12; form 1 the three-letter abbreviation, otherwise the full name.
// Numbers outside 1 ... 11 give December.
std::string monthName(int32_t month, int32_t form);

inline constexpr int32_t kDateFormatCount = 35;
inline constexpr int32_t kTimeFormatCount = 8;

}  // namespace pelvanto
