/*
 * Checks how a watch is recognised. FindSignature reads the vendor text of an inquiry answer,
 * while ProbeDrive and ScanForWatch judge a drive by the files on it. The drive-change handlers
 * are then driven with arrival and removal letter masks. The checks cover which letter ctx.watch
 * keeps, when collectFromWatch or factoryWatchEvent run, which settings are reset or written, and
 * which page messages and statuses the host receives. Drives are folders under world.dir.
 */
#include "watch/Discovery.h"
#include "app/KeptSettings.h"
#include "app/SettingKeys.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// Builds `size` zero bytes with vendorData copied from offset 8, cut off at the end; with size 16,
// room remains for 8 characters.
std::vector<std::uint8_t> Inquiry(std::string_view vendorData, std::size_t size = 44) {
    std::vector<std::uint8_t> data(size, 0);
    for (std::size_t i = 0; i < vendorData.size() && 8 + i < size; ++i)
        data[8 + i] = static_cast<std::uint8_t>(vendorData[i]);
    return data;
}

TEST(SignatureTest, FieldsStandAtTheirPlacesAfterWatch) {
    // W a t c h _ K 9 F _ J _ 3 _ 1
    auto found = FindSignature(Inquiry("Watch K9F J 3 \x01"));
    ASSERT_TRUE(found);
    // Offsets count from the 'W'. The model code sits at +6 to +8, the letter suffix also at +8,
    // the path suffix at +9 and the revision at +11. Byte +14 is 0x01 here.
    EXPECT_EQ(found->ModelCode, "K9F");
    EXPECT_EQ(found->SuffixByLetter, 'F') << "the letter suffix overlaps the model code";
    EXPECT_EQ(found->SuffixByPath, ' ');
    EXPECT_EQ(found->Revision, ' ');
    EXPECT_TRUE(found->UsesCommands);

    // The signature follows other text here. Its byte +14 is the trailing zero, and UsesCommands
    // comes out false.
    auto later = FindSignature(Inquiry(std::string("ACME    Watch RT7YxZyy\0", 23)));
    ASSERT_TRUE(later);
    EXPECT_EQ(later->ModelCode, "RT7");
    EXPECT_EQ(later->SuffixByPath, 'Y');
    EXPECT_EQ(later->Revision, 'Z');
    EXPECT_FALSE(later->UsesCommands);
}

TEST(SignatureTest, DataWithoutSignatureOrCutShortIsReadSafely) {
    // None of these hold "Watch" before the first zero byte or the end of the data, so nothing is
    // found.
    EXPECT_FALSE(FindSignature(Inquiry("SanDisk Cruzer Blade")));
    EXPECT_FALSE(FindSignature(Inquiry(std::string("ACME\0Watch K9F", 14)))) << "stops at zero";
    EXPECT_FALSE(FindSignature(Inquiry("Watc")));
    EXPECT_FALSE(FindSignature({}));
    // The signature at the very end: what would follow lies outside the data and reads as 0.
    auto atEnd = FindSignature(Inquiry(std::string(31, 'x') + "Watch"));
    ASSERT_TRUE(atEnd);
    EXPECT_EQ(atEnd->ModelCode, "");
    EXPECT_FALSE(atEnd->UsesCommands);
    // Only 16 bytes: "Watch K8" fills offsets 8 to 15, so the third code character lies outside
    // and reads as 0, leaving "K8".
    auto shortData = FindSignature(Inquiry("Watch K8", 16));
    ASSERT_TRUE(shortData);
    EXPECT_EQ(shortData->ModelCode, "K8");
    // 44 'W' bytes and no zero: the search runs to the end of the data without a match.
    std::vector<std::uint8_t> noZero(44, 'W');
    EXPECT_FALSE(FindSignature(noZero));
}

class DiskWatchTest : public ::testing::Test {
protected:
    // Creates world.dir/name and returns it for use as a drive's folder.
    std::filesystem::path Folder(const std::string& name) {
        std::filesystem::path folder = world.dir / name;
        std::filesystem::create_directories(folder);
        return folder;
    }
    void PlugFolder(char letter, const std::filesystem::path& folder,
                    DriveType type = DriveType::Removable) {
        // An empty device path makes the drive a plain folder with no SCSI device behind it.
        world.drives.Plug(letter, {folder, "", type});
    }

    TestWorld world;
    Context& ctx = world.ctx;
};

