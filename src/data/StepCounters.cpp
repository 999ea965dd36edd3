/*
 * Raises the career and running-mission counters in memory, saves and restores them around an
 * import, and lists as key/text pairs the ones a stored change must write. A mission counts as
 * running when its Status is not 0, both when it is raised and when it is listed.
 */
#include "data/StepCounters.h"

#include "app/Context.h"
#include "app/SettingKeys.h"
#include "platform/Host.h"

#include <algorithm>
#include <climits>

namespace {

void Add(int& counter, long long amount) {
    // The sum is taken in long long and clamped to int's range: a counter at INT_MAX - 5 raised by
    // 10 ends at INT_MAX, and a large negative amount stops at INT_MIN.
    counter = static_cast<int>(std::clamp<long long>(counter + amount, INT_MIN, INT_MAX));
}

} // namespace

void AddToCareer(AppSettings& s, long long steps, long long minutes) {
    Add(s.TotalSteps, steps);
    Add(s.TotalPeriod, minutes);
}

void AddToRunningMissions(AppSettings& s, long long steps, long long minutes) {
    for (MissionCounters* m : {&s.MissionA, &s.MissionB}) {
        if (m->Status == 0)
            continue;
        Add(m->CurSteps, steps);
        Add(m->CurPeriodM, minutes);
    }
}

CounterSnapshot TakeCounterSnapshot(const AppSettings& s) {
    return {s.TotalSteps,          s.TotalPeriod,       s.MissionA.CurSteps,
            s.MissionA.CurPeriodM, s.MissionB.CurSteps, s.MissionB.CurPeriodM};
}

void RestoreCounters(AppSettings& s, const CounterSnapshot& c) {
    s.TotalSteps = c.TotalSteps;
    s.TotalPeriod = c.TotalPeriod;
    s.MissionA.CurSteps = c.ASteps;
    s.MissionA.CurPeriodM = c.APeriod;
    s.MissionB.CurSteps = c.BSteps;
    s.MissionB.CurPeriodM = c.BPeriod;
}

SettingValues CounterValues(const AppSettings& s, bool periods) {
    // Example: with periods false, MissionA running and MissionB stopped, the result is two pairs,
    // TotalSteps and MissionA's CurSteps.
    SettingValues values{{keys::TotalSteps, std::to_string(s.TotalSteps)}};
    if (periods)
        values.emplace_back(keys::TotalPeriod, std::to_string(s.TotalPeriod));
    struct Mission {
        const MissionCounters& Counters;
        const keys::MissionKeys& Keys;
    };
    for (const Mission& m :
         {Mission{s.MissionA, keys::MissionA}, Mission{s.MissionB, keys::MissionB}}) {
        if (m.Counters.Status == 0)
            continue;
        values.emplace_back(m.Keys.CurSteps, std::to_string(m.Counters.CurSteps));
        if (periods)
            values.emplace_back(m.Keys.CurPeriodM, std::to_string(m.Counters.CurPeriodM));
    }
    return values;
}
