// Any bytes as what a command-channel watch answers during a capture: the status reply, the
// day totals, the data blocks of hour records or the K8A stream blocks, handed out in the order
// the capture asks for them and over again when they run out, from a watch of any model that
// may go away or fail part way. The
// capture never tells the watch its records were read before the months holding them are in
// place, leaves no temporary file behind, and reports no negative figures.
//
// Input: the model and the running missions, how and after how many commands the watch fails
// (0: never), then the answers.

#include "FuzzScratch.h"

#include "app/Context.h"
#include "data/Capture.h"
#include "platform/DurableFile.h"
#include "sim/RecordingHost.h"
#include "sim/SimClock.h"
#include "sim/SimDrives.h"
#include "sim/SimLocale.h"
#include "sim/SimScsi.h"
#include "watch/CommandChannel.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 8> kModels{"RT7", "K9F", "K6C", "K9C",
                                             "K8A", "K9D", "K6A", "K3C"};
constexpr std::array<int, 4> kFailures{ENODEV, -2, ETIMEDOUT, EIO};

bool HoldsTemporaryFile(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (durable::IsTemporaryName(it->path().filename().string()))
            return true;
    return false;
}

class ReplyingWatch : public SimDevice {
public:
    ReplyingWatch(std::string_view replies, int failAfter, int failure, fs::path work)
        : replies_(replies), failAfter_(failAfter), failure_(failure), work_(std::move(work)) {}

    int Execute(const CommandBlock& block, DataDirection direction, std::span<std::uint8_t> buffer,
                unsigned) override {
        if (failAfter_ > 0 && ++commands_ > failAfter_)
            return failure_;
        if (block[0] == kVendorOpcode &&
            block[1] == static_cast<std::uint8_t>(WatchCommand::EndDataRead) &&
            (HoldsTemporaryFile(work_) || HoldsTemporaryFile(work_ / "Data")))
            std::abort(); // told to forget records whose months are not in place
        if (direction == DataDirection::FromDevice) {
            // The answers run round, so that a short input can make a stream that never ends.
            for (std::uint8_t& byte : buffer) {
                byte = replies_.empty() ? 0 : static_cast<std::uint8_t>(replies_[next_]);
                next_ = replies_.empty() ? 0 : (next_ + 1) % replies_.size();
            }
        }
        return 0;
    }

private:
    std::string_view replies_;
    std::size_t next_ = 0;
    int failAfter_;
    int failure_;
    int commands_ = 0;
    fs::path work_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    static SimClock clock;
    static SimLocale locale;
    static SimDrives drives;
    const fs::path work = FuzzScratchFolder() / "work";
    std::error_code ec;
    fs::remove_all(work, ec);
    fs::create_directory(work);

    ReplyingWatch watch(std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2),
                        data[1] & 0x3F, kFailures[data[1] >> 6], work);
    SimScsi scsi;
    scsi.Attach("/dev/fuzz", watch);
    RecordingHost host;
    Context ctx(WorkFolder(work), Ports{clock, locale, drives, scsi, host});
    ctx.watch.ModelCode = kModels[data[0] & 7];
    ctx.appSettings.MissionA.Status = data[0] >> 3 & 1;
    ctx.appSettings.MissionB.Status = data[0] >> 4 & 1;
    ctx.appSettings.SlightMoving = data[0] >> 5;

    const CaptureResult result = CaptureByCommand(ctx, scsi.Open("/dev/fuzz"));
    if (result.Steps < 0 || result.Minutes < 0 || ctx.appSettings.TotalSteps < 0 ||
        ctx.appSettings.TotalPeriod < 0)
        std::abort();
    if (HoldsTemporaryFile(work) || HoldsTemporaryFile(work / "Data"))
        std::abort();
    return 0;
}
