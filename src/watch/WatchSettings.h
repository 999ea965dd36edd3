#pragma once

#include <array>
#include <cstdint>
#include <string>

struct Alarm {
    bool On = false;
    int EveryDay = 0; // 0 one time, 1 every day
    int Hour = 0;
    int Minute = 0;
};

inline constexpr std::array<int, 10> kResetDisplayItems{6, 0, 6, 9, 10, 4, 9, 0, 0, 0};
inline constexpr int kMessageChars = 36;
inline constexpr int kPictureBytes = 40;
inline constexpr std::uint8_t kPictureEnd = 0xFF;

// Everything to be handed to the watch: its clock mode and rate, display, message and picture,
// alarms, recorder and LED hours, temperature unit.
struct WatchSettings {
    int HourMode = 0; // 0 24-hour, 1 12-hour
    int FineTune = 0; // seconds per day, -99..99, positive runs faster
    int DisplaySpeed = 4;
    std::array<int, 10> DisplayItems = kResetDisplayItems;        // transition effects 0..10
    std::string Message;                                          // at most 36 characters
    std::array<std::uint8_t, kPictureBytes> Picture{kPictureEnd}; // columns up to the first 0xFF
    bool LedControl = false;
    int LedFromHour = 8;
    int LedToHour = 18;
    bool Fahrenheit = false;
    bool RecorderOn = false;
    int RecorderEveryDay = 0;
    int RecorderStartHour = 0, RecorderStartMinute = 0;
    int RecorderStopHour = 0, RecorderStopMinute = 0;
    std::array<Alarm, 6> Alarms{};
    bool SmartDisplay = false;
    bool Recorder24h = false;
    bool WatchFlagA = false, WatchFlagB = false;
    int DayTarget = 0; // steps; the personal information page's day target
};
