#pragma once

#include "analysis/SleepAnalysis.h"
#include "data/MonthStore.h"

#include <memory>

// Minutes counted from 00:00 of the night's day; 24:00 and on is the next day.
constexpr int At(int hour, int minute) {
    return hour * 60 + minute;
}

// A month of counts being written, night by night.
struct NightMonth {
    std::unique_ptr<MonthStepArray> cells = std::make_unique<MonthStepArray>();

    // `count` steps at every `every`-th minute from `from` up to (not including) `to`.
    NightMonth& Put(int day, int from, int to, unsigned count, int every = 1) {
        for (int m = from; m < to; m += every) {
            int cell = CellIndex(day, 0, 0) + m;
            if (cell >= 0 && cell < kMonthCells)
                (*cells)[static_cast<std::size_t>(cell)] = static_cast<std::uint16_t>(count);
        }
        return *this;
    }
    const MonthStepArray& Counts() const { return *cells; }
};

// Night of the 10th: pottering about in the evening (29 steps a minute, always awake) until
// 22:00, then asleep with a one-step stir every quarter hour and half an hour of restless light
// sleep (3 steps a minute) at 02:00, and up again at 07:00 (25 steps a minute, always awake).
inline NightMonth OrdinaryNight(int day = 10) {
    NightMonth month;
    month.Put(day, At(19, 0), At(22, 0), 29)
        .Put(day, At(22, 15), At(30, 46), 1, 15)
        .Put(day, At(26, 0), At(26, 30), 3)
        .Put(day, At(31, 0), At(34, 0), 25);
    return month;
}
