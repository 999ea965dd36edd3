/*
 * Times two settings operations against the same INI file: loading everything read at start-up,
 * and writing one integer key. SettingsFolder writes that file fresh, with CRLF line ends and
 * seven sections, into a temporary folder named after the process. Each benchmark deletes the
 * folder when it is done.
 */
#include "app/Context.h"
#include "app/SettingKeys.h"
#include "sim/RecordingHost.h"
#include "sim/SimClock.h"
#include "sim/SimDrives.h"
#include "sim/SimLocale.h"
#include "sim/SimScsi.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <unistd.h>

namespace {

std::filesystem::path SettingsFolder() {
    auto dir = std::filesystem::temp_directory_path() /
               ("walkabout-bench-ini-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "Walkabout2.INI", std::ios::binary)
        << "[Advance]\r\nLanguage=3\r\nAutoConfirm=1\r\nFetchingLog=1\r\nDisplayMode=0\r\n"
           "LastFetchTime=2017-10-31 12:00:00\r\n\r\n[Current]\r\nUnitMode=0\r\nReportMode=1\r\n"
           "\r\n[Summary]\r\nTotalSteps=1234567\r\nTotalPeriod=98765\r\n\r\n[Personal]\r\n"
           "Birthday=19800315\r\nHeight=170\r\nWeight_g=65000\r\nStepSize=70\r\n\r\n[Mission]\r\n"
           "A_Mode=1\r\nA_Status=1\r\nA_Goes=10000.000000\r\nA_CurSteps=2500\r\n"
           "A_CurPeriodM=30\r\nA_StartTime=123456\r\n\r\n[Sleep]\r\nSlightMoving=3\r\n"
           "StartHour=20\r\nEndHour=33\r\n\r\n[LastChange]\r\nHourMode=0\r\nFineTune=-3\r\n";
    return dir;
}

} // namespace

// Everything the main window reads when it opens.
static void BM_LoadSettingsAtStart(benchmark::State& state) {
    auto dir = SettingsFolder();
    SimClock clock;
    SimLocale locale;
    SimDrives drives;
    SimScsi scsi;
    RecordingHost host;
    // The context is built once, outside the timed loop, so only LoadSettingsAtStart is measured.
    Context ctx(WorkFolder(dir), Ports{clock, locale, drives, scsi, host});
    for (auto _ : state) {
        LoadSettingsAtStart(ctx);
        // Keeps the compiler from dropping the loaded settings as unused.
        benchmark::DoNotOptimize(ctx.appSettings);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadSettingsAtStart)->Unit(benchmark::kMicrosecond);

// One key written, as after every imported day file.
static void BM_WriteOneKey(benchmark::State& state) {
    auto dir = SettingsFolder();
    SettingsFile file(dir / "Walkabout2.INI");
    int steps = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(file.WriteInt(keys::TotalSteps, ++steps));
    std::filesystem::remove_all(dir);
}
// Milliseconds, because each iteration rewrites the file on disk.
BENCHMARK(BM_WriteOneKey)->Unit(benchmark::kMillisecond);
