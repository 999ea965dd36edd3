/*
 * Runs the demo simulation end to end. MakeDemoSimulation starts on a TestWorld's clock and
 * folder, then the clock moves 1000 ticks and Advance plugs the demo watch in on drive E. The
 * collection workflow then runs over a Context built on the demo's drives and SCSI ports. The
 * tests check the imported totals, the sleep nights computed from October 2017, the report figures
 * of a folder started with StartDemoWorkFolder, and the raw day files DemoDayFile gives for
 * several seeds.
 */
#include "sim/Demo.h"
#include "analysis/ReportCalendar.h"
#include "analysis/ReportView.h"
#include "analysis/SleepAnalysis.h"
#include "data/CollectionWorkflow.h"
#include "data/MonthStore.h"
#include "sim/Simulation.h"
#include "support/TestWorld.h"
#include "watch/Discovery.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

namespace {

TEST(DemoTest, TwoWeeksOfPlausibleDaysArriveASecondAfterTheStart) {
    TestWorld world;
    std::string error;
    auto demo = MakeDemoSimulation(world.clock, world.dir.Path(), error);
    ASSERT_TRUE(demo) << error;
    EXPECT_EQ(demo->drives.LogicalDrives(), 0u) << "nothing is plugged in at the start";
    world.clock.ticks += 1000;
    demo->Advance();
    ASSERT_NE(demo->drives.LogicalDrives() & LetterBit('E'), 0u);

    Context ctx(WorkFolder(world.dir.Path()),
                Ports{world.clock, world.locale, demo->drives, demo->scsi, world.host});
    CollectWatchesWhenFound(ctx);
    ScanForWatch(ctx);
    EXPECT_TRUE(world.host.messages.empty()) << "every demo day file imports";
    // 14 days of walks: a few thousand steps a day, some active minutes every day.
    EXPECT_GT(ctx.appSettings.TotalSteps, 14 * 2000);
    EXPECT_LT(ctx.appSettings.TotalSteps, 14 * 20000);
    EXPECT_GT(ctx.appSettings.TotalPeriod, 14 * 30);

    // Its nights read as nights: to bed late in the evening, up early, mostly asleep between.
    auto october = std::make_unique<MonthStepArray>();
    ASSERT_EQ(LoadMonth(ctx.work, 2017, 10, MonthKind::Pedo, *october), MonthFile::Loaded);
    // A fixed seed makes ComputeSleepNight give the same nights on every run.
    std::mt19937 gen(1);
    for (int day = 17; day < 30; ++day) {
        SleepNight night = ComputeSleepNight(*october, {2017, 10, day, 20, 33}, gen);
        // Minutes after 20:00, wrapping past midnight: bed at 23:00 gives (1380 - 1200 + 1440) %
        // 1440 = 180, and 00:15 gives (15 - 1200 + 1440) % 1440 = 255, both inside 150..270.
        int bedAfterEight = (night.BedMinuteOfDay - 20 * 60 + 24 * 60) % (24 * 60);
        EXPECT_GE(bedAfterEight, 150) << day << ": not before 22:30";
        EXPECT_LE(bedAfterEight, 270) << day << ": not after 00:30";
        EXPECT_GE(night.WakeMinuteOfDay, 5 * 60 + 30) << day;
        EXPECT_LE(night.WakeMinuteOfDay, 7 * 60) << day;
        EXPECT_GE(night.EfficiencyPercent, 60) << day;
        EXPECT_GT(night.LightMinutes, 30) << day << " light sleep too";
    }
}

TEST(DemoTest, ItsFreshFolderKnowsAWalkerSoTheReportShowsRealFigures) {
    TestWorld world;
    std::string error;
    // The started folder holds the walker's height, weight and step size, which
    // LoadSettingsAtStart reads back. With them, the report's distance, speed and calories columns
    // come out above zero.
    ASSERT_TRUE(StartDemoWorkFolder(world.dir.Path(), error)) << error;
    auto demo = MakeDemoSimulation(world.clock, world.dir.Path(), error);
    ASSERT_TRUE(demo) << error;
    world.clock.ticks += 1000;
    demo->Advance();
    Context ctx(WorkFolder(world.dir.Path()),
                Ports{world.clock, world.locale, demo->drives, demo->scsi, world.host});
    LoadSettingsAtStart(ctx);
    EXPECT_EQ(ctx.appSettings.Height, 170);
    EXPECT_EQ(ctx.appSettings.Weight_g, 65000);
    EXPECT_EQ(ctx.appSettings.StepSize, 70);
    CollectWatchesWhenFound(ctx);
    ScanForWatch(ctx);

    // The weekday is computed from the date, so the selected date stays consistent.
    ctx.selectedDate = {2017, 10, DayOfWeek({2017, 10, 30}), 30};
    for (int view : {0, 2}) { // month, and the day of the 30th
        ReportWorkingSet report;
        report.Compute(ctx, view);
        ASSERT_GE(report.Rows().size(), 3u) << view;
        for (const ReportRow& row : report.Rows())
            for (int column : {4, 5, 6}) // distance, speed, calories
                EXPECT_GT(std::stod(row.Cells[column]), 0.0)
                    << view << " " << row.Cells[1] << " column " << column;
    }
}

TEST(DemoTest, NightsHoldOnlySmallMovements) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        std::string day = DemoDayFile(seed);
        int fromHour = 0, fromMinute = 0, toHour = 0, toMinute = 0, steps = 0;
        // Each pass moves past the next newline and stops when that lands on the end of the text,
        // so every line, the last one too, must end in a newline and parse as FROM~TO STEPS.
        for (std::size_t at = 0; at < day.size(); at = day.find('\n', at) + 1) {
            ASSERT_EQ(std::sscanf(day.c_str() + at, "%d:%d~%d:%d %d", &fromHour, &fromMinute,
                                  &toHour, &toMinute, &steps),
                      5);
            // Only intervals that start before 06:00 are held to fewer than 40 steps.
            if (fromHour < 6) {
                EXPECT_LT(steps, 40);
            }
        }
    }
}

} // namespace
