/*
 * Runs walkabout-cli's collect command against a temporary folder mapped as drive E and a separate
 * working folder, then checks the exit code, which files move and what appears on standard error.
 * Before each test, SetUp writes two day files holding 100 and 7 steps. Collect builds the command
 * line with --workdir and --drive, so each test only adds collect's own options. Standard error
 * goes to errors.txt, which Errors reads back.
 */
#include "CliRun.h"
#include "app/WorkFolder.h"
#include "data/Journal.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class CollectCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "work");
        std::filesystem::create_directories(dir / "watch");
        // Each day file line is a start~end range followed by a step count, with CRLF endings; 100
        // plus 7 is the TotalSteps=107 the first test expects.
        WriteBytes(dir / "watch" / "20171030.txt", "08:00~08:09 100\r\n");
        WriteBytes(dir / "watch" / "20171031.txt", "09:00~09:00 7\r\n");
    }
    // The options follow the word collect; an empty string leaves the question to its default,
    // which the FIFO test shows collects.
    CliResult Collect(const std::string& options) {
        return Cli("--workdir " + Quoted((dir / "work").string()) +
                       " --drive E=" + Quoted((dir / "watch").string()) + " collect " + options,
                   "LANG=C.UTF-8", (dir / "errors.txt").string());
    }
    std::string Errors() { return ReadBytes(dir / "errors.txt"); }

    TempFolder dir;
};

TEST_F(CollectCommandTest, FolderOfDayFilesIsCollectedWithTheQuestionAnsweredYes) {
    // With --progress the progress lines go to standard error; with two day files the last one
    // expected is 2/2.
    CliResult run = Collect("--progress");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "") << "nothing on standard output";
    EXPECT_TRUE(std::filesystem::exists(dir / "work" / "Data" / "Pedo201710.BIN"));
    // A collected day file is removed from the watch.
    EXPECT_FALSE(std::filesystem::exists(dir / "watch" / "20171030.txt"));
    EXPECT_NE(ReadBytes(dir / "work" / "Walkabout2.INI").find("TotalSteps=107"), std::string::npos);
    std::string errors = Errors();
    EXPECT_NE(errors.find("Data Collection: Find Pedo USB Disk (Disk-E), Start to collect data ?\n"
                          "Yes\n"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find(" Collecting data from Disk-E:\n"), std::string::npos);
    EXPECT_NE(errors.find("progress 2/2\n"), std::string::npos) << errors;
    EXPECT_NE(errors.find(" >>> Collecting E: Complete <<<\n"), std::string::npos);
}

TEST_F(CollectCommandTest, AnsweredNoImportsNothingButLeavesTheMarker) {
    // USBWATCH.DAT is never written by SetUp, so its presence after a No shows the run left it
    // there.
    CliResult run = Collect("--no");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "watch" / "20171030.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "work" / "Data"));
    EXPECT_TRUE(std::filesystem::exists(dir / "watch" / "USBWATCH.DAT"));
    EXPECT_NE(Errors().find("\nNo\n"), std::string::npos);
}

// Neither is read nor waited on, whether the question is answered Yes or No.
TEST_F(CollectCommandTest, SettingsFileThatIsAFifoAndMarkerLinkedToADeviceAreLeftAlone) {
    namespace fs = std::filesystem;
    // ASSERT stops the test if the FIFO could not be made, since the checks below would then prove
    // nothing.
    ASSERT_EQ(::mkfifo((dir / "watch" / "CLOCK.TXT").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "watch" / "USBWATCH.DAT");
    // The empty answer is the default run that collects, as the check after the loop confirms.
    for (const char* answer : {"--no", ""}) {
        EXPECT_EQ(Collect(answer).exitCode, 0) << answer << "\n" << Errors();
        // symlink_status inspects the link itself rather than /dev/zero, so the link must survive
        // both runs.
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir / "watch" / "CLOCK.TXT")));
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "watch" / "USBWATCH.DAT")));
    }
    EXPECT_FALSE(fs::exists(dir / "watch" / "20171030.txt")) << "collected on Yes";
}

TEST_F(CollectCommandTest, NoWatchAndBadUse) {
    // The watch folder is emptied of day files, so drive E holds nothing that marks it as a watch:
    // a plain run exits 1, while --yes is refused as bad use with 2.
    std::filesystem::remove_all(dir / "watch");
    std::filesystem::create_directories(dir / "watch");
    EXPECT_EQ(Collect("").exitCode, 1);
    EXPECT_EQ(Collect("--yes").exitCode, 2);
}

// What went wrong, as the exit code says it and the message on standard error names it; the
// day files stay on the watch each time.
TEST_F(CollectCommandTest, ExitCodeSaysWhyNothingWasStored) {
    namespace fs = std::filesystem;
    // Each case breaks one thing before a default run; exitCode and named are what that run must
    // report.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int exitCode;
        const char* named; // in the message
    } cases[] = {
        {"StoringFails",
         [&] { WriteBytes(dir / "work" / "Data", "a file where the month folder belongs"); }, 3,
         "Data"},
        {"DiskCannotBeWritten",
         [&] { fs::create_directories(dir / "watch" / ".walkabout-probe" / "x"); }, 4, "watch"},
        {"EarlierChangeCannotBeFinished",
         [&] {
             // It names a month whose new bytes are gone, and whose target never got them.
             Journal stuck{
                 {{"Data/.Pedo201709.BIN.tmp", std::string(64, 'a'), "Data/Pedo201709.BIN"}}, {}};
             // The journal is encoded with EncodeJournal under kJournalName; its one entry points
             // at a temporary file the test never creates.
             WriteBytes(dir / "work" / std::string(kJournalName), EncodeJournal(stuck));
         },
         6, "Walkabout2.JNL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty working folder and no probe folder, so one case's
        // arrangement cannot carry into the next.
        fs::remove_all(dir / "work");
        fs::create_directories(dir / "work");
        // .walkabout-probe is removed because the DiskCannotBeWritten case puts a folder there.
        fs::remove_all(dir / "watch" / ".walkabout-probe");
        c.arrange();

        CliResult run = Collect("");

        EXPECT_EQ(run.exitCode, c.exitCode) << Errors();
        EXPECT_NE(Errors().find(c.named), std::string::npos) << Errors();
        EXPECT_TRUE(fs::exists(dir / "watch" / "20171030.txt"));
        EXPECT_TRUE(fs::exists(dir / "watch" / "20171031.txt"));
    }
}

} // namespace
