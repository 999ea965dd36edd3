#include "analysis/ReportParts.h"

#include <algorithm>

DayTally SumDayHours(const std::uint16_t* cells, int threshold, std::int32_t* hourSums) {
    DayTally tally;
    for (int hour = 0; hour < 24; ++hour) {
        const std::uint16_t* minute = cells + hour * 60;
        int sum = 0;
        int active = 0;
        for (int m = 0; m < 60; ++m) {
            int count = minute[m];
            bool moving = count > threshold;
            sum += moving ? count : 0;
            active += moving ? 1 : 0;
        }
        hourSums[hour] = sum;
        tally.Steps += sum;
        tally.ActiveMinutes += active;
        tally.LargestHour = std::max(tally.LargestHour, sum);
    }
    return tally;
}

int MovingMinuteSums(const MonthStepArray& month, int monthDays, int day, std::int32_t* points) {
    // The window of minute k is the 60 minutes from k - 30, moved inside the month; its start
    // never goes back and moves on by at most one minute, so one sum slides along.
    const int monthEnd = std::clamp(monthDays, 1, kMonthDays) * kDayMinutes;
    const int dayStart = (day - 1) * kDayMinutes;
    auto windowStart = [&](int k) { return std::clamp(dayStart + k - 30, 0, monthEnd - 60); };
    int start = windowStart(0);
    int sum = 0;
    for (int i = start; i < start + 60; ++i)
        sum += month[i];
    int largest = 0;
    for (int k = 0; k < kDayMinutes; ++k) {
        int next = windowStart(k);
        if (next != start) {
            sum += month[start + 60] - month[start];
            start = next;
        }
        points[k] = sum;
        largest = std::max(largest, sum);
    }
    return largest;
}

int PerMinuteScale(int largest) {
    for (int unit : {100000, 10000, 1000, 100})
        if (largest > unit)
            return (largest / unit + 1) * unit;
    return 100;
}
