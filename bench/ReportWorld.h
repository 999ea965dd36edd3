/*
 * Sets up a fixture for the report benchmarks. BenchFolder makes a temporary folder for this
 * process, and WalkerMonth fills a month of per-minute step counts from a seed. ReportWorld saves
 * March and April 2015, built that way, as pedometer months in its context's working folder, and
 * sets the walker's step size, weight and slight-moving value. Its destructor deletes the folder.
 */
#pragma once

// Two months of a walker's steps in a temporary working folder, for the report benchmarks.

#include "analysis/ReportCalendar.h"
#include "app/Context.h"
#include "data/MonthStore.h"
#include "sim/RecordingHost.h"
#include "sim/SimClock.h"
#include "sim/SimDrives.h"
#include "sim/SimLocale.h"
#include "sim/SimScsi.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>

inline std::filesystem::path BenchFolder() {
    auto dir = std::filesystem::temp_directory_path() /
               ("walkabout-report-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// A walker's month: from 07:00 to 22:00 walks of 5 to 40 minutes at 60 to 130 steps a
// minute, with pauses of 3 to 60 minutes, some of them with slight movement.
inline MonthStepArray WalkerMonth(int year, int monthNumber, std::uint32_t seed) {
    MonthStepArray month;
    month.fill(0);
    auto next = [&](int below) {
        // This is a linear congruential step that wraps modulo 2^32. The low 8 bits are dropped
        // before the remainder is taken, so next(36) yields 0 to 35 and a walk lasts 5 to 40
        // minutes.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below));
    };
    for (int day = 1; day <= CalendarMonthDays(year, monthNumber); ++day) {
        int minute = 7 * 60;
        while (minute < 22 * 60) {
            int walk = 5 + next(36);
            for (int i = 0; i < walk && minute < 22 * 60; ++i, ++minute)
                month[CellIndex(day, 0, 0) + minute] = static_cast<std::uint16_t>(60 + next(71));
            int pause = 3 + next(58);
            for (int i = 0; i < pause && minute < 22 * 60; ++i, ++minute)
                month[CellIndex(day, 0, 0) + minute] = static_cast<std::uint16_t>(next(4));
        }
    }
    return month;
}

struct ReportWorld {
    ReportWorld() {
        // Fixed seeds 1 and 2 make the two months differ from each other but stay the same from
        // run to run.
        SaveMonth(ctx.work, 2015, 3, MonthKind::Pedo, WalkerMonth(2015, 3, 1));
        SaveMonth(ctx.work, 2015, 4, MonthKind::Pedo, WalkerMonth(2015, 4, 2));
        ctx.appSettings.StepSize = 70;
        ctx.appSettings.Weight_g = 60000;
        ctx.appSettings.SlightMoving = 3;
    }
    ~ReportWorld() { std::filesystem::remove_all(dir); }

    // Declared before ctx, because members initialise in declaration order, so the folder exists
    // before WorkFolder(dir) is built.
    std::filesystem::path dir = BenchFolder();
    SimClock clock;
    SimLocale locale;
    SimDrives drives;
    SimScsi scsi;
    RecordingHost host;
    Context ctx{WorkFolder(dir), Ports{clock, locale, drives, scsi, host}};
};
