// Journeys through the simulator: a watch is plugged in and its steps end up in the month files,
// the totals and the missions, once and only once.

#include "app/SettingKeys.h"
#include "data/CollectionWorkflow.h"
#include "data/MonthStore.h"
#include "sim/SimulatedWatch.h"
#include "support/TestWorld.h"
#include "watch/Discovery.h"

#include <gtest/gtest.h>

namespace {

// Writes one high-byte-first count into a zeroed file. Every four hours take a 512-byte block and
// each hour 120 bytes within it, so 07:00 sits at 512 + 3*120 = 872. A count whose two bytes would
// not fit in the file is left out.
std::string BinaryDayFile(std::size_t size, int hour, int minute, std::uint16_t count) {
    std::string bytes(size, '\0');
    std::size_t at = (hour / 4) * 512 + (hour % 4) * 120 + minute * 2;
    if (at + 1 < size) {
        bytes[at] = static_cast<char>(count >> 8);
        bytes[at + 1] = static_cast<char>(count & 0xFF);
    }
    return bytes;
}

class CollectionJourney : public ::testing::Test {
protected:
    // The folder must exist before it is plugged in. Scans collect what they find, and only
    // mission A runs, so mission B's counters stay unwritten.
    void SetUp() override {
        std::filesystem::create_directory(disk);
        CollectWatchesWhenFound(ctx);
        ctx.appSettings.MissionA.Status = 1;
    }
    MonthStepArray Month(int year, int month, MonthKind kind = MonthKind::Pedo) {
        MonthStepArray cells{};
        LoadMonth(ctx.work, year, month, kind, cells);
        return cells;
    }
    bool OnWatch(const char* name) { return std::filesystem::exists(disk / name); }
    // Pulled out and plugged in again, each seen by a scan, as the window sees a replug: a
    // watch is asked about once each time it is plugged in.
    void Replug(char letter, const SimDrives::Drive& drive) {
        world.drives.Unplug(letter);
        ScanForWatch(ctx);
        world.drives.Plug(letter, drive);
        ScanForWatch(ctx);
    }
    bool Backup(const std::string& name) {
        return std::filesystem::exists(world.dir / "Walkabout2" / name);
    }
    int Stored(SettingKey key) { return ctx.settingsFile.ReadInt(key, -1); }

