#include "DiskWatchFixture.h"
#include "data/StepCounters.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class DayImportTest : public ::testing::Test, public DiskWatch {};

TEST_F(DayImportTest, BinaryCountsGoToTheirMinutesHighByteFirst) {
    // 05:07 lies in block 1, hour 1 of the block: 512 + 120 + 14; 23:59 at 2560 + 360 + 118.
    std::string bytes = BinaryDayFile({{0, 1}, {646, 0x012C}, {3038, 7}}, 3100);
    std::fill(bytes.begin() + 3072, bytes.end(), '\xFF'); // past the day: ignored
    Put("20171031.PDO", bytes);

    EXPECT_EQ(Import(), 1);

    MonthStepArray month = Pedo(2017, 10);
    EXPECT_EQ(month[CellIndex(31, 0, 0)], 1);
    EXPECT_EQ(month[CellIndex(31, 5, 7)], 300);
    EXPECT_EQ(month[CellIndex(31, 23, 59)], 7);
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

TEST(DayImportFailureTest, BadBinaryFilesStayOnTheWatchWithTheirBackupAndAMessage) {
    struct Case {
        std::string name;
        std::size_t bytes;
    } cases[] = {{"20171031.PDO", 3071},
                 {"20171031.PDO", 0},
                 {"20171301.PDO", 3072},
                 {"20171000.PDO", 3072},
                 {"2017AB31.PDO", 3072}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " of " + std::to_string(c.bytes) + " bytes");
        DiskWatch w;
        w.Put(c.name, std::string(c.bytes, '\x01'));

        EXPECT_EQ(w.Import(), 0);
        EXPECT_TRUE(w.OnWatch(c.name));
        EXPECT_TRUE(fs::exists(w.Backup(c.name, 1)));
        EXPECT_EQ(w.CollectionErrors(), 1);
        EXPECT_EQ(w.ctx.appSettings.TotalSteps, 0);
        EXPECT_EQ(w.ctx.appSettings.MissionA.CurPeriodM, 0);
        EXPECT_EQ(w.Stored(keys::TotalSteps), -1);
        EXPECT_FALSE(fs::exists(w.world.dir / "Data" / "Pedo201710.BIN"));
    }
}

TEST_F(DayImportTest, OnlyDayFilesAreCollectedAndTextFilesOnlyForDatesAWatchCanHave) {
    const std::string binary = BinaryDayFile({{0, 10}});
    Put("20171001.txt", "08:00~08:00 1\n");
    Put("20171002.TXT", "08:00~08:00 2\n");
    Put("20171003.pdo", binary);
    Put("20171004.PDO", binary);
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
    const std::vector<std::pair<int, int>> progress{{1, 4}, {2, 4}, {3, 4}, {4, 4}};
    EXPECT_EQ(world.host.progress, progress);
    EXPECT_EQ(world.host.pumps, 3) << "window messages run between the files";
}

TEST_F(DayImportTest, SecondCollectionOfTheSameFileMakesTheNextBackupAndCountsAgain) {
    const std::string bytes = BinaryDayFile({{646, 300}});
    Put("20171031.PDO", bytes);
    ASSERT_EQ(Import(), 1);
    Put("20171031.PDO", bytes);

    EXPECT_EQ(Import(), 1);

    EXPECT_EQ(ReadBytes(Backup("20171031.PDO", 1)), bytes);
    EXPECT_EQ(ReadBytes(Backup("20171031.PDO", 2)), bytes);
    EXPECT_EQ(Pedo(2017, 10)[CellIndex(31, 5, 7)], 600);
    EXPECT_EQ(Stored(keys::TotalSteps), 600);
}

TEST_F(DayImportTest, WhenEveryBackupNumberIsTakenTheLastIsOverwritten) {
    fs::create_directory(world.dir / "Walkabout2");
    for (int n = 1; n <= 99; ++n)
        WriteBytes(Backup("20171031.txt", n), "old");
    Put("20171031.txt", "08:00~08:00 5\n");

    EXPECT_EQ(Import(), 1);

    EXPECT_EQ(ReadBytes(Backup("20171031.txt", 98)), "old");
    EXPECT_EQ(ReadBytes(Backup("20171031.txt", 99)), "08:00~08:00 5\n");
    EXPECT_FALSE(fs::exists(world.dir / "Walkabout2" / "20171031.txt-100"));
}

