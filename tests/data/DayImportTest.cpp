/*
 * Runs whole collections from a plugged-in watch through the DiskWatch fixture and checks where
 * the steps land. Each test puts day files on the watch, calls Import, and compares the month
 * files, the counters in memory and in the settings file, the backups, and what the host was told
 * or shown.
 */
#include "DiskWatchFixture.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class DayImportTest : public ::testing::Test, public DiskWatch {};

TEST_F(DayImportTest, BinaryCountsGoToTheirMinutesHighByteFirst) {
    // 05:07 lies in block 1, hour 1 of the block: 512 + 120 + 14; 23:59 at 2560 + 360 + 118.
    const std::string bytes = BinaryDayFile({{0, 1}, {646, 0x012C}, {3038, 7}});
    Put("20171031.PDO", bytes);

    EXPECT_EQ(Import(), 1);

    MonthStepArray month = Pedo(2017, 10);
    EXPECT_EQ(month[CellIndex(31, 0, 0)], 1);
    EXPECT_EQ(month[CellIndex(31, 5, 7)], 300);
    EXPECT_EQ(month[CellIndex(31, 23, 59)], 7);
    // 1 + 300 + 7 = 308.
    EXPECT_EQ(Sum(month), 308);
    EXPECT_FALSE(OnWatch("20171031.PDO"));
    EXPECT_EQ(ReadBytes(Backup("20171031.PDO", 1)), bytes);
    // The career counts minutes with steps; a running mission every minute of the day.
    const AppSettings& s = ctx.appSettings;
    EXPECT_EQ(s.TotalSteps, 308);
    EXPECT_EQ(s.TotalPeriod, 3);
    EXPECT_EQ(s.MissionA.CurSteps, 308);
    EXPECT_EQ(s.MissionA.CurPeriodM, 1440);
    EXPECT_EQ(s.MissionB.CurPeriodM, 0);
    EXPECT_EQ(Stored(keys::TotalSteps), 308);
    EXPECT_EQ(Stored(keys::TotalPeriod), 3);
    EXPECT_EQ(Stored(keys::MissionA.CurSteps), 308);
    EXPECT_EQ(Stored(keys::MissionA.CurPeriodM), 1440);
    EXPECT_EQ(Stored(keys::MissionB.CurPeriodM), -1) << "a stopped mission's keys are left";
    EXPECT_EQ(brought.Steps, 308);
    EXPECT_EQ(brought.Minutes, 3);
    EXPECT_TRUE(world.host.messages.empty());
}

// Text files are read before binary ones, so November's files come before and after October's
// last one: each month is stored once, with the steps of every file of it.
TEST_F(DayImportTest, MonthsWhoseFilesInterleaveAreEachStoredWhole) {
    Put("20171030.txt", "08:00~08:01 10\n");
    Put("20171102.txt", "09:00~09:00 20\n");
    Put("20171031.PDO", BinaryDayFile({{0, 3}}));
    Put("20171101.PDO", BinaryDayFile({{0, 4}}));
    Put("20171201.PDO", BinaryDayFile({{0, 5}}));

    EXPECT_EQ(Import(), 5);

    EXPECT_EQ(Sum(Pedo(2017, 10)), 10 + 3);
    EXPECT_EQ(Pedo(2017, 11)[CellIndex(2, 9, 0)], 20);
    EXPECT_EQ(Pedo(2017, 11)[CellIndex(1, 0, 0)], 4);
    EXPECT_EQ(Sum(Pedo(2017, 11)), 20 + 4);
    EXPECT_EQ(Sum(Pedo(2017, 12)), 5);
    // Five files of three months: 10 + 3 + 20 + 4 + 5 = 42.
    EXPECT_EQ(Stored(keys::TotalSteps), 42);
    EXPECT_TRUE(world.host.messages.empty());
}

