#include "sim/Demo.h"
#include "data/CollectionWorkflow.h"
#include "data/MonthStore.h"
#include "sim/Simulation.h"
#include "support/TestWorld.h"
#include "watch/Discovery.h"

#include <gtest/gtest.h>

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
}

TEST(DemoTest, NightsHoldOnlySmallMovements) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        std::string day = DemoDayFile(seed);
        int fromHour = 0, fromMinute = 0, toHour = 0, toMinute = 0, steps = 0;
        for (std::size_t at = 0; at < day.size(); at = day.find('\n', at) + 1) {
            ASSERT_EQ(std::sscanf(day.c_str() + at, "%d:%d~%d:%d %d", &fromHour, &fromMinute,
                                  &toHour, &toMinute, &steps),
                      5);
            if (fromHour < 6) {
                EXPECT_LT(steps, 40);
            }
        }
    }
}

} // namespace
