// Day files that cannot be collected, and collections that cannot store what they read: the
// steps are stored once or not at all, nothing is lost, and one box says what happened.
#include "DiskWatchFixture.h"
#include "data/StepCounters.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Matches a piece of a message, since the checks look for words within the one box rather than its
// whole text.
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// One odd day file: how to make it on the watch, whether a copy lands in the backup folder, and
// the reason shown after its name.
struct OddFile {
    const char* Name;
    const char* File;
    void (*Make)(DiskWatch& w, const std::string& file);
    bool BackedUp;    // kept in the backup folder as it came
    const char* Told; // what the one box says about it; empty: nothing at all
};

class OddDayFileTest : public testing::TestWithParam<OddFile> {};

// Files a watch cannot have written, or that are not files at all: never imported, never
// removed, never followed or waited on.
TEST_P(OddDayFileTest, StaysOnTheWatchUncounted) {
    const OddFile& odd = GetParam();
    DiskWatch w;
    // A host file with 5000 steps beside the watch; if a link to it were followed, the counters
    // below would show them.
    WriteBytes(w.world.dir / "host-file", "08:00~08:00 5000\n");
    odd.Make(w, odd.File);

    EXPECT_EQ(w.Import(), 0);

    // symlink_status looks at the entry itself, so a link or fifo counts as present whether or not
    // its target can be read.
    EXPECT_TRUE(fs::exists(fs::symlink_status(w.watch / odd.File)));
    EXPECT_EQ(fs::exists(w.Backup(odd.File, 1)), odd.BackedUp);
    EXPECT_EQ(w.ctx.appSettings.TotalSteps, 0);
    EXPECT_EQ(w.ctx.appSettings.MissionA.CurPeriodM, 0);
    // -1 means the key is absent, so the settings file was never written.
    EXPECT_EQ(w.Stored(keys::TotalSteps), -1);
    EXPECT_FALSE(fs::exists(w.world.dir / "Data" / "Pedo201710.BIN"));
    // An empty Told means the case must raise no message at all.
    if (*odd.Told) {
        EXPECT_TRUE(Contains(w.Told(), "### Data Collection Error ###")) << w.Told();
        EXPECT_TRUE(Contains(w.Told(), std::string(odd.File) + " (" + odd.Told + ")")) << w.Told();
    } else {
        EXPECT_TRUE(w.world.host.messages.empty());
    }
}

// A file of size bytes, each 0x01, so only its length decides what happens to it.
void Bytes(DiskWatch& w, const std::string& file, std::size_t size) {
    w.Put(file, std::string(size, '\x01'));
}

INSTANTIATE_TEST_SUITE_P(
    DayFiles, OddDayFileTest,
    testing::Values(
        OddFile{"BinaryOneByteShort", "20171031.PDO",
                [](DiskWatch& w, const std::string& f) { Bytes(w, f, 3071); }, true,
                "shorter than 3072 bytes"},
        OddFile{"BinaryEmpty", "20171031.PDO",
                [](DiskWatch& w, const std::string& f) { Bytes(w, f, 0); }, true,
                "shorter than 3072 bytes"},
        OddFile{"BinaryOneByteLong", "20171031.PDO",
                [](DiskWatch& w, const std::string& f) { Bytes(w, f, 3073); }, false,
                "larger than 3072 bytes"},
        OddFile{"TextOverItsLimit", "20171031.txt",
                [](DiskWatch& w, const std::string& f) {
                    std::string lines;
                    // Adds lines until the text is just past 262144 bytes, the limit the message
                    // names.
                    while (lines.size() <= 256 * 1024)
                        lines += "08:00~08:00 5\n";
                    w.Put(f, lines);
                },
                false, "larger than 262144 bytes"},
        OddFile{"BinaryMonthThirteen", "20171301.PDO",
                [](DiskWatch& w, const std::string& f) { Bytes(w, f, 3072); }, false, ""},
        OddFile{"BinaryDayZero", "20171000.PDO",
                [](DiskWatch& w, const std::string& f) { Bytes(w, f, 3072); }, false, ""},
        OddFile{"BinaryYearBeforeTheWatch", "20111231.PDO",
                [](DiskWatch& w, const std::string& f) { Bytes(w, f, 3072); }, false, ""},
        OddFile{"BinaryLettersForDigits", "2017AB31.PDO",
                [](DiskWatch& w, const std::string& f) { Bytes(w, f, 3072); }, false, ""},
        OddFile{"LinkToAHostFile", "20171031.txt",
                [](DiskWatch& w, const std::string& f) {
                    // The link's name is a valid day-file name; only what it points to is not a
                    // regular file.
                    fs::create_symlink(w.world.dir / "host-file", w.watch / f);
                },
                false, "not a regular file"},
        OddFile{"LinkToDevZero", "20171031.PDO",
                [](DiskWatch& w, const std::string& f) {
                    fs::create_symlink("/dev/zero", w.watch / f);
                },
                false, "not a regular file"},
        OddFile{"Fifo", "20171031.txt",
                [](DiskWatch& w, const std::string& f) { ::mkfifo((w.watch / f).c_str(), 0600); },
                false, "not a regular file"}),
    [](const testing::TestParamInfo<OddFile>& info) { return std::string(info.param.Name); });

class DayImportFailureTest : public ::testing::Test, public DiskWatch {};

