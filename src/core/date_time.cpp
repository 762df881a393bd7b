/*
 * Builds the texts of date and time objects. readLocalClock takes one reading, from the program's
 * clock hook when one is set, otherwise from the C library's local time. formatDate and formatTime
 * turn one reading into text by format code, with month, day, minute and second padded to two
 * digits. The formatCurrent functions join these two steps. Some Chinese words (年, 月, 时, 分, 上午,
 * 下午, 星期日) go through translateText with the Chinese as the default text; the English names and
 * the other Chinese weekdays are fixed.
 */
#include "core/date_time.h"

#include <ctime>

#include "core/program.h"
#include "core/translation.h"

namespace pelvanto {

namespace {

// Pads by prefixing 0 and keeping the last two characters: 7 gives "07", and 12 gives "012" and
// then "12". A three-digit value loses its first digit.
std::string twoDigits(int32_t value) {
    const std::string s = "0" + std::to_string(value);
    return s.substr(s.size() - 2);
}

// A four-digit year keeps its last two digits; a text of two characters or fewer is returned as it
// is.
std::string lastTwo(const std::string& s) { return s.size() <= 2 ? s : s.substr(s.size() - 2); }

std::string commonText(const char* key, const char* defaultText) {
    return translateText(7, 70, key, defaultText);
}

// The platform's own short forms of the date and the time part.
std::string platformDate(const LocalDateTime& t) {
    // Month and day are not padded here, unlike the numbered formats: month 3 and day 5 appear as
    // 3 and 5, not 03 and 05.
    return std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day);
}
std::string platformTime(const LocalDateTime& t) {
    // The hour is unpadded, the minute and second padded: 9, 5 and 7 give "9:05:07".
    return std::to_string(t.hour) + ":" + twoDigits(t.minute) + ":" + twoDigits(t.second);
}

}  // namespace

LocalDateTime readLocalClock() {
    // A set hook replaces the system clock entirely.
    if (program().hooks.clock) return program().hooks.clock();
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    // localtime_r fills tm in the local time zone. tm_year counts from 1900 and tm_mon from 0,
    // hence the corrections below; tm_wday already uses 0 for Sunday.
    localtime_r(&now, &tm);
    return LocalDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                         tm.tm_min,         tm.tm_sec,     tm.tm_wday};
}

std::string weekdayName(int32_t weekday, int32_t language) {
    if (language == 1) {
        static const char* const kEnglish[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                               "Thursday", "Friday", "Saturday"};
        // Every number outside 0 ... 5 gives Saturday.
        return weekday >= 0 && weekday <= 5 ? kEnglish[weekday] : kEnglish[6];
    }
    // Sunday comes from the translation table. The other days are built from 星期 and a numeral, and
    // any number outside 0 ... 6 gives 星期六.
    if (weekday == 0) return commonText("LabTriPubTriInfo63", "星期日");
    static const char* const kNumerals[] = {"一", "二", "三", "四", "五", "六"};
    const int32_t n = weekday >= 1 && weekday <= 6 ? weekday : 6;
    return std::string("星期") + kNumerals[n - 1];
}

