#include "data/Capture.h"

#include "app/Context.h"
#include "data/CaptureLayout.h"
#include "data/CaptureTally.h"
#include "data/CaptureUnit.h"
#include "data/StoreSession.h"
#include "platform/Host.h"
#include "watch/CommandChannel.h"
#include "watch/SettingsRecord.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <vector>

namespace {

namespace L = CaptureLayout;
static_assert(L::kDayTotalRecords * L::kDayTotalRecordBytes <= kDayTotalsBytes);

struct DayTotal {
    int Year = 0, Month = 0, Day = 0;
    unsigned Steps = 0;
};

// The watch's day totals of real days; none when the read failed. A total of 0 is left out:
// it would wipe the midnight of a day that holds steps, and brings nothing.
std::optional<std::vector<DayTotal>> ReadTotals(Context& ctx, int handle) {
    std::array<std::uint8_t, kDayTotalsBytes> bytes{};
    if (ReadDayTotals(ctx, handle, bytes) != 0)
        return std::nullopt;
    std::vector<DayTotal> totals;
    for (std::size_t i = 0; i < L::kDayTotalRecords; ++i) {
        std::span<const std::uint8_t> r =
            std::span(bytes).subspan(i * L::kDayTotalRecordBytes, L::kDayTotalRecordBytes);
        const int month = r[L::kDayTotalMonth];
        const int day = r[L::kDayTotalDay];
        if (month < 1 || month > 12 || day < 1 || day > 31)
            continue;
        const unsigned steps = static_cast<unsigned>(
            r[L::kDayTotalSteps] | r[L::kDayTotalSteps + 1] << 8 | r[L::kDayTotalSteps + 2] << 16);
        if (steps != 0)
            totals.push_back({2000 + r[L::kDayTotalYear], month, day, steps});
    }
    return totals;
}

long long DaySteps(const MonthStepArray& cells, int day) {
    const auto first = cells.begin() + CellIndex(day, 0, 0);
    return std::accumulate(first, first + kDayMinutes, 0LL);
}

// What a total brings beyond the steps its day holds already: counted once, whatever laid them.
unsigned Excess(const DayTotal& total, const MonthStepArray& cells) {
    const long long held = DaySteps(cells, total.Day);
    return total.Steps > held ? static_cast<unsigned>(total.Steps - held) : 0u;
}

// `steps` laid over the day from midnight, a minute at a time: written over what the minutes
// held, or added to it.
void LayFromMidnight(MonthStepArray& cells, int day, unsigned steps, bool add) {
    const int dayStart = CellIndex(day, 0, 0);
    for (int minute = 0; minute < kDayMinutes && steps > 0; ++minute) {
        const unsigned placed = std::min(steps, L::kDayTotalStepsPerMinute);
        if (add)
            AddSteps(cells[dayStart + minute], placed);
        else
            cells[dayStart + minute] = static_cast<std::uint16_t>(placed);
        steps -= placed;
    }
}

// Each total laid over its day; the counters take what it exceeds the day's steps by.
CaptureResult PlaceDayTotals(Context& ctx, const std::vector<DayTotal>& totals, bool add) {
    CaptureUnit unit(ctx);
    CaptureTally tally;
    for (const DayTotal& total : totals) {
        ctx.host.PumpMessages();
        MonthStepArray* cells = unit.Month(total.Year, total.Month, MonthKind::Pedo);
        if (!cells)
            break;
        const unsigned excess = Excess(total, *cells);
        if (add) {
            LayFromMidnight(*cells, total.Day, excess, true);
        } else {
            LayFromMidnight(*cells, total.Day, total.Steps, false);
        }
        tally.Add(ctx.appSettings, excess, 0);
        AddToRunningMissions(ctx.appSettings, excess, 0);
    }
    return unit.Store(false) ? tally.Result() : CaptureResult{};
}

} // namespace

CaptureResult CaptureByCommand(Context& ctx, int handle) {
    if (handle < 0)
        return {};
    StoreSession session(ctx);
    if (!session.Ready())
        return {};
    if (!SendsPersonalData(ctx.watch)) {
        if (IsModel(ctx.watch, "K8A"))
            return CaptureStream(ctx, handle);
        return CaptureBlocks(ctx, handle);
    }

    std::array<std::uint8_t, kStatusBufferBytes> reply;
    ReadWatchStatus(ctx, handle, 0, reply);
    // Unchecked: a reply that did not come is all zero and is taken all the same.
    TakeBackPersonalData(ctx, reply);
    const auto totals = ReadTotals(ctx, handle);

    // The day totals count these models' steps; their minute counts, kept apart in the Step
    // files, bring the minutes.
    if (IsModel(ctx.watch, "RT7") || IsModel(ctx.watch, "K9F")) {
        const CaptureResult days = totals ? PlaceDayTotals(ctx, *totals, false) : CaptureResult{};
        const CaptureResult minutes = CaptureBlocks(ctx, handle);
        return {days.Steps + minutes.Steps, minutes.Minutes};
    }
    // Minute counts first, in the Pedo files; a day total then adds only what they miss. Not
    // after minutes that could not be stored: they come again, and would be counted twice.
    const auto minutes = CaptureBlocksIfStored(ctx, handle);
    if (!minutes)
        return {};
    const CaptureResult days = totals ? PlaceDayTotals(ctx, *totals, true) : CaptureResult{};
    return {minutes->Steps + days.Steps, minutes->Minutes};
}

CaptureResult CaptureDayTotals(Context& ctx, int handle) {
    const auto totals = ReadTotals(ctx, handle);
    return totals ? PlaceDayTotals(ctx, *totals, false) : CaptureResult{};
}
