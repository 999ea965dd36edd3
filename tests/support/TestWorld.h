#pragma once

#include "app/Context.h"
#include "sim/RecordingHost.h"
#include "sim/SimClock.h"
#include "sim/SimDrives.h"
#include "sim/SimLocale.h"
#include "sim/SimScsi.h"
#include "support/TempFolder.h"

// A working folder in a temporary folder and every port simulated: the fixture of the tests
// that run the core as the program does.
struct TestWorld {
    TempFolder dir;
    SimClock clock;
    SimLocale locale;
    SimDrives drives;
    SimScsi scsi;
    RecordingHost host;
    Context ctx{WorkFolder(dir.Path()), Ports{clock, locale, drives, scsi, host}};
};

// The program started again on a working folder that is already there: every port simulated
// afresh, nothing held in memory.
struct RestartedWorld {
    explicit RestartedWorld(const std::filesystem::path& folder)
        : ctx(WorkFolder(folder), Ports{clock, locale, drives, scsi, host}) {}
    SimClock clock;
    SimLocale locale;
    SimDrives drives;
    SimScsi scsi;
    RecordingHost host;
    Context ctx;
};
