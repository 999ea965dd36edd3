/*
 * Splits the consecutive days' minute counts into runs of active minutes and appends one numbered
 * row per run, with its start, last minute, steps and duration; runs cross midnight freely.
 */
#include "analysis/ReportParts.h"

namespace {

// Minute indexes count from 00:00 of the first day: kDayMinutes + 60 is 01:00 on the second day.
CalendarMinute MinuteOf(std::span<const DayCells> days, int minute) {
    const CalendarDay& day = days[minute / kDayMinutes].Date;
    int ofDay = minute % kDayMinutes;
    return {day.Year, day.Month, day.Day, ofDay / 60, ofDay % 60};
}

} // namespace

void AppendPeriodRows(const Context& ctx, std::span<const DayCells> days, int threshold,
                      RowList& rows) {
    bool open = false;
    int start = 0;
    int steps = 0;
    // A period's duration is from its first to its last minute: one minute alone lasts 0.
    auto close = [&](int last) {
        ReportRow& row = rows.Next();
        // Next has already counted the new row, so Count is its 1-based number.
        FillPeriodRow(ctx, row, rows.Count(), MinuteOf(days, start), MinuteOf(days, last), steps,
                      last - start);
        open = false;
    };
    int minute = 0;
    for (const DayCells& day : days) {
        for (int m = 0; m < kDayMinutes; ++m, ++minute) {
            int count = day.Cells[m];
            // A count equal to the threshold is not active.
            if (count > threshold) {
                if (!open) {
                    open = true;
                    start = minute;
                    steps = 0;
                }
                steps += count;
            } else if (open) {
                // The run ends at the previous minute, its last active one.
                close(minute - 1);
            }
        }
    }
    // A run still open ends at the final minute of the last day.
    if (open)
        close(minute - 1);
}
