#include "app/Context.h"
#include "data/DayFileFormat.h"
#include "data/DayImport.h"
#include "sim/RecordingHost.h"
#include "sim/SimClock.h"
#include "sim/SimDrives.h"
#include "sim/SimLocale.h"
#include "sim/SimScsi.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A day of walking: some minutes of every hour hold steps.
std::string BinaryDay() {
    std::string bytes(kBinaryDayFileBytes, '\0');
    for (int hour = 0; hour < 24; ++hour)
        for (int minute = 0; minute < 60; minute += 3) {
            const std::size_t at = BinaryCountOffset(hour, minute);
            bytes[at] = static_cast<char>(hour);
            bytes[at + 1] = static_cast<char>(minute + 1);
        }
    return bytes;
}

// `count` binary day files spread over the 13 months from January 2017 to January 2018.
void PutBacklog(const fs::path& watch, int count, const std::string& bytes) {
    fs::create_directories(watch);
    for (int i = 0; i < count; ++i) {
        const int month = i % 13, day = i / 13 % 31 + 1;
        char name[16];
        std::snprintf(name, sizeof name, "%04d%02d%02d.PDO", 2017 + month / 12, month % 12 + 1,
                      day);
        std::ofstream(watch / name, std::ios::binary) << bytes;
    }
}

} // namespace

// The whole collection of a backlog from a disk watch: backups, merging, storing 13 months
// durably, the settings file, removing the day files and flushing the watch's disk.
static void BM_ImportBinaryBacklog(benchmark::State& state) {
    const int files = static_cast<int>(state.range(0));
    const std::string bytes = BinaryDay();
    // On the local disk (not a memory file system), so the durable saves cost what they do.
    const fs::path base =
        fs::temp_directory_path() / ("walkabout-bench-" + std::to_string(::getpid()));
    SimClock clock;
    SimLocale locale;
    SimScsi scsi;
    RecordingHost host;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(base);
        const fs::path work = base / "work", watch = base / "watch";
        fs::create_directories(work);
        PutBacklog(watch, files, bytes);
        SimDrives drives;
        drives.Plug('E', {watch, "", DriveType::Removable});
        Context ctx(WorkFolder(work), Ports{clock, locale, drives, scsi, host});
        state.ResumeTiming();

        const int imported = ImportDayFiles(ctx, 'E');

        state.PauseTiming();
        if (imported != files)
            state.SkipWithError("not every day file was imported");
        state.ResumeTiming();
    }
    fs::remove_all(base);
    state.SetItemsProcessed(state.iterations() * files);
}
BENCHMARK(BM_ImportBinaryBacklog)
    ->Arg(30)
    ->Arg(120)
    ->Arg(365)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
