// Any bytes as a watch's CLOCK.TXT, read and then rewritten by the clock setting: the reader
// keeps every setting in its range; the rewrite begins with the new clock lines, keeps only
// printable lines of the old file that are not clock lines, within its 2 KiB, and a second
// rewrite keeps exactly the lines the first one kept.

#include "FuzzScratch.h"

#include "app/Context.h"
#include "sim/RecordingHost.h"
#include "sim/SimClock.h"
#include "sim/SimDrives.h"
#include "sim/SimLocale.h"
#include "sim/SimScsi.h"
#include "watch/WatchFiles.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct World {
    World() {
        fs::create_directory(root);
        drives.Plug('E', {root, "", DriveType::Removable});
    }
    SimClock clock;
    SimLocale locale;
    SimDrives drives;
    SimScsi scsi;
    RecordingHost host;
    fs::path root = FuzzScratchFolder() / "disk";
    Context ctx{WorkFolder(FuzzScratchFolder() / "work"), Ports{clock, locale, drives, scsi, host}};
};

void CheckRanges(const WatchSettings& s) {
    for (int item : s.DisplayItems)
        if (item < 0 || item > 10)
            std::abort();
    if (s.FineTune < -99 || s.FineTune > 99 || s.DisplaySpeed < 0 || s.DisplaySpeed > 8 ||
        s.Message.size() > 36)
        std::abort();
}

std::string ReadAll(const fs::path& path) {
    std::string bytes;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, f))
            bytes.append(buffer, n);
        std::fclose(f);
    }
    return bytes;
}

// The file after the clock setting with this fine-tune: its clock lines must be these, and
// what follows them is returned.
std::string KeptAfterClockLines(World& w, int fineTune) {
    if (!WriteClockSetFile(w.ctx, 'E', fineTune))
        std::abort();
    char clockLines[128];
    const LocalTime& now = w.clock.now;
    std::snprintf(clockLines, sizeof clockLines,
                  "Date=%4d%02d%02d\r\nTime=%02d%02d%02d\r\nTAdj=%d\r\nHMod=%d\r\n", now.Year,
                  now.Month, now.Day, now.Hour, now.Minute, now.Second, fineTune,
                  w.ctx.watchSettings.HourMode);
    const std::string file = ReadAll(w.root / "CLOCK.TXT");
    if (!file.starts_with(clockLines))
        std::abort();
    return file.substr(std::string_view(clockLines).size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World w;
    if (size == 0)
        return 0;
    const int fineTune = static_cast<std::int8_t>(data[0]);
    std::string_view old(reinterpret_cast<const char*>(data) + 1, size - 1);
    WriteFuzzFile(w.root / "CLOCK.TXT", old);

    w.ctx.watchSettings = WatchSettings{};
    ReadClockFile(w.ctx, 'E');
    CheckRanges(w.ctx.watchSettings);

    const std::string kept = KeptAfterClockLines(w, fineTune);
    std::size_t keptChars = 0;
    for (std::size_t at = 0; at < kept.size();) {
        const std::size_t end = kept.find("\r\n", at);
        if (end == std::string::npos || end == at)
            std::abort(); // every kept line is whole and not empty
        const std::string_view line = std::string_view(kept).substr(at, end - at);
        for (std::string_view key : {"Date=", "Time=", "TAdj=", "REM :", "HMod="})
            if (line.starts_with(key))
                std::abort();
        if (std::any_of(line.begin(), line.end(), [](char c) {
                return static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7F;
            }))
            std::abort();
        if (old.find(line) == std::string_view::npos)
            std::abort();
        keptChars += line.size() + 1;
        at = end + 2;
    }
    if (keptChars > 2048)
        std::abort();

    ReadClockFile(w.ctx, 'E');
    CheckRanges(w.ctx.watchSettings);
    if (KeptAfterClockLines(w, fineTune) != kept)
        std::abort();
    return 0;
}
