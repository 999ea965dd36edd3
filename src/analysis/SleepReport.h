#pragma once

#include "analysis/SleepAnalysis.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>

struct Context;

// The four figures of the sleep dialog, each a value and its caption on a second line.
struct SleepTexts {
    std::u16string BedTime;    // "22:24\nBed Time"
    std::u16string WakeTime;   // "06:56\nAwake Time"
    std::u16string SleepTime;  // "08:31\nSleep Time"
    std::u16string Efficiency; // "98%\nEfficiency"
};

// What the sleep chart is set up with before the points are added.
struct SleepChartSetup {
    double YMin = kNotWornDepth;
    double YMax = 100;
    int YDecimals = 0;
    double XMin = 0; // hours
    double XMax = 0;
    std::u16string XTitle; // empty
    std::u16string YTitle;
    std::u16string AwakeText;
    std::u16string SleepText;
    std::u16string DeepSleepText;
    std::u16string StartDateLabel; // "10/31"
    std::u16string EndDateLabel;   // " 1/01"; the start day's label for a window within a day
};

struct SleepResult {
    SleepNight Night;
    SleepTexts Texts;
    SleepChartSetup Chart;
    std::u16string Title; // the dialog's
};

// The figures as the command-line program prints them.
struct SleepPlainFigures {
    std::string BedTime;    // "HH:MM"
    std::string WakeTime;   // "HH:MM"
    std::string SleepTime;  // "HH:MM", hours not wrapped
    std::string Efficiency; // "N%"
};

// Analyses the window and words the result in the current language; the title carries
// "(DEBUG)" when asked.
SleepResult AnalyseSleep(Context& ctx, const MonthStepArray& counts, const SleepWindow& window,
                         std::mt19937& gen, bool debug = false);
// The same with a generator of its own, seeded with `seed` or else from the clock.
SleepResult AnalyseSleep(Context& ctx, const MonthStepArray& counts, const SleepWindow& window,
                         std::optional<std::uint32_t> seed = std::nullopt, bool debug = false);

SleepTexts SleepFigureTexts(Context& ctx, const SleepNight& night);
// What the figures read before the first analysis.
SleepTexts InitialSleepTexts(Context& ctx);
SleepChartSetup SleepChart(Context& ctx, const SleepWindow& window);
// "2017-10-31 Sleep Quaility ..." and "(DEBUG)" right after it when asked.
std::u16string SleepDialogTitle(Context& ctx, const SleepWindow& window, bool debug);
SleepPlainFigures PlainSleepFigures(const SleepNight& night);
