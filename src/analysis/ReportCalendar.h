#pragma once

// Calendar arithmetic of the report views, the row delete and the export.

struct CalendarDay {
    int Year = 0;
    int Month = 0; // 1..12
    int Day = 0;   // 1..31
    bool operator==(const CalendarDay&) const = default;
};

// Days of a month in the calendar the user picks dates from (the Gregorian one).
int CalendarMonthDays(int year, int month);
// Days of a month as the per-minute chart and the export count them: February has 29 in every
// year divisible by 4, 2100 included, as the program always counted.
int StoredMonthDays(int year, int month);

// A day of the calendar with a four-digit year, the only days a month file can be named by.
bool IsCalendarDay(const CalendarDay& day);
// For a calendar day.
CalendarDay NextCalendarDay(const CalendarDay& day);
CalendarDay PreviousCalendarDay(const CalendarDay& day);
// 0 for Sunday.
int DayOfWeek(const CalendarDay& day);
