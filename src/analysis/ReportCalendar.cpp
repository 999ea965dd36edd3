/*
 * Gives the Gregorian month lengths used to validate dates, a month length in which every fourth
 * year is a leap year, stepping one day forward or back, and the weekday. The two month-length
 * functions differ only for century years not divisible by 400: for February 1900
 * CalendarMonthDays gives 28 and StoredMonthDays gives 29.
 */
#include "analysis/ReportCalendar.h"

namespace {

constexpr int kMonthDaysCommon[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool IsGregorianLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

} // namespace

int CalendarMonthDays(int year, int month) {
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsGregorianLeap(year) ? 29 : kMonthDaysCommon[month - 1];
}

int StoredMonthDays(int year, int month) {
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && year % 4 == 0 ? 29 : kMonthDaysCommon[month - 1];
}

bool IsCalendarDay(const CalendarDay& day) {
    // A bad month gives 0 from CalendarMonthDays, so every day fails the test against it.
    return day.Year >= 1 && day.Year <= 9999 && day.Day >= 1 &&
           day.Day <= CalendarMonthDays(day.Year, day.Month);
}

CalendarDay NextCalendarDay(const CalendarDay& day) {
    if (day.Day < CalendarMonthDays(day.Year, day.Month))
        return {day.Year, day.Month, day.Day + 1};
    if (day.Month < 12)
        return {day.Year, day.Month + 1, 1};
    return {day.Year + 1, 1, 1};
}

CalendarDay PreviousCalendarDay(const CalendarDay& day) {
    if (day.Day > 1)
        return {day.Year, day.Month, day.Day - 1};
    if (day.Month > 1)
        return {day.Year, day.Month - 1, CalendarMonthDays(day.Year, day.Month - 1)};
    // Going back from January 1 gives December 31 of the year before.
    return {day.Year - 1, 12, 31};
}

int DayOfWeek(const CalendarDay& day) {
    // Sakamoto's method: March-based offsets, with January and February counted in the
    // previous year.
    static constexpr int kOffset[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (!IsCalendarDay(day))
        return 0;
    // Worked case: 2024-01-01 gives y = 2023, and 2023 + 505 - 20 + 5 + 0 + 1 = 2514, which is 1
    // modulo 7, a Monday. An invalid day also gives 0, the same as Sunday.
    int y = day.Month < 3 ? day.Year - 1 : day.Year;
    return (y + y / 4 - y / 100 + y / 400 + kOffset[day.Month - 1] + day.Day) % 7;
}
