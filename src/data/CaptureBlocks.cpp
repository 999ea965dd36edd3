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
using Record = std::span<const std::uint8_t, L::kHourRecordBytes>;
static_assert(L::kHourRecordsPerBlock * L::kHourRecordBytes <= kDataBlockBytes);
static_assert(L::kHourCounts + 2 * L::kHourCountCount <= L::kHourRecordBytes);

bool IsValidHourRecord(Record r) {
    return r[L::kHourYear] >= L::kHourFirstYear && r[L::kHourYear] <= L::kHourLastYear &&
           r[L::kHourMonth] >= 1 && r[L::kHourMonth] <= 12 && r[L::kHourDay] >= 1 &&
           r[L::kHourDay] <= 31 && r[L::kHourHour] <= 23;
}

CapturedRecord KeyOf(Record r) {
    return {'H', 2000 + r[L::kHourYear], r[L::kHourMonth], r[L::kHourDay], r[L::kHourHour]};
}

std::vector<std::uint16_t> CountsOf(Record r) {
    std::vector<std::uint16_t> counts(L::kHourCountCount);
    for (int k = 0; k < L::kHourCountCount; ++k) {
        const std::size_t at = L::kHourCounts + 2 * static_cast<std::size_t>(k);
        counts[k] = static_cast<std::uint16_t>(r[at] << 8 | r[at + 1]);
    }
    return counts;
}

// Each count covers two minutes: the first gets the lower half, the second the rest. Where the
// day totals count a model's steps, its minute counts bring only minutes.
void MergeHourRecord(AppSettings& s, Record r, const std::vector<std::uint16_t>& counts,
                     bool stepsCounted, MonthStepArray& cells, CaptureTally& tally) {
    const int hourStart = CellIndex(r[L::kHourDay], r[L::kHourHour], 0);
    for (int k = 0; k < L::kHourCountCount; ++k) {
        const unsigned v = counts[k];
        const unsigned firstShare = v / 2;
        const unsigned secondShare = v - firstShare;
        AddSteps(cells[hourStart + 2 * k], firstShare);
        AddSteps(cells[hourStart + 2 * k + 1], secondShare);
        const int minutes = (firstShare != 0 ? 1 : 0) + (secondShare != 0 ? 1 : 0);
        const unsigned steps = stepsCounted ? v : 0;
        tally.Add(s, steps, minutes);
        if (static_cast<int>(firstShare) > s.SlightMoving)
            AddToRunningMissions(s, steps, minutes);
    }
}

class BlockCapture {
public:
    BlockCapture(Context& ctx, int handle, MonthKind kind, CaptureUnit& unit, CaptureTally& tally)
        : ctx_(ctx), handle_(handle), kind_(kind), stepsCounted_(kind == MonthKind::Pedo),
          unit_(unit), tally_(tally) {}

    // Reads the blocks in order until a record is not valid; true when one record was.
    bool ReadPass(std::span<const int> blocks) {
        planned_ = read_ + static_cast<int>(blocks.size());
        bool found = false;
        for (int number : blocks) {
            ctx_.host.PumpMessages();
            std::array<std::uint8_t, kDataBlockBytes> block;
            ReadDataBlock(ctx_, handle_, number, block);
            ctx_.host.ReportProgress(++read_, planned_);
            for (std::size_t i = 0; i < L::kHourRecordsPerBlock; ++i) {
                ctx_.host.PumpMessages();
                Record record(block.data() + i * L::kHourRecordBytes, L::kHourRecordBytes);
                if (!IsValidHourRecord(record))
                    return found;
                found = true;
                MonthStepArray* cells =
                    unit_.Month(2000 + record[L::kHourYear], record[L::kHourMonth], kind_);
                if (!cells)
                    return found;
                MergeHourRecord(ctx_.appSettings, record,
                                unit_.NewCounts(KeyOf(record), CountsOf(record)), stepsCounted_,
                                *cells, tally_);
            }
        }
        return found;
    }

    void ReportDone() { ctx_.host.ReportProgress(read_, read_); }

private:
    Context& ctx_;
    int handle_;
    MonthKind kind_;
    bool stepsCounted_;
    CaptureUnit& unit_;
    CaptureTally& tally_;
    int read_ = 0;
    int planned_ = 0;
};

} // namespace

CaptureResult CaptureBlocks(Context& ctx, int handle) {
    return CaptureBlocksIfStored(ctx, handle).value_or(CaptureResult{});
}

std::optional<CaptureResult> CaptureBlocksIfStored(Context& ctx, int handle) {
    // Models that also deliver day totals keep their minute detail apart from the Pedo files,
    // which get the day totals.
    const MonthKind kind =
        IsModel(ctx.watch, "RT7") || IsModel(ctx.watch, "K9F") ? MonthKind::Step : MonthKind::Pedo;
    CaptureUnit unit(ctx, CaptureUnit::Records::Kept);
    if (unit.Failed()) {
        unit.Store(true); // tells the user why nothing can be taken in
        return std::nullopt;
    }
    CaptureTally tally;
    BlockCapture capture(ctx, handle, kind, unit, tally);
    if (!capture.ReadPass(L::kFirstBlocks) && !unit.Failed())
        capture.ReadPass(L::kSecondBlocks);
    capture.ReportDone();

    // The watch forgets what it handed out once told so: only after every month is stored.
    if (!unit.Store(true))
        return std::nullopt;
    if (unit.InPlace() && EndDataRead(ctx, handle) == 0)
        unit.ForgetRecords();
    return tally.Result();
}
