/*
 * Tests the collection ScanForWatch starts on finding a watch: drive E over the `disk` folder, or
 * one tied to a simulated SCSI watch. It checks the question asked first, the import of day files,
 * the marker and settings files written back to the disk, page messages and status lines, the log
 * entry and external tool afterwards, how the settings file is replaced, and that a nested or
 * repeated collection adds nothing. SetUp makes the disk folder and calls CollectWatchesWhenFound
 * before each test.
 */
#include "data/CollectionWorkflow.h"
#include "app/SettingKeys.h"
#include "data/MonthStore.h"
#include "platform/DurableSeam.h"
#include "sim/SimulatedWatch.h"
#include "support/TestWorld.h"
#include "watch/Discovery.h"

#include <gtest/gtest.h>
#include <map>

namespace {

class CollectionWorkflowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(disk);
        CollectWatchesWhenFound(ctx);
    }
    // Drive E, removable, over the `disk` folder with an empty device path.
    void PlugDiskWatch() { world.drives.Plug('E', {disk, "", DriveType::Removable}); }

    TestWorld world;
    Context& ctx = world.ctx;
    std::filesystem::path disk = world.dir / "disk";
};

TEST_F(CollectionWorkflowTest, AskedFirstThenImportsAndTellsThePagesInOrder) {
    WriteBytes(disk / "20171031.txt", "10:00~10:04 23\r\n");
    PlugDiskWatch();
    ScanForWatch(ctx);

    ASSERT_EQ(world.host.questions.size(), 1u);
    EXPECT_EQ(world.host.questions[0],
              u"Data Collection|Find Pedo USB Disk (Disk-E), Start to collect data ?");
    // The day file is removed once imported and its 23 steps counted; CollectingDrive is back to 0
    // when the collection ends.
    EXPECT_EQ(world.host.diskLabel, u"  Walkabout_2  (E:)");
    EXPECT_FALSE(std::filesystem::exists(disk / "20171031.txt"));
    EXPECT_EQ(ctx.appSettings.TotalSteps, 23);
    EXPECT_EQ(world.host.staleMarks, 1);
    EXPECT_EQ(world.host.pageMessages,
              (std::vector<PageMessage>{PageMessage::Update, PageMessage::Refresh}));
    EXPECT_EQ(world.host.statuses.front(), u" Collecting data from Disk-E:");
    EXPECT_EQ(world.host.statuses.back(), u" >>> Collecting E: Complete <<<");
    EXPECT_EQ(ctx.watch.CollectingDrive, 0);
}

TEST_F(CollectionWorkflowTest, DeclinedQuestionImportsNothingButStillLeavesTheMarker) {
    WriteBytes(disk / "20171031.txt", "10:00~10:04 23\r\n");
    WriteBytes(disk / "CLOCK.TXT", "HMod=1\r\nSped=7\r\n");
    world.host.answer = false;
    PlugDiskWatch();
    ScanForWatch(ctx);
    EXPECT_TRUE(std::filesystem::exists(disk / "20171031.txt"));
    EXPECT_EQ(ctx.appSettings.TotalSteps, 0);
    // Even declined, the collection writes the 80-byte USBWATCH.DAT and reads CLOCK.TXT back into
    // the watch settings; only Refresh is sent, not Update.
    EXPECT_EQ(std::filesystem::file_size(disk / "USBWATCH.DAT"), 80u);
    EXPECT_EQ(ctx.watchSettings.HourMode, 1) << "the watch's settings file is read back";
    EXPECT_EQ(ctx.watchSettings.DisplaySpeed, 7);
    EXPECT_EQ(world.host.pageMessages, std::vector<PageMessage>{PageMessage::Refresh});
}

TEST_F(CollectionWorkflowTest, AutoConfirmAsksNothing) {
    WriteBytes(disk / "20171031.txt", "10:00~10:04 23\r\n");
    ctx.appSettings.AutoConfirm = 1;
    PlugDiskWatch();
    ScanForWatch(ctx);
    EXPECT_TRUE(world.host.questions.empty());
    EXPECT_EQ(ctx.appSettings.TotalSteps, 23);
}

