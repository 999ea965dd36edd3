/*
 * Tests the simulator's scenario language. ParseScenario turns the text into watches and a
 * timeline of plug and unplug events, resolving folder names against a base path. LoadScenario
 * adds reading the file and puts its path into every message. kTwoWatches uses most keywords of a
 * disk watch with its files, and of a command watch with identity, clock, step records and faults.
 * Further tests cover defaults, error messages with line numbers, the examples in
 * docs/simulator.md, and files that LoadScenario refuses.
 */
#include "sim/Scenario.h"
#include "support/OddFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// The timeline is written out of time order, and the parsed Events are expected sorted by time.
constexpr const char* kTwoWatches =
    R"(# A disk watch on E: and an RT7 reached only by its device path.
disk walker
letter e
folder walker disk           # blanks inside a folder name are kept
line 20171030.txt 8:00~8:29 1200
line 20171030.txt 12:10~12:40 800   # a comment is not part of the line
pdo 20171029.PDO 07:30 40x10 55
file USBWATCH.DAT

command rt7
model RT7
suffix B
revision 3
clock-offset -125
last-set 2017-10-28 14:00:00
steps 2017-10-30 08:00 120 130 0 45x3
hour today-1 9 3001
day 2017-10-29 8000
fault check clear
fault gone 40

unplug walker at 5000
plug rt7 at 1000
plug walker at 0
)";

TEST(ScenarioTest, ReadsDiskAndCommandWatchesAndTheirTimeline) {
    std::string error;
    std::optional<Scenario> s = ParseScenario(kTwoWatches, "/base", error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->Watches.size(), 2u);

    const ScenarioWatch& disk = s->Watches[0];
    EXPECT_FALSE(disk.CommandChannel);
    EXPECT_EQ(disk.Letter, 'E');
    EXPECT_EQ(disk.Folder, std::filesystem::path("/base/walker disk"));
    EXPECT_FALSE(disk.Identity.Signed) << "a disk watch without a model has no signature";
    ASSERT_EQ(disk.Files.size(), 3u);
    // The line entries of one file are joined with CRLF endings, and the trailing comment is
    // dropped.
    EXPECT_EQ(disk.Files[0].second, "8:00~8:29 1200\r\n12:10~12:40 800\r\n");
    const std::string& pdo = disk.Files[1].second;
    // The pdo line makes a 3072-byte image with two bytes per minute and the count in the second
    // byte. In this layout 07:30 sits at 512 + 3*120 + 30*2 = 932, and "40x10 55" gives ten
    // minutes of 40, one of 55, then zero.
    ASSERT_EQ(pdo.size(), 3072u);
    int at = 512 + 3 * 120 + 30 * 2; // 07:30
    EXPECT_EQ(pdo[at + 1], 40);
    EXPECT_EQ(pdo[at + 2 * 9 + 1], 40);
    EXPECT_EQ(pdo[at + 2 * 10 + 1], 55);
    EXPECT_EQ(pdo[at + 2 * 11 + 1], 0);
    // A file named with no lines becomes an empty file.
    EXPECT_EQ(disk.Files[2], (std::pair<std::string, std::string>{"USBWATCH.DAT", ""}));

    const ScenarioWatch& rt7 = s->Watches[1];
    EXPECT_TRUE(rt7.CommandChannel);
    EXPECT_EQ(rt7.Letter, 0) << "reachable only by its device path";
    // A command watch with no device line gets /dev/sim/ followed by its name.
    EXPECT_EQ(rt7.DevicePath, "/dev/sim/rt7");
    EXPECT_TRUE(rt7.Identity.Signed);
    EXPECT_TRUE(rt7.Identity.CommandsFlag);
    EXPECT_EQ(rt7.Identity.ModelCode, "RT7");
    EXPECT_EQ(rt7.Identity.Suffix, 'B');
    EXPECT_EQ(rt7.Identity.Revision, '3');
    EXPECT_EQ(rt7.ClockOffsetSeconds, -125);
    ASSERT_TRUE(rt7.LastSet);
    EXPECT_EQ(rt7.LastSet->Day, 28);
    EXPECT_EQ(rt7.LastSet->Hour, 14);
    ASSERT_EQ(rt7.Steps.size(), 3u);
    // 45x3 repeats 45 three times after the listed counts.
    EXPECT_EQ(rt7.Steps[0].Counts, (std::vector<std::uint32_t>{120, 130, 0, 45, 45, 45}));
    const ScenarioSteps& hour = rt7.Steps[1];
    EXPECT_TRUE(hour.Date.Relative);
    EXPECT_EQ(hour.Date.DaysBack, 1);
    // The hour line spreads 3001 over 60 minutes: 3001 = 60 * 50 + 1, so one minute, the first,
    // gets 51 and the rest 50.
    ASSERT_EQ(hour.Counts.size(), 60u);
    EXPECT_EQ(hour.Counts[0], 51u);
    EXPECT_EQ(hour.Counts[59], 50u);
    EXPECT_EQ(std::accumulate(hour.Counts.begin(), hour.Counts.end(), 0u), 3001u);
    EXPECT_EQ(rt7.Steps[2].StepKind, ScenarioSteps::Kind::DayTotal);
    EXPECT_EQ(rt7.Steps[2].Counts, std::vector<std::uint32_t>{8000});
    // "fault gone 40" sets GoneAfter instead of adding a command fault, so only "check clear" is
    // listed.
    ASSERT_EQ(rt7.CommandFaults.size(), 1u);
    EXPECT_EQ(rt7.CommandFaults[0].first, WatchCommand::ClearData);
    EXPECT_EQ(rt7.CommandFaults[0].second, SimFault::CheckCondition);
    EXPECT_EQ(rt7.GoneAfter, 40);

    ASSERT_EQ(s->Events.size(), 3u);
    EXPECT_EQ(s->Events[0].AtMilliseconds, 0u);
    EXPECT_EQ(s->Events[0].Watch, 0u);
    EXPECT_EQ(s->Events[1].AtMilliseconds, 1000u);
    EXPECT_EQ(s->Events[1].Watch, 1u);
    EXPECT_EQ(s->Events[2].AtMilliseconds, 5000u);
    EXPECT_FALSE(s->Events[2].Plug);
}

