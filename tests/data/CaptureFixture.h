/*
 * Gives each capture test a simulated watch attached at /dev/sdy and opened once in the
 * constructor, plus the test world's working folder whose month files and settings file the
 * capture fills. Tests pick a model with UseModel, add minute steps to the watch, run a capture on
 * `handle`, then read back month cells, stored sums, settings and the vendor commands the
 * simulated SCSI layer logged. Counters with its PrintTo, and the free CaptureResult overloads,
 * let EXPECT_EQ compare and print counters and results.
 */
#pragma once

#include "app/SettingKeys.h"
#include "data/Capture.h"
#include "data/MonthStore.h"
#include "data/StepCounters.h"
#include "sim/SimulatedWatch.h"
#include "support/TestWorld.h"
#include "watch/CommandChannel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// A command-channel watch on /dev/sdy, opened as the program keeps it open, and a working
// folder whose month files and settings the capture fills.
class CaptureFixture : public ::testing::Test {
protected:
    CaptureFixture() {
        world.scsi.Attach("/dev/sdy", watch);
        handle = world.scsi.Open("/dev/sdy");
        UseModel("RT7");
    }

    // Sets the model on both the watch's identity and the context, so what the watch reports and
    // what the capture expects agree; every test starts on RT7 from the constructor.
    void UseModel(const char* code) {
        watch.identity.ModelCode = code;
        world.ctx.watch.ModelCode = code;
    }
    static LocalTime At(int year, int month, int day, int hour, int minute) {
        return {year, month, day, 0, hour, minute, 0, 0};
    }
    void Steps(const LocalTime& at, std::uint32_t steps) {
        ASSERT_TRUE(watch.AddMinuteSteps(at, steps));
    }

    std::filesystem::path MonthPath(int year, int month, MonthKind kind = MonthKind::Pedo) {
        return world.dir / "Data" / MonthFileName(year, month, kind);
    }
    // `count` cells of a month file from day, hour, minute on (zeros without a file).
    std::vector<int> Cells(int year, int month, MonthKind kind, int day, int hour, int minute,
                           int count) {
        MonthStepArray cells;
        LoadMonth(world.ctx.work, year, month, kind, cells);
        // first + count must stay inside the month array; the vector copies that run of cells.
        const int first = CellIndex(day, hour, minute);
        return std::vector<int>(cells.begin() + first, cells.begin() + first + count);
    }
    int StoredSum(int year, int month, MonthKind kind) {
        MonthStepArray cells;
        LoadMonth(world.ctx.work, year, month, kind, cells);
        int sum = 0;
        for (std::uint16_t c : cells)
            sum += c;
        return sum;
    }

    // How often a vendor subcommand went to the watch.
    int Sent(WatchCommand command) const {
        // A logged command counts when byte 0 is the vendor opcode and byte 1 the subcommand; the
        // bool adds 0 or 1.
        int n = 0;
        for (const SimScsi::Sent& s : world.scsi.sent)
            n += s.Block[0] == kVendorOpcode && s.Block[1] == static_cast<std::uint8_t>(command);
        return n;
    }
    // Byte 4 of each logged ReadDataBlock, in sending order, is the block number the tests compare
    // with.
    std::vector<int> DataBlocksRead() const {
        std::vector<int> numbers;
        for (const SimScsi::Sent& s : world.scsi.sent)
            if (s.Block[0] == kVendorOpcode &&
                s.Block[1] == static_cast<std::uint8_t>(WatchCommand::ReadDataBlock))
                numbers.push_back(s.Block[4]);
        return numbers;
    }
    // -1 comes back for a key not in the settings file, which tests use to check that something
    // was not written.
    int Setting(SettingKey key) const { return world.ctx.settingsFile.ReadInt(key, -1); }

    void RunMissionA() { world.ctx.appSettings.MissionA.Status = 1; }
    struct Counters {
        int TotalSteps, TotalPeriod, ASteps, APeriod;
        bool operator==(const Counters&) const = default;
        friend void PrintTo(const Counters& c, std::ostream* os) {
            *os << "{total " << c.TotalSteps << " steps, " << c.TotalPeriod << " minutes; A "
                << c.ASteps << " steps, " << c.APeriod << " minutes}";
        }
    };
    Counters Now() const {
        const AppSettings& s = world.ctx.appSettings;
        return {s.TotalSteps, s.TotalPeriod, s.MissionA.CurSteps, s.MissionA.CurPeriodM};
    }

    // Declared before `watch` because the watch's initializer takes world.clock, and members are
    // built in declaration order.
    TestWorld world;
    SimulatedWatch watch{world.clock, SimWatchIdentity{true, "RT7", 'A', '1', true}};
    int handle = -1;
};

inline void PrintTo(const CaptureResult& r, std::ostream* os) {
    *os << "{" << r.Steps << " steps, " << r.Minutes << " minutes}";
}
// Only Steps and Minutes are compared, so EXPECT_EQ against a CaptureResult literal checks just
// those two.
inline bool operator==(const CaptureResult& a, const CaptureResult& b) {
    return a.Steps == b.Steps && a.Minutes == b.Minutes;
}