TEST_F(DiskWatchTest, FolderWithTextDayFilesIsAWatchOfDisplayModeZero) {
    // Both cases of the extension count. A fresh TestWorld per name keeps one run's settings file
    // out of the next.
    for (const char* name : {"20171031.txt", "20171031.TXT"}) {
        TestWorld fresh;
        std::filesystem::path folder = fresh.dir / "watch";
        std::filesystem::create_directory(folder);
        WriteBytes(folder / name, "10:00~10:05 100\r\n");
        // Set to 1 first, so reading 0 afterwards, both in memory and in the settings file, shows
        // that the scan set it.
        fresh.ctx.appSettings.DisplayMode = 1;
        fresh.drives.Plug('E', {folder, "", DriveType::Removable});
        ScanForWatch(fresh.ctx);
        EXPECT_EQ(fresh.ctx.watch.DriveLetter, 'E') << name;
        EXPECT_EQ(fresh.ctx.appSettings.DisplayMode, 0) << name;
        EXPECT_EQ(fresh.ctx.settingsFile.ReadText(keys::DisplayMode, "", 80), "0") << name;
        // A watch found only by its files is not marked Present and has no model code.
        EXPECT_FALSE(fresh.ctx.watch.Present);
        EXPECT_EQ(fresh.ctx.watch.ModelCode, "");
    }
}

TEST_F(DiskWatchTest, WhatTheDiskHoldsDecidesWhetherItIsAWatch) {
    struct Case {
        std::vector<std::string> files;
        bool watch;
        int displayMode; // -1: not written
    } cases[] = {
        {{"20171031.PDO"}, true, 1},
        {{"20171031.pdo"}, true, 1},
        {{"USBWATCH.DAT"}, true, -1},
        {{"usbwatch.dat"}, true, -1},
        {{"ABCD123.PDO"}, false, -1},
        {{"notes.txt", "2017103.TXT"}, false, -1},
        {{}, false, -1},
    };
    // .PDO day files set display mode 1, and USBWATCH.DAT marks a watch without touching the mode.
    // Names that are not eight digits before the extension do not count, and neither does an empty
    // disk.
    for (const Case& c : cases) {
        TestWorld fresh;
        std::filesystem::path folder = fresh.dir / "watch";
        std::filesystem::create_directory(folder);
        for (const std::string& name : c.files)
            WriteBytes(folder / name, "x");
        fresh.drives.Plug('F', {folder, "", DriveType::Removable});
        EXPECT_EQ(ProbeDrive(fresh.ctx, 'F'), c.watch) << ::testing::PrintToString(c.files);
        StoreKeptSettings(fresh.ctx); // as the scan does once its collection is over
        std::string written = fresh.ctx.settingsFile.ReadText(keys::DisplayMode, "none", 80);
        EXPECT_EQ(written, c.displayMode < 0 ? "none" : std::to_string(c.displayMode));
    }
}

TEST_F(DiskWatchTest, FolderNamedLikeADayFileDoesNotCount) {
    std::filesystem::path folder = Folder("watch");
    // Only a regular file counts; a folder with a day file's name does not.
    std::filesystem::create_directory(folder / "20171031.TXT");
    PlugFolder('E', folder);
    EXPECT_FALSE(ProbeDrive(ctx, 'E'));
}

TEST_F(DiskWatchTest, FixedDrivesAndDriveCAreNeverFoundByLetter) {
    std::filesystem::path folder = Folder("watch");
    WriteBytes(folder / "20171031.TXT", "");
    // C is skipped although removable, and G is skipped because it is fixed, so the label reads
    // the not-found text.
    PlugFolder('C', folder);
    PlugFolder('G', folder, DriveType::Fixed);
    ScanForWatch(ctx);
    EXPECT_EQ(ctx.watch.DriveLetter, 0);
    EXPECT_EQ(world.host.diskLabel, u"Not found Pedo-Device");
}

TEST_F(DiskWatchTest, FirstWatchFromDOnwardsIsTheOneAndItIsCollected) {
    std::filesystem::path a = Folder("a"), b = Folder("b");
    WriteBytes(a / "USBWATCH.DAT", "");
    WriteBytes(b / "20171031.TXT", "");
    // H and E both hold watches. E wins because letters are tried in order from D onwards, and
    // only that one watch is collected.
    PlugFolder('H', a);
    PlugFolder('E', b);
    int collections = 0;
    ctx.collectFromWatch = [&] { ++collections; };
    ScanForWatch(ctx);
    EXPECT_EQ(ctx.watch.DriveLetter, 'E');
    EXPECT_EQ(collections, 1);

    // In factory mode the scan still runs, but collectFromWatch is not called.
    ctx.factoryMode = true;
    ScanForWatch(ctx);
    EXPECT_EQ(collections, 1) << "the factory setup collects nothing";
}

