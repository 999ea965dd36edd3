#pragma once

#include <cstdint>

// The local calendar time as the core sees it: month 1..12, day of week 0 = Sunday.
struct LocalTime {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    int DayOfWeek = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Milliseconds = 0;
};

// Time and chance as the core asks for them. The program hands one to the core at start;
// tests hand a settable one.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the computer started, suspend included; wraps after 49.7 days.
    virtual std::uint32_t TickCount() = 0;
    virtual LocalTime Now() = 0;
    virtual void Wait(std::uint32_t milliseconds) = 0;
    // Seed for the generator of one random computation (the sleep jitter).
    virtual std::uint32_t RandomSeed() = 0;
};
