/*
 * Builds the demo: pseudo-random day files for a simulated disk watch, a scenario that plugs it in
 * after a second, and a settings file with plausible personal values. DemoDayFile seeds a Mersenne
 * Twister from its argument, so the same seed always gives the same text. MakeDemoSimulation gives
 * each past day its own seed and hands the scenario to Simulation::Create.
 */
#include "sim/Demo.h"

#include "app/SettingKeys.h"
#include "app/SettingsFile.h"
#include "app/WorkFolder.h"
#include "platform/Clock.h"
#include "platform/DurableFile.h"
#include "platform/SystemError.h"
#include "sim/Scenario.h"
#include "sim/Simulation.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>

namespace {

constexpr int kDemoDays = 14;
constexpr std::uint32_t kPlugAfterMs = 1000;
constexpr int kDemoHeightCm = 170;
constexpr int kDemoWeightG = 65000;
constexpr int kDemoStepCm = 70;

// One day-file line, "H:MM~H:MM STEPS" ending in CRLF: Line(425, 430, 600) gives "7:05~7:10
// 600\r\n"; a single minute repeats its time on both sides.
std::string Line(int fromMinute, int toMinute, int steps) {
    char text[48];
    std::snprintf(text, sizeof text, "%d:%02d~%d:%02d %d\r\n", fromMinute / 60, fromMinute % 60,
                  toMinute / 60, toMinute % 60, steps);
    return text;
}

// The date `daysBack` days before `today`, as a day file names it.
std::string DayFileName(const LocalTime& today, int daysBack) {
    // mktime normalizes the day field, so day 2 minus 3 days becomes the second-last day of the
    // previous month; setting noon keeps a daylight-saving shift from moving the date.
    std::tm tm{};
    tm.tm_year = today.Year - 1900;
    tm.tm_mon = today.Month - 1;
    tm.tm_mday = today.Day - daysBack;
    tm.tm_hour = 12;
    std::mktime(&tm);
    char name[40];
    std::snprintf(name, sizeof name, "%04d%02d%02d.txt", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday);
    return name;
}

} // namespace

std::string DemoDayFile(unsigned seed) {
    std::mt19937 gen(seed);
    auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(gen);
    };
    std::string text;
    auto once = [&](int minute, int steps) { text += Line(minute, minute, steps); };
    // Asleep: deep stretches with a stir or a turn over every quarter hour or so, light ones
    // with small movements every few minutes.
    auto sleep = [&](int from, int to) {
        // Phases of 30 to 80 minutes alternate, starting deep. A deep phase logs a movement every
        // 12 to 32 minutes: one time in four it has 11 to 18 steps, otherwise 1 or 2. A light
        // phase logs one every 2 to 7 minutes, with 1 to 6 steps.
        bool deep = true;
        for (int at = from; at < to;) {
            int phaseEnd = std::min(to, at + between(30, 80));
            for (; at < phaseEnd; at += deep ? between(12, 32) : between(2, 7))
                once(at, !deep                ? between(1, 6)
                         : between(1, 4) == 1 ? between(11, 18)
                                              : between(1, 2));
            deep = !deep;
        }
    };
    // Up and about at home: a few steps most minutes.
    auto astir = [&](int from, int to) {
        for (int at = from; at < to; at += between(1, 3))
            once(at, between(21, 29));
    };
    // Waking falls between 6:10 and 6:45 and bedtime between 22:30 and 23:30, in minutes of the
    // day.
    int wake = between(6 * 60 + 10, 6 * 60 + 45);
    int bed = between(22 * 60 + 30, 23 * 60 + 30);
    sleep(between(0, 5), wake);
    astir(wake, 7 * 60);
    // The walks of the day: to work, at lunch, back home, sometimes an evening round before
    // the evening at home.
    struct Walk {
        int from, to, minutes, pace;
    } walks[] = {{7 * 60, 8 * 60 + 30, 25, 105},
                 {12 * 60, 13 * 60 + 30, 20, 95},
                 {17 * 60, 18 * 60 + 30, 30, 110},
                 {18 * 60 + 45, 19 * 60 + 55, 40, 120}};
    int home = 18 * 60 + 35;
    for (const Walk& w : walks) {
        // The evening round is left out one day in three, when the draw from 0..2 is 0.
        if (&w == &walks[3] && between(0, 2) == 0)
            continue;
        // The start leaves room for the full planned minutes inside the window; the walked length
        // is half to all of them.
        int start = between(w.from, w.to - w.minutes);
        int length = between(w.minutes / 2, w.minutes);
        // Walked in stretches of a few minutes, with the odd stop at a crossing.
        if (&w == &walks[3]) {
            // Only the evening round splits the time at home. Home time runs from 18:35, after the
            // latest end of the return walk, to a minute before the round, and resumes two minutes
            // after it. When the round is skipped, home stays at 18:35.
            astir(home, start - 1);
            home = start + length + 2;
        }
        for (int at = start; at < start + length;) {
            int stretch = std::min(between(3, 12), start + length - at);
            // A stretch logs its minutes times a pace drawn from 20 below to 15 above the walk's
            // pace; the stop of 1 to 3 minutes after it leaves a gap with no line.
            text += Line(at, at + stretch - 1, stretch * between(w.pace - 20, w.pace + 15));
            at += stretch + between(1, 3);
        }
    }
    astir(home, bed);
    sleep(bed + between(3, 10), 24 * 60);
    return text;
}

std::unique_ptr<Simulation> MakeDemoSimulation(Clock& clock, const std::filesystem::path& folder,
                                               std::string& error) {
    Scenario scenario;
    ScenarioWatch watch;
    watch.Name = "demo";
    watch.Letter = 'E';
    watch.Folder = folder / "watch-disk";
    LocalTime today = clock.Now();
    // Oldest day first, each seeded from its distance back, so for a given today the demo's
    // history is the same on every run.
    for (int back = kDemoDays; back >= 1; --back)
        watch.Files.emplace_back(DayFileName(today, back),
                                 DemoDayFile(static_cast<unsigned>(back * 7919)));
    watch.Files.emplace_back("USBWATCH.DAT", "");
    scenario.Watches.push_back(std::move(watch));
    // Plug watch index 0 at 1000 ms; there is no scenario line to cite, so the line is 0.
    scenario.Events.push_back({kPlugAfterMs, 0, true, 0});
    return Simulation::Create(scenario, clock, error);
}

bool StartDemoWorkFolder(const std::filesystem::path& folder, std::string& error) {
    const SettingsFile settings(WorkFolder(folder).SettingsPath());
    std::string bytes;
    FileError why;
    if (settings.Prepare({{keys::Height, std::to_string(kDemoHeightCm)},
                          {keys::Weight_g, std::to_string(kDemoWeightG)},
                          {keys::StepSize, std::to_string(kDemoStepCm)}},
                         bytes, why) &&
        WriteFileDurably(settings.Path(), bytes, &why))
        return true;
    // why holds the failure of whichever step failed, Prepare or the write; kNotRegularFile gets
    // its own wording instead of SystemErrorText.
    error = "cannot write the demo's settings " + settings.Path().string() + ": " +
            (why.Error == kNotRegularFile ? std::string("not a regular file")
                                          : SystemErrorText(why.Error));
    return false;
}