TEST_F(CollectionWorkflowTest, FetchLogGetsWhatTheDayFilesBroughtAndTheToolStartsOnce) {
    WriteBytes(disk / "20171029.txt", "10:00~10:09 100\r\n");
    WriteBytes(disk / "20171030.txt", "10:00~10:09 200\r\n");
    WriteBytes(disk / "20171031.txt", "10:00~10:09 300\r\n");
    ctx.appSettings.FetchingLog = 1;
    ctx.appSettings.ExtraEXE = 1;
    ctx.appSettings.ExtraEXEFileName = "/usr/local/bin/after-collect";
    ctx.appSettings.StepSize = 70;
    PlugDiskWatch();
    ScanForWatch(ctx);

    // The entry sums the three day files: 100 + 200 + 300 = 600.
    std::string log = ReadBytes(ctx.work.LogPath());
    EXPECT_NE(log.find("Current Steps:600   ; "), std::string::npos) << log;
    EXPECT_EQ(world.host.started,
              std::vector<std::filesystem::path>{"/usr/local/bin/after-collect"});

    // The rescan that follows finds nothing new: no entry, no tool.
    world.clock.ticks += 100;
    // The rescan 100 ticks later finds no new day file, so the log stays byte for byte and the
    // tool is not started again.
    ScanForWatch(ctx);
    EXPECT_EQ(ReadBytes(ctx.work.LogPath()), log);
    EXPECT_EQ(world.host.started.size(), 1u);
}

// What a collection puts in place on the disk, seen through the durable steps.
class StoredFiles : public DurableSeam {
public:
    // Installed as the durable seam until destroyed; built after the drive is plugged, it sees
    // only the scans.
    StoredFiles() { SetDurableSeam(this); }
    ~StoredFiles() override { SetDurableSeam(nullptr); }
    int Before(DurableStep step, const std::filesystem::path&,
               const std::filesystem::path& second) override {
        // Renames are counted by the file name of the second path, the one put in place; every
        // step gets 0 back.
        if (step == DurableStep::Rename)
            ++replaced[second.filename().string()];
        if (step == DurableStep::DiskFlush)
            ++diskFlushes;
        return 0;
    }
    std::map<std::string, int> replaced;
    int diskFlushes = 0;
};

// A day's collection stores the display mode, the counters and the log's fetch time in one
// replacement of the settings file, beside its month, and flushes the watch's disk once; a
// rescan that changes nothing writes nothing.
TEST_F(CollectionWorkflowTest, ADaysCollectionReplacesTheSettingsFileOnce) {
    // A 3072-byte PDO day file whose byte 1 is 5 yields TotalSteps 5; USBWATCH.DAT is already on
    // the disk.
    WriteBytes(disk / "20171031.PDO", std::string(3072, '\0').replace(1, 1, "\x05"));
    WriteBytes(disk / "USBWATCH.DAT", std::string(80, 'W'));
    ctx.appSettings.FetchingLog = 1;
    world.clock.now = {2017, 11, 2, 4, 9, 5, 7, 0};
    PlugDiskWatch();
    StoredFiles stored;

    ScanForWatch(ctx);

    // The settings file and the October month file are each replaced once, Walkabout2.JNL twice.
    EXPECT_EQ(stored.replaced,
              (std::map<std::string, int>{
                  {"Walkabout2.INI", 1}, {"Pedo201710.BIN", 1}, {"Walkabout2.JNL", 2}}));
    EXPECT_EQ(stored.diskFlushes, 1);
    EXPECT_EQ(ctx.settingsFile.ReadInt(keys::DisplayMode, -1), 1);
    EXPECT_EQ(ctx.settingsFile.ReadInt(keys::TotalSteps, -1), 5);
    EXPECT_EQ(ctx.settingsFile.ReadText(keys::LastFetchTime, "", 80), "2017-11-02 09:05:07");
    EXPECT_NE(ReadBytes(ctx.work.LogPath()).find("2017-11-02 09:05:07"), std::string::npos);

    stored.replaced.clear();
    world.clock.ticks += 2000;
    // 2000 ticks later the rescan finds the same disk and replaces no file.
    ScanForWatch(ctx);
    EXPECT_TRUE(stored.replaced.empty());
}