// CRLF endings are accepted. A disk watch with a model is signed but has no commands flag, and
// "fault endless" sets StreamNeverEnds. Without any plug or unplug lines, every watch gets a plug
// event at 0.
TEST(ScenarioTest, SignedDiskWatchAndWatchesWithoutTimelineArePluggedAtStart) {
    std::string error;
    std::optional<Scenario> s =
        ParseScenario("disk k8\r\nletter F\r\nmodel K8B\r\nsignature-at 12\r\n"
                      "command k8a\r\nmodel K8A\r\nletter G\r\nfault endless\r\n",
                      "", error);
    ASSERT_TRUE(s) << error;
    EXPECT_TRUE(s->Watches[0].Identity.Signed);
    EXPECT_FALSE(s->Watches[0].Identity.CommandsFlag);
    EXPECT_EQ(s->Watches[0].Identity.SignatureAt, 12);
    EXPECT_TRUE(s->Watches[1].StreamNeverEnds);
    ASSERT_EQ(s->Events.size(), 2u);
    for (const ScenarioEvent& e : s->Events) {
        EXPECT_EQ(e.AtMilliseconds, 0u);
        EXPECT_TRUE(e.Plug);
    }
}

TEST(ScenarioTest, BadLinesAreReportedWithTheirNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"letter E", "line 1: 'letter' before any 'disk NAME' or 'command NAME' line"},
        {"disk a\nletter EE", "line 2: 'letter' takes a drive letter A..Z or 'none', not 'EE'"},
        {"disk a\n\n# note\nfrobnicate 3", "line 4: unknown keyword 'frobnicate'"},
        {"disk a\nletter E\ndisk a", "line 3: a watch named 'a' exists already (line 1)"},
        {"disk a\n# no letter", "line 1: disk watch 'a' needs a 'letter'"},
        {"command a\nletter F", "line 1: command watch 'a' needs a 'model'"},
        {"command a\nmodel RT77", "line 2: 'model' takes a three-character model code"},
        {"command a\nmodel RT7\nsteps 2017-02-30 08:00 5", "line 3: expected 'steps DATE"},
        {"command a\nmodel RT7\nsteps 2017-10-30 23:59 5 5",
         "line 3: the counts run past the end of the day"},
        {"command a\nmodel RT7\nsteps 2017-10-30 08:00 5x", "line 3: expected 'steps DATE"},
        {"command a\nmodel RT7\nhour today-x 8 100", "line 3: expected 'hour DATE HH STEPS'"},
        {"command a\nmodel RT7\nfault noanswer sing", "line 3: unknown command 'sing'"},
        {"command a\nmodel RT7\nsignature-at 22",
         "line 3: 'signature-at' takes a byte position 8..21"},
        {"command a\nmodel RT7\nclock-offset 12abc", "line 3: expected 'clock-offset SECONDS'"},
        {"command a\nmodel RT7\nlast-set 2017-10-28", "line 3: expected 'last-set never"},
        {"disk a\nletter E\nunplug a at -5", "line 3: expected 'unplug NAME at MILLISECONDS'"},
        {"disk a\nletter E\nplug b at 10", "line 3: no watch named 'b'"},
        {"command a\nmodel RT7\ncommand b\nmodel K9F\ndevice /dev/sim/a",
         "line 3: watches 'a' and 'b' have the same device /dev/sim/a"},
        {"disk a\nletter E\nline ../CLOCK.TXT x", "line 3: expected 'line NAME TEXT'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseScenario(c.text, "", error)) << c.text;
        // rfind(prefix, 0) gives 0 only when the message begins with the expected text, so longer
        // messages need to match only their start.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << "\n gave: " << error;
    }
}

