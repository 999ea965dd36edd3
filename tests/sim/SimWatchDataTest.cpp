/*
 * Tests the simulated watch's stored data through the WatchWire fixture. Minute steps go in with
 * AddSteps and come out in one of three ways: as hour records in numbered blocks, as half-day
 * stream blocks when the model code is K8A, or as a list of day totals. Records handed out stay on
 * the watch until EndRead confirms the read, so an unconfirmed read hands the same data out again.
 * Clear discards everything.
 */
#include "sim/WatchWire.h"

namespace {

using SimWatchHourRecordTest = WatchWire;

// Big-endian 16-bit count at byte "at", as hour records store it.
int Count16(const std::vector<std::uint8_t>& b, int at) {
    return b[at] << 8 | b[at + 1];
}
// Little-endian 16-bit count, as stream blocks store it.
int CountLow16(const std::vector<std::uint8_t>& b, int at) {
    return b[at] | b[at + 1] << 8;
}

// Each 64-byte record is the year's last two digits, month, day and hour, then 30 two-minute
// counts. Records come out in time order whatever order the steps were added in. 3 + 4 in minutes
// 0 and 1 give 7, and minute 59 lands in count 29 at byte 4 + 58.
TEST_F(SimWatchHourRecordTest, RecordedHoursFillBlock8InOrderTwoMinutesACount) {
    AddSteps(2017, 10, 30, 9, 0, 50);
    AddSteps(2017, 10, 30, 8, 0, 3);
    AddSteps(2017, 10, 30, 8, 1, 4);
    AddSteps(2017, 10, 30, 8, 59, 300);
    std::vector<std::uint8_t> block = DataBlock(8);
    EXPECT_EQ(Bytes(block, 0, 4), (std::vector<std::uint8_t>{17, 10, 30, 8}));
    EXPECT_EQ(Count16(block, 4), 7) << "minutes 0 and 1";
    EXPECT_EQ(Count16(block, 4 + 2 * 29), 300) << "minutes 58 and 59, high byte first";
    EXPECT_EQ(Bytes(block, 64, 4), (std::vector<std::uint8_t>{17, 10, 30, 9}));
    EXPECT_EQ(Count16(block, 68), 50);
    EXPECT_TRUE(AllZero(Bytes(block, 128, 384))) << "no third record";
    // A block holds 8 records (512 bytes). The records run on in blocks 10, 12 and 14, and the odd
    // blocks and block 96 stay empty.
    for (int other : {9, 10, 14, 96})
        EXPECT_TRUE(AllZero(DataBlock(other))) << "block " << other;
}

TEST_F(SimWatchHourRecordTest, RecordsReadAreGoneAfterEndOfReadButComeAgainWithoutIt) {
    AddSteps(2017, 10, 30, 8, 0, 100);
    std::vector<std::uint8_t> first = DataBlock(8);
    EXPECT_EQ(DataBlock(8), first) << "not confirmed: handed out again";
    // A PowerUp between the read and EndRead leaves that read unconfirmed: EndRead still returns
    // 0, but the records come back. A read and EndRead in one power cycle remove them.
    watch.PowerUp();
    EXPECT_EQ(EndRead(), 0);
    EXPECT_EQ(DataBlock(8), first) << "a read before unplugging is not confirmed afterwards";
    EXPECT_EQ(EndRead(), 0);
    EXPECT_TRUE(AllZero(DataBlock(8)));
    EXPECT_EQ(watch.Data().StoredSteps(), 0u);
}

// EndRead removes only what was handed out. The 100 steps read before it go, while the 20 added
// later in the same minute and the 5 at 8:10 (count 5) remain.
TEST_F(SimWatchHourRecordTest, StepsRecordedAfterTheReadSurviveItsEnd) {
    AddSteps(2017, 10, 30, 8, 0, 100);
    DataBlock(8);
    AddSteps(2017, 10, 30, 8, 0, 20);
    AddSteps(2017, 10, 30, 8, 10, 5);
    EndRead();
    std::vector<std::uint8_t> block = DataBlock(8);
    EXPECT_EQ(Count16(block, 4), 20);
    EXPECT_EQ(Count16(block, 4 + 2 * 5), 5);
}

// 48 hours exceed the 32 records of blocks 8, 10, 12 and 14. The oldest 32 are handed out, the
// last being 2017-10-30 07:00 in record 7 of block 14. After all four blocks are read and EndRead
// runs, the 16 left start at 08:00.
TEST_F(SimWatchHourRecordTest, HoursBeyondTheFourBlocksWaitForTheNextCapture) {
    for (int hour = 0; hour < 24; ++hour) {
        AddSteps(2017, 10, 29, hour, 0, 1);
        AddSteps(2017, 10, 30, hour, 0, 2);
    }
    EXPECT_EQ(DataBlock(14)[64 * 7 + 2], 30) << "record 32: 2017-10-30 07:00";
    EXPECT_EQ(DataBlock(14)[64 * 7 + 3], 7);
    for (int number : {8, 10, 12, 14})
        DataBlock(number);
    EndRead();
    std::vector<std::uint8_t> next = DataBlock(8);
    EXPECT_EQ(Bytes(next, 0, 4), (std::vector<std::uint8_t>{17, 10, 30, 8}));
    EXPECT_EQ(watch.Data().HourRecordCount(), 16u);
}

// In the high area, records fill even blocks from 96 with 8 each, so 08:00, the ninth hour, opens
// block 98, and odd blocks stay empty.
TEST_F(SimWatchHourRecordTest, HighAreaWatchKeepsItsRecordsInBlocks96To124) {
    watch.blockArea = SimWatchData::BlockArea::High;
    for (int hour = 0; hour < 9; ++hour)
        AddSteps(2017, 10, 30, hour, 0, 1);
    EXPECT_TRUE(AllZero(DataBlock(8)));
    EXPECT_EQ(DataBlock(96)[3], 0);
    EXPECT_EQ(DataBlock(98)[3], 8) << "the ninth record opens the second block";
    EXPECT_TRUE(AllZero(DataBlock(97)));
}

using SimWatchStreamTest = WatchWire;

// Each half-day block starts with the date and hour 0 or 12, then holds 144 five-minute counts. 3
// at 07:00 and 4 at 07:04 sum to 7 in slot 84, and 13:05 is slot 13 of the afternoon. Only the
// last block carries 0x0F at byte 292 = 4 + 2 * 144.
TEST_F(SimWatchStreamTest, HalfDayBlocksInFiveMinuteCountsEndWithTheMarker) {
    watch.identity.ModelCode = "K8A";
    AddSteps(2017, 10, 30, 7, 0, 3);
    AddSteps(2017, 10, 30, 7, 4, 4);
    AddSteps(2017, 10, 30, 11, 55, 700);
    AddSteps(2017, 10, 30, 13, 5, 9);
    std::vector<std::uint8_t> morning = NextBlock();
    EXPECT_EQ(Bytes(morning, 0, 4), (std::vector<std::uint8_t>{17, 10, 30, 0}));
    EXPECT_EQ(CountLow16(morning, 4 + 2 * (7 * 12)), 7) << "07:00..07:04";
    EXPECT_EQ(CountLow16(morning, 4 + 2 * 143), 700) << "11:55..11:59, low byte first";
    EXPECT_NE(morning[292], 0x0F);
    std::vector<std::uint8_t> afternoon = NextBlock();
    EXPECT_EQ(Bytes(afternoon, 0, 4), (std::vector<std::uint8_t>{17, 10, 30, 12}));
    EXPECT_EQ(CountLow16(afternoon, 4 + 2 * 13), 9);
    EXPECT_EQ(afternoon[292], 0x0F);

    EXPECT_EQ(NextBlock(), morning) << "not confirmed: the stream starts over";
    EndRead();
    EXPECT_TRUE(AllZero(NextBlock()));
}

TEST_F(SimWatchStreamTest, StreamThatNeverEndsKeepsGivingValidBlocks) {
    watch.identity.ModelCode = "K8A";
    // With the stream never ending, the morning block is handed out again and again without the
    // end marker.
    watch.SetStreamNeverEnds(true);
    AddSteps(2017, 10, 30, 7, 0, 3);
    for (int i = 0; i < 150; ++i) {
        std::vector<std::uint8_t> block = NextBlock();
        ASSERT_EQ(Bytes(block, 0, 4), (std::vector<std::uint8_t>{17, 10, 30, 0})) << i;
        ASSERT_NE(block[292], 0x0F) << i;
    }
    watch.Data().Clear();
    EXPECT_EQ(Bytes(NextBlock(), 0, 4), (std::vector<std::uint8_t>{17, 10, 31, 0}))
        << "with nothing recorded: an empty half day of the watch's today";
}

TEST_F(SimWatchStreamTest, EachModelHandsOutOnlyItsOwnFormat) {
    AddSteps(2017, 10, 30, 7, 0, 3);
    // The default model is a block model, and each format is all zeros on the other kind of model.
    EXPECT_TRUE(AllZero(NextBlock())) << "a block model has no stream";
    watch.identity.ModelCode = "K8A";
    EXPECT_TRUE(AllZero(DataBlock(8))) << "K8A has no numbered blocks";
}

using SimWatchDayTotalTest = WatchWire;

// Each total takes 6 bytes: the date, then 24 bits low byte first, so 4000 = 0x0FA0 gives A0 0F
// 00. Of the 33 days (31 in August, 1 and 2 September) only the latest 30 are kept, oldest first,
// so the list starts at 08-04. 09-02 holds 100 + 30 from its minute steps.
TEST_F(SimWatchDayTotalTest, LatestThirtyDaysOldestFirstWithTotalsOf24Bits) {
    for (int day = 1; day <= 31; ++day)
        watch.AddDayTotal(2017, 8, day, 1000u * day);
    watch.AddDayTotal(2017, 9, 1, 0x123456);
    AddSteps(2017, 9, 2, 8, 0, 100);
    AddSteps(2017, 9, 2, 9, 0, 30);
    std::vector<std::uint8_t> totals = DayTotals();
    EXPECT_EQ(Bytes(totals, 0, 6), (std::vector<std::uint8_t>{17, 8, 4, 0xA0, 0x0F, 0}))
        << "2017-08-04: 4000, the oldest of the latest thirty";
    EXPECT_EQ(Bytes(totals, 28 * 6, 6), (std::vector<std::uint8_t>{17, 9, 1, 0x56, 0x34, 0x12}));
    EXPECT_EQ(Bytes(totals, 29 * 6, 6), (std::vector<std::uint8_t>{17, 9, 2, 130, 0, 0}))
        << "minute steps count into their day";
}

TEST_F(SimWatchDayTotalTest, TotalsStayAfterEndOfReadAndUnusedRecordsAreZero) {
    AddSteps(2017, 10, 30, 8, 0, 100);
    DataBlock(8);
    EndRead();
    std::vector<std::uint8_t> totals = DayTotals();
    EXPECT_EQ(Bytes(totals, 0, 6), (std::vector<std::uint8_t>{17, 10, 30, 100, 0, 0}));
    // EndRead leaves day totals in place, and the 29 unused records (174 bytes) are zero.
    EXPECT_TRUE(AllZero(Bytes(totals, 6, 174)));
}

using SimWatchClearTest = WatchWire;

TEST_F(SimWatchClearTest, ClearDiscardsEveryStep) {
    AddSteps(2017, 10, 30, 8, 0, 100);
    watch.AddDayTotal(2017, 10, 1, 5000);
    // Clear returns 0 and empties the hour blocks, the day totals and, for K8A, the stream alike.
    ASSERT_EQ(Clear(), 0);
    EXPECT_TRUE(AllZero(DataBlock(8)));
    EXPECT_TRUE(AllZero(DayTotals()));
    watch.identity.ModelCode = "K8A";
    EXPECT_TRUE(AllZero(NextBlock()));
}

} // namespace
