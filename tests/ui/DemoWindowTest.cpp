// What `walkabout --demo` shows: its fresh folder, its watch plugged in a second after the start
// and the window opened on it.

#include "data/CollectionWorkflow.h"
#include "sim/Demo.h"
#include "sim/Simulation.h"
#include "support/TestWorld.h"
#include "ui/CMainDlg.h"
#include "ui/QtApp.h"
#include "ui/pages/CReportPage.h"
#include "ui/widgets/CPageTabCtrl.h"
#include "ui/widgets/CSortListCtrl.h"
#include "watch/Discovery.h"

#include <gtest/gtest.h>

namespace {

TEST(DemoWindowTest, OpensOnTheReportWhoseRowsShowDistancesSpeedsAndCalories) {
    TestApplication();
    TestWorld world;
    std::string error;
    ASSERT_TRUE(StartDemoWorkFolder(world.dir.Path(), error)) << error;
    auto demo = MakeDemoSimulation(world.clock, world.dir.Path(), error);
    ASSERT_TRUE(demo) << error;
    // The Context takes the demo's drives and SCSI ports in place of the world's, so the window
    // sees the simulated watch, while clock, locale and host stay the world's.
    Context ctx(WorkFolder(world.dir.Path()),
                Ports{world.clock, world.locale, demo->drives, demo->scsi, world.host});
    LoadSettingsAtStart(ctx);
    CMainDlg window(ctx);
    EXPECT_EQ(window.Tabs()->ShownPage(), 0) << "height, weight and step length are known";

    // Moving the clock by 1000 ticks and then calling Advance brings the simulation to the
    // plugged-in watch. The collection, the scan and the page update then run by hand, in this
    // order, with no event loop.
    world.clock.ticks += 1000;
    demo->Advance();
    CollectWatchesWhenFound(ctx);
    ScanForWatch(ctx);
    // Update makes the pages reread the collected data, so the report lists the demo's days.
    window.SendToPages(PageMessage::Update);

    auto* report = dynamic_cast<CReportPage*>(window.Tabs()->Page(0));
    ASSERT_NE(report, nullptr);
    const CSortListCtrl& list = *report->List();
    ASSERT_GE(list.ItemCount(), 10) << "a row for each day of the fortnight this month";
    for (int row = 0; row < list.ItemCount(); ++row)
        for (int column : {4, 5, 6}) // distance, speed, calories
            EXPECT_GT(list.ItemText(row, column).trimmed().toDouble(), 0.0)
                << list.ItemText(row, 1).toStdString() << " column " << column;
}

} // namespace
