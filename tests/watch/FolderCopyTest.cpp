/*
 * Checks CopyFolderTree, which copies a source folder's files and subfolders onto a watch folder
 * inside a TempFolder. The tests cover replacing same-named files and the counts in
 * FolderCopyResult. They also check that the copy stops at the first failure in name order and
 * keeps earlier copies. Further cases cover a source that cannot be listed, links on the watch
 * leading outside it, links that stay inside, and loops in the source.
 */
#include "watch/FolderCopy.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FolderCopyTest : public ::testing::Test {
protected:
    // Creates all three folders, so each test starts with existing, empty source and watch folders
    // and an outside folder that no copy may reach.
    FolderCopyTest() {
        fs::create_directories(source);
        fs::create_directories(watch);
        fs::create_directories(outside);
    }

    TempFolder dir;
    fs::path source = dir / "precopy";
    fs::path watch = dir / "watch";
    fs::path outside = dir / "outside";
};

TEST_F(FolderCopyTest, CopiesEveryFolderAndFileAndReplacesSameNamedFiles) {
    WriteBytes(source / "readme.txt", "new");
    fs::create_directories(source / "A" / "B");
    fs::create_directories(source / "Empty");
    WriteBytes(source / "A" / "a.bin", "aaa");
    WriteBytes(source / "A" / "B" / "b.bin", "bbb");
    WriteBytes(watch / "readme.txt", "old and longer");
    // CLOCK.TXT exists only on the watch, so it must survive the copy.
    WriteBytes(watch / "CLOCK.TXT", "Sped=4\r\n");

    FolderCopyResult result = CopyFolderTree(source, watch);

    ASSERT_TRUE(result.Success) << result.Failure;
    EXPECT_EQ(ReadBytes(watch / "readme.txt"), "new");
    EXPECT_EQ(ReadBytes(watch / "A" / "a.bin"), "aaa");
    EXPECT_EQ(ReadBytes(watch / "A" / "B" / "b.bin"), "bbb");
    EXPECT_TRUE(fs::is_directory(watch / "Empty"));
    EXPECT_EQ(ReadBytes(watch / "CLOCK.TXT"), "Sped=4\r\n") << "what the watch had stays";
    // Three files (readme.txt, a.bin, b.bin) and three folders (A, A/B, Empty); the source itself
    // stays unchanged.
    EXPECT_EQ(result.FilesCopied, 3);
    EXPECT_EQ(result.FoldersMade, 3);
    EXPECT_EQ(ReadBytes(source / "readme.txt"), "new");
}

TEST_F(FolderCopyTest, FirstFailureEndsTheCopyInNameOrderAndKeepsWhatWasCopied) {
    for (const char* name : {"c.txt", "a.txt", "b.txt"})
        WriteBytes(source / name, name);
    fs::create_directories(source / "Z");
    WriteBytes(source / "Z" / "z.txt", "z");
    // Files go in name order a, b, c. a.txt is copied, then b.txt fails on the folder in its way
    // and ends the copy before c.txt and the Z subfolder.
    fs::create_directories(watch / "b.txt"); // a folder where the file would go

    FolderCopyResult result = CopyFolderTree(source, watch);

    EXPECT_FALSE(result.Success);
    EXPECT_NE(result.Failure.find("b.txt"), std::string::npos) << result.Failure;
    EXPECT_TRUE(fs::exists(watch / "a.txt"));
    EXPECT_FALSE(fs::exists(watch / "c.txt"));
    EXPECT_FALSE(fs::exists(watch / "Z")) << "subfolders come after the folder's own files";
}

TEST_F(FolderCopyTest, SourceThatCannotBeListedFailsAndWritesNothing) {
    // The source does not exist, so listing it fails and the message names it.
    FolderCopyResult result = CopyFolderTree(dir / "gone", watch);
    EXPECT_FALSE(result.Success);
    EXPECT_NE(result.Failure.find("gone"), std::string::npos) << result.Failure;
    EXPECT_TRUE(fs::is_empty(watch));
}

TEST_F(FolderCopyTest, NeverWritesOutsideTheWatchThroughALink) {
    struct Case {
        const char* Name;
        std::vector<std::pair<const char*, fs::path>> Links; // name on the watch -> target
        const char* SourceFile;
    };
    const fs::path away = outside;
    // Each case puts links on the watch whose targets lie in outside, plus a source file that
    // would be written through them. In the last case, outside is reached only through a second
    // link.
    const Case cases[] = {
        {"folder link", {{"A", away}}, "A/file.txt"},
        {"file link", {{"notes.txt", away / "notes.txt"}}, "notes.txt"},
        {"link to a file not there yet", {{"new.txt", away / "created.txt"}}, "new.txt"},
        {"chain of links to nothing yet",
         {{"new.txt", watch / "mid.txt"}, {"mid.txt", away / "created.txt"}},
         "new.txt"},
    };
    WriteBytes(away / "notes.txt", "keep");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // The watch and source are rebuilt per case so that links from one case do not reach the
        // next.
        fs::remove_all(watch);
        fs::remove_all(source);
        fs::create_directories(watch);
        for (const auto& [name, target] : test.Links)
            fs::create_symlink(target, watch / name);
        fs::create_directories((source / test.SourceFile).parent_path());
        WriteBytes(source / test.SourceFile, "planted");

        FolderCopyResult result = CopyFolderTree(source, watch);

        EXPECT_FALSE(result.Success);
        EXPECT_NE(result.Failure.find("outside the watch"), std::string::npos) << result.Failure;
        // notes.txt outside must keep its text, and no file may be created outside, whatever the
        // case.
        EXPECT_EQ(ReadBytes(away / "notes.txt"), "keep");
        EXPECT_FALSE(fs::exists(away / "file.txt"));
        EXPECT_FALSE(fs::exists(away / "created.txt"));
    }
}

TEST_F(FolderCopyTest, LinkThatStaysOnTheWatchIsFollowed) {
    fs::create_directories(watch / "Real");
    // The relative target "Real" resolves inside the watch, so the copy follows it and the file
    // lands in Real.
    fs::create_directory_symlink("Real", watch / "A");
    fs::create_directories(source / "A");
    WriteBytes(source / "A" / "f.txt", "f");

    FolderCopyResult result = CopyFolderTree(source, watch);

    ASSERT_TRUE(result.Success) << result.Failure;
    EXPECT_EQ(ReadBytes(watch / "Real" / "f.txt"), "f");
}

TEST_F(FolderCopyTest, LoopsInTheSourceAndTheWatchInsideTheSourceAreCopiedOnce) {
    fs::create_directories(source / "A");
    WriteBytes(source / "A" / "f.txt", "f");
    // loop points back at the source, making the tree cyclic. inner is both inside the source and
    // the target. f.txt is copied once, while neither loop nor disk is copied.
    fs::create_directory_symlink(source, source / "A" / "loop");
    fs::path inner = source / "disk";
    fs::create_directories(inner);
    WriteBytes(inner / "USBWATCH.DAT", "");

    FolderCopyResult result = CopyFolderTree(source, inner);

    ASSERT_TRUE(result.Success) << result.Failure;
    EXPECT_EQ(ReadBytes(inner / "A" / "f.txt"), "f");
    EXPECT_FALSE(fs::exists(inner / "A" / "loop"));
    EXPECT_FALSE(fs::exists(inner / "disk")) << "the watch is not copied into itself";
}

} // namespace
