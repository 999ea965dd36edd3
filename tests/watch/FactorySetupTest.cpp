/*
 * Checks SetUpFactoryWatch on a SimulatedWatch attached at /dev/sdf for two kinds of watch. A
 * watch with a disk must receive CLOCK.TXT, USBWATCH.DAT and the precopy folder and then be
 * released. A watch found only by its interface must fail with a message. Both leave no SCSI
 * handle open.
 */
#include "watch/FactorySetup.h"

#include "sim/SimulatedWatch.h"
#include "support/TestWorld.h"
#include "watch/Discovery.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class FactorySetupTest : public ::testing::Test {
protected:
    FactorySetupTest() { world.scsi.Attach(kDevice, watch); }

    static constexpr const char* kDevice = "/dev/sdf";
    TestWorld world;
    Context& ctx = world.ctx;
    // A K8-family watch whose settings go onto its disk.
    SimulatedWatch watch{world.clock, {true, "K8B", 'A', '1', false}};
};

TEST_F(FactorySetupTest, DiskWatchGetsItsFilesAndTheCopiedFolderAndIsLetGo) {
    fs::create_directories(world.dir / "disk");
    fs::create_directories(world.dir / "precopy" / "A");
    WriteBytes(world.dir / "precopy" / "A" / "song.bin", "la");
    world.drives.Plug('E', {world.dir / "disk", kDevice, DriveType::Removable});
    // ProbeDrive plus the letter assignment make E the factory watch, so FactoryWatchReady holds
    // before setup and no longer holds after it.
    ASSERT_TRUE(ProbeDrive(ctx, 'E'));
    ctx.watch.DriveLetter = 'E';
    ASSERT_TRUE(FactoryWatchReady(ctx));

    FactorySetupResult result = SetUpFactoryWatch(ctx, FactoryStage::Set, world.dir / "precopy");

    EXPECT_TRUE(result.Success) << result.Failure;
    EXPECT_TRUE(fs::exists(world.dir / "disk" / "CLOCK.TXT"));
    EXPECT_TRUE(fs::exists(world.dir / "disk" / "USBWATCH.DAT"));
    EXPECT_EQ(ReadBytes(world.dir / "disk" / "A" / "song.bin"), "la");
    EXPECT_FALSE(FactoryWatchReady(ctx));
    EXPECT_EQ(world.scsi.openHandles, 0);
    EXPECT_EQ(watch.SettingsWrites(), 0) << "a disk watch gets no record";
}

TEST_F(FactorySetupTest, WatchWithoutDiskFailsInsteadOfReportingAnEmptySuccess) {
    world.drives.PlugDevice(kDevice);
    // PlugDevice gives no drive letter, so the watch is found by interface with DriveLetter '*'
    // and no commands, leaving nowhere to put its settings.
    ASSERT_TRUE(FindWatchByInterface(ctx));
    ASSERT_EQ(ctx.watch.DriveLetter, '*');
    ASSERT_FALSE(ctx.watch.UsesCommands);

    FactorySetupResult result = SetUpFactoryWatch(ctx, FactoryStage::Set, {});

    EXPECT_FALSE(result.Success);
    EXPECT_FALSE(result.Failure.empty());
    EXPECT_EQ(world.scsi.openHandles, 0);
}

} // namespace
