// Journeys through the simulator: a watch is plugged in, found, and has its clock set or checked.

#include "app/SettingKeys.h"
#include "sim/SimulatedWatch.h"
#include "support/TestWorld.h"
#include "watch/CommandChannel.h"
#include "watch/Discovery.h"
#include "watch/SettingsRecord.h"
#include "watch/WatchClock.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace {

// The maintenance page as far as the clock actions see it.
struct TestPage : ClockPage {
    // Stands in for the maintenance page. Each call runs the test's controls callback on the
    // shared watch settings, so a test decides what the page's controls would have written; with
    // no callback the settings stay as they are.
    explicit TestPage(Context& c) : ctx(c) {}
    void TakeControlsIntoSettings() override {
        if (controls)
            controls(ctx.watchSettings);
    }
    // The slider position is the value the clock actions use as the fine-tune, as the TAdj=7 and
    // -5 expectations below show.
    int FineTuneSliderPosition() override { return slider; }
    bool LedPowerControlChecked() override { return false; }
    bool Recorder24hChecked() override { return false; }
    // Counted rather than acted on, so tests can assert how often a check disabled the buttons and
    // redrew the page.
    void DisableClockButtons() override { ++disabled; }
    void Refresh() override { ++refreshed; }

    Context& ctx;
    int slider = 0;
    std::function<void(WatchSettings&)> controls;
    int disabled = 0, refreshed = 0;
};

class WatchAccessJourney : public ::testing::Test {
protected:
    // Fixes the process time zone to UTC before each test, so local times taken from the simulated
    // clock format to fixed strings such as 2017-10-31 12:00:00.
    void SetUp() override {
        ::setenv("TZ", "UTC0", 1);
        ::tzset();
    }

    // A signed watch on drive E whose whole disk takes commands.
    SimulatedWatch& PlugCommandWatch(SimWatchIdentity identity = {}) {
        // Kept in the fixture so the watch outlives this call; a second call replaces the previous
        // watch.
        watch = std::make_unique<SimulatedWatch>(world.clock, identity);
        std::filesystem::path folder = world.dir / "watch";
        std::filesystem::create_directories(folder);
        // The simulated device at /dev/sdy answers for this watch, and drive E is plugged with
        // that device path, so the scan can reach the watch's commands through the letter.
        world.scsi.Attach("/dev/sdy", *watch);
        world.drives.Plug('E', {folder, "/dev/sdy", DriveType::Removable});
        return *watch;
    }

    TestWorld world;
    Context& ctx = world.ctx;
    std::unique_ptr<SimulatedWatch> watch;
};

TEST_F(WatchAccessJourney, CommandWatchWithoutVolumeIsFoundByDevicePath) {
    // This watch is attached only as a device, with no drive letter, so the scan has to find it by
    // device path.
    SimulatedWatch rt7(world.clock, {true, "RT7", 'B', '3', false});
    world.scsi.Attach("/dev/sdz", rt7);
    world.drives.PlugDevice("/dev/sdz");

    ScanForWatch(ctx);
    // '*' in place of a letter marks a watch found by its device path. Here the suffix is the
    // identity's 'B', not a character of the model code.
    EXPECT_EQ(ctx.watch.DriveLetter, '*');
    EXPECT_EQ(ctx.watch.ModelCode, "RT7");
    EXPECT_EQ(ctx.watch.ModelSuffix, 'B');
    EXPECT_EQ(ctx.watch.Revision, '3');
    EXPECT_TRUE(ctx.watch.Present);
    EXPECT_TRUE(ctx.watch.UsesCommands) << "an RT7 is always collected over commands";
    EXPECT_GE(ctx.watch.Device, 0);

    // Any later device change drops a watch found this way and looks again.
    world.drives.UnplugDevice("/dev/sdz");
    // After the device is unplugged, this change handling puts the letter back to 0 and closes the
    // watch's device handle.
    HandleDriveChange(ctx, {});
    EXPECT_EQ(ctx.watch.DriveLetter, 0);
    EXPECT_EQ(world.scsi.openHandles, 0);
}

