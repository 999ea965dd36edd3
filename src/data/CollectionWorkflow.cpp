#include "data/CollectionWorkflow.h"

#include "app/ActivityLog.h"
#include "app/Context.h"
#include "app/KeptSettings.h"
#include "app/SettingKeys.h"
#include "data/Capture.h"
#include "data/DayImport.h"
#include "platform/Clock.h"
#include "platform/Host.h"
#include "text/Format.h"
#include "text/NewMessages.h"
#include "watch/WatchClock.h"
#include "watch/WatchFiles.h"

#include <climits>

namespace {

constexpr int kProductMessage = 0;
constexpr int kCollectionTitle = 21;
constexpr int kCollectionQuestion = 22;
constexpr std::uint32_t kToolThrottleMs = 1500;

int Clamp(long long value) {
    return static_cast<int>(value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : value);
}

void ShowWatchInDiskLabel(Context& ctx) {
    const WatchState& w = ctx.watch;
    std::u16string label =
        w.DriveLetter == '*'
            ? FormatText(u"%S %s", {Narrow(w.ModelCode), Arg(GetMsg(ctx, kProductMessage))})
            : FormatText(u"%S %s (%c:)", {Narrow(w.ModelCode), Arg(GetMsg(ctx, kProductMessage)),
                                          Arg(w.DriveLetter)});
    ctx.host.SetDiskLabel(label);
}

void Status(Context& ctx, const char16_t* format, char letter) {
    ctx.host.SetStatus(FormatText(format, {Arg(letter)}));
    ctx.host.PumpMessages();
}

} // namespace

void StartExternalTool(Context& ctx) {
    std::uint32_t now = ctx.clock.TickCount();
    if (ctx.lastToolStartTick && now - *ctx.lastToolStartTick < kToolThrottleMs)
        return;
    ctx.lastToolStartTick = now;
    ctx.host.StartProgram(ctx.appSettings.ExtraEXEFileName);
}

void CollectFromWatch(Context& ctx) {
    WatchState& w = ctx.watch;
    if (w.CollectingDrive == w.DriveLetter)
        return;
    ShowWatchInDiskLabel(ctx);
    w.CollectingDrive = w.DriveLetter;
    ctx.collectionOutcome = CollectionOutcome::Collected;

    // A rescan that finds the watch again after its collection (the mount's own notification,
    // say) only takes the watch's settings: it was asked about when it arrived.
    const bool byDevice = w.DriveLetter == '*';
    const bool collectedBefore = byDevice
                                     ? !w.DevicePath.empty() && w.DevicePath == ctx.collectedDevice
                                     : (ctx.collectedLetters & LetterBit(w.DriveLetter)) != 0;
    if (byDevice)
        ctx.collectedDevice = w.DevicePath;
    else
        ctx.collectedLetters |= LetterBit(w.DriveLetter);
    bool collect = !(w.Present && !w.UsesCommands) && !collectedBefore;
    if (collect && !ctx.appSettings.AutoConfirm) {
        collect =
            ctx.host.AskYesNo(GetMsg(ctx, kCollectionTitle),
                              FormatText(GetMsg(ctx, kCollectionQuestion), {Arg(w.DriveLetter)}));
    }
    if (collect) {
        Status(ctx, u" Collecting data from Disk-%c:", w.DriveLetter);
        // The log's fetch time goes into the store's one replacement of the settings file.
        std::optional<FetchEntry> entry;
        if (ctx.appSettings.FetchingLog && (entry = PlanFetchEntry(ctx)))
            KeepSetting(ctx, keys::LastFetchTime, entry->Time);
        int files = 0;
        CaptureResult brought;
        if (w.Present) {
            brought = CaptureByCommand(ctx, w.Device);
            files = brought.Steps;
        } else {
            // The log shows what the day files brought; whether there is an entry at all still
            // depends on how many files were imported.
            DayImportTotals totals;
            files = ImportDayFiles(ctx, w.DriveLetter, &totals);
            brought = {Clamp(totals.Steps), Clamp(totals.Minutes)};
        }
        ctx.host.MarkReportStale();
        ctx.host.NotifyPages(PageMessage::Update);
        Status(ctx, u" >>> Collecting %c: Complete <<<", w.DriveLetter);
        if (files != 0) {
            // A log that cannot be written keeps the last fetch time of its last entry.
            if (entry && !WriteFetchEntry(ctx, *entry, brought.Steps, brought.Minutes))
                KeepSetting(ctx, keys::LastFetchTime, entry->LastTime);
            if (ctx.appSettings.ExtraEXE)
                StartExternalTool(ctx);
        } else if (entry) {
            // No entry: the fetch time is not stored, or is set back if a store took it.
            if (IsSettingKept(ctx, keys::LastFetchTime))
                DropKeptSetting(ctx, keys::LastFetchTime);
            else
                KeepSetting(ctx, keys::LastFetchTime, entry->LastTime);
        }
    }

    if (!w.Present) {
        EnsureMarkerFile(ctx, w.DriveLetter);
        ReadClockFile(ctx, w.DriveLetter);
    } else {
        CheckClockAfterCollection(ctx);
    }
    w.CollectingDrive = 0;
    ctx.host.NotifyPages(PageMessage::Refresh);
}

bool RefuseWhileCollecting(Context& ctx) {
    if (ctx.watch.CollectingDrive == 0)
        return false;
    ctx.host.SetStatus(GetMsg(ctx, msg::kCollectionRunning));
    return true;
}

void CollectWatchesWhenFound(Context& ctx) {
    ctx.collectFromWatch = [&ctx] { CollectFromWatch(ctx); };
}
