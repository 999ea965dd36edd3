#include "ReportWorld.h"
#include "analysis/ReportView.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

// The report views computed from months the page already holds (the files are read once,
// before timing), against merely summing the cells each view reads.

namespace {

// Wednesday 1 April 2015: its week starts on 29 March, so the week view uses both buffers.
void RunView(benchmark::State& state, int mode, int displayMode) {
    ReportWorld world;
    world.ctx.selectedDate = {2015, 4, 3, 1};
    world.ctx.appSettings.DisplayMode = displayMode;
    ReportWorkingSet set;
    set.Compute(world.ctx, mode); // reads the month files
    for (auto _ : state) {
        set.ForgetView();
        benchmark::DoNotOptimize(set.Compute(world.ctx, mode));
        benchmark::DoNotOptimize(set.Rows().data());
    }
    state.counters["rows"] = static_cast<double>(set.Rows().size());
}

// Reading and summing `cells` counts of the two held months, as the view for them must at
// least do.
void SumCells(benchmark::State& state) {
    const int cells = static_cast<int>(state.range(0));
    std::vector<std::uint16_t> months(2 * kMonthCells);
    MonthStepArray march = WalkerMonth(2015, 3, 1);
    MonthStepArray april = WalkerMonth(2015, 4, 2);
    std::copy(march.begin(), march.end(), months.begin());
    std::copy(april.begin(), april.end(), months.begin() + kMonthCells);
    for (auto _ : state) {
        benchmark::DoNotOptimize(months.data());
        std::uint32_t sum = 0;
        for (int i = 0; i < cells; ++i)
            sum += months[i];
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace

static void BM_ReportMonthView(benchmark::State& state) {
    RunView(state, 0, 0);
}
BENCHMARK(BM_ReportMonthView)->Unit(benchmark::kMicrosecond);

static void BM_ReportWeekView(benchmark::State& state) {
    RunView(state, 1, 0);
}
BENCHMARK(BM_ReportWeekView)->Unit(benchmark::kMicrosecond);

static void BM_ReportDayView(benchmark::State& state) {
    RunView(state, 2, 0);
}
BENCHMARK(BM_ReportDayView)->Unit(benchmark::kMicrosecond);

static void BM_ReportPerMinuteDayView(benchmark::State& state) {
    RunView(state, 2, 1);
}
BENCHMARK(BM_ReportPerMinuteDayView)->Unit(benchmark::kMicrosecond);

// Baselines: the cells each view reads (a month, a week, a day) and both buffers whole.
static void BM_SumHeldCells(benchmark::State& state) {
    SumCells(state);
}
BENCHMARK(BM_SumHeldCells)
    ->Arg(2 * kMonthCells)
    ->Arg(kMonthCells)
    ->Arg(7 * kDayMinutes)
    ->Arg(kDayMinutes)
    ->Unit(benchmark::kMicrosecond);
