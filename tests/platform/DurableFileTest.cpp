/*
 * Checks staged writes of several files. Stage changes nothing visible and Commit replaces every
 * staged file. A DurableWrite destroyed without Commit keeps the originals and removes its
 * temporary files. Replacing a single file also keeps its permission bits.
 */
#include "platform/DurableFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(DurableFileTest, ChangeOfSeveralFilesLandsWholeOrNotAtAll) {
    TempFolder dir;
    WriteBytes(dir / "a", "old a");
    {
        DurableWrite write;
        ASSERT_TRUE(write.Stage(dir / "a", "new a"));
        // Staging into a missing folder fails without disturbing the file already staged.
        EXPECT_FALSE(write.Stage(dir / "missing-folder" / "b", "new b"));
        EXPECT_EQ(ReadBytes(dir / "a"), "old a") << "nothing is replaced before the commit";
    }
    EXPECT_EQ(ReadBytes(dir / "a"), "old a");
    // Once the abandoned write is destroyed, only "a" is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1)
        << "temporary files of an abandoned change are removed";

    DurableWrite write;
    ASSERT_TRUE(write.Stage(dir / "a", "new a"));
    ASSERT_TRUE(write.Stage(dir / "b", "new b"));
    ASSERT_TRUE(write.Commit());
    EXPECT_EQ(ReadBytes(dir / "a"), "new a");
    EXPECT_EQ(ReadBytes(dir / "b"), "new b");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
}

TEST(DurableFileTest, ReplacedFileKeepsItsPermissions) {
    TempFolder dir;
    WriteBytes(dir / "a", "old");
    std::filesystem::permissions(dir / "a", std::filesystem::perms(0640));
    ASSERT_TRUE(WriteFileDurably(dir / "a", "new"));
    EXPECT_EQ(std::filesystem::status(dir / "a").permissions(), std::filesystem::perms(0640));
}

} // namespace
