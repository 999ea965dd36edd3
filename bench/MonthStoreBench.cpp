/*
 * Times the month store's three costs: loading a saved month, saving one durably, and encoding
 * then decoding a month in memory. BenchFolder gives each process its own folder under the temp
 * directory, and every disk benchmark removes it when done.
 */
#include "data/MonthStore.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace {

std::filesystem::path BenchFolder() {
    auto dir =
        std::filesystem::temp_directory_path() / ("walkabout-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

static void BM_LoadMonth(benchmark::State& state) {
    auto dir = BenchFolder();
    WorkFolder work(dir);
    MonthStepArray cells{};
    // The month is saved once before timing, so each iteration measures the load alone.
    cells[1234] = 56;
    SaveMonth(work, 2017, 10, MonthKind::Pedo, cells);
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadMonth(work, 2017, 10, MonthKind::Pedo, cells));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadMonth);

// A save is flushed to the disk before it counts as stored: this is the price of that.
static void BM_SaveMonth(benchmark::State& state) {
    auto dir = BenchFolder();
    WorkFolder work(dir);
    MonthStepArray cells{};
    // Every iteration rewrites the same month, so each one pays a full durable save.
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveMonth(work, 2017, 10, MonthKind::Pedo, cells));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveMonth)->Unit(benchmark::kMillisecond);

static void BM_EncodeDecodeMonth(benchmark::State& state) {
    MonthStepArray cells{};
    for (int i = 0; i < kMonthCells; ++i)
        cells[i] = static_cast<std::uint16_t>(i * 7);
    for (auto _ : state) {
        std::string bytes = EncodeMonth(cells);
        // Decoding writes back into cells, so the same values go round each iteration.
        DecodeMonth(bytes, cells);
        benchmark::DoNotOptimize(cells);
    }
}
BENCHMARK(BM_EncodeDecodeMonth);