// With nothing to collect, no fetch time is stored; a log that cannot be written keeps the
// last fetch time of the entry that is really in it.
TEST_F(CollectionWorkflowTest, TheFetchTimeIsStoredOnlyWithAnEntryInTheLog) {
    ctx.settingsFile.WriteText(keys::LastFetchTime, "2017-10-30 20:00:00");
    ctx.appSettings.FetchingLog = 1;
    world.clock.now = {2017, 11, 2, 4, 9, 5, 7, 0};
    WriteBytes(disk / "USBWATCH.DAT", std::string(80, 'W'));
    PlugDiskWatch();
    // With no day file there is no entry, so the earlier fetch time stays.
    ScanForWatch(ctx);
    EXPECT_EQ(ctx.settingsFile.ReadText(keys::LastFetchTime, "", 80), "2017-10-30 20:00:00");

    // A directory at the log path makes the log unwritable; unplugging for one scan, then plugging
    // back, lets the next scan meet drive E again with the new day file.
    std::filesystem::create_directory(ctx.work.LogPath());
    WriteBytes(disk / "20171031.txt", "10:00~10:04 23\r\n");
    world.drives.Unplug('E');
    ScanForWatch(ctx);
    PlugDiskWatch();
    world.clock.ticks += 2000;
    ScanForWatch(ctx);
    EXPECT_EQ(ctx.settingsFile.ReadInt(keys::TotalSteps, -1), 23);
    EXPECT_EQ(ctx.settingsFile.ReadText(keys::LastFetchTime, "", 80), "2017-10-30 20:00:00");
}

TEST_F(CollectionWorkflowTest, ExternalToolStartsAtMostOnceInOneAndAHalfSeconds) {
    ctx.appSettings.ExtraEXEFileName = "/usr/bin/true";
    StartExternalTool(ctx);
    // 1499 ticks after the first start the call does nothing; at 1500 it starts the tool again.
    world.clock.ticks += 1499;
    StartExternalTool(ctx);
    EXPECT_EQ(world.host.started.size(), 1u);
    world.clock.ticks += 1;
    StartExternalTool(ctx);
    EXPECT_EQ(world.host.started.size(), 2u);
}

TEST_F(CollectionWorkflowTest, SecondCollectionOfTheSameDriveWhileOneRunsReturnsAtOnce) {
    WriteBytes(disk / "20171031.txt", "10:00~10:04 23\r\n");
    PlugDiskWatch();
    int nested = 0;
    // Only on the first pump a nested CollectFromWatch runs for the same drive; one question and
    // 23 steps, not 46, show it returned at once.
    world.host.onPump = [&] {
        if (nested++ == 0)
            CollectFromWatch(ctx); // a device change handled while the first one pumps
    };
    ScanForWatch(ctx);
    EXPECT_EQ(world.host.questions.size(), 1u);
    EXPECT_EQ(ctx.appSettings.TotalSteps, 23);
}

TEST_F(CollectionWorkflowTest, SignedWatchWithoutCommandsGoesStraightToItsClock) {
    // Drive E is tied to /dev/sdy, where a signed K8B watch without commands answers, its clock
    // set 60 off.
    SimulatedWatch k8(world.clock, {true, "K8B", 'A', '1', false});
    world.scsi.Attach("/dev/sdy", k8);
    world.drives.Plug('E', {disk, "/dev/sdy", DriveType::Removable});
    k8.SetClockOffset(60);
    ScanForWatch(ctx);
    EXPECT_TRUE(world.host.questions.empty());
    EXPECT_EQ(world.host.diskLabel, u"K8B  Walkabout_2  (E:)");
    ASSERT_FALSE(world.host.messages.empty());
    EXPECT_NE(world.host.messages.back().find(u"Watch Time:"), std::u16string::npos)
        << "the clock box of the settings step";
}

} // namespace