TEST_F(DayImportTest, AnUnreadableMonthFileIsNeverSavedOverAndItsDayFileStays) {
    fs::create_directories(world.dir / "Data" / "Pedo201710.BIN"); // cannot be read as a file
    Put("20171031.txt", "08:00~08:00 5\n");
    Put("20171101.txt", "08:00~08:00 6\n");

    EXPECT_EQ(Import(), 1);

    EXPECT_TRUE(OnWatch("20171031.txt"));
    EXPECT_FALSE(OnWatch("20171101.txt"));
    EXPECT_TRUE(fs::is_directory(world.dir / "Data" / "Pedo201710.BIN"));
    EXPECT_EQ(CollectionErrors(), 1);
    EXPECT_EQ(Stored(keys::TotalSteps), 6);
    EXPECT_EQ(brought.Steps, 6);
}

TEST_F(DayImportTest, MonthsThatCannotBeStoredLeaveEveryDayFileAndCounter) {
    MonthStepArray before{};
    before[CellIndex(1, 0, 0)] = 9;
    ASSERT_TRUE(SaveMonth(ctx.work, 2017, 10, MonthKind::Pedo, before));
    ctx.appSettings.TotalSteps = 1000;
    ASSERT_TRUE(WriteCounters(ctx, true));
    Put("20171031.txt", "08:00~08:00 5\n");
    Put("20171101.PDO", BinaryDayFile({{0, 7}}));
    // Run as another user (when root), everything but the Data folder must stay usable.
    fs::create_directory(world.dir / "Walkabout2");
    for (const fs::path& folder : {watch, world.dir / "Walkabout2"})
        ::chmod(folder.c_str(), 0777);

    bool failedAsExpected = RunWithFolderReadOnly(world.dir / "Data", [&] {
        int imported = Import();
        return imported == 0 && CollectionErrors() == 1 && ctx.appSettings.TotalSteps == 1000 &&
               ctx.appSettings.MissionA.CurPeriodM == 0 && brought.Steps == 0;
    });

    EXPECT_TRUE(failedAsExpected) << "nothing imported, one message, counters taken back";
    EXPECT_TRUE(OnWatch("20171031.txt"));
    EXPECT_TRUE(OnWatch("20171101.PDO"));
    EXPECT_TRUE(fs::exists(Backup("20171031.txt", 1)));
    EXPECT_EQ(Stored(keys::TotalSteps), 1000);
    EXPECT_EQ(Stored(keys::TotalPeriod), 0);
    EXPECT_EQ(Pedo(2017, 10), before);
    EXPECT_FALSE(fs::exists(world.dir / "Data" / "Pedo201711.BIN"));
}

TEST_F(DayImportTest, StoredStepsWhoseTotalsCannotBeWrittenAreImportedAndTheUserIsTold) {
    fs::create_directory(ctx.settingsFile.Path()); // the settings file cannot be replaced
    Put("20171031.txt", "08:00~08:00 5\n");

    EXPECT_EQ(Import(), 1);

    EXPECT_FALSE(OnWatch("20171031.txt"));
    EXPECT_EQ(Pedo(2017, 10)[CellIndex(31, 8, 0)], 5);
    ASSERT_FALSE(world.host.messages.empty());
    EXPECT_EQ(world.host.messages.back(),
              u"The settings file could not be written: the step totals were not saved");
}

TEST_F(DayImportTest, DayFilesThatCannotBeRemovedAreNotCountedAndTheUserIsTold) {
    Put("20171031.txt", "08:00~08:00 5\n");
    // Everything but the watch is writable for whoever runs the import.
    for (const auto& entry : fs::recursive_directory_iterator(world.dir.Path()))
        ::chmod(entry.path().c_str(), entry.is_directory() ? 0777 : 0666);
    ::chmod(world.dir.Path().c_str(), 0777);

    bool told = RunWithFolderReadOnly(watch, [&] {
        return Import() == 0 && ctx.appSettings.TotalSteps == 5 && !world.host.messages.empty() &&
               world.host.messages.back().find(u"could not be removed") != std::u16string::npos;
    });

    EXPECT_TRUE(told);
    EXPECT_TRUE(OnWatch("20171031.txt"));
    EXPECT_EQ(Pedo(2017, 10)[CellIndex(31, 8, 0)], 5) << "the steps are stored all the same";
}

TEST_F(DayImportTest, AWatchThatIsGoneImportsNothing) {
    world.drives.Unplug('E');
    EXPECT_EQ(Import(), 0);
    EXPECT_TRUE(world.host.messages.empty());
    EXPECT_FALSE(fs::exists(ctx.settingsFile.Path()));
}

} // namespace
