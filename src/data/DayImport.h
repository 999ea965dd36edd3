#pragma once

#include "data/DayFileFormat.h"
#include "data/MonthStore.h"

#include <string_view>

struct Context;

// What the imported day files brought: their steps, and the active minutes they added to the
// career total (minutes with steps for a binary file, the intervals' minutes for a text file).
struct DayImportTotals {
    long long Steps = 0;
    long long Minutes = 0;
};

// The day files of a disk watch brought into the month files, as one durable change: each is
// read once, copied to the backup folder and merged into its month; then the months and the
// counters are stored together, and only then are the day files removed from the watch. A
// watch disk that cannot be written is not collected at all (its files could not be removed,
// and would be counted again). Returns how many day files were imported; `brought`, when given,
// receives what they brought.
int ImportDayFiles(Context& ctx, char letter, DayImportTotals* brought = nullptr);

// What one day file brings: its steps, the minutes it adds to the career and to a running
// mission.
struct DayFileSteps {
    long long Steps = 0;
    long long CareerMinutes = 0;
    long long MissionMinutes = 0;
};

// Merge one day file into the cells of its day. `stored`: the bytes of an earlier copy of the
// same file whose steps are already stored; only what the watch added since is merged.
DayFileSteps MergeTextDayFile(std::string_view bytes, const std::string_view* stored, int day,
                              MonthStepArray& cells);
DayFileSteps MergeBinaryDayFile(const DayCounts& counts, const DayCounts* stored, int day,
                                MonthStepArray& cells);
