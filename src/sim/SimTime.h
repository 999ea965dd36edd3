#pragma once

#include "platform/Clock.h"

#include <cstdint>

// Calendar arithmetic for the simulated watch, which keeps its own clock as an offset from the
// PC's and stores steps by day and minute. Days count from 1970-01-01 (day 0), seconds likewise;
// time zones do not exist here: every time is a local time.
namespace simtime {

std::int64_t DayNumber(int year, int month, int day);
// Year, month, day and day of week (0 = Sunday) of a day number; the time fields stay 0.
LocalTime DateOfDay(std::int64_t dayNumber);
int DaysInMonth(int year, int month);
bool IsValidDate(int year, int month, int day);

std::int64_t ToSeconds(const LocalTime& time); // milliseconds are dropped
LocalTime FromSeconds(std::int64_t seconds);

inline std::int64_t MinuteNumber(std::int64_t dayNumber, int hour, int minute) {
    return dayNumber * 1440 + hour * 60 + minute;
}

} // namespace simtime