TEST_F(DiskWatchTest, RemovingTheWatchResetsItAndTellsThePages) {
    std::filesystem::path folder = Folder("watch");
    WriteBytes(folder / "20171031.TXT", "");
    PlugFolder('E', folder);
    ScanForWatch(ctx);
    ASSERT_EQ(ctx.watch.DriveLetter, 'E');
    ctx.watchSettings.DisplaySpeed = 7;
    world.host.pageMessages.clear();

    world.drives.Unplug('E');
    // The second member is the removal mask. Removing the watch's letter clears DriveLetter, puts
    // DisplaySpeed back from 7 to 4 and resets the label. Update is sent first, and the removal is
    // reported.
    HandleDriveChange(ctx, {0, LetterBit('E')});
    EXPECT_EQ(ctx.watch.DriveLetter, 0);
    EXPECT_EQ(ctx.watchSettings.DisplaySpeed, 4) << "the pending settings are reset";
    EXPECT_EQ(world.host.diskLabel, u"Not found Pedo-Device");
    ASSERT_FALSE(world.host.pageMessages.empty());
    EXPECT_EQ(world.host.pageMessages.front(), PageMessage::Update);
    EXPECT_NE(
        std::find(world.host.statuses.begin(), world.host.statuses.end(), u" Remove Disk-E: done"),
        world.host.statuses.end());
}

TEST_F(DiskWatchTest, RemovingAnotherDriveChangesNothingButThePageNotification) {
    std::filesystem::path folder = Folder("watch"), other = Folder("other");
    WriteBytes(folder / "20171031.TXT", "");
    PlugFolder('E', folder);
    PlugFolder('F', other);
    ScanForWatch(ctx);
    ctx.watchSettings.DisplaySpeed = 7;
    world.host.pageMessages.clear();

    world.drives.Unplug('F');
    // Removing F, which is not the watch, leaves the letter and the pending settings alone and
    // sends exactly one Update.
    HandleVolumeRemoval(ctx, LetterBit('F'));
    EXPECT_EQ(ctx.watch.DriveLetter, 'E');
    EXPECT_EQ(ctx.watchSettings.DisplaySpeed, 7);
    EXPECT_EQ(world.host.pageMessages, std::vector<PageMessage>{PageMessage::Update});
}

TEST_F(DiskWatchTest, ArrivalProbesTheNewLetterAndCollects) {
    std::filesystem::path folder = Folder("watch");
    WriteBytes(folder / "20171031.TXT", "");
    int collections = 0;
    ctx.collectFromWatch = [&] { ++collections; };
    PlugFolder('E', folder);
    // The first member is the arrival mask. The new letter is probed and collected, then a rescan
    // collects again, so collection runs twice and the pages get Update, then Refresh.
    HandleDriveChange(ctx, {LetterBit('E'), 0});
    EXPECT_EQ(ctx.watch.DriveLetter, 'E');
    EXPECT_EQ(collections, 2) << "once for the arrival, once more by the rescan that follows";
    EXPECT_EQ(world.host.pageMessages,
              (std::vector<PageMessage>{PageMessage::Update, PageMessage::Refresh}));
}

TEST_F(DiskWatchTest, InFactoryModeDeviceChangesGoToTheFactorySetup) {
    std::filesystem::path folder = Folder("watch");
    WriteBytes(folder / "20171031.TXT", "");
    int collections = 0, factoryEvents = 0;
    ctx.collectFromWatch = [&] { ++collections; };
    ctx.factoryMode = true;
    ctx.factoryWatchEvent = [&] { ++factoryEvents; };
    PlugFolder('E', folder);
    // In factory mode the arrival goes to factoryWatchEvent once. No collection runs and no page
    // message is sent, yet the rescan still sets DriveLetter.
    HandleDriveChange(ctx, {LetterBit('E'), 0});
    EXPECT_EQ(collections, 0);
    EXPECT_EQ(factoryEvents, 1);
    EXPECT_EQ(ctx.watch.DriveLetter, 'E') << "the rescan still identifies the watch";
    EXPECT_TRUE(world.host.pageMessages.empty());
}

} // namespace
