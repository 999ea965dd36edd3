// CLOCK.TXT and USBWATCH.DAT that are not what the watch leaves there: links off the disk,
// FIFOs, devices, folders, files far too large.

#include "platform/DurableFile.h"
#include "support/OddFiles.h"
#include "support/TestWorld.h"
#include "watch/Discovery.h"
#include "watch/WatchFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// A CLOCK.TXT larger than 64 KiB is read only up to this many bytes, which is why OverTheLimit
// keeps its head line and drops its tail.
constexpr std::size_t kClockFileLimit = 64 * 1024;

class WatchDiskOddFileTest : public testing::TestWithParam<OddFile> {
protected:
    WatchDiskOddFileTest() {
        fs::create_directory(root);
        // Drive E is removable, and its root is the folder where each odd file is made.
        world.drives.Plug('E', {root, "", DriveType::Removable});
        world.clock.now = {2017, 10, 31, 2, 9, 5, 7, 0};
    }

    // symlink_status describes a link itself, not its target, so tests can tell when a link was
    // replaced or left in place.
    fs::file_type TypeOf(const fs::path& path) const {
        std::error_code ec;
        return fs::symlink_status(path, ec).type();
    }

    HangWatchdog watchdog;
    TestWorld world;
    fs::path root = world.dir / "watch";
    // A file outside the watch folder that odd links may point to; each test checks it is neither
    // changed nor copied into the folder.
    HostFile host{world.dir / "host.txt"};
    WatchSettings& settings = world.ctx.watchSettings;
};

TEST_P(WatchDiskOddFileTest, ClockFileReadsAsNoFileOrOnlyUpToTheLimit) {
    MakeOddFile(GetParam(), root / "CLOCK.TXT", host, kClockFileLimit, "UStr=head\r\n",
                "\r\nUStr=tail\r\n");
    ReadClockFile(world.ctx, 'E');
    // Only the oversized regular file is read, and only its first line comes back as the message.
    // Every other kind reads as though there were no file.
    EXPECT_EQ(settings.Message, GetParam() == OddFile::OverTheLimit ? "head" : "");
    EXPECT_EQ(settings.DisplaySpeed, 4);
    EXPECT_TRUE(host.Unchanged());
}

TEST_P(WatchDiskOddFileTest, ClockSettingReplacesAnythingButAFolderWithARegularFile) {
    const fs::path clockFile = root / "CLOCK.TXT";
    MakeOddFile(GetParam(), clockFile, host, kClockFileLimit, "UStr=head\r\n", "\r\nUStr=tail\r\n");
    settings.HourMode = 1;
    FileError error;
    // 3 is the fine-tune value; it appears as TAdj=3 in the written file, after the Date and Time
    // lines taken from the fixture clock.
    const bool written = WriteClockSetFile(world.ctx, 'E', 3, &error);

    EXPECT_TRUE(host.Unchanged());
    EXPECT_FALSE(SomeFileHolds(root, "HOSTSECRET"));
    EXPECT_FALSE(SomeFileHolds(root, "tail"));
    if (GetParam() == OddFile::Folder) {
        EXPECT_FALSE(written);
        EXPECT_EQ(error.Path, clockFile);
        EXPECT_EQ(error.Error, EISDIR);
        EXPECT_EQ(TypeOf(clockFile), fs::file_type::directory);
        // The failed write leaves the folder as the only entry, so any temporary file it made was
        // removed.
        EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 1)
            << "no temporary file is left behind";
        return;
    }
    ASSERT_TRUE(written) << error.Error;
    EXPECT_EQ(TypeOf(clockFile), fs::file_type::regular);
    const std::string clockLines = "Date=20171031\r\nTime=090507\r\nTAdj=3\r\nHMod=1\r\n";
    const std::string text = ReadBytes(clockFile);
    if (GetParam() == OddFile::OverTheLimit)
        EXPECT_EQ(text.substr(0, clockLines.size() + 11), clockLines + "UStr=head\r\n");
    else
        EXPECT_EQ(text, clockLines);
    // A new file's own mode, not that of a file a link led to.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(static_cast<mode_t>(fs::status(clockFile).permissions() & fs::perms::all),
              0666 & ~mask);
}

TEST_P(WatchDiskOddFileTest, MarkerCountsWithoutBeingOpenedUnlessItIsAFolder) {
    const fs::path marker = root / "USBWATCH.DAT";
    MakeOddFile(GetParam(), marker, host, 80);
    const fs::file_type before = TypeOf(marker);
    const bool isFolder = GetParam() == OddFile::Folder;

    // Any kind of marker except a folder makes the drive count as a watch, even with no day files
    // on it.
    EXPECT_EQ(ProbeDrive(world.ctx, 'E'), !isFolder) << "a watch without day files";
    EXPECT_EQ(EnsureMarkerFile(world.ctx, 'E'), !isFolder);
    // Neither call replaces or rewrites the marker, whatever kind it is.
    EXPECT_EQ(TypeOf(marker), before) << "left as it was";
    EXPECT_TRUE(host.Unchanged());
    EXPECT_FALSE(SomeFileHolds(root, "HOSTSECRET"));
}

// Runs each test once for every entry in kOddFiles, naming each run with OddFileName.
INSTANTIATE_TEST_SUITE_P(OddFiles, WatchDiskOddFileTest, testing::ValuesIn(kOddFiles), OddFileName);

} // namespace
