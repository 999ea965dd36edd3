/*
 * Checks ReadRegularFile on a regular file, a link to it, a link to /dev/zero, the device itself,
 * a folder and a FIFO. Each Fixture creates these afresh in a temporary folder. As the cases show,
 * ReadRules holds a size limit, whether links are followed, and whether a file is cut at the limit
 * instead of refused. Anything that is not a regular file is refused, even when reached through a
 * followed link. KindOfPath reports a link as a link, not as its target.
 */
#include "platform/FileRead.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using Status = FileRead::Status;

struct Fixture {
    TempFolder dir;
    Fixture() {
        WriteBytes(dir / "file", "0123456789");
        std::filesystem::create_symlink(dir / "file", dir / "link");
        std::filesystem::create_symlink("/dev/zero", dir / "zero");
        std::filesystem::create_directory(dir / "folder");
        ::mkfifo((dir / "fifo").c_str(), 0600);
    }
};

struct Case {
    const char* Name;
    const char* Path;
    ReadRules Rules;
    Status Expected;
    const char* Bytes;
};

class FileReadTest : public testing::TestWithParam<Case> {};

// None of these may block: a FIFO without a writer or a device would hang a plain open or read.
TEST_P(FileReadTest, ReadsOnlyRegularFilesWithinTheLimit) {
    Fixture f;
    const Case& c = GetParam();
    // Absolute paths are used as given; all others are taken inside the fixture's folder.
    FileRead read = ReadRegularFile(c.Path[0] == '/' ? c.Path : f.dir / c.Path, c.Rules);
    EXPECT_EQ(read.Result, c.Expected);
    EXPECT_EQ(read.Bytes, c.Bytes);
    if (c.Expected == Status::Read) {
        // SizeBytes is the file's full size even when the bytes were cut: the case with a
        // four-byte limit still reports 10.
        EXPECT_EQ(read.SizeBytes, 10u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FileReadTest,
    testing::Values(
        Case{"RegularFile", "file", {64, false, false}, Status::Read, "0123456789"},
        Case{"ExactlyAtTheLimit", "file", {10, false, false}, Status::Read, "0123456789"},
        Case{"OverTheLimit", "file", {9, false, false}, Status::TooLarge, ""},
        Case{"CutAtTheLimit", "file", {4, false, true}, Status::Read, "0123"},
        Case{"Missing", "none", {64, false, false}, Status::Missing, ""},
        Case{"LinkRefused", "link", {64, false, false}, Status::NotRegular, ""},
        Case{"LinkFollowed", "link", {64, true, false}, Status::Read, "0123456789"},
        Case{"LinkToDevice", "zero", {64, true, false}, Status::NotRegular, ""},
        Case{"Device", "/dev/zero", {64, true, true}, Status::NotRegular, ""},
        Case{"Folder", "folder", {64, true, false}, Status::NotRegular, ""},
        Case{"Fifo", "fifo", {64, true, false}, Status::NotRegular, ""}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.Name); });

TEST(PathKindTest, LooksWithoutFollowing) {
    Fixture f;
    EXPECT_EQ(KindOfPath(f.dir / "file"), PathKind::Regular);
    EXPECT_EQ(KindOfPath(f.dir / "link"), PathKind::Link);
    EXPECT_EQ(KindOfPath(f.dir / "fifo"), PathKind::Other);
    EXPECT_EQ(KindOfPath(f.dir / "none"), PathKind::Missing);
}

} // namespace