TEST_F(WatchAccessJourney, SignedWatchOnADriveLetterKeepsItsDeviceOpen) {
    PlugCommandWatch({true, "K6C", 'Q', '2', true});
    ScanForWatch(ctx);
    EXPECT_EQ(ctx.watch.DriveLetter, 'E');
    EXPECT_EQ(ctx.watch.ModelCode, "K6C");
    EXPECT_EQ(ctx.watch.ModelSuffix, 'C') << "by letter the suffix is the code's third character";
    EXPECT_TRUE(ctx.watch.UsesCommands);
    EXPECT_EQ(ctx.appSettings.DisplayMode, 1);
    // One handle stays open while the watch is known. A rescan releases the old handle before
    // opening a new one, so the count is still 1 afterwards.
    EXPECT_EQ(world.scsi.openHandles, 1);

    ScanForWatch(ctx); // found again: the old device is released first
    EXPECT_EQ(world.scsi.openHandles, 1);
}

TEST_F(WatchAccessJourney, RefusedDeviceIsNamedOnTheStatusLine) {
    PlugCommandWatch();
    // Opening /dev/sdy fails with EACCES, so the scan ends with no watch and the path reaches the
    // status line.
    world.scsi.RefuseOpen("/dev/sdy", EACCES);
    ScanForWatch(ctx);
    EXPECT_FALSE(ctx.watch.Present);
    bool named = false;
    for (const auto& status : world.host.statuses)
        named |= status.find(u"/dev/sdy") != std::u16string::npos;
    EXPECT_TRUE(named) << "the user learns which device and why";
}

TEST_F(WatchAccessJourney, TimeSetOnADiskWatchRewritesTheClockLinesOnly) {
    std::filesystem::path folder = world.dir / "disk";
    std::filesystem::create_directories(folder);
    // A watch seen as files: CLOCK.TXT with extra lines plus an empty USBWATCH.DAT on a removable
    // drive with no device path, so the clock is set by rewriting files.
    WriteBytes(folder / "CLOCK.TXT",
               "UStr=Hello\r\nDate=20100101\r\nTAdj=3\r\nDemo=1\r\nHMod=0\r\n");
    WriteBytes(folder / "USBWATCH.DAT", "");
    world.drives.Plug('E', {folder, "", DriveType::Removable});
    ScanForWatch(ctx);
    ASSERT_EQ(ctx.watch.DriveLetter, 'E');

    TestPage page(ctx);
    page.slider = 7;
    page.controls = [](WatchSettings& s) { s.HourMode = 1; };
    SetWatchClock(ctx, page);

    // Date, Time, TAdj and HMod come first with the new values (slider 7 gives TAdj=7, hour mode 1
    // gives HMod=1). The lines the clock action does not own, UStr and Demo, follow in their
    // original order.
    EXPECT_EQ(ReadBytes(folder / "CLOCK.TXT"),
              "Date=20171031\r\nTime=120000\r\nTAdj=7\r\nHMod=1\r\n"
              "UStr=Hello\r\nDemo=1\r\n");
    // The same values are kept in the settings file, together with the time of the change read
    // from the simulated clock.
    EXPECT_EQ(ctx.settingsFile.ReadInt(keys::FineTune, 0), 7);
    EXPECT_EQ(ctx.settingsFile.ReadInt(keys::HourMode, 0), 1);
    EXPECT_EQ(ctx.settingsFile.ReadText(keys::LastChangeDate, "", 80), "2017-10-31 12:00:00");
    ASSERT_FALSE(world.host.messages.empty());
    EXPECT_EQ(world.host.messages.back(), u"Please PLUG-OUT disk to start SETUP");
}

TEST_F(WatchAccessJourney, TimeSetWithoutAWatchChangesNothing) {
    TestPage page(ctx);
    page.slider = 5;
    SetWatchClock(ctx, page);
    // With no watch the only effect is this one message: no settings file is created and nothing
    // is sent to a device.
    EXPECT_EQ(world.host.messages, std::vector<std::u16string>{u"### Not found Pedo-Disk ###"});
    EXPECT_FALSE(std::filesystem::exists(ctx.settingsFile.Path()));
    EXPECT_TRUE(world.scsi.sent.empty());
}

