#include "analysis/SleepAnalysis.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRunningSumMinutes = 30;   // the depth of a minute looks at the 30 minutes to it
constexpr int kBackwardLookMinutes = 31; // no count in these: the watch lay unworn
constexpr int kForwardLookMinutes = 30;  // no count in these either: unworn from here
constexpr int kDrawnOnlyPositions = 5;   // the first positions have no surroundings to judge
constexpr int kAwakeNearBefore = 5;
constexpr int kAwakeNearAfter = 4;
constexpr int kAwakeRunPositions = 15; // this long awake, and the night is over
constexpr int kJitterLimit = 2;
constexpr int kDeepPercent = 100;
constexpr int kLightPercent = 90;

// The minutes from `first` on, `n` of them, as counts; minutes outside the month are 0.
std::vector<std::uint16_t> CountsFrom(const MonthStepArray& counts, int year, int month,
                                      long long first, int n) {
    long long monthEnd = std::min<long long>(
        kMonthCells, static_cast<long long>(GregorianMonthDays(year, month)) * kDayMinutes);
    std::vector<std::uint16_t> out(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        long long minute = first + i;
        if (minute >= 0 && minute < monthEnd)
            out[static_cast<std::size_t>(i)] = counts[static_cast<std::size_t>(minute)];
    }
    return out;
}

// One step of the jitter: a draw of 0..7 from the top three bits moves it up (5..7), down
// (0..2) or not at all (3, 4).
int StepJitter(int jitter, std::mt19937& gen) {
    unsigned r = static_cast<unsigned>(gen() >> 29);
    if (r >= 5)
        ++jitter;
    else if (r <= 2)
        --jitter;
    return std::clamp(jitter, -kJitterLimit, kJitterLimit);
}

} // namespace

SleepClass ClassOfDepth(int depth) {
    if (depth < kDeepSleepBelow)
        return SleepClass::DeepSleep;
    return depth < kAwakeFrom ? SleepClass::Sleep : SleepClass::Awake;
}

int ActivityLevel(unsigned count) {
    if (count == 0)
        return 0;
    return static_cast<int>(100.0 * std::log10(static_cast<double>(count)));
}

int OverrideDepth(int depth, unsigned count) {
    int c = static_cast<int>(count);
    if (c > 20)
        return depth >= 4 ? 80 - c : c + 70;
    if (c >= 11) {
        if (depth < 4)
            return c + 14;
        return depth < 50 ? c + 60 : 90 - c;
    }
    return depth;
}

SleepNight ComputeSleepNight(const MonthStepArray& counts, const SleepWindow& window,
                             std::mt19937& gen) {
    SleepNight night;
    int start = std::clamp(window.StartHour, 0, kMaxSleepStartHour);
    int end = std::clamp(window.EndHour, 0, kMaxSleepEndHour);
    night.StartHour = start;
    night.EndHour = end;
    const int positions = std::max(0, end - start) * 60 + 1;
    const int last = positions - 1;
    const long long t0 = (static_cast<long long>(window.Day - 1) * 24 + start) * 60;

    // Minute i of these is minute t0 - 30 + i: the running sum's lead, the window, and the
    // forward look of its last position.
    const int lead = kRunningSumMinutes;
    const int spanMinutes = lead + positions + kForwardLookMinutes - 1;
    std::vector<std::uint16_t> c =
        CountsFrom(counts, window.Year, window.Month, t0 - lead, spanMinutes);

    std::vector<int> level(static_cast<std::size_t>(lead + positions));
    for (std::size_t i = 0; i < level.size(); ++i)
        level[i] = ActivityLevel(c[i]);

    // Depth values, with the positions after the window that the awake-near test reads kept 0.
    std::vector<int>& depth = night.Depth;
    depth.assign(static_cast<std::size_t>(positions + kAwakeNearAfter), 0);
    int sum = 0;
    for (int i = 0; i < lead; ++i)
        sum += level[static_cast<std::size_t>(i)];
    int jitter = 0;
    for (int j = 0; j < positions; ++j) {
        sum += level[static_cast<std::size_t>(lead + j)] - level[static_cast<std::size_t>(j)];
        jitter = StepJitter(jitter, gen);
        int d = std::clamp(jitter + sum / kRunningSumMinutes, 0, 100);
        depth[static_cast<std::size_t>(j)] =
            OverrideDepth(d, c[static_cast<std::size_t>(lead + j)]);
    }

    // Lengths of the runs of empty minutes ending at and starting at each minute.
    std::vector<int> zerosTo(c.size()), zerosFrom(c.size());
    for (std::size_t i = 0; i < c.size(); ++i)
        zerosTo[i] = c[i] != 0 ? 0 : (i > 0 ? zerosTo[i - 1] : 0) + 1;
    for (std::size_t i = c.size(); i-- > 0;)
        zerosFrom[i] = c[i] != 0 ? 0 : (i + 1 < c.size() ? zerosFrom[i + 1] : 0) + 1;

    night.Points.reserve(static_cast<std::size_t>(positions));
    int run = 0;
    for (int k = 0; k <= last; ++k) {
        double x = start + k / 60.0;
        auto at = static_cast<std::size_t>(k);
        if (k < kDrawnOnlyPositions) {
            night.Points.push_back({x, depth[at]});
            continue;
        }
        bool awakeNear = std::any_of(depth.begin() + (k - kAwakeNearBefore),
                                     depth.begin() + (k + kAwakeNearAfter + 1),
                                     [](int d) { return d > kAwakeFrom; });
        if (awakeNear)
            ++run;
        else if (run < kAwakeRunPositions)
            run = 0;

        auto minute = static_cast<std::size_t>(lead + k);
        bool notWorn = false;
        if (zerosTo[minute] >= kBackwardLookMinutes) {
            depth[at] = 0;
            notWorn = true;
        } else if (!awakeNear && night.Onset == 0) {
            run = 0;
            night.Onset = k;
        }
        if (zerosFrom[minute] >= kForwardLookMinutes) {
            depth[at] = 0;
            notWorn = true;
        } else if (!awakeNear && night.Onset != 0 && run < kAwakeRunPositions) {
            night.Wake = k;
        }
        night.Points.push_back({x, notWorn ? kNotWornDepth : depth[at]});
    }
    depth.resize(static_cast<std::size_t>(positions));

    // A night that fell asleep where the watch was then taken off has no wake position; it
    // wakes where it fell asleep rather than before it.
    if (night.Onset != 0 && night.Wake == 0)
        night.Wake = night.Onset;

    for (int k = night.Onset; k < night.Wake; ++k) {
        SleepClass cls = ClassOfDepth(depth[static_cast<std::size_t>(k)]);
        if (cls == SleepClass::DeepSleep)
            ++night.DeepMinutes;
        else if (cls == SleepClass::Sleep)
            ++night.LightMinutes;
    }
    night.BedMinuteOfDay = (night.Onset + 60 * start) % kDayMinutes;
    night.WakeMinuteOfDay = (night.Wake + 60 * start + 1) % kDayMinutes;
    night.SleepMinutes = night.DeepMinutes + night.LightMinutes;
    int weighted = night.DeepMinutes * kDeepPercent + night.LightMinutes * kLightPercent;
    night.EfficiencyPercent = std::clamp(weighted / (night.Wake - night.Onset + 1), 0, 100);
    return night;
}
