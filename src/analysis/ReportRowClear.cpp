#include "analysis/ReportView.h"
#include "app/Context.h"

bool ClearRowData(Context& ctx, const ReportWorkingSet& set, int rowIndex) {
    const std::vector<ReportRow>& rows = set.Rows();
    if (rowIndex < 0 || rowIndex >= static_cast<int>(rows.size()))
        return false;
    const CalendarMinute& first = rows[rowIndex].First;
    const CalendarMinute& last = rows[rowIndex].Last;
    // A week-view period may run past midnight, even into the next month: each day it
    // covers is cleared in its own month file, from its first to its last minute there.
    const CalendarDay lastDay{last.Year, last.Month, last.Day};
    CalendarDay day{first.Year, first.Month, first.Day};
    bool ok = true;
    for (int guard = 0; guard <= 7 && IsCalendarDay(day); ++guard) {
        bool isFirst = day == CalendarDay{first.Year, first.Month, first.Day};
        bool isLast = day == lastDay;
        ok = ClearMinutes(ctx.work, day.Year, day.Month, day.Day, isFirst ? first.Hour : 0,
                          isFirst ? first.Minute : 0, isLast ? last.Hour : 23,
                          isLast ? last.Minute : 59) &&
             ok;
        if (isLast)
            return ok;
        day = NextCalendarDay(day);
    }
    return false;
}
