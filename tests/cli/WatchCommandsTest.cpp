/*
 * Drives walkabout-cli's scan, set-clock and clock-check commands against watches. A scenario
 * text, written to scenario.txt and passed with --simulate, describes a disk watch or a command
 * watch line by line, while --drive maps a real folder as a drive letter. The tests check what is
 * printed, what lands in the watch's CLOCK.TXT and in Walkabout2.INI, and that paths that are not
 * regular files are refused without being read. Exit 0 means success, 1 means the watch is missing
 * or cannot do the work, and 2 means bad use. A last test checks collect's exit 5 for a command
 * watch this user may not send commands to.
 */
#include "CliRun.h"
#include "support/OddFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <regex>
#include <sys/stat.h>

namespace {

class WatchCommandsTest : public ::testing::Test {
protected:
    // Runs a command against the watches of a scenario.
    CliResult Run(const std::string& scenario, const std::string& command) {
        // The scenario is rewritten on every call, so one test can run several scenarios in a row
        // against the same working folder.
        WriteBytes(dir / "scenario.txt", scenario);
        return Cli("--workdir " + Quoted(dir.Path().string()) + " --simulate " +
                   Quoted((dir / "scenario.txt").string()) + " " + command);
    }

    TempFolder dir;
};

TEST_F(WatchCommandsTest, ScanPrintsTheWatchFound) {
    struct Case {
        const char* scenario;
        const char* line;
    } cases[] = {
        {"disk w\nletter E\nline 20171031.TXT 10:00~10:05 100\n", "E\t\t\t0\t0"},
        {"command rt7\nmodel RT7\nsuffix B\ncommands off\n", "*\tRT7\tB\t1\t1"},
        {"command k6c\nmodel K6C\nletter F\n", "F\tK6C\tC\t1\t1"},
        {"disk k8\nletter G\nmodel K8B\nline 20171031.txt 9:00~9:09 400\n", "G\tK8B\tB\t1\t0"},
    };
    // Each scan prints exactly one tab-separated line, compared as a whole string including its
    // empty fields.
    for (const Case& c : cases) {
        CliResult run = Run(c.scenario, "scan");
        EXPECT_EQ(run.exitCode, 0) << c.scenario;
        EXPECT_EQ(run.out, std::string(c.line) + "\n") << c.scenario;
    }
}

TEST_F(WatchCommandsTest, ScanWithoutAWatchPrintsNothing) {
    CliResult run = Run("disk usb\nletter E\nfile notes.txt\n", "scan");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
}

TEST_F(WatchCommandsTest, FolderGivenAsADriveIsScannedLikeAWatchDisk) {
    std::filesystem::create_directory(dir / "copy");
    WriteBytes(dir / "copy" / "20171031.TXT", "10:00~10:05 100\r\n");
    // The letter is given in lower case, and scan still reports E.
    CliResult run = Cli("--workdir " + Quoted(dir.Path().string()) +
                        " --drive e=" + Quoted((dir / "copy").string()) + " scan");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "E\t\t\t0\t0\n");
}

TEST_F(WatchCommandsTest, SetClockOnADiskWatchWritesItsSettingsFile) {
    std::filesystem::create_directory(dir / "disk");
    // The folder line puts the disk watch's files in dir/disk, where CLOCK.TXT is read back below.
    CliResult run = Run("disk w\nletter E\nfolder disk\nline CLOCK.TXT UStr=Hi\n"
                        "line CLOCK.TXT HMod=0\nfile USBWATCH.DAT\n",
                        "set-clock --fine-tune 7 --hour-mode 12");
    EXPECT_EQ(run.exitCode, 0);
    std::string clock = ReadBytes(dir / "disk" / "CLOCK.TXT");
    // --fine-tune 7 and --hour-mode 12 are written as TAdj=7 and HMod=1, ahead of the UStr line
    // the watch already held.
    EXPECT_NE(clock.find("\r\nTAdj=7\r\nHMod=1\r\nUStr=Hi\r\n"), std::string::npos) << clock;
    std::string settings = ReadBytes(dir / "Walkabout2.INI");
    // The fine-tune is also kept in Walkabout2.INI as FineTune.
    EXPECT_NE(settings.find("FineTune=7"), std::string::npos) << settings;
}

