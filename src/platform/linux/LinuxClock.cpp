/*
 * Implements the Clock interface over the system clocks: ticks since boot, local calendar time,
 * sleeping and seeding.
 */
#include "platform/linux/LinuxClock.h"

#include <ctime>
#include <random>
#include <thread>

std::uint32_t LinuxClock::TickCount() {
    timespec ts{};
    ::clock_gettime(CLOCK_BOOTTIME, &ts);
    auto ms = static_cast<std::uint64_t>(ts.tv_sec) * 1000u +
              static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
    // Milliseconds since boot are cut to 32 bits, so the count wraps to 0 after 2^32 ms, about
    // 49.7 days.
    return static_cast<std::uint32_t>(ms);
}

LocalTime LinuxClock::Now() {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    ::localtime_r(&ts.tv_sec, &tm);
    // struct tm counts years from 1900 and months from 0, so both are shifted to calendar values.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday,
            tm.tm_hour,        tm.tm_min,     tm.tm_sec,  static_cast<int>(ts.tv_nsec / 1000000)};
}

void LinuxClock::Wait(std::uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::uint32_t LinuxClock::RandomSeed() {
    return std::random_device{}();
}
