/*
 * Converts between calendar dates and day numbers with 1970-01-01 as day 0, and between those and
 * seconds, with no time zone. DayNumber and DateOfDay are inverses. ToSeconds and FromSeconds
 * build on them, and FloorDiv makes negative days and seconds round down.
 */
#include "sim/SimTime.h"

namespace simtime {

namespace {

// Rounds toward negative infinity: FloorDiv(-1, 400) is -1, where plain division gives 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

} // namespace

// The proleptic Gregorian calendar, counted in eras of 400 years so that no table is needed.
std::int64_t DayNumber(int year, int month, int day) {
    // Years start in March so the leap day falls last. For 1970-01-01: y 1969, era 4, yearOfEra
    // 369, dayOfYear 306, dayOfEra 135080, and 4*146097 + 135080 - 719468 = 0.
    std::int64_t y = month <= 2 ? year - 1 : year;
    std::int64_t era = FloorDiv(y, 400);
    std::int64_t yearOfEra = y - era * 400;
    std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

LocalTime DateOfDay(std::int64_t dayNumber) {
    std::int64_t z = dayNumber + 719468;
    std::int64_t era = FloorDiv(z, 146097);
    std::int64_t dayOfEra = z - era * 146097;
    std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    std::int64_t mp = (5 * dayOfYear + 2) / 153;
    LocalTime t;
    t.Day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    t.Month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.Year = static_cast<int>(yearOfEra + era * 400 + (t.Month <= 2 ? 1 : 0));
    // 1970-01-01 was a Thursday.
    t.DayOfWeek = static_cast<int>(dayNumber + 4 - FloorDiv(dayNumber + 4, 7) * 7);
    return t;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1..12 has 0 days, so IsValidDate fails for it.
    if (month < 1 || month > 12)
        return 0;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool IsValidDate(int year, int month, int day) {
    return day >= 1 && day <= DaysInMonth(year, month);
}

std::int64_t ToSeconds(const LocalTime& time) {
    return DayNumber(time.Year, time.Month, time.Day) * 86400 + time.Hour * 3600 +
           time.Minute * 60 + time.Second;
}

LocalTime FromSeconds(std::int64_t seconds) {
    // FloorDiv turns -1 second into day -1 with rest 86399, that is 1969-12-31 23:59:59.
    std::int64_t day = FloorDiv(seconds, 86400);
    std::int64_t rest = seconds - day * 86400;
    LocalTime t = DateOfDay(day);
    t.Hour = static_cast<int>(rest / 3600);
    t.Minute = static_cast<int>(rest / 60 % 60);
    t.Second = static_cast<int>(rest % 60);
    return t;
}

} // namespace simtime