TEST_F(WatchCommandsTest, SetClockKeepsTheWatchsOwnHourModeUnlessToldOtherwise) {
    std::filesystem::create_directory(dir / "disk");
    // Without --fine-tune TAdj is written as 0, while HMod keeps the watch's own 1.
    Run("disk w\nletter E\nfolder disk\nline CLOCK.TXT HMod=1\nfile USBWATCH.DAT\n", "set-clock");
    EXPECT_NE(ReadBytes(dir / "disk" / "CLOCK.TXT").find("TAdj=0\r\nHMod=1\r\n"),
              std::string::npos);
}

TEST_F(WatchCommandsTest, SetClockReplacesALinkedClockFileAndLeavesWhatItLeadsTo) {
    namespace fs = std::filesystem;
    const fs::path disk = dir / "disk";
    fs::create_directory(disk);
    WriteBytes(disk / "USBWATCH.DAT", "");
    HostFile host(dir / "host.txt");
    // CLOCK.TXT starts as a link to a file outside the disk.
    fs::create_symlink(host.Path, disk / "CLOCK.TXT");

    CliResult run = Cli("--workdir " + Quoted(dir.Path().string()) +
                        " --drive E=" + Quoted(disk.string()) + " set-clock --fine-tune 5");
    EXPECT_EQ(run.exitCode, 0);
    // symlink_status shows the link was replaced by a regular file rather than written through.
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(disk / "CLOCK.TXT")));
    // Date and Time vary with the moment of the run, so only their digit counts are matched.
    EXPECT_TRUE(std::regex_match(ReadBytes(disk / "CLOCK.TXT"),
                                 std::regex("Date=\\d{8}\r\nTime=\\d{6}\r\nTAdj=5\r\nHMod=0\r\n")))
        << ReadBytes(disk / "CLOCK.TXT");
    // No file on the disk may hold HOSTSECRET, and the linked file must stay as it was.
    EXPECT_FALSE(SomeFileHolds(disk, "HOSTSECRET"));
    EXPECT_TRUE(host.Unchanged());
}

