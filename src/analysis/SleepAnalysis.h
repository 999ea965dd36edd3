#pragma once

#include "analysis/SleepNavigation.h"
#include "data/MonthStore.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// Sleep depth of a minute: below 4 deep sleep, 4 up to 50 sleep, 50 and more awake.
inline constexpr int kDeepSleepBelow = 4;
inline constexpr int kAwakeFrom = 50;
// Where the curve draws a minute whose surroundings show the watch was not worn.
inline constexpr int kNotWornDepth = -50;

enum class SleepClass { DeepSleep, Sleep, Awake };

SleepClass ClassOfDepth(int depth);

// Activity level of a minute's count: 0 for none, else trunc(100 × log10(count)).
int ActivityLevel(unsigned count);

// The depth a minute's own count gives, over the depth of its surroundings: more than 20 steps
// or 11 to 20 steps each say awake or asleep by a fixed rule; 10 or fewer leave the depth.
int OverrideDepth(int depth, unsigned count);

struct SleepPoint {
    double X = 0; // hours from 00:00 of the window's day
    int Y = 0;    // depth, or kNotWornDepth
};

// The numbers of one night. Positions count minutes from the window's start (0..W).
struct SleepNight {
    int StartHour = 0;
    int EndHour = 0;
    std::vector<SleepPoint> Points; // one per position
    std::vector<int> Depth;         // one per position, after the not-worn positions became 0
    int Onset = 0;                  // first sleeping position; 0 when none was found
    int Wake = 0;                   // last sleeping position; 0 when none was found
    int DeepMinutes = 0;
    int LightMinutes = 0;
    int BedMinuteOfDay = 0;  // 0..1439
    int WakeMinuteOfDay = 0; // the minute after the last sleeping one
    int SleepMinutes = 0;    // deep + light, not wrapped at a day
    int EfficiencyPercent = 0;
};

// Analyses the window's minutes of a month of counts; minutes outside the month count as 0.
// Each minute of the window draws once from the generator for the depth's jitter.
SleepNight ComputeSleepNight(const MonthStepArray& counts, const SleepWindow& window,
                             std::mt19937& gen);
