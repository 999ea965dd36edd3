#include "analysis/Career.h"

#include "analysis/Metrics.h"
#include "app/Context.h"
#include "app/SettingKeys.h"
#include "data/MonthStore.h"
#include "platform/Host.h"
#include "text/Format.h"
#include "text/NewMessages.h"
#include "watch/CommandChannel.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr int kMinutesPerDay = 1440;

bool HoldsItsOwnData(const WatchState& watch) {
    return IsModel(watch, "RT7") || IsModel(watch, "K9F");
}

std::u16string Label(Context& ctx, int message) {
    return FormatText(u"%s:", {Arg(GetMsg(ctx, message))});
}

// The RT7 and K9F keep what they counted; without this the next collection would bring it back.
void ClearWatch(Context& ctx) {
    const WatchState& watch = ctx.watch;
    if (!HoldsItsOwnData(watch))
        return;
    if (watch.Device >= 0)
        ClearWatchData(ctx, CommandTarget::Handle(watch.Device));
    else if (watch.DriveLetter >= 'A' && watch.DriveLetter <= 'Z')
        ClearWatchData(ctx, CommandTarget::Letter(watch.DriveLetter));
}

// False when the log is there and stays there.
bool DeleteLog(const Context& ctx) {
    std::error_code ec;
    std::filesystem::remove(ctx.work.LogPath(), ec);
    return !ec;
}

} // namespace

CareerFigures CareerFiguresOf(const Context& ctx) {
    const AppSettings& s = ctx.appSettings;
    CareerFigures f;
    f.Steps = s.TotalSteps;
    f.Imperial = IsImperial(s);
    f.Distance = DistanceShown(s, DistanceKm(s.StepSize, s.TotalSteps));
    f.Minutes = s.TotalPeriod;
    if (f.Minutes > 0) {
        double minutes = f.Minutes;
        f.Kcal = CalcKcal(ctx, minutes, CountedSpeedKmh(s.StepSize, s.TotalSteps, minutes),
                          s.TotalSteps);
    }
    return f;
}

bool CareerTimeShown(const WatchState& watch) {
    return !HoldsItsOwnData(watch);
}

CareerView CareerViewOf(Context& ctx) {
    CareerFigures f = CareerFiguresOf(ctx);
    CareerView v;
    v.StepsLabel = Label(ctx, 34);
    v.Steps = FormatText(u"%d", {Arg(f.Steps)});
    v.DistanceLabel = Label(ctx, 35);
    v.Distance =
        FormatText(f.Imperial ? GetMsg(ctx, msg::kCareerMiles) : u"%9.3f km", {Arg(f.Distance)});
    v.TimeLabel = Label(ctx, 36);
    const int t = f.Minutes;
    v.Time = FormatText(u"%d %s %d %s %d %s",
                        {Arg(t / kMinutesPerDay), Arg(GetMsg(ctx, 38)), Arg(t / 60 % 24),
                         Arg(GetMsg(ctx, 39)), Arg(t % 60), Arg(GetMsg(ctx, 40))});
    v.KcalLabel = Label(ctx, 37);
    v.Kcal = FormatText(u"%9.3f kcal", {Arg(f.Kcal)});
    v.ResetText = GetMsg(ctx, 50);
    v.TimeShown = CareerTimeShown(ctx.watch);
    return v;
}

bool ResetCareer(Context& ctx) {
    if (!ctx.appSettings.AutoConfirm) {
        std::u16string title = GetMsg(ctx, 52);
        std::u16string text = GetMsg(ctx, 51);
        if (!ctx.host.AskYesNo(title, text))
            return false;
    }

    AppSettings& s = ctx.appSettings;
    s.TotalSteps = 0;
    s.TotalPeriod = 0;
    // Both in one replacement, so the file never holds one total without the other.
    bool written = ctx.settingsFile.WriteInts({{keys::TotalSteps, 0}, {keys::TotalPeriod, 0}});

    ctx.host.MarkReportStale();
    bool deleted = DeleteLog(ctx);
    deleted = DeleteAllPedoFiles(ctx.work) && deleted;
    ClearWatch(ctx);

    // The user can fix these (a read-only or full working folder); silence would leave old
    // steps in the reports or old totals at the next start.
    if (!written)
        ctx.host.ShowMessage(
            u"The settings file could not be written: the career totals were not reset there");
    if (!deleted)
        ctx.host.ShowMessage(
            u"Some stored step data or the activity log could not be deleted: reports may still "
            u"show it");
    return true;
}
