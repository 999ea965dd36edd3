/*
 * Keeps the two missions' state in the shared AppSettings, measures it, and builds every text and
 * the view of the mission page. StartMission and StopMission first change the counters in memory,
 * then write that mission's keys in one go through WriteMission. The measuring functions only read
 * the counters. MissionProgress turns them into a capped whole percent through RawPercent and
 * SnapToWhole, and MissionCompleted, DueMissionAwards and MissionViewOf all build on that figure.
 * Running times come from the 32-bit tick count stored at the start.
 */
#include "analysis/Missions.h"

#include "analysis/Metrics.h"
#include "app/Context.h"
#include "app/SettingKeys.h"
#include "platform/Clock.h"
#include "platform/Host.h"
#include "text/Format.h"
#include "text/Utf.h"

#include <algorithm>
#include <cmath>

namespace {

// Divisors that split an elapsed millisecond count into whole days, hours and minutes for
// MissionRunningText.
constexpr std::uint32_t kMsPerDay = 86400000;
constexpr std::uint32_t kMsPerHour = 3600000;
constexpr std::uint32_t kMsPerMinute = 60000;

// Any id other than A selects B's keys, the same choice MissionOf makes.
const keys::MissionKeys& KeysOf(MissionId id) {
    return id == MissionId::A ? keys::MissionA : keys::MissionB;
}

// Message of the kind buttons and of the target labels, by kind.
constexpr int kKindMessages[kMissionKinds] = {42, 43, 44, 45};
// Both tables are indexed by kind directly, so every lookup below is guarded by IsMissionKind
// first.
constexpr int kTargetLabelMessages[kMissionKinds] = {46, 47, 48, 49};

// "%s-A" or "%s-B" around a catalog text.
std::u16string Suffixed(Context& ctx, int message, MissionId id) {
    // The group and award texts of the two missions differ only by this suffix.
    return FormatText(id == MissionId::A ? u"%s-A" : u"%s-B", {Arg(GetMsg(ctx, message))});
}

// The figure the mission has reached, in percent of its target, before truncation.
double RawPercent(const Context& ctx, const MissionCounters& m) {
    const AppSettings& s = ctx.appSettings;
    const double target = m.Goes;
    // Each kind compares a different figure with Goes: steps, kilometres from the step length,
    // hours, or kilocalories.
    switch (m.Mode) {
    case kStepsGoal:
        return static_cast<double>(m.CurSteps) * 100.0 / target;
    case kDistanceGoal:
        return DistanceKm(s.StepSize, m.CurSteps) * 100.0 / target;
    case kTimeGoal:
        // The last division turns minutes into hours: with a 2-hour target after 90 minutes this
        // gives 90 * 100 / 2 / 60 = 75.
        return static_cast<double>(m.CurPeriodM) * 100.0 / target / 60.0;
    case kCalorieGoal: {
        // Returns before any speed is computed from zero or negative minutes.
        if (m.CurPeriodM <= 0)
            return 0.0;
        double minutes = m.CurPeriodM;
        double speed = CountedSpeedKmh(s.StepSize, m.CurSteps, minutes);
        return CalcKcal(ctx, minutes, speed, m.CurSteps) * 100.0 / target;
    }
    default:
        return 0.0;
    }
}

// Binary fractions make 100 % of a target in miles come out as 99.99999999999999.
double SnapToWhole(double value) {
    double nearest = std::round(value);
    // The tolerance grows with the magnitude. At 99.99999999999999 it allows 1e-7, so the value
    // snaps to 100, while 99.5 stays as it is and later truncates to 99.
    if (std::abs(value - nearest) <= 1e-9 * std::max(1.0, std::abs(value)))
        return nearest;
    return value;
}

// `values`, then kind, status, target and start time as start and stop leave them.
bool WriteMission(Context& ctx, MissionId id,
                  std::vector<std::pair<SettingKey, std::string>> values) {
    const MissionCounters& m = MissionOf(ctx.appSettings, id);
    const keys::MissionKeys& k = KeysOf(id);
    // The four start keys are appended after the caller's pairs, so every write carries them
    // alongside any extras such as the cleared counters.
    values.emplace_back(k.Mode, std::to_string(m.Mode));
    values.emplace_back(k.Status, std::to_string(m.Status));
    values.emplace_back(k.Goes, FormatReal(m.Goes));
    values.emplace_back(k.StartTime, std::to_string(m.StartTime));
    // All keys of the mission in one replacement, so the file never holds half a mission.
    if (ctx.settingsFile.WriteTexts(values))
        return true;
    // The user can fix this (a read-only or full working folder), and would otherwise find the
    // mission gone at the next start.
    ctx.host.ShowMessage(u"The settings file could not be written: the mission was not saved");
    // The mission in memory stays changed even when this returns false.
    return false;
}

} // namespace

