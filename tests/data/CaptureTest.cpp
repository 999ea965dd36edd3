/*
 * Tests the two-minute block capture of K9D watches, the procedures CaptureByCommand picks per
 * model, and the day-total capture that lays each day's total from midnight at sixty steps a
 * minute. A two-minute count gives its half, rounded down, to the first minute and the rest to the
 * second, so 7 becomes 3 and 4. Each test checks counters, month files, the settings file and the
 * commands sent; looping tests clear what would carry over from the last pass.
 */
#include "data/CaptureFixture.h"

namespace {

using CaptureBlocksTest = CaptureFixture;

TEST_F(CaptureBlocksTest, EachCountIsSplitIntoItsTwoMinutes) {
    UseModel("K9D");
    Steps(At(2017, 10, 30, 8, 0), 1); // count 1: the first minute gets nothing
    Steps(At(2017, 10, 30, 8, 2), 7);
    Steps(At(2017, 10, 30, 8, 5), 2); // a count's steps may lie in either minute
    Steps(At(2017, 10, 30, 8, 59), 65535);

    CaptureResult got = CaptureBlocks(world.ctx, handle);

    // The 2 at 8:05 is in the 8:04 pair and becomes 1,1; minutes count only cells that got steps,
    // so the lone 1 at 8:01 adds one minute: 1 + 2 + 2 + 2 = 7.
    EXPECT_EQ(Cells(2017, 10, MonthKind::Pedo, 30, 8, 0, 6), (std::vector<int>{0, 1, 3, 4, 1, 1}));
    // An odd count's halves differ by one, the larger second: 65535 gives 32767 and 32768.
    EXPECT_EQ(Cells(2017, 10, MonthKind::Pedo, 30, 8, 58, 2), (std::vector<int>{32767, 32768}));
    EXPECT_EQ(got, (CaptureResult{1 + 7 + 2 + 65535, 1 + 2 + 2 + 2}));
    EXPECT_EQ(Setting(keys::TotalSteps), 65545);
    EXPECT_EQ(Setting(keys::TotalPeriod), 7);
    EXPECT_EQ(Sent(WatchCommand::EndDataRead), 1);
    EXPECT_EQ(watch.Data().StoredSteps(), 0u) << "the watch has let go of what it handed out";
    ASSERT_FALSE(world.host.progress.empty());
    // Four records, so the first progress report is 1 of 4.
    EXPECT_EQ(world.host.progress.front(), std::make_pair(1, 4));
    EXPECT_GE(world.host.pumps, 1 + 2) << "before the block and before each record";
}

TEST_F(CaptureBlocksTest, ReadsTheSecondAreaOnlyWhenTheFirstHeldNoRecord) {
    UseModel("K9D");
    struct Case {
        SimWatchData::BlockArea area;
        int hours;
        std::vector<int> blocks;
    } cases[] = {
        {SimWatchData::BlockArea::Low, 1, {8}},
        {SimWatchData::BlockArea::Low, 9, {8, 10}},
        {SimWatchData::BlockArea::High, 1, {8, 96}},
        {SimWatchData::BlockArea::High, 17, {8, 96, 98, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        // Each pass removes the month files, clears the command log and zeroes TotalSteps so cases
        // don't add up.
        std::filesystem::remove_all(world.dir / "Data");
        world.scsi.sent.clear();
        world.ctx.appSettings.TotalSteps = 0;
        watch.blockArea = c.area;
        // Two steps at minute 0 of each hour; each splits 1,1, so every hour adds 2 steps and 2
        // minutes.
        for (int h = 0; h < c.hours; ++h)
            Steps(At(2017, 10, 1 + h / 24, h % 24, 0), 2);

        CaptureResult got = CaptureBlocks(world.ctx, handle);

        // Block 8 is always read; in the Low area more hours go on at 10, and when 8 holds nothing
        // the High area is read from 96, two blocks apart.
        EXPECT_EQ(DataBlocksRead(), c.blocks);
        EXPECT_EQ(got, (CaptureResult{2 * c.hours, 2 * c.hours}));
        EXPECT_EQ(StoredSum(2017, 10, MonthKind::Pedo), 2 * c.hours);
    }
}

TEST_F(CaptureBlocksTest, RecordsOfLaterYearsAreTakenIn) {
    UseModel("K9D");
    // The fixture carries across years, so each capture must find only that year's 40 steps, which
    // leave the watch every time.
    for (int year : {2023, 2024, 2026, 2099}) {
        SCOPED_TRACE(year);
        Steps(At(year, 3, 14, 9, 30), 40);
        CaptureResult got = CaptureBlocks(world.ctx, handle);
        EXPECT_EQ(got.Steps, 40);
        EXPECT_EQ(Cells(year, 3, MonthKind::Pedo, 14, 9, 30, 2), (std::vector<int>{20, 20}));
        EXPECT_EQ(watch.Data().StoredSteps(), 0u);
    }
}

TEST_F(CaptureBlocksTest, MissionsGetOnlyCountsAboveTheSlightMovementThreshold) {
    UseModel("K9D");
    // Counts 1, 7 and 20: their first halves are 0, 3 and 10.
    struct Case {
        int slightMoving;
        int missionSteps, missionMinutes;
    } cases[] = {{-1, 28, 5}, {0, 27, 4}, {3, 20, 2}, {9, 20, 2}, {10, 0, 0}};
    // Counts 1, 7 and 20 give 28 steps over 5 minutes; -1 takes all, 0 takes the counts whose
    // first half is above it (7 and 20: 27 steps, 4 minutes), 3 and 9 only the 20, and 10 none.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slightMoving);
        AppSettings& s = world.ctx.appSettings;
        s = AppSettings{};
        s.SlightMoving = c.slightMoving;
        RunMissionA();
        s.MissionB.CurSteps = 5; // not running: left alone
        Steps(At(2017, 10, 30, 8, 0), 1);
        Steps(At(2017, 10, 30, 8, 2), 7);
        Steps(At(2017, 10, 30, 8, 4), 20);

        CaptureBlocks(world.ctx, handle);

        EXPECT_EQ(Now(), (Counters{28, 5, c.missionSteps, c.missionMinutes}));
        EXPECT_EQ(s.MissionB.CurSteps, 5);
        EXPECT_EQ(Setting(keys::MissionA.CurSteps), c.missionSteps);
        EXPECT_EQ(Setting(keys::MissionA.CurPeriodM), c.missionMinutes);
        EXPECT_EQ(Setting(keys::MissionB.CurSteps), -1) << "a mission not running is not written";
    }
}

TEST_F(CaptureBlocksTest, RecordsSpanningTwoMonthsStoreBoth) {
    UseModel("K9D");
    Steps(At(2017, 12, 31, 23, 58), 9);
    Steps(At(2018, 1, 1, 0, 0), 4);

    // 9 at 23:58 splits 4,5 into December, 4 at midnight 2,2 into January: 13 steps and 4 minutes
    // over two files.
    EXPECT_EQ(CaptureBlocks(world.ctx, handle), (CaptureResult{13, 4}));

    EXPECT_EQ(Cells(2017, 12, MonthKind::Pedo, 31, 23, 58, 2), (std::vector<int>{4, 5}));
    EXPECT_EQ(Cells(2018, 1, MonthKind::Pedo, 1, 0, 0, 2), (std::vector<int>{2, 2}));
}

TEST_F(CaptureBlocksTest, CountsAreAddedToWhatTheMonthHolds) {
    UseModel("K9D");
    // The first cell starts at the top of a 16-bit cell so adding tests wrapping; the 6 splits
    // 3,3.
    MonthStepArray before{};
    before[CellIndex(30, 8, 0)] = 65535;
    before[CellIndex(30, 8, 1)] = 100;
    ASSERT_TRUE(SaveMonth(world.ctx.work, 2017, 10, MonthKind::Pedo, before));
    Steps(At(2017, 10, 30, 8, 0), 6);

    CaptureBlocks(world.ctx, handle);

    EXPECT_EQ(Cells(2017, 10, MonthKind::Pedo, 30, 8, 0, 2), (std::vector<int>{2, 103}))
        << "65535 + 3 wraps to 2";
}

using CaptureByCommandTest = CaptureFixture;

TEST_F(CaptureByCommandTest, Rt7MinutesGoToTheStepFileAndDayTotalsToThePedoFile) {
    SimRecord& stored = watch.StoredRecord();
    // The personal values checked below, Height, Weight_g, StepSize and DayTarget, are expected
    // from these bytes at offset 195 of the status record.
    const std::uint8_t personal[] = {0, 172, 0x1A, 0xC2, 0, 71, 0xFF, 0x1F, 0x40};
    std::copy(std::begin(personal), std::end(personal), stored.begin() + 195);
    watch.AddDayTotal(2017, 10, 30, 130);
    Steps(At(2017, 10, 31, 8, 0), 3);

    CaptureResult got = CaptureByCommand(world.ctx, handle);

    EXPECT_EQ(got, (CaptureResult{133, 2})) << "steps by the day totals, minutes by the counts";
    // The 130 total lays 60, 60, 10 from midnight of the 30th; the 3 minute steps go to the Step
    // file as 1,2, and the Pedo file has them only as the 31st's day total at midnight, its 8:00
    // cells staying 0.
    EXPECT_EQ(Cells(2017, 10, MonthKind::Pedo, 30, 0, 0, 4), (std::vector<int>{60, 60, 10, 0}));
    EXPECT_EQ(Cells(2017, 10, MonthKind::Pedo, 31, 0, 0, 2), (std::vector<int>{3, 0}));
    EXPECT_EQ(Cells(2017, 10, MonthKind::Step, 31, 8, 0, 2), (std::vector<int>{1, 2}));
    EXPECT_EQ(Cells(2017, 10, MonthKind::Pedo, 31, 8, 0, 2), (std::vector<int>{0, 0}));
    EXPECT_EQ(Setting(keys::TotalSteps), 130 + 3) << "each step once";
    EXPECT_EQ(Setting(keys::TotalPeriod), 2);
    const AppSettings& s = world.ctx.appSettings;
    EXPECT_EQ(s.Height, 172);
    EXPECT_EQ(s.Weight_g, 68500);
    EXPECT_EQ(s.StepSize, 71);
    EXPECT_EQ(world.ctx.watchSettings.DayTarget, 8000);
    EXPECT_EQ(Setting(keys::Height), -1) << "the personal data stays in memory";

    // The watch keeps its day totals; taking them again changes nothing.
    std::string pedo = ReadBytes(MonthPath(2017, 10));
    EXPECT_EQ(CaptureByCommand(world.ctx, handle), (CaptureResult{0, 0}));
    EXPECT_EQ(ReadBytes(MonthPath(2017, 10)), pedo);
    EXPECT_EQ(Setting(keys::TotalSteps), 133);
}

// The watch's memory of a day grows between two collections: each time, the counters take
// what the total has gained, once, whichever way the steps arrived.
TEST_F(CaptureByCommandTest, EachModelWithDayTotalsCountsEveryStepOnce) {
    struct Case {
        const char* model;
        MonthKind minutes;
    } cases[] = {{"RT7", MonthKind::Step},
                 {"K9F", MonthKind::Step},
                 {"K6C", MonthKind::Pedo},
                 {"K9C", MonthKind::Pedo}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        // Each pass clears month files, the settings file, counters and the watch's data before
        // setting the model, so the 500 and 1200 checks hold per model.
        std::filesystem::remove_all(world.dir / "Data");
        std::filesystem::remove(world.ctx.settingsFile.Path());
        RestoreCounters(world.ctx.appSettings, {});
        RunMissionA();
        watch.Data().Clear();
        UseModel(c.model);
        // Noon: 500 steps in the morning's minutes. Evening: 700 more.
        Steps(At(2017, 10, 31, 8, 0), 500);
        CaptureByCommand(world.ctx, handle);
        EXPECT_EQ(Setting(keys::TotalSteps), 500);
        Steps(At(2017, 10, 31, 18, 0), 700);
        // The day's total has grown to 1200; the counters take only the 700 gained, and each
        // minute count adds 2 minutes, 4 in all.
        CaptureByCommand(world.ctx, handle);

        EXPECT_EQ(Setting(keys::TotalSteps), 1200);
        EXPECT_EQ(Setting(keys::MissionA.CurSteps), 1200);
        EXPECT_EQ(Setting(keys::TotalPeriod), 4) << "each minute count's two minutes";
        EXPECT_EQ(StoredSum(2017, 10, MonthKind::Pedo), 1200) << "the reports show them once";
        EXPECT_EQ(StoredSum(2017, 10, c.minutes), 1200);
    }
}

// Where a K6C's total says more than its minute counts, the rest is laid from midnight, once.
TEST_F(CaptureByCommandTest, AK6CDayTotalAddsOnlyWhatItsMinutesMiss) {
    UseModel("K6C");
    Steps(At(2017, 10, 31, 8, 0), 500);
    watch.AddDayTotal(2017, 10, 31, 130); // beside the 500 the minutes bring to the total

    // The 500 at 8:00 splits 250,250 and the total's extra 130 is laid from midnight as 60,60,10;
    // minutes come only from the minute count.
    EXPECT_EQ(CaptureByCommand(world.ctx, handle), (CaptureResult{630, 2}));

    EXPECT_EQ(Cells(2017, 10, MonthKind::Pedo, 31, 0, 0, 3), (std::vector<int>{60, 60, 10}));
    EXPECT_EQ(Cells(2017, 10, MonthKind::Pedo, 31, 8, 0, 2), (std::vector<int>{250, 250}));
    EXPECT_EQ(Setting(keys::TotalSteps), 630);
    EXPECT_EQ(CaptureByCommand(world.ctx, handle), (CaptureResult{0, 0}));
    EXPECT_EQ(Setting(keys::TotalSteps), 630);
    EXPECT_EQ(StoredSum(2017, 10, MonthKind::Pedo), 630);
}

TEST_F(CaptureByCommandTest, PersonalDataOfAFailedStatusReadIsZero) {
    world.ctx.appSettings.Height = 180;
    world.ctx.watchSettings.DayTarget = 9000;
    watch.SetFault(WatchCommand::ReadStatus, SimFault::CheckCondition);
    // The failing ReadStatus still replaces the earlier Height and DayTarget with zero.
    CaptureByCommand(world.ctx, handle);
    EXPECT_EQ(world.ctx.appSettings.Height, 0);
    EXPECT_EQ(world.ctx.watchSettings.DayTarget, 0);
}

TEST_F(CaptureByCommandTest, EachModelUsesItsOwnProcedures) {
    struct Case {
        const char* model;
        bool status, dayTotals, blocks, stream;
    } cases[] = {
        {"RT7", true, true, true, false},   {"K9F", true, true, true, false},
        {"K6C", true, true, true, false},   {"K9C", true, true, true, false},
        {"K8A", false, false, false, true}, {"K9D", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        UseModel(c.model);
        // Clearing the log per model lets each case see only its own commands.
        world.scsi.sent.clear();
        CaptureByCommand(world.ctx, handle);
        EXPECT_EQ(Sent(WatchCommand::ReadStatus) > 0, c.status);
        EXPECT_EQ(Sent(WatchCommand::ReadDayTotals) > 0, c.dayTotals);
        EXPECT_EQ(Sent(WatchCommand::ReadDataBlock) > 0, c.blocks);
        EXPECT_EQ(Sent(WatchCommand::ReadNextBlock) > 0, c.stream);
    }
}

using CaptureDayTotalsTest = CaptureFixture;

TEST_F(CaptureDayTotalsTest, TotalsAreLaidOverTheDaySixtyStepsAMinute) {
    RunMissionA();
    // 86400 fills the 1440 minutes of the 28th at 60 each; the extra 500 is counted but not
    // stored, so the 29th's first cell holds just its own 45.
    watch.AddDayTotal(2017, 10, 28, 86400 + 500); // more than a day holds
    watch.AddDayTotal(2017, 10, 29, 45);
    watch.AddDayTotal(2017, 11, 2, 61);

    CaptureDayTotals(world.ctx, handle);

    EXPECT_EQ(Cells(2017, 10, MonthKind::Pedo, 28, 23, 58, 4), (std::vector<int>{60, 60, 45, 0}))
        << "the rest of a too large total is not placed on the next day";
    EXPECT_EQ(Cells(2017, 11, MonthKind::Pedo, 2, 0, 0, 3), (std::vector<int>{60, 1, 0}));
    // Missions take the day-total steps like the total, 86900 + 45 + 61 = 87006, but no minutes.
    EXPECT_EQ(Now(), (Counters{86900 + 45 + 61, 0, 86900 + 45 + 61, 0}));
    EXPECT_EQ(Setting(keys::TotalSteps), 87006);
    EXPECT_EQ(Setting(keys::MissionA.CurSteps), 87006);
    EXPECT_EQ(Setting(keys::TotalPeriod), -1) << "day totals bring no minutes";
    EXPECT_EQ(Sent(WatchCommand::EndDataRead), 0);
}

TEST_F(CaptureDayTotalsTest, DayThatHoldsStepsIsRewrittenCountingOnlyWhatTheTotalAdds) {
    MonthStepArray before{};
    before[CellIndex(29, 0, 0)] = 7;
    before[CellIndex(29, 0, 5)] = 9;
    before[CellIndex(30, 0, 0)] = 500;
    ASSERT_TRUE(SaveMonth(world.ctx.work, 2017, 10, MonthKind::Pedo, before));
    watch.AddDayTotal(2017, 10, 29, 100);
    watch.AddDayTotal(2017, 10, 30, 0);

    CaptureDayTotals(world.ctx, handle);

    // The 29th's old 7 and 9 make 16; the total 100 is laid as 60, 40 over its first minutes, the
    // 9 at 0:05 stays, and the counters gain only 100 − 16 = 84.
    EXPECT_EQ(Cells(2017, 10, MonthKind::Pedo, 29, 0, 0, 6), (std::vector<int>{60, 40, 0, 0, 0, 9}))
        << "later minutes keep their counts";
    EXPECT_EQ(Cells(2017, 10, MonthKind::Pedo, 30, 0, 0, 1), (std::vector<int>{500}))
        << "an empty total wipes nothing";
    EXPECT_EQ(world.ctx.appSettings.TotalSteps, 100 - (7 + 9));
}

TEST_F(CaptureDayTotalsTest, FailedReadDoesNothing) {
    watch.AddDayTotal(2017, 10, 29, 100);
    watch.SetFault(WatchCommand::ReadDayTotals, SimFault::CheckCondition);
    CaptureDayTotals(world.ctx, handle);
    EXPECT_FALSE(std::filesystem::exists(world.dir / "Data"));
    EXPECT_FALSE(std::filesystem::exists(world.ctx.settingsFile.Path()));
}

} // namespace