    TestWorld world;
    Context& ctx = world.ctx;
    std::filesystem::path disk = world.dir / "disk";
};

TEST_F(CollectionJourney, DiskWatchDayFilesEndUpInTheMonthFilesOnce) {
    WriteBytes(disk / "20171029.txt", "08:00~08:09 100\r\n10:00~10:04 23\r\n");
    WriteBytes(disk / "20171030.TXT", "12:00~12:00 7\r\n");
    // Three files must be turned down: 2011 and month 13 are days no watch can have, and
    // 20171028.PDO has only 1000 of the 3072 bytes.
    WriteBytes(disk / "20111231.txt", "10:00~10:01 50\r\n");
    // 0x012C is 300 steps at 07:00 on the 31st.
    WriteBytes(disk / "20171031.PDO", BinaryDayFile(3072, 7, 0, 0x012C));
    WriteBytes(disk / "20171301.PDO", BinaryDayFile(3072, 7, 0, 50));
    WriteBytes(disk / "20171028.PDO", BinaryDayFile(1000, 1, 0, 50));
    WriteBytes(disk / "CLOCK.TXT", "HMod=1\r\nSped=2\r\n");
    world.drives.Plug('E', {disk, "", DriveType::Removable});

    ScanForWatch(ctx);

    MonthStepArray october = Month(2017, 10);
    // A text line spreads its steps over its minutes with both ends included. 100 over 08:00 to
    // 08:09 gives 10 each, and 23 over five minutes gives 5, 5, 5, 4, 4, with the spare steps
    // going to the earliest minutes.
    EXPECT_EQ(october[CellIndex(29, 8, 0)], 10);
    EXPECT_EQ(october[CellIndex(29, 8, 9)], 10);
    EXPECT_EQ(october[CellIndex(29, 10, 2)], 5);
    EXPECT_EQ(october[CellIndex(29, 10, 3)], 4);
    EXPECT_EQ(october[CellIndex(30, 12, 0)], 7);
    EXPECT_EQ(october[CellIndex(31, 7, 0)], 300);
    // 100 + 23 + 7 + 300 = 430 steps. TotalPeriod 17 counts the 10 + 5 + 1 text minutes and the
    // one binary minute that holds steps.
    EXPECT_EQ(Stored(keys::TotalSteps), 430);
    EXPECT_EQ(Stored(keys::TotalPeriod), 17);
    EXPECT_EQ(Stored(keys::MissionA.CurSteps), 430);
    EXPECT_EQ(Stored(keys::MissionA.CurPeriodM), 16 + 1440) << "a binary file counts every minute";
    EXPECT_EQ(Stored(keys::MissionB.CurSteps), -1) << "a stopped mission is not written";

    for (const char* gone : {"20171029.txt", "20171030.TXT", "20171031.PDO"}) {
        EXPECT_FALSE(OnWatch(gone)) << gone;
        EXPECT_TRUE(Backup(std::string(gone) + "-001")) << gone;
    }
    EXPECT_TRUE(OnWatch("20111231.txt"));
    EXPECT_FALSE(Backup("20111231.txt-001")) << "a day no watch can have is not even copied";
    EXPECT_TRUE(OnWatch("20171301.PDO"));
    EXPECT_FALSE(Backup("20171301.PDO-001")) << "nor a binary file of such a day";
    EXPECT_TRUE(OnWatch("20171028.PDO"));
    EXPECT_TRUE(Backup("20171028.PDO-001")) << "a short file is kept as it came";
    ASSERT_EQ(world.host.messages.size(), 1u) << "one box for the whole collection";
    EXPECT_EQ(world.host.messages[0], u"### Data Collection Error ###\r\nThese day files were not "
                                      u"collected and stay on the watch: 20171028.PDO (shorter "
                                      u"than 3072 bytes)");
    // The collection leaves an 80-byte USBWATCH.DAT on the watch and reads HMod and Sped from
    // CLOCK.TXT into the watch settings.
    EXPECT_EQ(std::filesystem::file_size(disk / "USBWATCH.DAT"), 80u);
    EXPECT_EQ(ctx.watchSettings.HourMode, 1);
    EXPECT_EQ(ctx.watchSettings.DisplaySpeed, 2);
}

TEST_F(CollectionJourney, DayFilePutBackIsCountedAgainAndNothingNewChangesNothing) {
    WriteBytes(disk / "20171030.TXT", "12:00~12:00 7\r\n");
    world.drives.Plug('E', {disk, "", DriveType::Removable});
    ScanForWatch(ctx);
    ASSERT_EQ(Month(2017, 10)[CellIndex(30, 12, 0)], 7);

    // Found again while it stays plugged in: asked about once per plug-in, so nothing is read.
    WriteBytes(disk / "20171030.TXT", "12:00~12:00 7\r\n");
    ScanForWatch(ctx);
    EXPECT_EQ(Month(2017, 10)[CellIndex(30, 12, 0)], 7);
    EXPECT_TRUE(OnWatch("20171030.TXT"));

    Replug('E', {disk, "", DriveType::Removable});
    // The first backup already holds -001, so this one is numbered -002.
    EXPECT_TRUE(Backup("20171030.TXT-002"));
    EXPECT_EQ(Month(2017, 10)[CellIndex(30, 12, 0)], 14) << "the same file twice counts twice";
    EXPECT_EQ(Stored(keys::TotalSteps), 14);

    // With nothing left on the watch, a replug must leave both files byte for byte as they were.
    std::string month = ReadBytes(world.dir / "Data" / "Pedo201710.BIN");
    std::string settings = ReadBytes(ctx.settingsFile.Path());
    Replug('E', {disk, "", DriveType::Removable});
    EXPECT_EQ(ReadBytes(world.dir / "Data" / "Pedo201710.BIN"), month);
    EXPECT_EQ(ReadBytes(ctx.settingsFile.Path()), settings);
}

TEST_F(CollectionJourney, Rt7MinutesGoToTheStepFileAndItsDayTotalsToThePedoFile) {
    SimulatedWatch rt7(world.clock, {true, "RT7", 'A', '1', true});
    rt7.AddMinuteSteps({2017, 10, 30, 1, 8, 0, 0, 0}, 120);
    rt7.AddMinuteSteps({2017, 10, 30, 1, 8, 1, 0, 0}, 130);
    rt7.AddDayTotal(2017, 10, 29, 130);
    // The RT7 is attached as a device rather than as a folder, so its records come through the
    // simulated SCSI link.
    world.scsi.Attach("/dev/sdz", rt7);
    world.drives.PlugDevice("/dev/sdz");
    ctx.appSettings.AutoConfirm = 1;

    ScanForWatch(ctx);

    MonthStepArray steps = Month(2017, 10, MonthKind::Step);
    // Minute records go to the Step month file, where 120 at 08:00 and 130 at 08:01 make 250.
    EXPECT_EQ(steps[CellIndex(30, 8, 0)] + steps[CellIndex(30, 8, 1)], 250);
    MonthStepArray pedo = Month(2017, 10);
    // A day total is laid into the Pedo file from midnight at up to 60 a minute, so 130 on the
    // 29th gives 60, 60 and 10.
    EXPECT_EQ(pedo[CellIndex(29, 0, 0)], 60);
    EXPECT_EQ(pedo[CellIndex(29, 0, 1)], 60);
    EXPECT_EQ(pedo[CellIndex(29, 0, 2)], 10);
    EXPECT_EQ(pedo[CellIndex(30, 0, 0)], 60) << "the minute steps' day has its total too";

    // Collected again: the watch hands out no record twice, and day totals are not recounted.
    int total = ctx.appSettings.TotalSteps;
    ScanForWatch(ctx);
    EXPECT_EQ(ctx.appSettings.TotalSteps, total);
    EXPECT_EQ(Month(2017, 10, MonthKind::Step), steps);
}

TEST_F(CollectionJourney, StreamThatNeverEndsChangesNothingAndIsCollectedLater) {
    SimulatedWatch k8a(world.clock, {true, "K8A", 'A', '1', true});
    k8a.AddMinuteSteps({2017, 10, 30, 1, 9, 0, 0, 0}, 7);
    k8a.AddMinuteSteps({2017, 10, 30, 1, 9, 5, 0, 0}, 4);
    k8a.SetStreamNeverEnds(true);
    world.scsi.Attach("/dev/sdy", k8a);
    world.drives.Plug('G', {disk, "/dev/sdy", DriveType::Removable});
    ctx.appSettings.AutoConfirm = 1;
    ctx.appSettings.FetchingLog = 1;

    // A stream that never ends makes this first capture fail, so nothing is stored, no log entry
    // is written and the capture error box is shown.
    ScanForWatch(ctx);
    EXPECT_EQ(ctx.appSettings.TotalSteps, 0);
    EXPECT_FALSE(std::filesystem::exists(world.dir / "Data" / "Pedo201710.BIN"));
    EXPECT_FALSE(std::filesystem::exists(ctx.work.LogPath())) << "0 steps: no log entry";
    EXPECT_NE(std::find(world.host.messages.begin(), world.host.messages.end(),
                        u"K8A Data Capture Error"),
              world.host.messages.end());

    k8a.SetStreamNeverEnds(false);
    world.clock.ticks += 2000;
    Replug('G', {disk, "/dev/sdy", DriveType::Removable});
    MonthStepArray october = Month(2017, 10);
    std::vector<int> first(october.begin() + CellIndex(30, 9, 0),
                           october.begin() + CellIndex(30, 9, 10));
    // The 11 steps land over 09:00 to 09:09 as 1, 1, 1, 1, 3 and then 4 at 09:09. TotalPeriod is
    // 10, the length of that span, though only six of its minutes hold steps.
    EXPECT_EQ(first, (std::vector<int>{1, 1, 1, 1, 3, 0, 0, 0, 0, 4}));
    EXPECT_EQ(ctx.appSettings.TotalSteps, 11);
    EXPECT_EQ(ctx.appSettings.TotalPeriod, 10);
    EXPECT_EQ(ctx.appSettings.MissionA.CurSteps, 7) << "a fifth of 4 is no movement";
    EXPECT_EQ(ctx.appSettings.MissionA.CurPeriodM, 2);
    // With FetchingLog set and steps now stored, the log file appears.
    EXPECT_TRUE(std::filesystem::exists(ctx.work.LogPath()));
}

} // namespace
