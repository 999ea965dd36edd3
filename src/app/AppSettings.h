#pragma once

#include "app/SettingsFile.h"

#include <string>

class Clock;

struct MissionCounters {
    int Mode = 0;
    int Status = 0; // non-zero while the mission runs
    double Goes = 0.0;
    int CurSteps = 0;
    int CurPeriodM = 0;
    int StartTime = 0; // tick count when the mission was started
};

// The settings file as the program holds it in memory. Stored values are metric.
struct AppSettings {
    int Language = 0;
    int AutoConfirm = 0; // booleans are held as 0 or 1
    int FetchingLog = 0;
    int ExtraEXE = 0;
    std::string ExtraEXEFileName;
    int UnitMode = 0; // 0 metric, 1 imperial
    int TotalSteps = 0;
    int TotalPeriod = 0; // minutes
    int Birthday = 20000201;
    int Height = 0;   // centimetres
    int Weight_g = 0; // grams
    int StepSize = 0; // centimetres
    MissionCounters MissionA;
    MissionCounters MissionB;
    int DisplayMode = 0;
    int ManualFineTune = 1;
    int SlightMoving = 0;
    int HourMode = 0;
    int FineTune = 0;
};

// The options read first when the main window opens: AutoConfirm, UnitMode, FetchingLog,
// ExtraEXE, ExtraEXEFileName.
void LoadOptionSettings(AppSettings& settings, const SettingsValues& file);
// Everything after them, in file order: totals, personal values, missions, display and clock.
void LoadDataSettings(AppSettings& settings, const SettingsValues& file, Clock& clock);

// A mission goal as read from its text: a decimal real, 0 for anything that is not a number.
double ParseGoal(std::string_view text);
