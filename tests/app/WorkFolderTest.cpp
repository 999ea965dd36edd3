/*
 * Checks WorkFolder, which places the settings file, the log and other work files under one
 * folder, and the command-line helpers that choose that folder. ParseGlobalOptions splits off
 * --workdir, and ResolveWorkDir turns the result into an absolute path to an existing folder.
 * Tests that change the current folder put it back before they end.
 */
#include "app/WorkFolder.h"
#include "app/CommandLine.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Names are joined to the folder, and the root folder gives '/Walkabout2.INI' with no doubled
// slash.
TEST(WorkFolderTest, PathsOfSettingsAndLogAreInTheWorkingFolder) {
    WorkFolder work("/home/user/steps");
    EXPECT_EQ(work.SettingsPath(), "/home/user/steps/Walkabout2.INI");
    EXPECT_EQ(work.LogPath(), "/home/user/steps/Walkabout2.LOG");
    EXPECT_EQ(WorkFolder("/").SettingsPath(), "/Walkabout2.INI");
}

// A second create of an existing folder still reports success, and the folder ends up holding only
// Data.
TEST(WorkFolderTest, CreatingAFolderTwiceLeavesOneAndIsNoError) {
    TempFolder dir;
    WorkFolder work(dir.Path());
    EXPECT_TRUE(work.CreateWorkFolder("Data"));
    EXPECT_TRUE(work.CreateWorkFolder("Data"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "Data"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

// Opening for reading creates neither the missing Data folder nor an empty file. Only passing true
// as the create flag makes new.BIN.
TEST(WorkFolderTest, OpeningAMissingFileForReadingCreatesNothing) {
    TempFolder dir;
    WorkFolder work(dir.Path());
    EXPECT_EQ(work.OpenWorkFile("Data/Pedo201710.BIN", false), nullptr);
    EXPECT_EQ(work.OpenWorkFile("missing.BIN", false), nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
    EXPECT_NE(work.OpenWorkFile("new.BIN", true), nullptr);
    EXPECT_TRUE(std::filesystem::exists(dir / "new.BIN"));
}

// An exact match wins over a folder that matches ignoring case, and a regular file named DATA
// never counts. With no match at all, the name comes back as given.
TEST(WorkFolderTest, FolderNamesMatchIgnoringCasePreferringTheExactOne) {
    TempFolder dir;
    WorkFolder work(dir.Path());
    EXPECT_EQ(work.FolderIgnoringCase("Data"), dir / "Data") << "none yet: the name as given";
    std::filesystem::create_directory(dir / "data");
    WriteBytes(dir / "DATA", "a file, not a folder");
    EXPECT_EQ(work.FolderIgnoringCase("Data"), dir / "data");
    std::filesystem::create_directory(dir / "Data");
    EXPECT_EQ(work.FolderIgnoringCase("Data"), dir / "Data");
}

// Only options before the command are global. Everything from 'messages' on, --lang included, is
// passed on unchanged in Rest. A --workdir with no value, or an unknown option before the command,
// gives an error.
TEST(WorkFolderTest, WorkdirOptionComesBeforeTheCommand) {
    GlobalOptions o = ParseGlobalOptions({"--workdir", "/tmp/x", "messages", "--lang", "3"});
    EXPECT_EQ(o.Error, "");
    EXPECT_EQ(o.WorkDir, "/tmp/x");
    EXPECT_EQ(o.Rest, (std::vector<std::string>{"messages", "--lang", "3"}));
    EXPECT_EQ(ParseGlobalOptions({"--workdir=/a", "messages"}).WorkDir, "/a");
    EXPECT_NE(ParseGlobalOptions({"--workdir"}).Error, "");
    EXPECT_NE(ParseGlobalOptions({"--colour", "messages"}).Error, "");
}

TEST(WorkFolderTest, WorkingFolderMayBeLongerThanAnyFixedBuffer) {
    TempFolder dir;
    std::filesystem::path deep = dir.Path();
    // Adds 60-character components until the path passes 1200 characters, so both the --workdir
    // value and the current folder must come back whole.
    while (deep.string().size() < 1200)
        deep /= std::string(60, 'd');
    std::filesystem::create_directories(deep);

    std::string error;
    EXPECT_EQ(ResolveWorkDir(ParseGlobalOptions({"--workdir", deep.string()}), error), deep);
    EXPECT_EQ(error, "");

    std::filesystem::path before = std::filesystem::current_path();
    // The current folder belongs to the whole process, so it is restored before the test ends.
    std::filesystem::current_path(deep);
    EXPECT_EQ(ResolveWorkDir(ParseGlobalOptions({}), error), deep);
    std::filesystem::current_path(before);
}

// A relative --workdir is resolved against the current folder. A folder that does not exist gives
// an empty path and an error that names it.
TEST(WorkFolderTest, RelativeWorkdirBecomesAbsoluteAndAMissingOneIsRefused) {
    TempFolder dir;
    std::filesystem::create_directory(dir / "steps");
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    std::string error;
    EXPECT_EQ(ResolveWorkDir(ParseGlobalOptions({"--workdir", "steps"}), error), dir / "steps");
    std::filesystem::current_path(before);

    EXPECT_TRUE(
        ResolveWorkDir(ParseGlobalOptions({"--workdir", (dir / "none").string()}), error).empty());
    EXPECT_NE(error.find("none"), std::string::npos);
}

} // namespace
