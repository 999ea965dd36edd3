/*
 * Tests the month store. A month file holds one 16-bit cell per minute, low byte first, for 31
 * days of 1440 minutes, which makes 44640 cells and 89280 bytes. The fixture gives each test an
 * empty temporary working folder and a zeroed cell array. The tests cover loading missing, short,
 * long and unreadable files, saving with wrap-around and into a read-only folder, the Data
 * folder's spelling, batched saves, clearing minute ranges and deleting every Pedo file.
 */
#include "data/MonthStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class MonthStoreTest : public ::testing::Test {
protected:
    std::filesystem::path PedoFile(int year, int month) {
        return dir / "Data" / MonthFileName(year, month, MonthKind::Pedo);
    }
    MonthStepArray Load(int year, int month, MonthKind kind = MonthKind::Pedo) {
        MonthStepArray cells;
        LoadMonth(work, year, month, kind, cells);
        return cells;
    }

    TempFolder dir;
    WorkFolder work{dir.Path()};
    MonthStepArray cells{};
};

TEST_F(MonthStoreTest, MonthWithoutFileIsAllZeroAndNotFound) {
    // The array is filled with 7 first, so the test proves LoadMonth zeroes it rather than leaving
    // it as it was; a load also creates no Data folder.
    cells.fill(7);
    EXPECT_EQ(LoadMonth(work, 2017, 10, MonthKind::Pedo, cells), MonthFile::Missing);
    EXPECT_EQ(std::count(cells.begin(), cells.end(), 0), kMonthCells);
    EXPECT_FALSE(std::filesystem::exists(dir / "Data"));
}

TEST_F(MonthStoreTest, LastMinuteOfTheMonthIsTheLastTwoBytesOfTheFile) {
    cells[CellIndex(31, 23, 59)] = 0x1234;
    cells[0] = 0xABCD;
    ASSERT_TRUE(SaveMonth(work, 2017, 12, MonthKind::Pedo, cells));
    std::string bytes = ReadBytes(dir / "Data" / "Pedo201712.BIN");
    ASSERT_EQ(bytes.size(), 89280u);
    // Cell 30*1440 + 23*60 + 59 = 44639 is the last of 44640, so it sits at bytes 89278 and 89279,
    // with the low byte first.
    EXPECT_EQ(CellIndex(31, 23, 59), 30 * 1440 + 23 * 60 + 59);
    EXPECT_EQ(static_cast<unsigned char>(bytes[89278]), 0x34);
    EXPECT_EQ(static_cast<unsigned char>(bytes[89279]), 0x12);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xCD);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xAB);
    EXPECT_EQ(Load(2017, 12), cells);
}

TEST_F(MonthStoreTest, FilesOfAnyLengthLoadWhatTheyHold) {
    struct Case {
        std::size_t bytes;
        int fullCells;
    } cases[] = {{0, 0}, {1000, 500}, {1001, 500}, {89280, 44640}, {100000, 44640}};
    std::filesystem::create_directory(dir / "Data");
    for (const Case& c : cases) {
        WriteBytes(PedoFile(2018, 1), std::string(c.bytes, '\x01'));
        MonthStepArray loaded;
        ASSERT_EQ(LoadMonth(work, 2018, 1, MonthKind::Pedo, loaded), MonthFile::Loaded);
        EXPECT_EQ(std::count(loaded.begin(), loaded.end(), 0x0101), c.fullCells) << c.bytes;
        if (c.fullCells < kMonthCells) {
            EXPECT_EQ(loaded[c.fullCells], c.bytes % 2 ? 0x0001 : 0) << c.bytes;
        }
    }
    // Saving what the 100000-byte file loaded writes it back at exactly the month's length.
    ASSERT_TRUE(SaveMonth(work, 2018, 1, MonthKind::Pedo, Load(2018, 1)));
    EXPECT_EQ(std::filesystem::file_size(PedoFile(2018, 1)), 89280u) << "a long file is cut";
}

TEST_F(MonthStoreTest, AddingPast65535WrapsAround) {
    cells[100] = 65535 - 5;
    // 65530 + 10 = 65540, which wraps to 4 in 16 bits.
    AddSteps(cells[100], 10);
    EXPECT_EQ(cells[100], 4);
    ASSERT_TRUE(SaveMonth(work, 2017, 1, MonthKind::Step, cells));
    EXPECT_EQ(Load(2017, 1, MonthKind::Step)[100], 4);
}

TEST_F(MonthStoreTest, SaveIntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
    cells[5] = 11;
    ASSERT_TRUE(SaveMonth(work, 2017, 10, MonthKind::Pedo, cells));
    std::string before = ReadBytes(PedoFile(2017, 10));

    cells[5] = 99;
    bool stored = RunWithFolderReadOnly(
        dir / "Data", [&] { return SaveMonth(work, 2017, 10, MonthKind::Pedo, cells); });
    EXPECT_FALSE(stored);
    EXPECT_EQ(ReadBytes(PedoFile(2017, 10)), before);
    // A single entry in Data means the failed save left no temporary file beside the month.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "Data"), {}), 1);
}

