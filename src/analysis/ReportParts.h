#pragma once

// The pieces a report view is built from; used only by the report view itself.

#include "analysis/ReportView.h"

#include <cstdint>
#include <span>
#include <vector>

// One calendar day of minute counts inside a month buffer.
struct DayCells {
    const std::uint16_t* Cells; // kDayMinutes counts from 00:00
    CalendarDay Date;
};

struct DayTally {
    int Steps = 0;
    int ActiveMinutes = 0;
    int LargestHour = 0;
};

// A count not above the slight-movement threshold counts as 0; the threshold of a negative
// setting is 0, so that a minute without steps is never active.
inline int MovementThreshold(int slightMoving) {
    return slightMoving > 0 ? slightMoving : 0;
}

// The 24 hourly sums of the day's filtered counts into hourSums, and the day's totals.
DayTally SumDayHours(const std::uint16_t* cells, int threshold, std::int32_t* hourSums);

// The rows of the view being computed. The rows of the last view are written over, so that
// computing a view again reuses their texts' storage.
class RowList {
public:
    explicit RowList(std::vector<ReportRow>& rows) : rows_(rows) {}
    ReportRow& Next() {
        if (count_ == rows_.size())
            rows_.emplace_back();
        return rows_[count_++];
    }
    // Drops the rows of the last view beyond those written.
    void Finish() { rows_.resize(count_); }
    int Count() const { return static_cast<int>(count_); }

private:
    std::vector<ReportRow>& rows_;
    std::size_t count_ = 0;
};

// Appends a row for each run of active minutes over the days, which follow one another; a run
// goes on across midnight and ends at the last minute of the last day.
void AppendPeriodRows(const Context& ctx, std::span<const DayCells> days, int threshold,
                      RowList& rows);

// A month-view row: the day's steps over `minutes`.
void FillDayRow(const Context& ctx, ReportRow& row, int number, const CalendarDay& day, int steps,
                int minutes);
// A week or day row: the period from `first` to `last`, its steps over `minutes`.
void FillPeriodRow(const Context& ctx, ReportRow& row, int number, const CalendarMinute& first,
                   const CalendarMinute& last, int steps, int minutes);

// The 1,440 sums of the 60 stored counts around each minute of `day`, each window kept
// inside the month's `monthDays` days; returns the largest.
int MovingMinuteSums(const MonthStepArray& month, int monthDays, int day, std::int32_t* points);
// The step scale of the per-minute chart: the largest sum rounded up past its leading digit.
int PerMinuteScale(int largest);
