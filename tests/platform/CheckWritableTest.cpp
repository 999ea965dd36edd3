/*
 * Checks the results of CheckWritable on real folders: 0 for a folder that takes files, EROFS for
 * a tmpfs mounted read-only, and ENOENT for a missing folder. A probe file placed in the folder
 * beforehand is gone afterwards, so the check removes its probe even when one already exists.
 */
#include "platform/DiskControl.h"
#include "support/MountTableTurn.h"
#include "support/TempFolder.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/mount.h>

namespace {

TEST(CheckWritableTest, AFolderThatTakesFilesLeavesNoProbeBehind) {
    TempFolder dir;
    WriteBytes(dir / ".walkabout-probe", "left by a crash");

    EXPECT_EQ(CheckWritable(dir.Path()), 0);

    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(CheckWritableTest, AVolumeMountedReadOnlySaysSo) {
    MountTableTurn turn;
    TempFolder dir;
    if (::mount("tmpfs", dir.Path().c_str(), "tmpfs", MS_RDONLY, nullptr) != 0)
        GTEST_SKIP() << "no permission to mount a volume here";
    const int result = CheckWritable(dir.Path());
    ::umount(dir.Path().c_str());
    EXPECT_EQ(result, EROFS);
}

TEST(CheckWritableTest, AFolderThatIsNotThereSaysSo) {
    TempFolder dir;
    EXPECT_EQ(CheckWritable(dir / "none"), ENOENT);
}

} // namespace
