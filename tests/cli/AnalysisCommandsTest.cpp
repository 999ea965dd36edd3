/*
 * Runs the walkabout-cli program end to end through Cli, with --workdir pointing at a temporary
 * folder that SetUp fills with a settings file and October 2017 month files. Each test checks what
 * the program prints and its exit code. The reset test also checks which month files remain.
 */
#include "CliRun.h"
#include "data/MonthStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <regex>

namespace {

class AnalysisCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The Summary and Mission values feed the career and missions tests. StepSize gives the
        // distance per step in centimetres, as the reported kilometres below show.
        WriteBytes(
            dir / "Walkabout2.INI",
            "[Personal]\r\nStepSize=70\r\nWeight_g=65000\r\n[Summary]\r\nTotalSteps=10000\r\n"
            "TotalPeriod=1505\r\n[Mission]\r\nA_Mode=0\r\nA_Status=1\r\nA_Goes=10000.000000\r\n"
            "A_CurSteps=2500\r\n");
        // Ten steps in each minute from 08:00 to 08:09 on the 30th make 100, plus 7 at 23:59 on
        // the 31st. The same array is saved as both the Pedo file and the Step file.
        MonthStepArray october{};
        for (int m = 0; m < 10; ++m)
            october[CellIndex(30, 8, m)] = 10; // 08:00 to 08:09
        october[CellIndex(31, 23, 59)] = 7;
        WorkFolder work(dir.Path());
        ASSERT_TRUE(SaveMonth(work, 2017, 10, MonthKind::Pedo, october));
        ASSERT_TRUE(SaveMonth(work, 2017, 10, MonthKind::Step, october));
    }
    // Quoted wraps the folder for the shell, so every command runs against this folder even if its
    // path holds spaces.
    CliResult Run(const std::string& command) {
        return Cli("--workdir " + Quoted(dir.Path().string()) + " " + command);
    }

    TempFolder dir;
};

TEST_F(AnalysisCommandsTest, ReportPrintsTheRowsAsTheListShowsThem) {
    CliResult day = Run("report day 2017-10-30");
    EXPECT_EQ(day.exitCode, 0);
    // The day row sums the 100 steps, and its distance 0.070 is 100 × 70 cm in kilometres.
    EXPECT_EQ(day.out,
              "   1\t2017/10/30 08:00 ~ 08:09\t100   \t0.19   \t0.070   \t0.467   \t4.624   \n");

    CliResult month = Run("report month 2017-10-01 --series");
    auto lines = Lines(month.out);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "scale\t100\t4.624") << "the step scale is at least 100";
    EXPECT_TRUE(lines[1].starts_with("series\t0,0,")) << lines[1];
    // 743 commas mean 744 points, one for each hour of October's 31 days.
    EXPECT_EQ(std::count(lines[1].begin(), lines[1].end(), ','), 743) << "744 points";
    EXPECT_TRUE(lines[2].starts_with("   1\t2017/10/30\t100   \t")) << lines[2];
    EXPECT_TRUE(lines[3].starts_with("   2\t2017/10/31\t7   \t")) << lines[3];
}

TEST_F(AnalysisCommandsTest, SleepPrintsTheFourFiguresTheSameForTheSameSeed) {
    CliResult first = Run("sleep 2017-10-30 --seed 7");
    ASSERT_EQ(first.exitCode, 0);
    auto lines = Lines(first.out);
    ASSERT_EQ(lines.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(std::regex_match(lines[i], std::regex(R"(\d\d:\d\d)"))) << lines[i];
    EXPECT_TRUE(std::regex_match(lines[3], std::regex(R"(\d{1,3}%)"))) << lines[3];
    EXPECT_EQ(Run("sleep 2017-10-30 --seed 7").out, first.out);
}

TEST_F(AnalysisCommandsTest, ExportWritesTheFileAndPrintsItsPath) {
    CliResult run = Run("export day 2017-10-30");
    ASSERT_EQ(run.exitCode, 0);
    std::filesystem::path file = dir / "Report" / "DATA_20171030.csv";
    EXPECT_EQ(run.out, file.string() + "\n");
    std::string csv = ReadBytes(file);
    EXPECT_TRUE(csv.starts_with("\r\n \\Minutes,\"00~01\"")) << csv.substr(0, 40);
    // The '00~01' header shows that each column covers two minutes. At 10 steps a minute, the
    // first five columns each hold 20, and the column from 08:10 on holds 0.
    EXPECT_NE(csv.find("\r\n2017-10-30 08:00~08:59 , 20, 20, 20, 20, 20,  0"), std::string::npos);
}

TEST_F(AnalysisCommandsTest, CareerShowsItsTextsAndHidesTheTimeForRt7) {
    // 10000 steps of 70 cm give 7.000 km, and 1505 minutes, that is 25 hours 5 minutes, give the
    // day, hour and minute line. With --model RT7 the time line is gone and the kcal figure
    // differs.
    EXPECT_EQ(Run("career").out, "    7.000 km\n1 Days 1 Hours 5 Mintues\n  462.394 kcal\n");
    CliResult rt7 = Cli("--workdir " + Quoted(dir.Path().string()) + " --model RT7 career");
    EXPECT_EQ(rt7.out, "    7.000 km\n  471.380 kcal\n");
}

TEST_F(AnalysisCommandsTest, CareerResetDeletesThePedoFilesAndKeepsTheStepFiles) {
    // After the reset the Pedo file is gone but the Step file stays. The career totals read back
    // as zero, and the month report prints nothing.
    EXPECT_EQ(Run("career --reset").exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "Data" / "Pedo201710.BIN"));
    EXPECT_TRUE(std::filesystem::exists(dir / "Data" / "Step201710.BIN"));
    EXPECT_EQ(Run("career").out, "    0.000 km\n0 Days 0 Hours 0 Mintues\n    0.000 kcal\n");
    EXPECT_EQ(Run("report month 2017-10-01").out, "");
}

TEST_F(AnalysisCommandsTest, MissionsShowKindStatusTargetCountsAndProgress) {
    // Mission A shows mode 0, status 1, target 10000 and 2500 current steps, and its 25 is 2500 of
    // 10000 as a percentage. Mission B is absent from the file and shows zeros.
    auto lines = Lines(Run("missions").out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].starts_with("A\t0\t1\t10000.000\t2500\t0\t25\tRunning ")) << lines[0];
    EXPECT_EQ(lines[1], "B\t0\t0\t0.000\t0\t0\t0\t");
}

TEST_F(AnalysisCommandsTest, BadUseIsRefusedWithExitCodeTwo) {
    // Each of these ends with exit code 2: a wrong period name, an impossible date, a missing or
    // differently written date, a negative seed, an unknown option and an extra argument. An
    // unknown --model does the same.
    for (const char* command : {"report year 2017-10-30", "report day 2017-02-30", "report day",
                                "report day 30.10.2017", "sleep", "sleep 2017-10-30 --seed -1",
                                "export week 2017-10-30", "career --all", "missions now"}) {
        EXPECT_EQ(Run(command).exitCode, 2) << command;
    }
    EXPECT_EQ(Cli("--model RT71 career").exitCode, 2);
}

} // namespace