TEST_F(WatchCommandsTest, SetClockThatCannotWriteTheClockFileSaysWhyAndChangesNothing) {
    namespace fs = std::filesystem;
    const fs::path disk = dir / "disk";
    // A folder named CLOCK.TXT makes the write fail with Is a directory.
    fs::create_directories(disk / "CLOCK.TXT");
    WriteBytes(disk / "USBWATCH.DAT", "");
    CliResult run = Cli("--workdir " + Quoted(dir.Path().string()) +
                            " --drive E=" + Quoted(disk.string()) + " set-clock --fine-tune 5",
                        "LANG=C.UTF-8", (dir / "errors.txt").string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(ReadBytes(dir / "errors.txt")
                  .find("CLOCK.TXT could not be written: " + (disk / "CLOCK.TXT").string() +
                        ": Is a directory. The watch keeps its old settings; nothing was changed."),
              std::string::npos)
        << ReadBytes(dir / "errors.txt");
    EXPECT_TRUE(fs::is_directory(disk / "CLOCK.TXT"));
    // FineTune stays absent from Walkabout2.INI when the watch could not take the new setting.
    EXPECT_EQ(ReadBytes(dir / "Walkabout2.INI").find("FineTune"), std::string::npos)
        << "the last setting stored is still the watch's";
}

TEST_F(WatchCommandsTest, SimulateRefusesWhatIsNotARegularFileWithoutWaitingOnIt) {
    namespace fs = std::filesystem;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    WriteBytes(dir / "scenario.txt", "disk w\nletter E\nfile USBWATCH.DAT\n");
    // A link to a valid scenario is refused too, so the check is on the given path itself, not on
    // where it leads.
    fs::create_symlink(dir / "scenario.txt", dir / "link.txt");
    // Reading /dev/zero never ends and opening a FIFO can block, so each must be refused at once
    // with exit 2 and the same message.
    for (const fs::path& file : {fs::path("/dev/zero"), dir / "fifo", dir / "link.txt"}) {
        CliResult run = Cli("--simulate " + Quoted(file.string()) + " scan", "LANG=C.UTF-8",
                            (dir / "errors.txt").string());
        EXPECT_EQ(run.exitCode, 2) << file;
        EXPECT_EQ(ReadBytes(dir / "errors.txt"),
                  "walkabout-cli: " + file.string() +
                      ": not a regular file (a link, a folder, a FIFO or a device is not read)\n");
    }
}

TEST_F(WatchCommandsTest, ClockCheckPrintsTheFourTexts) {
    CliResult run =
        Run("command rt7\nmodel RT7\nclock-offset 125\nlast-set ago 207360\n", "clock-check");
    ASSERT_EQ(run.exitCode, 0);
    auto lines = Lines(run.out);
    // Three lines must be timestamps, and the fourth the offset set against the time since the
    // clock was last set.
    ASSERT_EQ(lines.size(), 4u);
    std::regex time(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(std::regex_match(lines[i], time)) << lines[i];
    // The watch's clock and the PC's are read a moment apart.
    EXPECT_TRUE(std::regex_match(lines[3], std::regex(R"( {6}12[45] sec /   2 days)"))) << lines[3];
}

TEST_F(WatchCommandsTest, ClockCheckNeedsAWatchThatCanBeAsked) {
    // Exit 1 for a disk watch, which cannot be asked, for a command watch whose status check
    // fails, and for a disk without USBWATCH.DAT.
    EXPECT_EQ(Run("disk w\nletter E\nfile USBWATCH.DAT\n", "clock-check").exitCode, 1);
    EXPECT_EQ(Run("command k6c\nmodel K6C\nletter F\nfault check status\n", "clock-check").exitCode,
              1);
    EXPECT_EQ(Run("disk w\nletter E\nfile notes.txt\n", "clock-check").exitCode, 1);
}

TEST_F(WatchCommandsTest, BadUseIsRefusedWithExitCodeTwo) {
    const char* scenario = "disk w\nletter E\nfile USBWATCH.DAT\n";
    // Out-of-range or non-numeric values, a missing value and stray arguments are refused with
    // exit 2 before anything is printed.
    for (const char* command :
         {"set-clock --fine-tune 100", "set-clock --fine-tune x", "set-clock --hour-mode 13",
          "set-clock --fine-tune", "scan now", "clock-check --all"}) {
        CliResult run = Run(scenario, command);
        EXPECT_EQ(run.exitCode, 2) << command;
        EXPECT_EQ(run.out, "") << command;
    }
    // A missing scenario file, a digit as a drive letter and a two-letter letter in a scenario are
    // refused the same way.
    EXPECT_EQ(Cli("--simulate " + Quoted((dir / "missing.txt").string()) + " scan").exitCode, 2);
    EXPECT_EQ(Cli("--drive 5=/tmp scan").exitCode, 2);
    WriteBytes(dir / "bad.txt", "disk w\nletter EE\n");
    EXPECT_EQ(Cli("--simulate " + Quoted((dir / "bad.txt").string()) + " scan").exitCode, 2);
}

} // namespace

namespace {

// A watch whose commands this user may not send: collect exits 5 and says what to do; the
// watch keeps its steps.
TEST(CollectCommandNodeTest, RefusedCommandNodeExitsFiveWithWhatToDo) {
    struct Case {
        // Sets how the simulated command watch answers; words lists what the message must name for
        // that answer.
        const char* access;
        std::vector<std::string> words;
    } cases[] = {
        {"refused", {"/dev/sim/rt7-sg", "70-walkabout.rules", "plugdev"}},
        {"no-sg", {"/dev/sim/rt7", "CAP_SYS_RAWIO", "modprobe sg"}},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        // The scenario also holds steps, so the missing Data folder checked below shows that none
        // were stored.
        WriteBytes(dir / "scenario.txt", std::string("command rt7\nmodel RT7\naccess ") + c.access +
                                             "\nhour today-1 9 600\n");
        CliResult run = Cli("--workdir " + Quoted(dir.Path().string()) + " --simulate " +
                                Quoted((dir / "scenario.txt").string()) + " collect",
                            "LANG=C.UTF-8", (dir / "errors.txt").string());
        std::string errors = ReadBytes(dir / "errors.txt");
        EXPECT_EQ(run.exitCode, 5) << c.access << "\n" << errors;
        for (const std::string& word : c.words)
            EXPECT_NE(errors.find(word), std::string::npos) << c.access << ": " << errors;
        EXPECT_FALSE(std::filesystem::exists(dir / "Data")) << c.access;
    }
}

} // namespace
