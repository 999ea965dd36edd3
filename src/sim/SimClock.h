#pragma once

#include "platform/Clock.h"

// A clock the test or the demo sets: time stands still unless moved, waits return at once
// and move it on, and the random seed is fixed.
class SimClock : public Clock {
public:
    std::uint32_t TickCount() override { return ticks; }
    LocalTime Now() override { return now; }
    void Wait(std::uint32_t milliseconds) override { ticks += milliseconds; }
    std::uint32_t RandomSeed() override { return seed; }

    std::uint32_t ticks = 1000;
    LocalTime now{2017, 10, 31, 2, 12, 0, 0, 0};
    std::uint32_t seed = 1;
};
