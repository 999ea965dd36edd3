#include "data/Capture.h"

#include "app/Context.h"
#include "data/CaptureLayout.h"
#include "data/CaptureTally.h"
#include "data/CaptureUnit.h"
#include "platform/Host.h"
#include "watch/CommandChannel.h"

#include <span>

namespace {

namespace L = CaptureLayout;
using Block = std::span<const std::uint8_t, L::kStreamBufferBytes>;
static_assert(L::kStreamCounts + 2 * L::kStreamCountCount <= L::kStreamEndMarker);
static_assert(L::kStreamEndMarker < kDataBlockBytes && kDataBlockBytes <= L::kStreamBufferBytes);

// A month above 12 would name a month file no report ever reads: taken as the end, as the
// other records take it.
bool IsValidStreamBlock(Block b) {
    return b[L::kStreamYear] != 0 && b[L::kStreamMonth] >= 1 && b[L::kStreamMonth] <= 12 &&
           b[L::kStreamDay] >= 1 && b[L::kStreamDay] <= 31 && b[L::kStreamHour] <= 23;
}

CapturedRecord KeyOf(Block b) {
    return {'S', 2000 + b[L::kStreamYear], b[L::kStreamMonth], b[L::kStreamDay], b[L::kStreamHour]};
}

std::vector<std::uint16_t> CountsOf(Block b) {
    std::vector<std::uint16_t> counts(L::kStreamCountCount);
    for (int k = 0; k < L::kStreamCountCount; ++k) {
        const std::size_t at = L::kStreamCounts + 2 * static_cast<std::size_t>(k);
        counts[k] = static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
    }
    return counts;
}

// Each count covers five minutes: four get a fifth, the last one also the remainder.
void MergeStreamBlock(AppSettings& s, Block b, const std::vector<std::uint16_t>& counts,
                      MonthStepArray& cells, CaptureTally& tally) {
    const int blockStart = CellIndex(b[L::kStreamDay], b[L::kStreamHour], 0);
    for (int k = 0; k < L::kStreamCountCount; ++k) {
        const unsigned v = counts[k];
        const unsigned share = v / L::kStreamCountMinutes;
        const unsigned lastShare = share + v % L::kStreamCountMinutes;
        const int countStart = blockStart + L::kStreamCountMinutes * k;
        for (int i = 0; i < L::kStreamCountMinutes; ++i) {
            // Half a day from late on the 31st runs past the month: those minutes are dropped.
            if (countStart + i >= kMonthCells)
                break;
            AddSteps(cells[countStart + i], i + 1 < L::kStreamCountMinutes ? share : lastShare);
        }
        tally.Add(s, v, v != 0 ? L::kStreamCountMinutes : 0);
        if (static_cast<int>(share) > s.SlightMoving)
            AddToRunningMissions(s, v, (share != 0 ? 1 : 0) + (lastShare != 0 ? 1 : 0));
    }
}

} // namespace

CaptureResult CaptureStream(Context& ctx, int handle) {
    CaptureUnit unit(ctx, CaptureUnit::Records::Kept);
    if (unit.Failed()) {
        unit.Store(true); // tells the user why nothing can be taken in
        return {};
    }
    CaptureTally tally;
    int read = 0;
    for (int attempt = 1;; ++attempt) {
        if (attempt == L::kStreamAttempts) {
            // Nothing is stored and the watch is not told the read is over, so it hands the
            // same records out again next time; the counters must not keep them meanwhile.
            unit.Abandon();
            ctx.host.ShowMessage(u"K8A Data Capture Error");
            return {};
        }
        ctx.host.PumpMessages();
        std::array<std::uint8_t, L::kStreamBufferBytes> buffer{};
        ReadNextBlock(ctx, handle, buffer);
        ctx.host.ReportProgress(++read, L::kStreamAttempts - 1);
        Block block(buffer);
        if (!IsValidStreamBlock(block))
            break;
        MonthStepArray* cells =
            unit.Month(2000 + block[L::kStreamYear], block[L::kStreamMonth], MonthKind::Pedo);
        if (!cells)
            break;
        MergeStreamBlock(ctx.appSettings, block, unit.NewCounts(KeyOf(block), CountsOf(block)),
                         *cells, tally);
        if (block[L::kStreamEndMarker] == L::kStreamEnd)
            break;
    }
    ctx.host.ReportProgress(read, read);

    // The watch forgets what it handed out once told so: only after every month is stored.
    if (!unit.Store(true))
        return {};
    if (unit.InPlace() && EndDataRead(ctx, handle) == 0)
        unit.ForgetRecords();
    return tally.Result();
}
