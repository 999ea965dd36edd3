// A day's collection and a backlog of ten years, each against the floor of the same durable
// sequence done with plain system calls on the same disk, measured in one run.

#include "CollectionFloor.h"
#include "app/Context.h"
#include "app/SettingKeys.h"
#include "data/CollectionWorkflow.h"
#include "data/DayFileFormat.h"
#include "data/DayImport.h"
#include "data/MonthStore.h"
#include "data/StoreSession.h"
#include "platform/DurableSeam.h"
#include "sim/RecordingHost.h"
#include "sim/SimClock.h"
#include "sim/SimDrives.h"
#include "sim/SimLocale.h"
#include "sim/SimScsi.h"
#include "watch/Discovery.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <map>
#include <new>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

// The heap in use and its peak, for the memory a backlog holds.
namespace {
std::atomic<std::size_t> heapBytes{0}, heapPeak{0};

void* Take(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    const std::size_t now = heapBytes += malloc_usable_size(p);
    for (std::size_t peak = heapPeak; now > peak && !heapPeak.compare_exchange_weak(peak, now);)
        ;
    return p;
}

void Give(void* p) {
    if (p) {
        heapBytes -= malloc_usable_size(p);
        std::free(p);
    }
}
} // namespace

void* operator new(std::size_t size) {
    return Take(size);
}
void* operator new[](std::size_t size) {
    return Take(size);
}
void operator delete(void* p) noexcept {
    Give(p);
}
void operator delete[](void* p) noexcept {
    Give(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Give(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Give(p);
}

namespace {

// On the local disk (not a memory file system), so the flushes cost what they do.
fs::path BenchBase(const char* what) {
    return fs::temp_directory_path() /
           ("walkabout-" + std::string(what) + "-bench-" + std::to_string(::getpid()));
}

void Put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A day of walking: some minutes of every hour hold steps.
std::string BinaryDay(int seed) {
    std::string bytes(kBinaryDayFileBytes, '\0');
    for (int hour = 0; hour < 24; ++hour)
        for (int minute = seed % 3; minute < 60; minute += 3) {
            const std::size_t at = BinaryCountOffset(hour, minute);
            bytes[at] = static_cast<char>(hour / 8);
            bytes[at + 1] = static_cast<char>(minute + seed % 50 + 1);
        }
    return bytes;
}

std::string DayFileName(int year, int month, int day) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d%02d%02d.PDO", year, month, day);
    return name;
}

// A walker's settings: the log is kept, so a collection also writes the last fetch time.
std::string WalkerSettings() {
    return "[Advance]\r\nLanguage=0\r\nAutoConfirm=1\r\nFetchingLog=1\r\nDisplayMode=1\r\n"
           "[Summary]\r\nTotalSteps=1234567\r\nTotalPeriod=45678\r\n"
           "[Personal]\r\nBirthday=19800101\r\nHeight=170\r\nWeight_g=65000\r\nStepSize=70\r\n";
}

// What the program's durable steps were, counted as they pass.
class StepCount : public DurableSeam {
public:
    explicit StepCount(fs::path settings) : settings_(std::move(settings)) {}
    int Before(DurableStep step, const fs::path&, const fs::path& second) override {
        ++counts_[step];
        if (step == DurableStep::Rename && second == settings_)
            ++settingsReplaced_;
        return 0;
    }
    int Of(DurableStep step) const {
        auto it = counts_.find(step);
        return it == counts_.end() ? 0 : it->second;
    }
    int SettingsReplaced() const { return settingsReplaced_; }

private:
    fs::path settings_;
    std::map<DurableStep, int> counts_;
    int settingsReplaced_ = 0;
};

// The floor's merge: each day file's counts added into its month's bytes, read once.
class FloorMerge {
public:
    explicit FloorMerge(fs::path monthFolder) : folder_(std::move(monthFolder)) {}
    void operator()(const std::string& name, const std::string& bytes) {
        const auto date = DateOfDayFileName(name);
        const auto counts = ReadBinaryDayFile(bytes);
        const fs::path target = folder_ / MonthFileName(date->Year, date->Month, MonthKind::Pedo);
        auto [it, added] = months_.try_emplace(target);
        if (added) {
            std::error_code ec;
            it->second = fs::exists(target, ec) ? floor_io::Read(target)
                                                : std::string(kMonthFileBytes, '\0');
        }
        std::string& month = it->second;
        for (int minute = 0; minute < kDayMinutes; ++minute) {
            const std::size_t at = 2 * static_cast<std::size_t>(CellIndex(date->Day, 0, minute));
            const unsigned cell = static_cast<unsigned char>(month[at]) |
                                  static_cast<unsigned char>(month[at + 1]) << 8;
            const unsigned sum = cell + (*counts)[minute];
            month[at] = static_cast<char>(sum & 0xFF);
            month[at + 1] = static_cast<char>(sum >> 8 & 0xFF);
        }
    }
    std::vector<FloorMonth> Months() {
        std::vector<FloorMonth> months;
        for (auto& [target, bytes] : months_)
            months.push_back({target, std::move(bytes)});
        months_.clear();
        return months;
    }

private:
    fs::path folder_;
    std::map<fs::path, std::string> months_;
};

// A working folder after some months of use, and a watch with one day's file on it.
struct DayWorld {
    fs::path Work, Watch;
    std::string Day = BinaryDay(7), Month;
    static constexpr const char* kDayName = "20171031.PDO";

    explicit DayWorld(const fs::path& base) : Work(base / "work"), Watch(base / "watch") {
        fs::create_directories(Work / "Data");
        fs::create_directories(Work / "Walkabout2");
        fs::create_directories(Watch);
        MonthStepArray cells{};
        for (int i = 0; i < kMonthCells; i += 5)
            cells[i] = static_cast<std::uint16_t>(i % 97);
        Month = EncodeMonth(cells);
        // A year of backups already in the backup folder.
        for (int day = 0; day < 300; ++day)
            Put(Work / "Walkabout2" / (DayFileName(2017, day / 31 % 9 + 1, day % 28 + 1) + "-001"),
                BinaryDay(day));
        Put(Watch / "USBWATCH.DAT", std::string(80, 'W'));
        Put(Watch / "CLOCK.TXT", "2017/10/31 21:40:00\r\n");
    }

    // Back to the state before the collection.
    void Reset() {
        std::error_code ec;
        for (int n = 1; n <= 3; ++n) {
            char suffix[8];
            std::snprintf(suffix, sizeof suffix, "-%03d", n);
            fs::remove(Work / "Walkabout2" / (std::string(kDayName) + suffix), ec);
        }
        fs::remove(Work / "Walkabout2.LOG", ec);
        Put(Work / "Walkabout2.INI", WalkerSettings());
        Put(Work / "Data" / "Pedo201710.BIN", Month);
        Put(Watch / kDayName, Day);
    }
};

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The CPU seconds this process has used so far, and the system's part of them.
struct Cpu {
    double Total = 0, System = 0;
    static Cpu Now() {
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        auto seconds = [](timeval t) {
            return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
        };
        return {seconds(usage.ru_utime) + seconds(usage.ru_stime), seconds(usage.ru_stime)};
    }
};

// The names of a backlog of `files` day files from January 2012 on, days 1 to 28 of each month.
std::vector<std::string> BacklogNames(int files) {
    std::vector<std::string> names;
    for (int i = 0; names.size() < static_cast<std::size_t>(files); ++i)
        if (i % 31 < 28)
            names.push_back(DayFileName(2012 + i / 372, i / 31 % 12 + 1, i % 31 + 1));
    return names;
}

// The program and the floor in turns, so neither always meets the disk just after the other.
template <class Program, class Floor>
void InTurns(const benchmark::State& state, Program program, Floor floor) {
    if (state.iterations() % 2) {
        floor();
        program();
    } else {
        program();
        floor();
    }
}

} // namespace

namespace {

// Runs walkabout-cli (beside this program) with the arguments; its peak resident memory in
// kilobytes, or -1 when it could not run or failed.
long CliPeakKilobytes(std::vector<std::string> args) {
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return -1;
    self[n] = '\0';
    const std::string cli = (fs::path(self).parent_path() / "walkabout-cli").string();
    args.insert(args.begin(), cli);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    ::malloc_trim(0);
    const pid_t child = ::fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        ::execv(cli.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

} // namespace

// The same backlog collected by walkabout-cli as a process: its peak resident memory, beside
// that of the same program printing its version. It runs first: a child's peak counts what it
// inherited from this process before its exec, which is least before the other benchmarks.
static void BM_CollectBacklogProcess(benchmark::State& state) {
    const int files = static_cast<int>(state.range(0));
    const fs::path base = BenchBase("backlog-process");
    long peak = 0;
    const long idle = CliPeakKilobytes({"--version"});
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(base);
        const fs::path work = base / "work", watch = base / "watch";
        fs::create_directories(work);
        fs::create_directories(watch);
        const std::vector<std::string> names = BacklogNames(files);
        for (std::size_t i = 0; i < names.size(); ++i)
            Put(watch / names[i], BinaryDay(static_cast<int>(i)));
        state.ResumeTiming();
        const long kilobytes = CliPeakKilobytes(
            {"--workdir", work.string(), "--drive", "E=" + watch.string(), "collect"});
        if (kilobytes < 0)
            state.SkipWithError("walkabout-cli collect failed");
        peak = std::max(peak, kilobytes);
    }
    fs::remove_all(base);
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024;
    state.counters["idle_rss_MB"] = static_cast<double>(idle) / 1024;
}
BENCHMARK(BM_CollectBacklogProcess)->Arg(3650)->Unit(benchmark::kMillisecond)->Iterations(3);

// A day's collection as the user meets it: the watch is found, asked about (the answer is
// always yes), its day file stored with the log kept, and the watch's disk flushed; against
// the floor's copy, months, settings, journal and flushes of the same day file.
static void BM_CollectOneDay(benchmark::State& state) {
    const fs::path base = BenchBase("day");
    fs::remove_all(base);
    DayWorld program(base / "program"), floor(base / "floor");
    SimClock clock;
    SimLocale locale;
    SimScsi scsi;
    RecordingHost host;
    host.answer = true;
    double programSeconds = 0, floorSeconds = 0;
    StepCount steps(program.Work / "Walkabout2.INI");
    for (auto _ : state) {
        program.Reset();
        floor.Reset();
        ::sync();
        auto runProgram = [&] {
            SimDrives drives;
            drives.Plug('E', {program.Watch, "", DriveType::Removable});
            Context ctx(WorkFolder(program.Work), Ports{clock, locale, drives, scsi, host});
            OpenWorkFolderAtStart(ctx);
            CollectWatchesWhenFound(ctx);
            SetDurableSeam(&steps);
            const auto start = std::chrono::steady_clock::now();
            ScanForWatch(ctx);
            const double took = Seconds(start);
            SetDurableSeam(nullptr);
            programSeconds += took;
            state.SetIterationTime(took);
            if (fs::exists(program.Watch / DayWorld::kDayName))
                state.SkipWithError("the day file was not collected");
        };
        auto runFloor = [&] {
            const auto start = std::chrono::steady_clock::now();
            RunFloorCollection(FloorCollection{floor.Work,
                                               floor.Work / "Walkabout2",
                                               floor.Watch,
                                               {DayWorld::kDayName},
                                               WalkerSettings()},
                               FloorMerge(floor.Work / "Data"));
            floorSeconds += Seconds(start);
        };
        InTurns(state, runProgram, runFloor);
    }
    fs::remove_all(base);
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floorSeconds * 1e3 / n;
    state.counters["ratio"] = programSeconds / floorSeconds;
    state.counters["settings_writes"] = steps.SettingsReplaced() / n;
    state.counters["flushes"] =
        (steps.Of(DurableStep::Flush) + steps.Of(DurableStep::FolderFlush)) / n;
    state.counters["disk_flushes"] = steps.Of(DurableStep::DiskFlush) / n;
}
BENCHMARK(BM_CollectOneDay)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

// Years of day files collected at once: CPU against the floor's, and the heap's peak.
static void BM_CollectBacklog(benchmark::State& state) {
    const int files = static_cast<int>(state.range(0));
    const fs::path base = BenchBase("backlog");
    const std::vector<std::string> names = BacklogNames(files);
    SimClock clock;
    SimLocale locale;
    SimScsi scsi;
    RecordingHost host;
    double programCpu = 0, floorCpu = 0, programSystem = 0, floorSystem = 0;
    std::size_t peakBytes = 0;
    for (auto _ : state) {
        fs::remove_all(base);
        const fs::path work = base / "work", watch = base / "watch", floorWork = base / "floor",
                       floorWatch = base / "floor-watch";
        for (const fs::path& folder :
             {work, watch, floorWork / "Data", floorWork / "Walkabout2", floorWatch})
            fs::create_directories(folder);
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string day = BinaryDay(static_cast<int>(i));
            Put(watch / names[i], day);
            Put(floorWatch / names[i], day);
        }
        Put(work / "Walkabout2.INI", WalkerSettings());
        ::sync();
        auto runProgram = [&] {
            SimDrives drives;
            drives.Plug('E', {watch, "", DriveType::Removable});
            Context ctx(WorkFolder(work), Ports{clock, locale, drives, scsi, host});
            const std::size_t heapBefore = heapBytes;
            heapPeak = heapBefore;
            const Cpu before = Cpu::Now();
            const auto start = std::chrono::steady_clock::now();
            const int imported = ImportDayFiles(ctx, 'E');
            state.SetIterationTime(Seconds(start));
            const Cpu after = Cpu::Now();
            programCpu += after.Total - before.Total;
            programSystem += after.System - before.System;
            peakBytes = std::max(peakBytes, heapPeak - heapBefore);
            if (imported != files)
                state.SkipWithError("not every day file was imported");
        };
        auto runFloor = [&] {
            const Cpu before = Cpu::Now();
            RunFloorCollection(FloorCollection{floorWork, floorWork / "Walkabout2", floorWatch,
                                               names, WalkerSettings()},
                               FloorMerge(floorWork / "Data"));
            const Cpu after = Cpu::Now();
            floorCpu += after.Total - before.Total;
            floorSystem += after.System - before.System;
        };
        InTurns(state, runProgram, runFloor);
    }
    fs::remove_all(base);
    const double n = static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = programCpu * 1e3 / n;
    state.counters["floor_cpu_ms"] = floorCpu * 1e3 / n;
    state.counters["cpu_ratio"] = programCpu / floorCpu;
    state.counters["system_ms"] = programSystem * 1e3 / n;
    state.counters["floor_system_ms"] = floorSystem * 1e3 / n;
    state.counters["heap_peak_MB"] = static_cast<double>(peakBytes) / (1 << 20);
}
BENCHMARK(BM_CollectBacklog)
    ->Arg(365)
    ->Arg(3650)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(6);
