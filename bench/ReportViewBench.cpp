#include "analysis/ReportView.h"
#include "app/Context.h"
#include "sim/RecordingHost.h"
#include "sim/SimClock.h"
#include "sim/SimDrives.h"
#include "sim/SimLocale.h"
#include "sim/SimScsi.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <filesystem>
#include <unistd.h>
#include <vector>

// The report views computed from months the page already holds (the files are read once,
// before timing), against merely summing the cells each view reads.

namespace {

std::filesystem::path BenchFolder() {
    auto dir = std::filesystem::temp_directory_path() /
               ("walkabout-report-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// A walker's month: from 07:00 to 22:00 walks of 5 to 40 minutes at 60 to 130 steps a
// minute, with pauses of 3 to 60 minutes, some of them with slight movement.
MonthStepArray WalkerMonth(int year, int monthNumber, std::uint32_t seed) {
    MonthStepArray month;
    month.fill(0);
    auto next = [&](int below) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below));
    };
    for (int day = 1; day <= CalendarMonthDays(year, monthNumber); ++day) {
        int minute = 7 * 60;
        while (minute < 22 * 60) {
            int walk = 5 + next(36);
            for (int i = 0; i < walk && minute < 22 * 60; ++i, ++minute)
                month[CellIndex(day, 0, 0) + minute] = static_cast<std::uint16_t>(60 + next(71));
            int pause = 3 + next(58);
            for (int i = 0; i < pause && minute < 22 * 60; ++i, ++minute)
                month[CellIndex(day, 0, 0) + minute] = static_cast<std::uint16_t>(next(4));
        }
    }
    return month;
}

struct BenchWorld {
    BenchWorld() {
        SaveMonth(ctx.work, 2015, 3, MonthKind::Pedo, WalkerMonth(2015, 3, 1));
        SaveMonth(ctx.work, 2015, 4, MonthKind::Pedo, WalkerMonth(2015, 4, 2));
        ctx.appSettings.StepSize = 70;
        ctx.appSettings.Weight_g = 60000;
        ctx.appSettings.SlightMoving = 3;
    }
    ~BenchWorld() { std::filesystem::remove_all(dir); }

    std::filesystem::path dir = BenchFolder();
    SimClock clock;
    SimLocale locale;
    SimDrives drives;
    SimScsi scsi;
    RecordingHost host;
    Context ctx{WorkFolder(dir), Ports{clock, locale, drives, scsi, host}};
};

// Wednesday 1 April 2015: its week starts on 29 March, so the week view uses both buffers.
void RunView(benchmark::State& state, int mode, int displayMode) {
    BenchWorld world;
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
