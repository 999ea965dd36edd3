#pragma once

#include "data/MonthStore.h"

struct Context;
struct WatchState;

// A month of counts someone already holds: the report page's first buffer and the month in it.
struct HeldMonthCounts {
    const MonthStepArray* Cells = nullptr;
    int Year = 0;
    int Month = 0;
};

// True for the watches whose minute detail lives in the Step files (RT7, K9F): their Pedo files
// hold day totals spread over the day, which say nothing about a night.
bool SleepUsesStepMonth(const WatchState& watch);

// The minute counts of a month for the sleep analysis: the Step file for the RT7 and K9F, else
// the Pedo month, taken from `held` when it holds that month. A missing or unreadable file
// gives an all-zero month.
void LoadSleepCounts(const Context& ctx, int year, int month, const HeldMonthCounts& held,
                     MonthStepArray& counts);