TEST_F(WatchAccessJourney, TimeSetOnACommandWatchSendsWhatTheWatchThenReportsBack) {
    SimulatedWatch& k9f = PlugCommandWatch({true, "K9F", 'J', '1', true});
    // The watch starts 300 seconds off, so an offset of 0 afterwards proves the set reached it.
    k9f.SetClockOffset(300);
    ScanForWatch(ctx);
    ASSERT_TRUE(ctx.watch.Present);

    TestPage page(ctx);
    page.slider = -5;
    page.controls = [](WatchSettings& s) {
        s.HourMode = 1;
        s.Alarms[0] = {true, 1, 6, 30};
        s.Alarms[4] = {true, 0, 22, 15};
        s.Message = "Good morning";
        // The picture is cleared before two columns and the end marker are drawn, so bytes from an
        // earlier picture cannot follow.
        s.Picture = {};
        s.Picture[0] = 0x7F;
        s.Picture[1] = 0x41;
        s.Picture[2] = kPictureEnd;
    };
    SetWatchClock(ctx, page);

    ASSERT_TRUE(k9f.LastWrittenRecord());
    const SimRecord& record = *k9f.LastWrittenRecord();
    EXPECT_EQ(record[30], 0x12) << "12-hour mode";
    // -5 stored in an unsigned byte is 256 - 5 = 251, which is 0xFB.
    EXPECT_EQ(record[31], 0xFB) << "fine-tune -5 as a signed byte";
    EXPECT_EQ(k9f.ClockOffset(), 0) << "the watch now runs on the PC's time";
    EXPECT_EQ(world.host.statuses.back(), u" >>> TimeSet: 17-10-31 12:00:00, (-5)");

    // After the next collection the watch's own settings come back.
    ctx.watchSettings = WatchSettings{};
    CheckClockAfterCollection(ctx);
    const WatchSettings& back = ctx.watchSettings;
    EXPECT_EQ(back.HourMode, 1);
    EXPECT_EQ(back.FineTune, -5);
    EXPECT_TRUE(back.Alarms[0].On);
    EXPECT_EQ(back.Alarms[0].EveryDay, 1);
    EXPECT_EQ(back.Alarms[0].Hour, 6);
    EXPECT_EQ(back.Alarms[0].Minute, 30);
    EXPECT_TRUE(back.Alarms[4].On);
    EXPECT_EQ(back.Alarms[4].Hour, 22);
    EXPECT_EQ(back.Message, "Good morning");
    EXPECT_EQ(back.Picture[0], 0x7F);
    EXPECT_EQ(back.Picture[1], 0x41);
    EXPECT_EQ(back.Picture[2], kPictureEnd);
    ASSERT_FALSE(world.host.messages.empty());
    // Found by letter, the suffix is the code's third character, so K9F shows as K9FF.
    EXPECT_NE(world.host.messages.back().find(u"Model:\tK9FF"), std::u16string::npos)
        << "the clock box after a collection shows the watch's suffix";
}

TEST_F(WatchAccessJourney, ClockCheckOfAWatchAheadSinceItWasSetDaysAgo) {
    SimulatedWatch& k6c = PlugCommandWatch({true, "K6C", 'A', '1', true});
    // The watch runs 125 seconds ahead of 12:00:00, so it reports 12:02:05.
    k6c.SetClockOffset(125);
    k6c.SetLastSet(LocalTime{2017, 10, 29, 0, 2, 24, 0, 0}); // 2.4 days before noon of the 31st
    // Byte 31 holds the fine-tune as a signed byte: 0xF6 is 246, and 246 - 256 = -10.
    k6c.StoredRecord()[31] = 0xF6;
    ScanForWatch(ctx);

    TestPage page(ctx);
    auto c = CheckWatchClock(ctx, page);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->CurrentTime, "2017-10-31 12:00:00");
    EXPECT_EQ(c->WatchTime, "2017-10-31 12:02:05");
    EXPECT_EQ(c->LastUpdate, "2017-10-29 02:24:00");
    // Seconds are right-aligned in nine characters and days in four. From 2017-10-29 02:24 to
    // 2017-10-31 12:00 is about 2.4 days, shown as 2.
    EXPECT_EQ(c->Difference, "      125 sec /   2 days");
    EXPECT_EQ(ctx.watchSettings.FineTune, -10) << "the watch's own fine-tune comes back";
    EXPECT_EQ(world.host.statuses.back(), u" >> Time Difference =       125 sec /   2 days");
    EXPECT_EQ(world.host.messages.back(),
              u"Driver E:\nModel:\tK6C \n\nLast Update:\t2017-10-29 02:24:00\t\n\nCurrent "
              u"Time:\t2017-10-31 12:00:00\nWatch Time:\t2017-10-31 12:02:05\n\nDifference:\t"
              u"      125 sec /   2 days");
    EXPECT_EQ(page.disabled, 1);
    EXPECT_EQ(page.refreshed, 1);
    EXPECT_EQ(ShowFineTune(ctx, ctx.watchSettings.FineTune).Text, u"Slower 10 sec/day");
}

