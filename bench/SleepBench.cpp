#include "analysis/SleepAnalysis.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A month as a watch records it: quiet nights with a stir now and then, days of pottering
// about with walks of about a hundred steps a minute.
std::unique_ptr<MonthStepArray> RealisticMonth() {
    auto cells = std::make_unique<MonthStepArray>();
    std::mt19937 gen(2017);
    for (int minute = 0; minute < 31 * kDayMinutes; ++minute) {
        int hour = minute % kDayMinutes / 60;
        unsigned r = gen() % 100;
        unsigned count = 0;
        if (hour < 7 || hour >= 23)
            count = r < 5 ? r + 1 : 0;
        else if (r < 20)
            count = 80 + r;
        else if (r < 60)
            count = r % 25;
        (*cells)[static_cast<std::size_t>(minute)] = static_cast<std::uint16_t>(count);
    }
    return cells;
}

} // namespace

// The longest window the dialog offers: two whole days.
static void BM_SleepTwoDayWindow(benchmark::State& state) {
    auto cells = RealisticMonth();
    SleepWindow window{2017, 10, 10, 0, 48};
    for (auto _ : state) {
        std::mt19937 gen(1);
        benchmark::DoNotOptimize(ComputeSleepNight(*cells, window, gen));
    }
}
BENCHMARK(BM_SleepTwoDayWindow)->Unit(benchmark::kMicrosecond);

// The default night, 20:00 to 09:00.
static void BM_SleepDefaultNight(benchmark::State& state) {
    auto cells = RealisticMonth();
    SleepWindow window{2017, 10, 10, 20, 33};
    for (auto _ : state) {
        std::mt19937 gen(1);
        benchmark::DoNotOptimize(ComputeSleepNight(*cells, window, gen));
    }
}
BENCHMARK(BM_SleepDefaultNight)->Unit(benchmark::kMicrosecond);