TEST_F(DayImportTest, OnlyDayFilesAreCollectedAndTextFilesOnlyForDatesAWatchCanHave) {
    const std::string binary = BinaryDayFile({{0, 10}});
    // Extensions match in either case, so these four day files give 1 + 2 + 10 + 10 = 23.
    Put("20171001.txt", "08:00~08:00 1\n");
    Put("20171002.TXT", "08:00~08:00 2\n");
    Put("20171003.pdo", binary);
    Put("20171004.PDO", binary);
    // Each is left: a year the watch cannot have, a month or day out of range, a letter among the
    // digits, a wrong extension, or a name without a date.
    const std::string left[] = {"20111231.txt", "21000101.txt",  "20171301.txt", "20171032.txt",
                                "2017103x.txt", "20171005.txt1", "ABC.txt",      "20171006.dat"};
    for (const std::string& name : left)
        Put(name, "08:00~08:00 50\n");
    fs::create_directory(watch / "20171007.txt");

    EXPECT_EQ(Import(), 4);

    for (const std::string& name : left) {
        EXPECT_TRUE(OnWatch(name)) << name;
        EXPECT_FALSE(fs::exists(Backup(name, 1))) << name;
    }
    EXPECT_TRUE(fs::is_directory(watch / "20171007.txt"));
    EXPECT_TRUE(world.host.messages.empty());
    EXPECT_EQ(ctx.appSettings.TotalSteps, 23);
    EXPECT_EQ(Pedo(2017, 10)[CellIndex(2, 8, 0)], 2);
    EXPECT_EQ(Pedo(2017, 10)[CellIndex(4, 0, 0)], 10);
    // One report per collected file, as how many are done and how many there are.
    const std::vector<std::pair<int, int>> progress{{1, 4}, {2, 4}, {3, 4}, {4, 4}};
    EXPECT_EQ(world.host.progress, progress);
    // Messages run between files, not after the last, so four files make three runs.
    EXPECT_EQ(world.host.pumps, 3) << "window messages run between the files";
}

TEST_F(DayImportTest, SecondCollectionOfTheSameFileMakesTheNextBackupAndCountsAgain) {
    const std::string bytes = BinaryDayFile({{646, 300}});
    Put("20171031.PDO", bytes);
    ASSERT_EQ(Import(), 1);
    Put("20171031.PDO", bytes);

    EXPECT_EQ(Import(), 1);

    // The second collection takes backup 2 and adds its 300 steps to the first 300.
    EXPECT_EQ(ReadBytes(Backup("20171031.PDO", 1)), bytes);
    EXPECT_EQ(ReadBytes(Backup("20171031.PDO", 2)), bytes);
    EXPECT_EQ(Pedo(2017, 10)[CellIndex(31, 5, 7)], 600);
    EXPECT_EQ(Stored(keys::TotalSteps), 600);
}

TEST_F(DayImportTest, WhenEveryBackupNumberIsTakenTheLastIsOverwritten) {
    fs::create_directory(world.dir / "Walkabout2");
    // Fills backup numbers 1 to 99, the highest a backup may take.
    for (int n = 1; n <= 99; ++n)
        WriteBytes(Backup("20171031.txt", n), "old");
    Put("20171031.txt", "08:00~08:00 5\n");

    EXPECT_EQ(Import(), 1);

    // With no number free, the new backup replaces 99, leaves 98 as it was, and makes no 100th.
    EXPECT_EQ(ReadBytes(Backup("20171031.txt", 98)), "old");
    EXPECT_EQ(ReadBytes(Backup("20171031.txt", 99)), "08:00~08:00 5\n");
    EXPECT_FALSE(fs::exists(world.dir / "Walkabout2" / "20171031.txt-100"));
}

TEST_F(DayImportTest, AWatchThatIsGoneImportsNothing) {
    world.drives.Unplug('E');
    EXPECT_EQ(Import(), 0);
    EXPECT_TRUE(world.host.messages.empty());
    // With nothing to read, not even the settings file is created.
    EXPECT_FALSE(fs::exists(ctx.settingsFile.Path()));
}

} // namespace
