#include "analysis/ReportView.h"

#include "analysis/Metrics.h"
#include "analysis/ReportParts.h"
#include "app/Context.h"

#include <algorithm>

namespace {

constexpr int kWeekDays = 7;

ChartFrame FrameOf(ReportView view, int displayMode) {
    ChartFrame f;
    switch (view) {
    case ReportView::Month:
        f.Points = 31 * 24;
        f.XFrom = 1.0;
        f.XTo = 31.99;
        f.PointsPerUnit = 24;
        f.XTitleMessage = 8; // "Days"
        f.XLabelStyle = 2;
        break;
    case ReportView::Week:
        f.Points = kWeekDays * 24;
        f.XFrom = 0.0;
        f.XTo = 6.99;
        f.PointsPerUnit = 24;
        f.XTitleMessage = 54; // "Week"
        f.XLabelStyle = 1;
        break;
    case ReportView::Day:
        f.Points = 24;
        f.XFrom = 0.0;
        f.XTo = 24.0;
        f.PointsPerUnit = 1;
        f.XTitleMessage = 7; // "Hours"
        f.XLabelStyle = 0;
        break;
    }
    f.Bars = displayMode == 1;
    return f;
}

// Whether the selected date names a day the view can show; the month view needs only a month.
bool IsShowable(ReportView view, const SelectedDate& date) {
    if (view == ReportView::Month)
        return IsCalendarDay({date.Year, date.Month, 1});
    return IsCalendarDay({date.Year, date.Month, date.Day});
}

// The Sunday on or before the selected date.
CalendarDay WeekStart(const SelectedDate& date) {
    CalendarDay day{date.Year, date.Month, date.Day};
    int back = date.DayOfWeek >= 0 && date.DayOfWeek < kWeekDays ? date.DayOfWeek : DayOfWeek(day);
    for (int i = 0; i < back; ++i)
        day = PreviousCalendarDay(day);
    return day;
}

} // namespace

ReportView ReportViewFromMode(int mode) {
    switch (mode) {
    case 1:
        return ReportView::Week;
    case 2:
        return ReportView::Day;
    default:
        return ReportView::Month;
    }
}

ReportWorkingSet::ReportWorkingSet() : buffers_(std::make_unique<Buffers>()) {
    buffers_->Months[0].fill(0);
    buffers_->Months[1].fill(0);
    buffers_->Series.fill(0);
}

void ReportWorkingSet::ClearCache() {
    ForgetView();
    first_ = {};
    second_ = {};
}

void ReportWorkingSet::ForgetView() {
    view_ = {};
}

std::span<const std::int32_t> ReportWorkingSet::Series() const {
    return std::span<const std::int32_t>(buffers_->Series).first(frame_.Points);
}

const MonthStepArray* ReportWorkingSet::HeldCounts(int year, int month) const {
    if (year == 0)
        return nullptr;
    if (first_.Year == year && first_.Month == month)
        return &buffers_->Months[0];
    if (second_.Year == year && second_.Month == month)
        return &buffers_->Months[1];
    return nullptr;
}

// Reads the month into buffer `slot` unless it holds it already; true when the month has a
// file. A file that cannot be read shows like a missing one: a month without data.
bool ReportWorkingSet::Hold(Context& ctx, int slot, int year, int month) {
    HeldMonthState& held = slot == 0 ? first_ : second_;
    if (held.Year != year || held.Month != month) {
        MonthFile got = LoadMonth(ctx.work, year, month, MonthKind::Pedo, buffers_->Months[slot]);
        held = {year, month, got == MonthFile::Loaded};
    }
    return held.Found;
}

