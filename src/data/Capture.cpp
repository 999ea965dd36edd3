#include "data/Capture.h"

#include "app/Context.h"
#include "data/CaptureLayout.h"
#include "data/CaptureUnit.h"
#include "data/StoreSession.h"
#include "platform/Host.h"
#include "watch/CommandChannel.h"
#include "watch/SettingsRecord.h"

#include <algorithm>
#include <span>

namespace {

namespace L = CaptureLayout;
static_assert(L::kDayTotalRecords * L::kDayTotalRecordBytes <= kDayTotalsBytes);

// The total is laid over the day from midnight, a minute at a time, so reading the same total
// again changes nothing; the counters grow only while the day held no steps.
void PlaceDayTotal(AppSettings& s, int day, unsigned total, MonthStepArray& cells) {
    const int dayStart = CellIndex(day, 0, 0);
    if (cells[dayStart] == 0) {
        AddToCareer(s, total, 0);
        AddToRunningMissions(s, total, 0);
    }
    unsigned remaining = total;
    for (int minute = 0; minute < kDayMinutes && remaining > 0; ++minute) {
        const unsigned placed = std::min(remaining, L::kDayTotalStepsPerMinute);
        cells[dayStart + minute] = static_cast<std::uint16_t>(placed);
        remaining -= placed;
    }
}

} // namespace

CaptureResult CaptureByCommand(Context& ctx, int handle) {
    if (handle < 0)
        return {};
    StoreSession session(ctx);
    if (!session.Ready())
        return {};
    if (SendsPersonalData(ctx.watch)) {
        std::array<std::uint8_t, kStatusBufferBytes> reply;
        ReadWatchStatus(ctx, handle, 0, reply);
        // Unchecked: a reply that did not come is all zero and is taken all the same.
        TakeBackPersonalData(ctx, reply);
        CaptureDayTotals(ctx, handle);
        return CaptureBlocks(ctx, handle);
    }
    if (IsModel(ctx.watch, "K8A"))
        return CaptureStream(ctx, handle);
    return CaptureBlocks(ctx, handle);
}

void CaptureDayTotals(Context& ctx, int handle) {
    std::array<std::uint8_t, kDayTotalsBytes> totals{};
    if (ReadDayTotals(ctx, handle, totals) != 0)
        return;
    CaptureUnit unit(ctx);
    for (std::size_t i = 0; i < L::kDayTotalRecords; ++i) {
        ctx.host.PumpMessages();
        std::span<const std::uint8_t> r =
            std::span(totals).subspan(i * L::kDayTotalRecordBytes, L::kDayTotalRecordBytes);
        const int month = r[L::kDayTotalMonth];
        const int day = r[L::kDayTotalDay];
        if (month < 1 || month > 12 || day < 1 || day > 31)
            continue;
        const unsigned total = static_cast<unsigned>(
            r[L::kDayTotalSteps] | r[L::kDayTotalSteps + 1] << 8 | r[L::kDayTotalSteps + 2] << 16);
        // An empty total would wipe midnight of a day that holds steps, and brings nothing.
        if (total == 0)
            continue;
        MonthStepArray* cells = unit.Month(2000 + r[L::kDayTotalYear], month, MonthKind::Pedo);
        if (!cells)
            break;
        PlaceDayTotal(ctx.appSettings, day, total, *cells);
    }
    unit.Store(false);
}
