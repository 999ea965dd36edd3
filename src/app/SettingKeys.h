/*
 * Names every section and key of the settings file as compile-time constants, grouped by section,
 * so callers pass a SettingKey instead of two strings. Being inline constexpr, each constant has
 * one definition however many translation units include this header. The file's lookup matches
 * these names ignoring letter case, so a file written with other capitals still finds them.
 */
#pragma once

#include "app/SettingsFile.h"

// Every section and key of the settings file, written once.
namespace keys {

inline constexpr SettingKey Language{"Advance", "Language"};
inline constexpr SettingKey AutoConfirm{"Advance", "AutoConfirm"};
inline constexpr SettingKey FetchingLog{"Advance", "FetchingLog"};
inline constexpr SettingKey ExtraEXE{"Advance", "ExtraEXE"};
inline constexpr SettingKey ExtraEXEFileName{"Advance", "ExtraEXEFileName"};
inline constexpr SettingKey DisplayMode{"Advance", "DisplayMode"};
inline constexpr SettingKey ManualFineTune{"Advance", "ManualFineTune"};
inline constexpr SettingKey LastFetchTime{"Advance", "LastFetchTime"};
inline constexpr SettingKey EnableRunExtraEXE{"Advance", "EnableRunExtraEXE"};
inline constexpr SettingKey Debug{"Advance", "Debug"};

inline constexpr SettingKey UnitMode{"Current", "UnitMode"};
inline constexpr SettingKey ReportMode{"Current", "ReportMode"};
inline constexpr SettingKey OutputStep{"Current", "OutputStep"};

inline constexpr SettingKey TotalSteps{"Summary", "TotalSteps"};
inline constexpr SettingKey TotalPeriod{"Summary", "TotalPeriod"};

inline constexpr SettingKey Birthday{"Personal", "Birthday"};
inline constexpr SettingKey Height{"Personal", "Height"};
inline constexpr SettingKey Weight_g{"Personal", "Weight_g"};
inline constexpr SettingKey LegacyWeight{"Personal", "Weight"}; // whole kilograms, read only
inline constexpr SettingKey StepSize{"Personal", "StepSize"};

inline constexpr SettingKey SlightMoving{"Sleep", "SlightMoving"};
inline constexpr SettingKey StartHour{"Sleep", "StartHour"};
inline constexpr SettingKey EndHour{"Sleep", "EndHour"};

inline constexpr SettingKey HourMode{"LastChange", "HourMode"};
inline constexpr SettingKey FineTune{"LastChange", "FineTune"};
// The key in the file is plain "Date"; the constant's name carries its section.
inline constexpr SettingKey LastChangeDate{"LastChange", "Date"};

inline constexpr SettingKey PreCopyPath{"PreCopy", "Path"};
inline constexpr SettingKey PreCopyEnable{"PreCopy", "Enable"};

// The two missions have the same six fields, differing only in their "A_" or "B_" key prefix, so
// one piece of code can read or write either mission by taking a MissionKeys.
struct MissionKeys {
    SettingKey Mode, Status, Goes, CurSteps, CurPeriodM, StartTime;
};
// All twelve mission keys live in the one section "Mission".
inline constexpr MissionKeys MissionA{{"Mission", "A_Mode"},       {"Mission", "A_Status"},
                                      {"Mission", "A_Goes"},       {"Mission", "A_CurSteps"},
                                      {"Mission", "A_CurPeriodM"}, {"Mission", "A_StartTime"}};
inline constexpr MissionKeys MissionB{{"Mission", "B_Mode"},       {"Mission", "B_Status"},
                                      {"Mission", "B_Goes"},       {"Mission", "B_CurSteps"},
                                      {"Mission", "B_CurPeriodM"}, {"Mission", "B_StartTime"}};

} // namespace keys
