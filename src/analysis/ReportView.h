#pragma once

#include "analysis/ReportCalendar.h"
#include "data/MonthStore.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct Context;
class RowList;

// The three views of the report page, stored as Current/ReportMode.
enum class ReportView : int { Month = 0, Week = 1, Day = 2 };
// A stored ReportMode as a view: 1 week, 2 day, any other value the month view.
ReportView ReportViewFromMode(int mode);

inline constexpr int kReportColumns = 7;
// The chart series holds at most this many points (the per-minute day view uses 1,440).
inline constexpr int kSeriesCapacity = 2940;

struct CalendarMinute {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    bool operator==(const CalendarMinute&) const = default;
};

// One line of the report list: its seven texts exactly as shown (trailing blanks included)
// and the minutes it stands for, which Delete clears.
struct ReportRow {
    std::array<std::string, kReportColumns> Cells;
    CalendarMinute First; // a month-view row: its day from 00:00
    CalendarMinute Last;  // inclusive; a month-view row: 23:59 of its day
};

// How the chart lays out the series; point i lies at x = XFrom + i / PointsPerUnit.
struct ChartFrame {
    int Points = 0;
    double XFrom = 0.0;
    double XTo = 0.0;
    int PointsPerUnit = 1;
    int XTitleMessage = 0;      // "Days", "Week" or "Hours"
    int XLabelStyle = 0;        // 2 month, 1 week (day names), 0 day
    int LeftTitleMessage = 6;   // "Steps"
    int RightTitleMessage = 10; // "Calorie"
    bool Bars = false; // each point a bar down to 0 (DisplayMode 1), else one line through them
    double PointX(int i) const { return XFrom + static_cast<double>(i) / PointsPerUnit; }
};

// The view last computed: its kind and the selected date it was computed for. Cleared, it
// holds kind -1 and zeros, which forces the next computation.
struct ReportViewKey {
    int Kind = -1;
    int Year = 0;
    int Month = 0;
    int Day = 0;
};

// What the report page shows, kept between computations: the month files the view needs, the
// chart series, the rows and the chart's scales. Computing the same view for the same date
// again is free; ClearCache makes the next computation read the month files anew.
class ReportWorkingSet {
public:
    ReportWorkingSet();

    // Computes `viewKind` (a ReportMode) for ctx.selectedDate, unless that view is shown
    // already; true when it was computed. Reads the slight-movement filter, display mode,
    // units, step length and (for calories) the current watch from ctx.
    bool Compute(Context& ctx, int viewKind);
    // Forgets the view and the months held: the next computation reads the files again.
    void ClearCache();
    // Forgets only the view: the next computation works from the months already held.
    void ForgetView();

    const std::vector<ReportRow>& Rows() const { return rows_; }
    // The frame's points.
    std::span<const std::int32_t> Series() const;
    const ChartFrame& Frame() const { return frame_; }
    // The step scale runs from 0 to this, the calorie scale from 0 to CalorieScaleMax.
    int StepScaleMax() const { return stepScaleMax_; }
    double CalorieScaleMax() const { return calorieScaleMax_; }

    const ReportViewKey& LastView() const { return view_; }
    // The month in the first buffer (for the week view, the month of its Sunday); 0 when none.
    int HeldYear() const { return first_.Year; }
    int HeldMonth() const { return first_.Month; }
    // The counts of a month if one of the buffers holds it, else null.
    const MonthStepArray* HeldCounts(int year, int month) const;

private:
    struct HeldMonthState {
        int Year = 0;
        int Month = 0;
        bool Found = false; // the file was there and read
    };
    struct Buffers {
        std::array<MonthStepArray, 2> Months;
        std::array<std::int32_t, kSeriesCapacity> Series;
    };

    bool Hold(Context& ctx, int slot, int year, int month);
    void ComputeMonth(Context& ctx, RowList& rows, int threshold);
    void ComputeDay(Context& ctx, RowList& rows, int threshold, const CalendarDay& day);
    void ComputeWeek(Context& ctx, RowList& rows, int threshold, const CalendarDay& sunday);
    void ComputePerMinute(const CalendarDay& day);
    void ShowFlat();

    std::unique_ptr<Buffers> buffers_;
    HeldMonthState first_, second_;
    ReportViewKey view_;
    std::vector<ReportRow> rows_;
    ChartFrame frame_;
    int stepScaleMax_ = 100;
    double calorieScaleMax_ = 100.0;
};

// The seven column headers of the report list in the current language: " No." (" Nr." in
// German), "Hours", "Steps", "Steps/s", "Distance(Km)", "Speed(Km/H)", "Calorie(KCal)", the
// distance unit by unit mode.
std::array<std::u16string, kReportColumns> ReportColumnHeaders(Context& ctx);

// Sets the minutes a row stands for to 0 in the month files: a month-view row its whole day, a
// week or day row its period, both end minutes included, on every day it covers. Months
// without a file are left alone. False when the row does not exist or a file could not be
// read or stored. The caller shows the view again (ClearCache, Compute).
bool ClearRowData(Context& ctx, const ReportWorkingSet& set, int rowIndex);