MissionCounters& MissionOf(AppSettings& settings, MissionId id) {
    return id == MissionId::A ? settings.MissionA : settings.MissionB;
}

const MissionCounters& MissionOf(const AppSettings& settings, MissionId id) {
    return id == MissionId::A ? settings.MissionA : settings.MissionB;
}

bool IsMissionKind(int kind) {
    return kind >= 0 && kind < kMissionKinds;
}

int MissionProgress(const Context& ctx, const MissionCounters& mission) {
    // Run refuses such a target; one from a hand-edited file must not divide by zero.
    if (!(std::abs(mission.Goes) >= kSmallestTarget))
        return 0;
    double percent = SnapToWhole(RawPercent(ctx, mission));
    // Capped at 100, so a mission past its target reads 100 and the > 99 in MissionCompleted means
    // exactly 100.
    return std::min(TruncateToInt(percent), 100);
}

bool MissionCompleted(const Context& ctx, const MissionCounters& mission) {
    return mission.Status != 0 && MissionProgress(ctx, mission) > 99;
}

std::uint32_t MissionElapsedMs(Context& ctx, const MissionCounters& mission) {
    return ctx.clock.TickCount() - static_cast<std::uint32_t>(mission.StartTime);
}

double MissionTargetFromText(const AppSettings& settings, int kind, std::string_view typed) {
    double target = ParseGoal(typed);
    // Only a distance is converted; every other kind stores the number as parsed.
    return kind == kDistanceGoal ? DistanceTargetKm(settings, target) : target;
}

bool StartMission(Context& ctx, MissionId id, int kind, std::string_view typedTarget) {
    if (!IsMissionKind(kind))
        return false;
    double target = MissionTargetFromText(ctx.appSettings, kind, typedTarget);
    // A NaN or infinite parse is refused together with a near-zero target, before anything in
    // memory changes.
    if (!std::isfinite(target) || std::abs(target) < kSmallestTarget)
        return false;
    MissionCounters& m = MissionOf(ctx.appSettings, id);
    m.Mode = kind;
    m.Status = 1;
    m.Goes = target;
    m.StartTime = static_cast<int>(ctx.clock.TickCount());
    // The result is ignored: WriteMission has already told the user, and the mission runs anyway.
    WriteMission(ctx, id, {});
    return true;
}

void StopMission(Context& ctx, MissionId id) {
    MissionCounters& m = MissionOf(ctx.appSettings, id);
    m.Status = 0;
    // Mode and StartTime keep their values and are written back unchanged. The counters are
    // cleared and passed as extra pairs because WriteMission writes only the four start keys by
    // itself.
    m.Goes = 0.0;
    m.CurSteps = 0;
    m.CurPeriodM = 0;
    const keys::MissionKeys& k = KeysOf(id);
    WriteMission(ctx, id, {{k.CurSteps, "0"}, {k.CurPeriodM, "0"}});
}

