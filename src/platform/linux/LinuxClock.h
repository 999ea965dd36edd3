#pragma once

#include "platform/Clock.h"

// The computer's own clock: ticks from CLOCK_BOOTTIME, which keeps counting through suspend.
class LinuxClock : public Clock {
public:
    std::uint32_t TickCount() override;
    LocalTime Now() override;
    void Wait(std::uint32_t milliseconds) override;
    std::uint32_t RandomSeed() override;
};