TEST_F(MonthStoreTest, UnreadableFileIsReportedSoNobodySavesOverIt) {
    ASSERT_TRUE(SaveMonth(work, 2017, 10, MonthKind::Pedo, cells));
    std::filesystem::remove(PedoFile(2017, 10));
    std::filesystem::create_directory(PedoFile(2017, 10)); // a folder where the file should be
    MonthStepArray loaded;
    // A folder in the file's place must not read as Missing, or a later save would start from
    // zeros over that month.
    EXPECT_NE(LoadMonth(work, 2017, 10, MonthKind::Pedo, loaded), MonthFile::Missing);
}

TEST_F(MonthStoreTest, DataFolderSpelledInAnyCaseIsTheOneUsed) {
    // An existing lowercase data folder is used as it is, and no second Data folder is made.
    std::filesystem::create_directory(dir / "data");
    cells[3] = 42;
    ASSERT_TRUE(SaveMonth(work, 2017, 10, MonthKind::Pedo, cells));
    EXPECT_FALSE(std::filesystem::exists(dir / "Data"));
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "Pedo201710.BIN"));
    EXPECT_EQ(Load(2017, 10)[3], 42);
}

TEST_F(MonthStoreTest, SeveralMonthsAreStoredTogether) {
    MonthSaveBatch batch(work);
    cells[0] = 1;
    batch.Add(2017, 12, MonthKind::Pedo, cells);
    cells[0] = 2;
    batch.Add(2018, 1, MonthKind::Pedo, cells);
    cells[0] = 3;
    batch.Add(2017, 12, MonthKind::Pedo, cells); // the later content of a month wins
    ASSERT_TRUE(batch.Commit());
    EXPECT_EQ(Load(2017, 12)[0], 3);
    EXPECT_EQ(Load(2018, 1)[0], 2);
}

TEST_F(MonthStoreTest, ClearingARangeOfMinutesZeroesExactlyThoseMinutes) {
    cells.fill(5);
    ASSERT_TRUE(SaveMonth(work, 2017, 10, MonthKind::Pedo, cells));

    // The arguments are the day, the start hour and minute and the end hour and minute, with both
    // ends included: 10:00 to 10:00 on the 5th clears only cell 4*1440 + 600.
    ASSERT_TRUE(ClearMinutes(work, 2017, 10, 5, 10, 0, 10, 0));
    MonthStepArray after = Load(2017, 10);
    EXPECT_EQ(std::count(after.begin(), after.end(), 0), 1);
    EXPECT_EQ(after[4 * 1440 + 600], 0);

    // 23:00 to 23:59 on the 31st clears 60 more cells, 61 zeros in all, and 22:59 keeps its 5.
    ASSERT_TRUE(ClearMinutes(work, 2017, 10, 31, 23, 0, 23, 59));
    after = Load(2017, 10);
    EXPECT_EQ(std::count(after.begin(), after.end(), 0), 61);
    EXPECT_EQ(after[CellIndex(31, 22, 59)], 5);
}

TEST_F(MonthStoreTest, ClearingLeavesMissingMonthsAndBadRangesAlone) {
    // A month with no file reports success, and no file is created for it.
    EXPECT_TRUE(ClearMinutes(work, 2017, 11, 5, 10, 0, 11, 0));
    EXPECT_FALSE(std::filesystem::exists(PedoFile(2017, 11)));

    cells.fill(5);
    ASSERT_TRUE(SaveMonth(work, 2017, 10, MonthKind::Pedo, cells));
    // In order, the bad ranges are an end before the start, day 0, day 32, hour 24, hour -1 and
    // minute 60; each is refused and no cell changes.
    struct Range {
        int day, fromHour, fromMinute, toHour, toMinute;
    } bad[] = {{5, 11, 0, 10, 0}, {0, 1, 0, 2, 0},  {32, 1, 0, 2, 0},
               {5, 1, 0, 24, 0},  {5, -1, 0, 2, 0}, {5, 1, 60, 2, 0}};
    for (const Range& r : bad)
        EXPECT_FALSE(
            ClearMinutes(work, 2017, 10, r.day, r.fromHour, r.fromMinute, r.toHour, r.toMinute));
    MonthStepArray after = Load(2017, 10);
    EXPECT_EQ(std::count(after.begin(), after.end(), 5), kMonthCells);
}

TEST_F(MonthStoreTest, DeletingAllDataRemovesPedoFilesAndKeepsStepFiles) {
    for (int month : {1, 2, 12}) {
        ASSERT_TRUE(SaveMonth(work, 2017, month, MonthKind::Pedo, cells));
        ASSERT_TRUE(SaveMonth(work, 2017, month, MonthKind::Step, cells));
    }
    // A folder named like a Pedo file and an unrelated file must both survive the deletion.
    std::filesystem::create_directory(dir / "Data" / "Pedo-folder.BIN");
    WriteBytes(dir / "Data" / "notes.txt", "mine");

    EXPECT_TRUE(DeleteAllPedoFiles(work));
    for (int month : {1, 2, 12}) {
        EXPECT_FALSE(std::filesystem::exists(PedoFile(2017, month)));
        EXPECT_TRUE(
            std::filesystem::exists(dir / "Data" / MonthFileName(2017, month, MonthKind::Step)));
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir / "Data" / "Pedo-folder.BIN"));
    EXPECT_TRUE(std::filesystem::exists(dir / "Data" / "notes.txt"));
    EXPECT_TRUE(DeleteAllPedoFiles(work)) << "nothing left to delete is no failure";
}

} // namespace
