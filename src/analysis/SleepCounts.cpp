/*
 * Chooses where a month's minute counts for the sleep analysis come from, trying the watch model
 * first, then a held buffer, then the Pedo file.
 */
#include "analysis/SleepCounts.h"

#include "app/Context.h"

bool SleepUsesStepMonth(const WatchState& watch) {
    return IsModel(watch, "RT7") || IsModel(watch, "K9F");
}

void LoadSleepCounts(const Context& ctx, int year, int month, const HeldMonthCounts& held,
                     MonthStepArray& counts) {
    if (SleepUsesStepMonth(ctx.watch)) {
        LoadMonth(ctx.work, year, month, MonthKind::Step, counts);
        return;
    }
    // The held buffer is reused only when it holds exactly this year and month; a null Cells
    // pointer falls through to the file.
    if (held.Cells && held.Year == year && held.Month == month) {
        counts = *held.Cells;
        return;
    }
    LoadMonth(ctx.work, year, month, MonthKind::Pedo, counts);
}