TEST_F(WatchAccessJourney, ClockDifferenceTexts) {
    // Each case sets the watch's offset and last set time and gives the texts expected. With no
    // last set time, both the days part and the last update are empty. The set at 02:00 the same
    // day also shows no days part.
    struct Case {
        int offsetSeconds;
        std::optional<LocalTime> lastSet;
        const char* difference;
        const char* lastUpdate;
    } cases[] = {
        {-30, std::nullopt, "      -30 sec", ""},
        {0, LocalTime{2017, 10, 31, 0, 2, 0, 0, 0}, "        0 sec", "2017-10-31 02:00:00"},
        {3600, LocalTime{2017, 9, 30, 0, 12, 0, 0, 0}, "     3600 sec /  31 days",
         "2017-09-30 12:00:00"},
    };
    PlugCommandWatch({true, "K9C", 'A', '1', true});
    ScanForWatch(ctx);
    // One watch and one scan serve every case; only the offset and the last set time change
    // between checks.
    for (const Case& c : cases) {
        watch->SetClockOffset(c.offsetSeconds);
        watch->SetLastSet(c.lastSet);
        TestPage page(ctx);
        auto result = CheckWatchClock(ctx, page);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->Difference, c.difference);
        EXPECT_EQ(result->LastUpdate, c.lastUpdate);
    }
}

TEST_F(WatchAccessJourney, WatchThatDoesNotAnswerLeavesTheResetValues) {
    SimulatedWatch& k6c = PlugCommandWatch({true, "K6C", 'A', '1', true});
    ScanForWatch(ctx);
    // From now on the watch does not answer, so the check returns nothing.
    k6c.GoneAfter(0);
    ctx.watchSettings.HourMode = 1;
    ctx.watchSettings.Message = "old";
    TestPage page(ctx);
    EXPECT_FALSE(CheckWatchClock(ctx, page));
    // The settings are reset before the watch is asked, so a failed check leaves the defaults
    // (hour mode 0, empty message) instead of the earlier values. The page is still redrawn once
    // and no message box is shown.
    EXPECT_EQ(ctx.watchSettings.HourMode, 0);
    EXPECT_EQ(ctx.watchSettings.Message, "");
    EXPECT_EQ(page.refreshed, 1);
    EXPECT_TRUE(world.host.messages.empty());
}

TEST_F(WatchAccessJourney, FineTuneLabelTellsTheDirectionInItsColour) {
    // Positive values read Faster and show in red. Negative values read Slower with their
    // magnitude and show in green. Zero gives no text.
    EXPECT_EQ(ShowFineTune(ctx, 7).Text, u"Faster 7 sec/day");
    EXPECT_EQ(ShowFineTune(ctx, 7).Colour, (Rgb{200, 0, 0}));
    EXPECT_EQ(ShowFineTune(ctx, -99).Text, u"Slower 99 sec/day");
    EXPECT_EQ(ShowFineTune(ctx, -99).Colour, (Rgb{0, 100, 0}));
    EXPECT_EQ(ShowFineTune(ctx, 0).Text, u"");
}

} // namespace
