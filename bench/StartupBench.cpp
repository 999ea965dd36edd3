// The window's start-up against the least a Qt Widgets window costs: CPU time to the first
// painted frame and peak resident memory. Peak memory is per process, so every sample starts a
// fresh child: the real program (main.cpp as shipped, linked with a hook that ends it once its
// first frame is painted) on a prepared working folder, and a bare QWidget window built the
// same way. Both run offscreen. Counters are means per sample; the ratios are window/minimal.
// The resident memory at the first frame is split into anonymous pages and mapped files, to show
// which of the two a change of the peak came from.

#include "sim/Demo.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

struct Sample {
    double cpuMs = 0;  // user + system time of the child
    double wallMs = 0; // from the start of the child to its end
    double peakMb = 0; // its peak resident memory (MiB)
    // Its resident memory at the first frame: anonymous pages (heap, pictures, stacks) and
    // mapped files (libraries, fonts, caches). MiB.
    double anonMb = 0;
    double fileMb = 0;
};

// The probe's copy of its smaps_rollup: false when it wrote none.
bool ReadMemoryMakeUp(const std::filesystem::path& copy, Sample& sample) {
    std::ifstream in(copy);
    std::string line;
    double rss = -1, anon = -1;
    // The first line names the range rolled up; the others are "Key:   n kB".
    while (std::getline(in, line)) {
        if (line.starts_with("Rss:"))
            rss = std::strtod(line.c_str() + 4, nullptr);
        else if (line.starts_with("Anonymous:"))
            anon = std::strtod(line.c_str() + 10, nullptr);
    }
    if (rss < 0 || anon < 0)
        return false;
    sample.anonMb = anon / 1024.0;
    sample.fileMb = (rss - anon) / 1024.0;
    return true;
}

// The calling environment with the offscreen platform, whatever display it has, and the file
// the probe copies its memory's make-up to.
std::vector<std::string> ChildEnvironment(const std::filesystem::path& memory) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "QT_QPA_PLATFORM=", 16) != 0 &&
            std::strncmp(*entry, "WALKABOUT_STARTUP_MEMORY=", 25) != 0)
            env.emplace_back(*entry);
    env.emplace_back("QT_QPA_PLATFORM=offscreen");
    env.emplace_back("WALKABOUT_STARTUP_MEMORY=" + memory.string());
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Runs one probe to its first frame; false, with the reason, when it did not get there.
bool RunProbe(std::vector<std::string> args, const std::filesystem::path& log, Sample& sample,
              std::string& error) {
    const std::filesystem::path memory = log.string() + ".memory";
    std::error_code ignored; // a copy left by an earlier probe must not pass for this one
    std::filesystem::remove(memory, ignored);
    std::vector<std::string> env = ChildEnvironment(memory);
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The toolkit's chatter would fill the benchmark's table: it is kept for a failure.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        error = args[0] + ": " + std::strerror(spawned);
        return false;
    }
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) {
        error = args[0] + ": " + std::strerror(errno);
        return false;
    }
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = args[0] + " did not paint its window (status " + std::to_string(status) +
                "); its messages are in " + log.string();
        return false;
    }
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    sample.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    sample.wallMs = std::chrono::duration<double, std::milli>(end - start).count();
    sample.peakMb = usage.ru_maxrss / 1024.0; // kilobytes on Linux
    if (!ReadMemoryMakeUp(memory, sample)) {
        error = args[0] + " wrote no memory make-up to " + memory.string();
        return false;
    }
    return true;
}

// A working folder with a walker's personal values, so the window opens on the report as a
// user's does, without asking for them.
class WorkFolderForTheWindow {
public:
    WorkFolderForTheWindow() {
        std::string folder = (std::filesystem::temp_directory_path() / "walkabout-startup-XXXXXX");
        if (::mkdtemp(folder.data()) && StartDemoWorkFolder(folder, error))
            path = folder;
        else if (error.empty())
            error = "no temporary folder";
    }
    ~WorkFolderForTheWindow() {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
    std::string error;
};

void BM_FirstFrameAgainstMinimalWindow(benchmark::State& state) {
    WorkFolderForTheWindow folder;
    if (!folder.error.empty()) {
        state.SkipWithError(folder.error.c_str());
        return;
    }
    const std::vector<std::string> window = {WALKABOUT_STARTUP_PROBE, "--workdir",
                                             folder.path.string()};
    const std::vector<std::string> minimal = {WALKABOUT_MINIMAL_WINDOW_PROBE};
    // The last probe's messages, kept when it fails.
    const std::filesystem::path log =
        std::filesystem::temp_directory_path() / "walkabout-startup-probe.log";
    Sample a, b;
    std::string error;
    // Untimed first runs, so the font cache and the page cache are warm for both.
    if (!RunProbe(window, log, a, error) || !RunProbe(minimal, log, b, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Sample windowSum, minimalSum;
    for (auto _ : state) {
        // Taken in turns, so a busy moment of the machine falls on both.
        if (!RunProbe(window, log, a, error) || !RunProbe(minimal, log, b, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(a.wallMs / 1e3);
        windowSum.cpuMs += a.cpuMs;
        windowSum.wallMs += a.wallMs;
        windowSum.peakMb += a.peakMb;
        windowSum.anonMb += a.anonMb;
        windowSum.fileMb += a.fileMb;
        minimalSum.cpuMs += b.cpuMs;
        minimalSum.wallMs += b.wallMs;
        minimalSum.peakMb += b.peakMb;
        minimalSum.anonMb += b.anonMb;
        minimalSum.fileMb += b.fileMb;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["window_cpu_ms"] = windowSum.cpuMs / n;
    state.counters["minimal_cpu_ms"] = minimalSum.cpuMs / n;
    state.counters["cpu_ratio"] = windowSum.cpuMs / minimalSum.cpuMs;
    state.counters["window_peak_MB"] = windowSum.peakMb / n;
    state.counters["minimal_peak_MB"] = minimalSum.peakMb / n;
    state.counters["peak_ratio"] = windowSum.peakMb / minimalSum.peakMb;
    state.counters["window_anon_MB"] = windowSum.anonMb / n;
    state.counters["window_file_MB"] = windowSum.fileMb / n;
    state.counters["minimal_anon_MB"] = minimalSum.anonMb / n;
    state.counters["minimal_file_MB"] = minimalSum.fileMb / n;
    state.counters["window_wall_ms"] = windowSum.wallMs / n;
    state.counters["minimal_wall_ms"] = minimalSum.wallMs / n;
}
// Manual time is the window's wall time to its first frame.
BENCHMARK(BM_FirstFrameAgainstMinimalWindow)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

} // namespace
