#pragma once

struct Context;

// The night the sleep analysis looks at: from StartHour of the day to EndHour, both whole hours
// counted from 00:00 of that day (33 is 09:00 of the next day).
struct SleepWindow {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    int StartHour = 20;
    int EndHour = 33;
};

inline constexpr int kDefaultSleepStartHour = 20;
inline constexpr int kDefaultSleepEndHour = 33;
inline constexpr int kMaxSleepStartHour = 47;
inline constexpr int kMaxSleepEndHour = 48;

// Days of a month in the Gregorian calendar (February has 29 in years divisible by 400, or by 4
// and not by 100); 0 for a month outside 1..12.
int GregorianMonthDays(int year, int month);

// StartHour into 0..47; EndHour into 1..48 and after StartHour.
void ClampSleepHours(int& startHour, int& endHour);

// The window the sleep dialog opens with for a date: the hours stored in the settings file
// (defaults 20 and 33), clamped.
SleepWindow OpenSleepWindow(const Context& ctx, int year, int month, int day);

// The dialog's six navigation buttons, by their control ids.
enum class SleepButton {
    StartEarlier = 2016,
    EndEarlier = 2017,
    StartLater = 2018,
    EndLater = 2019,
    PreviousDay = 2020,
    NextDay = 2021,
};

// Moves the window as the button does; false when the button changes nothing. The day never
// leaves the month; minutes the window reaches past the month's end count as 0.
bool MoveSleepWindow(SleepWindow& window, SleepButton button);

// MoveSleepWindow, and when one of the four hour buttons changed the window, StartHour and
// EndHour written to the settings file. The day buttons leave the settings alone.
bool PressSleepButton(const Context& ctx, SleepWindow& window, SleepButton button);
