// Any bytes as INQUIRY data or as a watch's status reply: reading them never touches memory
// outside the bytes, and the settings taken back stay within their ranges.

#include "app/Context.h"
#include "sim/RecordingHost.h"
#include "sim/SimClock.h"
#include "sim/SimDrives.h"
#include "sim/SimLocale.h"
#include "sim/SimScsi.h"
#include "watch/Discovery.h"
#include "watch/SettingsRecord.h"
#include "watch/WatchClock.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SimClock clock;
    static SimLocale locale;
    static SimDrives drives;
    static SimScsi scsi;
    static RecordingHost host;
    static Context ctx(WorkFolder("/nonexistent"), Ports{clock, locale, drives, scsi, host});

    std::vector<std::uint8_t> bytes(data, data + size); // exactly as long as the input
    FindSignature(bytes);
    ctx.watch.ModelCode = size > 0 && data[0] & 1 ? "RT7" : "K8A";
    TakeBackStatus(ctx, bytes, size > 1 && data[1] & 1);
    CompareClocks(ctx, bytes, clock.Now());
    for (int item : ctx.watchSettings.DisplayItems)
        if (item < 0 || item > 10)
            std::abort();
    if (ctx.watchSettings.Message.size() > 36)
        std::abort();
    return 0;
}