TEST(ScenarioTest, ExamplesOfTheDocumentationAreValid) {
    // The docs are found relative to this source file, so the source tree must be present when the
    // test runs.
    std::filesystem::path doc =
        std::filesystem::path(__FILE__).parent_path() / "../../docs/simulator.md";
    std::string text = ReadBytes(doc);
    ASSERT_FALSE(text.empty()) << doc;
    int examples = 0;
    for (std::size_t at = text.find("```\n"); at != std::string::npos;
         at = text.find("```\n", at)) {
        std::size_t end = text.find("```", at + 4);
        ASSERT_NE(end, std::string::npos);
        std::string example = text.substr(at + 4, end - at - 4);
        // Moving past the closing fence keeps it from being read as the next opening one.
        at = end + 3;
        if (example.find("walkabout") != std::string::npos)
            continue; // the command lines
        std::string error;
        EXPECT_TRUE(ParseScenario(example, "", error)) << error << "\n" << example;
        ++examples;
    }
    // Exactly two scenario blocks must remain once the command lines are skipped.
    EXPECT_EQ(examples, 2);
}

TEST(ScenarioTest, LoadNamesTheFileInItsMessagesAndResolvesFoldersBesideIt) {
    TempFolder dir;
    std::string error;
    EXPECT_FALSE(LoadScenario(dir / "missing.txt", error));
    // Problems with the file itself follow the path after ": ", and parse errors follow it after
    // ", line N: ".
    EXPECT_EQ(error, (dir / "missing.txt").string() + ": no such file");

    WriteBytes(dir / "bad.txt", "disk a\nletter E\nfolder\n");
    EXPECT_FALSE(LoadScenario(dir / "bad.txt", error));
    EXPECT_EQ(error, (dir / "bad.txt").string() + ", line 3: expected 'folder PATH'");

    WriteBytes(dir / "good.txt", "disk a\nletter E\nfolder disks/a\ncopy ../days\n");
    std::optional<Scenario> s = LoadScenario(dir / "good.txt", error);
    ASSERT_TRUE(s) << error;
    // Folder and copy paths resolve against the folder that holds the scenario file.
    EXPECT_EQ(s->Watches[0].Folder, dir / "disks/a");
    EXPECT_EQ(s->Watches[0].CopyFrom[0], dir / "../days");
}

class ScenarioOddFileTest : public testing::TestWithParam<OddFile> {};

TEST_P(ScenarioOddFileTest, IsRefusedWithItsPathAndWhy) {
    HangWatchdog watchdog;
    TempFolder dir;
    HostFile host(dir / "host.txt");
    const std::filesystem::path file = dir / "scenario.txt";
    // OverTheLimit makes a file past the 16 MiB limit. Every other kind is refused as not a
    // regular file, before any of its text is read.
    MakeOddFile(GetParam(), file, host, 16 * 1024 * 1024, "disk a\nletter E\n");
    std::string error;
    EXPECT_FALSE(LoadScenario(file, error));
    EXPECT_EQ(error, file.string() + (GetParam() == OddFile::OverTheLimit
                                          ? ": larger than 16 MiB, not read"
                                          : ": not a regular file (a link, a folder, a FIFO or a "
                                            "device is not read)"));
}

INSTANTIATE_TEST_SUITE_P(OddFiles, ScenarioOddFileTest, testing::ValuesIn(kOddFiles), OddFileName);

} // namespace