TEST_F(DayImportFailureTest, AnUnreadableMonthIsNeverSavedOverAndItsDayFileStays) {
    fs::create_directories(world.dir / "Data" / "Pedo201710.BIN"); // cannot be read as a file
    Put("20171031.txt", "08:00~08:00 5\n");
    Put("20171101.txt", "08:00~08:00 6\n");

    // November's file is still collected, so 1 is returned; October's file stays, and its month is
    // not saved over.
    EXPECT_EQ(Import(), 1);

    EXPECT_TRUE(OnWatch("20171031.txt"));
    EXPECT_FALSE(OnWatch("20171101.txt"));
    EXPECT_TRUE(fs::is_directory(world.dir / "Data" / "Pedo201710.BIN"));
    EXPECT_TRUE(Contains(Told(), "Data/Pedo201710.BIN: not a regular file")) << Told();
    EXPECT_EQ(Stored(keys::TotalSteps), 6);
    EXPECT_EQ(brought.Steps, 6);
}

TEST_F(DayImportFailureTest, MonthsThatCannotBeStoredLeaveEveryDayFileAndCounter) {
    // October already holds 9 steps and the total is 1000, so an unchanged month and total show
    // nothing was stored.
    MonthStepArray before{};
    before[CellIndex(1, 0, 0)] = 9;
    ASSERT_TRUE(SaveMonth(ctx.work, 2017, 10, MonthKind::Pedo, before));
    ctx.appSettings.TotalSteps = 1000;
    ASSERT_TRUE(ctx.settingsFile.WriteTexts(CounterValues(ctx.appSettings, true)));
    Put("20171031.txt", "08:00~08:00 5\n");
    Put("20171101.PDO", BinaryDayFile({{0, 7}}));
    // Run as another user (when root), everything but the Data folder must stay usable.
    fs::create_directory(world.dir / "Walkabout2");
    for (const fs::path& path : {watch, world.dir / "Walkabout2", world.dir.Path()})
        ::chmod(path.c_str(), 0777);
    ::chmod(ctx.settingsFile.Path().c_str(), 0666);

    // The checks run inside the call while Data is read-only: the import stores nothing, changes
    // no counter, and names the folder and reason in its message.
    bool failedAsExpected = RunWithFolderReadOnly(world.dir / "Data", [&] {
        return Import() == 0 && ctx.appSettings.TotalSteps == 1000 &&
               ctx.appSettings.MissionA.CurPeriodM == 0 && brought.Steps == 0 &&
               Contains(Told(), "Data") && Contains(Told(), "Permission denied") &&
               Contains(Told(), "Nothing was removed from the watch");
    });

    EXPECT_TRUE(failedAsExpected) << "nothing imported, one message with the reason";
    EXPECT_TRUE(OnWatch("20171031.txt"));
    EXPECT_TRUE(OnWatch("20171101.PDO"));
    // The text file's backup is made before the months are stored, so it exists even though
    // nothing was collected.
    EXPECT_TRUE(fs::exists(Backup("20171031.txt", 1)));
    EXPECT_EQ(Stored(keys::TotalSteps), 1000);
    EXPECT_EQ(Pedo(2017, 10), before);
    EXPECT_FALSE(fs::exists(world.dir / "Data" / "Pedo201711.BIN"));
    // The one entry is October's month file written by SaveMonth above.
    EXPECT_EQ(std::distance(fs::directory_iterator(world.dir / "Data"), {}), 1)
        << "no temporary file is left";
}

// Steps stored without their totals could never be counted in the career.
TEST_F(DayImportFailureTest, ASettingsFileThatCannotBeReadStopsTheCollectionBeforeAnything) {
    // A folder at the settings file's path cannot be read as a file, so the collection stops
    // before reading the watch or writing a month.
    fs::create_directory(ctx.settingsFile.Path());
    Put("20171031.txt", "08:00~08:00 5\n");

    EXPECT_EQ(Import(), 0);

    EXPECT_TRUE(OnWatch("20171031.txt"));
    EXPECT_FALSE(fs::exists(world.dir / "Data" / "Pedo201710.BIN"));
    EXPECT_TRUE(fs::is_directory(ctx.settingsFile.Path()));
    EXPECT_TRUE(Contains(Told(), "Walkabout2.INI cannot be read")) << Told();
    EXPECT_EQ(ctx.appSettings.TotalSteps, 0);
}

// Its day files could not be removed after storing, and would be counted at every plug-in.
TEST_F(DayImportFailureTest, AWatchDiskThatCannotBeWrittenIsNotCollected) {
    Put("20171031.txt", "08:00~08:00 5\n");
    // Only the world folder is opened up here; the call below makes the watch itself read-only.
    for (const fs::path& path : {world.dir.Path()})
        ::chmod(path.c_str(), 0777);

    // Checked while the watch is read-only: nothing is collected, and the message gives the
    // reason.
    bool refused = RunWithFolderReadOnly(watch, [&] {
        return Import() == 0 && ctx.appSettings.TotalSteps == 0 &&
               Contains(Told(), "cannot be written: Permission denied") &&
               Contains(Told(), "Nothing was collected");
    });

    EXPECT_TRUE(refused);
    EXPECT_TRUE(OnWatch("20171031.txt"));
    // Not even a backup is made, so the refusal comes before any day file is copied.
    EXPECT_FALSE(fs::exists(Backup("20171031.txt", 1)));
    EXPECT_FALSE(fs::exists(world.dir / "Data" / "Pedo201710.BIN"));
}

} // namespace
