// How one day file's steps enter its month and the counters.
#include "data/DayImport.h"

#include "data/DayFileFormat.h"

#include <algorithm>

namespace {

// The steps of an interval spread evenly over its minutes, the first minutes taking one more
// each until the remainder is used up, so the minutes add up to the steps exactly.
void SpreadOverMinutes(MonthStepArray& cells, int dayFirstCell, const DayInterval& interval) {
    const int length = interval.Length();
    if (length <= 0)
        return;
    const unsigned each = static_cast<unsigned>(interval.Steps / length);
    const int rest = interval.Steps - static_cast<int>(each) * length;
    for (int i = 0; i < length; ++i)
        AddSteps(cells[dayFirstCell + interval.StartMinute + i], each + (i < rest ? 1u : 0u));
}

bool SameInterval(const DayInterval& a, const DayInterval& b) {
    return a.StartMinute == b.StartMinute && a.EndMinute == b.EndMinute && a.Steps == b.Steps;
}

} // namespace

DayFileSteps MergeTextDayFile(std::string_view bytes, const std::string_view* stored, int day,
                              MonthStepArray& cells) {
    std::vector<DayInterval> intervals = ParseTextDayFile(bytes);
    if (stored) {
        // Walks already stored from an earlier copy of this file are not counted again.
        for (const DayInterval& old : ParseTextDayFile(*stored)) {
            auto same = std::find_if(intervals.begin(), intervals.end(),
                                     [&](const DayInterval& i) { return SameInterval(i, old); });
            if (same != intervals.end())
                intervals.erase(same);
        }
    }
    DayFileSteps brought;
    const int dayFirstCell = CellIndex(day, 0, 0);
    for (const DayInterval& interval : intervals) {
        SpreadOverMinutes(cells, dayFirstCell, interval);
        brought.Steps += interval.Steps;
        brought.CareerMinutes += interval.Length();
    }
    brought.MissionMinutes = brought.CareerMinutes;
    return brought;
}

DayFileSteps MergeBinaryDayFile(const DayCounts& counts, const DayCounts* stored, int day,
                                MonthStepArray& cells) {
    DayFileSteps brought;
    const int dayFirstCell = CellIndex(day, 0, 0);
    for (int minute = 0; minute < kDayMinutes; ++minute) {
        const unsigned before = stored ? (*stored)[minute] : 0u;
        const unsigned count = counts[minute] > before ? counts[minute] - before : 0u;
        AddSteps(cells[dayFirstCell + minute], count);
        brought.Steps += count;
        brought.CareerMinutes += counts[minute] != 0 && before == 0;
    }
    // A running mission counts every minute of a day the first time the day comes in.
    brought.MissionMinutes = stored ? 0 : kDayMinutes;
    return brought;
}
