/*
 * Checks that ResetWatchSettings returns pending watch settings to their reset values, forgets the
 * connected watch and closes its open device. Fields without a reset value, and the watch's model
 * code, are checked to stay as they were.
 */
#include "support/TestWorld.h"
#include "watch/ScriptedDevice.h"
#include "watch/WatchFiles.h"

#include <gtest/gtest.h>

namespace {

TEST(WatchSettingsResetTest, ResetsPendingSettingsAndForgetsTheWatch) {
    TestWorld world;
    ScriptedDevice device;
    world.scsi.Attach("/dev/sdw", device);
    WatchSettings& s = world.ctx.watchSettings;
    s.HourMode = 1;
    s.FineTune = 30;
    s.DisplaySpeed = 8;
    s.DisplayItems.fill(1);
    s.Message = "hello";
    s.Picture.fill(0x41);
    s.LedControl = true;
    s.LedFromHour = 3;
    s.Fahrenheit = true;
    s.RecorderOn = true;
    s.RecorderEveryDay = 1;
    s.RecorderStopHour = 5;
    s.Alarms[4] = {true, 1, 6, 7};
    s.SmartDisplay = true;
    s.Recorder24h = true;
    s.WatchFlagA = true;
    WatchState& w = world.ctx.watch;
    // Opens a real handle on the scripted device, so the final openHandles check shows that the
    // reset closes it.
    w = {'E', "K9F", 'J', '3', true, true, world.scsi.Open("/dev/sdw"), "/dev/sdw", 'E'};

    ResetWatchSettings(world.ctx);

    EXPECT_EQ(s.HourMode, 0);
    EXPECT_EQ(s.FineTune, 0);
    EXPECT_EQ(s.DisplaySpeed, 4);
    EXPECT_EQ(s.DisplayItems, kResetDisplayItems);
    EXPECT_EQ(s.Message, "");
    // The picture is cut short by an end mark in its first byte; the remaining bytes keep the 0x41
    // fill.
    EXPECT_EQ(s.Picture[0], kPictureEnd);
    EXPECT_EQ(s.Picture[1], 0x41) << "only the end mark is reset";
    EXPECT_FALSE(s.RecorderOn);
    EXPECT_EQ(s.RecorderEveryDay, 0);
    EXPECT_EQ(s.RecorderStopHour, 0);
    EXPECT_FALSE(s.Alarms[4].On);
    EXPECT_EQ(s.Alarms[4].Hour, 0);
    EXPECT_FALSE(s.SmartDisplay);
    EXPECT_FALSE(s.Recorder24h);
    EXPECT_TRUE(s.LedControl) << "LED, temperature unit and watch flags have no reset value";
    EXPECT_EQ(s.LedFromHour, 3);
    EXPECT_TRUE(s.Fahrenheit);
    EXPECT_TRUE(s.WatchFlagA);

    // The drive letter and model suffix become 0, and Device becomes -1, meaning no handle.
    EXPECT_EQ(w.DriveLetter, 0);
    EXPECT_EQ(w.ModelSuffix, 0);
    EXPECT_FALSE(w.Present);
    EXPECT_FALSE(w.UsesCommands);
    EXPECT_EQ(w.CollectingDrive, 0);
    EXPECT_EQ(w.Device, -1);
    EXPECT_EQ(w.DevicePath, "");
    // The model code survives the reset even though everything else about the watch is cleared.
    EXPECT_EQ(w.ModelCode, "K9F");
    EXPECT_EQ(world.scsi.openHandles, 0);
}

} // namespace
