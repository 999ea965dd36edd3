// Any bytes as a day file from a watch's disk, text or binary, on its own or as a file the
// watch has added to since an earlier copy was stored: every walk lies within its day, the
// cells gain exactly the steps counted, and a file merged over a copy of itself brings nothing.

#include "data/DayFileFormat.h"
#include "data/DayImport.h"
#include "data/MonthStore.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string_view>

namespace {

// Only the day's own minutes are ever touched: summing and clearing them is enough, and keeps
// each run far cheaper than a whole month would.
int gDay = 1;

long long SumOfDay(const MonthStepArray& cells) {
    const auto first = cells.begin() + CellIndex(gDay, 0, 0);
    return std::accumulate(first, first + kDayMinutes, 0LL);
}

void ClearDay(MonthStepArray& cells) {
    std::fill_n(cells.begin() + CellIndex(gDay, 0, 0), kDayMinutes, 0);
}

// Merged into an empty month, the cells hold the steps of every walk that has minutes; a line
// ending the minute before it starts counts its steps but has no minute to put them in.
void CheckMerged(const MonthStepArray& cells, const DayFileSteps& steps, long long inMinutes,
                 bool wraps) {
    if (steps.Steps < 0 || steps.CareerMinutes < 0 || steps.MissionMinutes < 0)
        std::abort();
    if (!wraps && SumOfDay(cells) != inMinutes)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    // The first byte picks the day; the rest is split into an earlier copy and the file now.
    const int day = gDay = 1 + data[0] % 31;
    std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t cut =
        bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]) % (bytes.size() + 1);
    const std::string_view earlier = bytes.substr(0, cut);
    const std::string_view now = bytes.substr(cut);
    static MonthStepArray cells{};

    long long inMinutes = 0;
    for (const DayInterval& walk : ParseTextDayFile(now)) {
        if (walk.StartMinute < 0 || walk.EndMinute > 24 * 60 || walk.Steps < 1 || walk.Length() < 0)
            std::abort();
        if (walk.Length() > 0)
            inMinutes += walk.Steps;
    }
    ClearDay(cells);
    // Overlapping walks of more steps than a minute holds can wrap a minute past 65,535.
    DayFileSteps text = MergeTextDayFile(now, nullptr, day, cells);
    CheckMerged(cells, text, inMinutes, text.Steps > 65535);
    ClearDay(cells);
    if (MergeTextDayFile(now, &now, day, cells).Steps != 0 || SumOfDay(cells) != 0)
        std::abort();
    ClearDay(cells);
    const DayFileSteps added = MergeTextDayFile(now, &earlier, day, cells);
    if (added.Steps > text.Steps)
        std::abort();

    const auto counts = ReadBinaryDayFile(now);
    if (counts.has_value() != (now.size() >= kBinaryDayFileBytes))
        std::abort();
    if (!counts)
        return 0;
    ClearDay(cells);
    const DayFileSteps binary = MergeBinaryDayFile(*counts, nullptr, day, cells);
    CheckMerged(cells, binary, binary.Steps, false);
    if (binary.MissionMinutes != kDayMinutes)
        std::abort();
    ClearDay(cells);
    if (MergeBinaryDayFile(*counts, &*counts, day, cells).Steps != 0 || SumOfDay(cells) != 0)
        std::abort();
    if (const auto before = ReadBinaryDayFile(earlier)) {
        ClearDay(cells);
        if (MergeBinaryDayFile(*counts, &*before, day, cells).Steps > binary.Steps)
            std::abort();
    }
    return 0;
}
