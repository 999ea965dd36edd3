#pragma once

// The date chosen in the main window's calendar (its time of day is always midnight).
struct SelectedDate {
    int Year = 0;
    int Month = 0;
    int DayOfWeek = 0; // 0 = Sunday
    int Day = 0;
};
