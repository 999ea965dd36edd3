/*
 * Fills the in-memory settings from the settings file's values, with a default for each key that
 * is absent. Options and data load in two separate calls. The data part fills both missions from
 * their own key sets and, when the gram weight is 0, derives it from a legacy weight.
 */
#include "app/AppSettings.h"

#include "app/SettingKeys.h"
#include "platform/Clock.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Any non-zero stored value reads as 1.
int Flag(int value) {
    return value != 0 ? 1 : 0;
}

void LoadMission(MissionCounters& m, const keys::MissionKeys& k, const SettingsValues& file,
                 Clock& clock) {
    m.Mode = file.ReadInt(k.Mode, 0);
    m.Status = file.ReadInt(k.Status, 0);
    m.Goes = ParseGoal(file.ReadText(k.Goes, "0.0", 100));
    m.CurSteps = file.ReadInt(k.CurSteps, 0);
    m.CurPeriodM = file.ReadInt(k.CurPeriodM, 0);
    // A mission without a stored start time gets the current tick count.
    m.StartTime = file.ReadInt(k.StartTime, static_cast<int>(clock.TickCount()));
}

} // namespace

double ParseGoal(std::string_view text) {
    // Leading spaces, tabs and one plus sign are skipped here, because from_chars accepts neither.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    if (text.starts_with('+'))
        text.remove_prefix(1);
    double value = 0.0;
    auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    (void)end;
    // Text after the number is ignored, so "12.5km" gives 12.5; inf, nan or a failed parse give 0.
    return ec == std::errc() && std::isfinite(value) ? value : 0.0;
}

void LoadOptionSettings(AppSettings& s, const SettingsValues& file) {
    s.AutoConfirm = Flag(file.ReadInt(keys::AutoConfirm, 0));
    s.UnitMode = file.ReadInt(keys::UnitMode, 0);
    s.FetchingLog = Flag(file.ReadInt(keys::FetchingLog, 0));
    s.ExtraEXE = Flag(file.ReadInt(keys::ExtraEXE, 0));
    s.ExtraEXEFileName = file.ReadText(keys::ExtraEXEFileName, "", 512);
}

void LoadDataSettings(AppSettings& s, const SettingsValues& file, Clock& clock) {
    s.TotalSteps = file.ReadInt(keys::TotalSteps, 0);
    s.TotalPeriod = file.ReadInt(keys::TotalPeriod, 0);
    s.Birthday = file.ReadInt(keys::Birthday, 20000201);
    s.Height = file.ReadInt(keys::Height, 0);
    s.Weight_g = file.ReadInt(keys::Weight_g, 0);
    if (s.Weight_g == 0)
        s.Weight_g = static_cast<int>(
            std::clamp(file.ReadInt(keys::LegacyWeight, 0) * 1000LL, -2147483648LL, 2147483647LL));
    s.StepSize = file.ReadInt(keys::StepSize, 0);
    LoadMission(s.MissionA, keys::MissionA, file, clock);
    LoadMission(s.MissionB, keys::MissionB, file, clock);
    s.DisplayMode = file.ReadInt(keys::DisplayMode, 0);
    s.ManualFineTune = file.ReadInt(keys::ManualFineTune, 1);
    s.SlightMoving = file.ReadInt(keys::SlightMoving, 0);
    s.HourMode = file.ReadInt(keys::HourMode, 0);
    s.FineTune = file.ReadInt(keys::FineTune, 0);
}