bool ReportWorkingSet::Compute(Context& ctx, int viewKind) {
    const ReportView view = ReportViewFromMode(viewKind);
    const SelectedDate& date = ctx.selectedDate;
    const ReportViewKey wanted{static_cast<int>(view), date.Year, date.Month, date.Day};
    if (view_.Kind == wanted.Kind && view_.Year == wanted.Year && view_.Month == wanted.Month &&
        (view == ReportView::Month || view_.Day == wanted.Day))
        return false;

    buffers_->Series.fill(0);
    frame_ = FrameOf(view, ctx.appSettings.DisplayMode);
    view_ = wanted;
    if (!IsShowable(view, date)) {
        rows_.clear();
        ShowFlat();
        return true;
    }

    const CalendarDay selected{date.Year, date.Month, date.Day};
    const int threshold = MovementThreshold(ctx.appSettings.SlightMoving);
    bool found = false;
    RowList rows(rows_);
    if (view == ReportView::Week) {
        // The week's Sunday names the month held first; a week that runs past that month's end
        // takes the following month into the second buffer.
        const CalendarDay sunday = WeekStart(date);
        found = Hold(ctx, 0, sunday.Year, sunday.Month);
        CalendarDay saturday = sunday;
        for (int i = 1; i < kWeekDays; ++i)
            saturday = NextCalendarDay(saturday);
        if (saturday.Month != sunday.Month)
            found = Hold(ctx, 1, saturday.Year, saturday.Month) || found;
        if (found)
            ComputeWeek(ctx, rows, threshold, sunday);
    } else {
        found = Hold(ctx, 0, date.Year, date.Month);
        if (found && view == ReportView::Month)
            ComputeMonth(ctx, rows, threshold);
        else if (found)
            ComputeDay(ctx, rows, threshold, selected);
    }
    rows.Finish();
    if (!found) {
        ShowFlat();
        return true;
    }

    // The calorie scale is an hour at the peak rate, taken from the hourly sums.
    const int peak = stepScaleMax_;
    calorieScaleMax_ = CalcKcal(ctx, 60.0, DistanceKm(ctx.appSettings.StepSize, peak), peak);
    if (view == ReportView::Day && ctx.appSettings.DisplayMode == 1)
        ComputePerMinute(selected);
    return true;
}

void ReportWorkingSet::ShowFlat() {
    stepScaleMax_ = 100;
    calorieScaleMax_ = 100.0;
}

void ReportWorkingSet::ComputeMonth(Context& ctx, RowList& rows, int threshold) {
    const MonthStepArray& month = buffers_->Months[0];
    int largest = 0;
    for (int day = 1; day <= kMonthDays; ++day) {
        const std::uint16_t* cells = month.data() + (day - 1) * kDayMinutes;
        DayTally tally = SumDayHours(cells, threshold, &buffers_->Series[(day - 1) * 24]);
        largest = std::max(largest, tally.LargestHour);
        if (tally.Steps <= 0)
            continue;
        // The first active minute starts the day's walking: n active minutes span n - 1.
        int minutes = tally.ActiveMinutes >= 2 ? tally.ActiveMinutes - 1 : tally.ActiveMinutes;
        ReportRow& row = rows.Next();
        FillDayRow(ctx, row, rows.Count(), {first_.Year, first_.Month, day}, tally.Steps, minutes);
    }
    stepScaleMax_ = std::max(largest, 100);
}

void ReportWorkingSet::ComputeDay(Context& ctx, RowList& rows, int threshold,
                                  const CalendarDay& day) {
    DayCells cells{buffers_->Months[0].data() + (day.Day - 1) * kDayMinutes, day};
    DayTally tally = SumDayHours(cells.Cells, threshold, buffers_->Series.data());
    AppendPeriodRows(ctx, std::span<const DayCells>(&cells, 1), threshold, rows);
    stepScaleMax_ = std::max(tally.LargestHour, 100);
}

void ReportWorkingSet::ComputeWeek(Context& ctx, RowList& rows, int threshold,
                                   const CalendarDay& sunday) {
    std::array<DayCells, kWeekDays> days;
    CalendarDay date = sunday;
    int largest = 0;
    for (int i = 0; i < kWeekDays; ++i) {
        // Each day is read from the buffer of its own month, so a week crossing the end of a
        // short month goes on with the 1st of the next, never with a day the month lacks.
        const MonthStepArray& month = buffers_->Months[date.Month == sunday.Month ? 0 : 1];
        days[i] = {month.data() + (date.Day - 1) * kDayMinutes, date};
        DayTally tally = SumDayHours(days[i].Cells, threshold, &buffers_->Series[i * 24]);
        largest = std::max(largest, tally.LargestHour);
        date = NextCalendarDay(date);
    }
    AppendPeriodRows(ctx, days, threshold, rows);
    stepScaleMax_ = std::max(largest, 100);
}

void ReportWorkingSet::ComputePerMinute(const CalendarDay& day) {
    frame_.Points = kDayMinutes;
    frame_.PointsPerUnit = 60;
    int largest = MovingMinuteSums(buffers_->Months[0], StoredMonthDays(day.Year, day.Month),
                                   day.Day, buffers_->Series.data());
    stepScaleMax_ = PerMinuteScale(largest);
}