std::string monthName(int32_t month, int32_t form) {
    static const char* const kFull[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
    static const char* const kShort[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // December has no test of its own: 12 and every number outside 1 ... 11 land on index 11.
    const int32_t m = month >= 1 && month <= 11 ? month : 12;
    return form == 1 ? kShort[m - 1] : kFull[m - 1];
}

std::string formatDate(int32_t code, const std::string& prefix, const std::string& suffix,
                       const LocalDateTime& t) {
    // Every piece is built once, whether or not the chosen code uses it.
    const std::string yyyy = std::to_string(t.year);
    const std::string yy = lastTwo(yyyy);
    const std::string mm = twoDigits(t.month);
    const std::string dd = twoDigits(t.day);
    std::string s;
    switch (code) {
        case 0:
            s = platformDate(t);
            break;
        case 1:
            s = yyyy + "-" + mm + "-" + dd;
            break;
        case 2:
            s = yyyy + "." + mm + "." + dd;
            break;
        case 3:
            s = mm + "," + dd + "," + yyyy;
            break;
        case 4:
            s = yyyy + mm + dd;
            break;
        case 5:
            s = mm + "-" + dd + "-" + yyyy;
            break;
        case 6:
            s = dd + "-" + mm + "-" + yyyy;
            break;
        case 7:
            s = mm + "/" + dd + "/" + yyyy;
            break;
        case 8:
            s = dd + "/" + mm + "/" + yyyy;
            break;
        case 9:
            s = mm + "." + dd + "." + yyyy;
            break;
        case 10:
            s = dd + "." + mm + "." + yyyy;
            break;
        case 11:
            // Codes 11 and 12 use the two-digit year with no separators, six characters in all.
            s = mm + dd + yy;
            break;
        case 12:
            s = dd + mm + yy;
            break;
        case 13:
            s = yyyy + "-" + mm;
            break;
        case 14:
            s = mm + "-" + yyyy;
            break;
        case 15:
            s = yyyy + mm;
            break;
        case 16:
            s = mm + yyyy;
            break;
        case 17:
            s = yy + "-" + mm;
            break;
        case 18:
            s = mm + "-" + yy;
            break;
        case 19:
            s = yy + "/" + mm;
            break;
        case 20:
            s = mm + "/" + yy;
            break;
        case 21:
            s = yyyy + commonText("LabTriPubTriInfo61", "年") + mm + commonText("LabTriPubTriInfo62", "月");
            break;
        case 22:
            s = yyyy + commonText("LabTriPubTriInfo61", "年");
            break;
        case 23:
            s = mm + commonText("LabTriPubTriInfo62", "月");
            break;
        case 24:
            s = yyyy;
            break;
        case 25:
            s = mm;
            break;
        case 26:
            // Code 26 is the Chinese weekday and 27 the English one; codes 28 to 34 use English
            // month names.
            s = weekdayName(t.weekday, 0);
            break;
        case 27:
            s = weekdayName(t.weekday, 1);
            break;
        case 28:
            s = weekdayName(t.weekday, 1) + ", " + monthName(t.month, 0) + " " + dd + ", " + yyyy;
            break;
        case 29:
            s = monthName(t.month, 0) + " " + dd + ", " + yyyy;
            break;
        case 30:
            s = dd + "-" + monthName(t.month, 1) + "-" + yy;
            break;
        case 31:
            s = monthName(t.month, 1) + ". " + dd + ", " + yy;
            break;
        case 32:
            s = dd + " " + monthName(t.month, 0) + " " + yyyy;
            break;
        case 33:
            s = monthName(t.month, 0) + " " + yy;
            break;
        default:
            // Code 34 and every code outside 0 ... 33, negative ones included, give the month
            // abbreviation and the two-digit year.
            s = monthName(t.month, 1) + "-" + yy;
            break;
    }
    return prefix + s + suffix;
}

std::string formatTime(int32_t code, const std::string& prefix, const std::string& suffix,
                       const LocalDateTime& t) {
    const std::string h = std::to_string(t.hour);
    const std::string mi = twoDigits(t.minute);
    const std::string ss = twoDigits(t.second);
    // 12:00 to 12:59 is afternoon.
    const bool afternoon = t.hour >= 12;
    auto halfDay = [&] {
        // Both translations are looked up on each call, though only one of them is returned.
        const std::string morning = commonText("LabTriPubTriInfo66", "上午");
        const std::string evening = commonText("LabTriPubTriInfo67", "下午");
        return afternoon ? evening : morning;
    };
    // PM and AM sit directly before the hour with no space, as 上午 and 下午 do.
    const std::string amPm = afternoon ? "PM" : "AM";
    std::string s;
    switch (code) {
        case 0:
            s = platformTime(t);
            break;
        case 1:
            s = h + commonText("LabTriPubTriInfo64", "时") + mi + commonText("LabTriPubTriInfo65", "分");
            break;
        case 2:
            s = h + ":" + mi + ":" + ss;
            break;
        case 3:
            s = h + ":" + mi;
            break;
        case 4:
            s = halfDay() + h + ":" + mi + ":" + ss;
            break;
        case 5:
            s = halfDay() + h + ":" + mi;
            break;
        case 6:
            s = amPm + h + ":" + mi + ":" + ss;
            break;
        default:
            // Code 7 and every code outside 0 ... 6.
            s = amPm + h + ":" + mi;
            break;
    }
    return prefix + s + suffix;
}

std::string formatCurrentDate(int32_t code, const std::string& prefix, const std::string& suffix) {
    // Each call reads the clock once, so the whole date text comes from one reading. A date and a
    // time made by two calls may fall on either side of a change of minute or day.
    return formatDate(code, prefix, suffix, readLocalClock());
}

std::string formatCurrentTime(int32_t code, const std::string& prefix, const std::string& suffix) {
    return formatTime(code, prefix, suffix, readLocalClock());
}

}  // namespace pelvanto