std::string MissionTargetText(const AppSettings& settings, const MissionCounters& mission) {
    if (mission.Mode == kDistanceGoal)
        return DistanceTargetText(settings, mission.Goes);
    // Only a distance target is converted for display; other kinds show the stored Goes at three
    // decimals.
    return ToUtf8(FormatText(u"%.3f", {Arg(mission.Goes)}));
}

std::u16string MissionGroupText(Context& ctx, MissionId id) {
    return Suffixed(ctx, 25, id);
}

std::u16string MissionKindText(Context& ctx, int kind) {
    return IsMissionKind(kind) ? std::u16string(GetMsg(ctx, kKindMessages[kind])) : u"";
}

std::u16string MissionTargetLabel(Context& ctx, int kind) {
    if (!IsMissionKind(kind))
        return u"";
    const char16_t* label = GetMsg(ctx, kTargetLabelMessages[kind]);
    if (kind == kDistanceGoal)
        return FormatText(label, {Arg(DistanceUnitLabel(ctx))});
    return label;
}

std::u16string MissionRunText(Context& ctx) {
    return GetMsg(ctx, 52);
}

std::u16string MissionStopText(Context& ctx) {
    return GetMsg(ctx, 53);
}

std::u16string MissionBarText(Context& ctx, int progress) {
    return FormatText(GetMsg(ctx, 55), {Arg(progress)});
}

std::u16string MissionRunningText(Context& ctx, const MissionCounters& mission) {
    std::uint32_t elapsed = MissionElapsedMs(ctx, mission);
    // For 93,780,000 ms: 93,780,000 / 86,400,000 = 1 day, 26 hours % 24 = 2 hours, and 1563
    // minutes % 60 = 3 minutes.
    return FormatText(GetMsg(ctx, 58), {Arg(static_cast<int>(elapsed / kMsPerDay)),
                                        Arg(static_cast<int>(elapsed / kMsPerHour % 24)),
                                        Arg(static_cast<int>(elapsed / kMsPerMinute % 60))});
}

bool TimeKindOffered(const WatchState& watch) {
    return !IsModel(watch, "RT7") && !IsModel(watch, "K9F");
}

MissionAward MissionAwardFor(Context& ctx, MissionId id) {
    return {GetMsg(ctx, 56), Suffixed(ctx, 57, id), id == MissionId::A ? 1 : 2};
}

std::vector<MissionAward> DueMissionAwards(Context& ctx) {
    std::vector<MissionAward> awards;
    // A is tested before B, and each test is independent, so one refresh can give both awards.
    for (MissionId id : {MissionId::A, MissionId::B})
        if (MissionCompleted(ctx, MissionOf(ctx.appSettings, id)))
            awards.push_back(MissionAwardFor(ctx, id));
    return awards;
}

MissionView MissionViewOf(Context& ctx, MissionId id) {
    const MissionCounters& m = MissionOf(ctx.appSettings, id);
    MissionView view;
    view.Group = MissionGroupText(ctx, id);
    // Every kind's text is filled, whatever the current Mode is.
    for (int kind = 0; kind < kMissionKinds; ++kind)
        view.KindTexts[static_cast<std::size_t>(kind)] = MissionKindText(ctx, kind);
    // The label and the target follow the stored Mode even while stopped, and Stop keeps Mode, so
    // the box shows the last kind chosen.
    view.TargetLabel = MissionTargetLabel(ctx, m.Mode);
    view.TargetText = MissionTargetText(ctx.appSettings, m);
    view.RunText = MissionRunText(ctx);
    view.StopText = MissionStopText(ctx);
    view.Running = m.Status != 0;
    view.Progress = MissionProgress(ctx, m);
    // The bar, the running time and Completed are set only while running; a stopped view leaves
    // them empty and false, though Progress is still measured.
    if (view.Running) {
        view.BarText = MissionBarText(ctx, view.Progress);
        view.RunningText = MissionRunningText(ctx, m);
        view.Completed = view.Progress > 99;
    }
    return view;
}
