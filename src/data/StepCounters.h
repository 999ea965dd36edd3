#pragma once

#include "app/AppSettings.h"

#include <string>
#include <utility>
#include <vector>

struct Context;

// The counters every import raises: the career totals, and the counters of each mission that
// is running (Status not 0). Sums stop at the largest int rather than wrap.
void AddToCareer(AppSettings& settings, long long steps, long long minutes);
void AddToRunningMissions(AppSettings& settings, long long steps, long long minutes);

// The counters as they stood before an import, so that an import that cannot store its data
// can take back what it raised in memory.
struct CounterSnapshot {
    int TotalSteps = 0, TotalPeriod = 0;
    int ASteps = 0, APeriod = 0, BSteps = 0, BPeriod = 0;
};
CounterSnapshot TakeCounterSnapshot(const AppSettings& settings);
void RestoreCounters(AppSettings& settings, const CounterSnapshot& snapshot);

// TotalSteps and, for each running mission, its CurSteps as "%d"; with `periods` also
// TotalPeriod and the missions' CurPeriodM: the keys a change of the stored steps writes.
SettingValues CounterValues(const AppSettings& settings, bool periods);
