/*
 * Checks missions A and B. StartMission parses the typed target, converts it to the stored unit
 * and writes the mission keys; AddToRunningMissions adds collected steps and minutes.
 * MissionProgress, MissionViewOf and DueMissionAwards read the result, and StopMission resets the
 * mission. The fixture holds a TestWorld whose clock, settings file and host message list the
 * tests set and inspect, with an 80 cm step and 60 kg so distance and calorie progress have
 * defined values. Each parameter row follows one order: start with the typed text, add counters,
 * then read target, progress and view.
 */
#include "analysis/Missions.h"
#include "app/SettingKeys.h"
#include "data/StepCounters.h"
#include "support/CaseName.h"
#include "support/TestWorld.h"
#include "text/Utf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class MissionsTest : public ::testing::Test {
protected:
    MissionsTest() {
        ctx.appSettings.StepSize = 80;
        ctx.appSettings.Weight_g = 60000;
    }

    // These return references into ctx.appSettings, so what a test writes through them is what the
    // code under test reads.
    MissionCounters& A() { return ctx.appSettings.MissionA; }
    MissionCounters& B() { return ctx.appSettings.MissionB; }
    // Raw bytes of the settings file, so tests can compare key order, CRLF line ends and which
    // keys were written at all.
    std::string SettingsBytes() { return ReadBytes(ctx.settingsFile.Path()); }

    TestWorld world;
    Context& ctx = world.ctx;
};

// A mission started as the user types it, then counted by collections.
struct ProgressCase {
    const char* name;
    int unitMode;
    const char* model;
    int kind;
    const char* typed;
    int stepLengthCm;
    int steps;
    int minutes;
    // The target in stored units: kilometres for a distance, whatever unit was typed.
    double stored;
    const char* shown; // the target as the edit box shows it again
    int progress;
    const char* bar;
};

// Five miles are stored as 8 km, and 5000 steps of 80 cm are 4 km, so progress is 50. Three miles
// are 4.8 km, reached exactly by 6000 steps. Ninety minutes of a 2-hour target give 75, and 2 of 3
// steps give 66, cut toward zero. Progress stops at 100 going up but not at 0 going down, so 100
// steps against -0.5 give -20000. A calorie target with no counted minutes gives 0, even on RT7.
// The smallest accepted target, 0.01, is met by a single step.
const ProgressCase kProgressCases[] = {
    {"Steps", 0, "", kStepsGoal, "10000", 80, 2500, 0, 10000, "10000.000", 25, "25 % Compeleted"},
    {"Steps_Imperial", 1, "", kStepsGoal, "10000", 80, 2500, 0, 10000, "10000.000", 25,
     "25 % Compeleted"},
    {"Miles_StoredAsKm", 1, "", kDistanceGoal, "5", 80, 5000, 0, 8, "5.000", 50, "50 % Compeleted"},
    {"Km", 0, "", kDistanceGoal, "8", 80, 5000, 0, 8, "8.000", 50, "50 % Compeleted"},
    {"Miles_ReachedExactly", 1, "", kDistanceGoal, "3", 80, 6000, 0, 4.8, "3.000", 100,
     "100 % Compeleted"},
    {"Hours", 0, "", kTimeGoal, "2", 80, 0, 90, 2, "2.000", 75, "75 % Compeleted"},
    {"TruncatedTowardZero", 0, "", kStepsGoal, "3", 80, 2, 0, 3, "3.000", 66, "66 % Compeleted"},
    {"NeverAbove100", 0, "", kStepsGoal, "10000", 80, 12000, 0, 10000, "10000.000", 100,
     "100 % Compeleted"},
    // 10000 steps of 50 cm in an hour is 5 km/h: 304.875 kcal.
    {"Kcal_BySpeedBand", 0, "", kCalorieGoal, "609.75", 50, 10000, 60, 609.75, "609.750", 50,
     "50 % Compeleted"},
    // 10000 steps of 70 cm on an RT7: 435.12 kcal.
    {"Kcal_ByDistanceOnRT7", 0, "RT7", kCalorieGoal, "870.24", 70, 10000, 10, 870.24, "870.240", 50,
     "50 % Compeleted"},
    {"Kcal_NoCountedMinutes", 0, "RT7", kCalorieGoal, "100", 70, 10000, 0, 100, "100.000", 0,
     "0 % Compeleted"},
    {"NegativeTarget_BelowZero", 0, "", kStepsGoal, "-0.5", 80, 100, 0, -0.5, "-0.500", -20000,
     "-20000 % Compeleted"},
    {"NegativeTarget_NoSteps", 0, "", kStepsGoal, "-0.5", 80, 0, 0, -0.5, "-0.500", 0,
     "0 % Compeleted"},
    {"SmallestTarget", 0, "", kStepsGoal, "0.01", 80, 1, 0, 0.01, "0.010", 100, "100 % Compeleted"},
    // A decimal point whatever the locale; what follows the number is ignored.
    {"DecimalPoint_TrailingTextIgnored", 0, "", kTimeGoal, " 1.5 h", 80, 0, 45, 1.5, "1.500", 50,
     "50 % Compeleted"},
};

class MissionProgressTest : public MissionsTest,
                            public ::testing::WithParamInterface<ProgressCase> {};

// Each row is checked both through MissionProgress and through the page view; the view marks
// completion exactly when progress is 100.
TEST_P(MissionProgressTest, StartsWithTheTypedTargetAndMeasuresTheCounters) {
    const ProgressCase& c = GetParam();
    ctx.appSettings.UnitMode = c.unitMode;
    ctx.appSettings.StepSize = c.stepLengthCm;
    ctx.watch.ModelCode = c.model;

    // ASSERT, because every check after it assumes the mission was started with the typed target.
    ASSERT_TRUE(StartMission(ctx, MissionId::A, c.kind, c.typed));
    AddToRunningMissions(ctx.appSettings, c.steps, c.minutes);

    EXPECT_EQ(A().Mode, c.kind);
    EXPECT_DOUBLE_EQ(A().Goes, c.stored);
    EXPECT_EQ(MissionTargetText(ctx.appSettings, A()), c.shown);
    EXPECT_EQ(MissionProgress(ctx, A()), c.progress);
    MissionView view = MissionViewOf(ctx, MissionId::A);
    EXPECT_TRUE(view.Running);
    EXPECT_EQ(view.Progress, c.progress);
    EXPECT_EQ(view.BarText, FromUtf8(c.bar));
    EXPECT_EQ(view.Completed, c.progress == 100);
}

INSTANTIATE_TEST_SUITE_P(Missions, MissionProgressTest, ::testing::ValuesIn(kProgressCases),
                         CaseName());

// A start is refused when the stored target is smaller than 0.01 in size, when the text is no
// number, NaN or beyond double range, or when the kind is -1 or kMissionKinds. The limit applies
// to the stored value, so 0.006 mile fails. A refused start leaves status, target and counters as
// they were (CurSteps stays 7) and creates no settings file.
TEST_F(MissionsTest, TargetTooCloseToZeroOrUnknownKindChangesNothing) {
    struct Case {
        int unitMode;
        int kind;
        const char* typed;
    } cases[] = {
        {0, kStepsGoal, "0.005"}, {0, kStepsGoal, "-0.0099"},  {0, kStepsGoal, "0"},
        {0, kStepsGoal, "abc"},   {0, kStepsGoal, ""},         {0, kTimeGoal, "nan"},
        {0, kTimeGoal, "1e400"},  {1, kDistanceGoal, "0.006"}, // 0.0096 km
        {0, -1, "100"},           {0, kMissionKinds, "100"},
    };
    A().CurSteps = 7;
    for (const Case& c : cases) {
        ctx.appSettings.UnitMode = c.unitMode;
        EXPECT_FALSE(StartMission(ctx, MissionId::A, c.kind, c.typed)) << c.typed;
        EXPECT_EQ(A().Status, 0) << c.typed;
        EXPECT_EQ(A().Goes, 0.0) << c.typed;
        EXPECT_EQ(A().CurSteps, 7) << c.typed;
    }
    EXPECT_FALSE(std::filesystem::exists(ctx.settingsFile.Path()));
}

// Starting keeps the counters already held and writes only A's four mission keys. The start tick
// is 3000000000 less 2^32, which is -1294967296. After reloading with the clock 60000 ticks later,
// the running text reads one minute, so the negative value is read back as the same unsigned tick.
TEST_F(MissionsTest, StartKeepsTheCountersAndWritesTheMissionInOneGo) {
    world.clock.ticks = 3000000000u; // past the int range: stored as a negative "%d"
    A().CurSteps = 500;
    A().CurPeriodM = 20;
    ctx.appSettings.UnitMode = 1;

    ASSERT_TRUE(StartMission(ctx, MissionId::A, kDistanceGoal, "5"));

    EXPECT_EQ(A().Status, 1);
    EXPECT_EQ(A().CurSteps, 500);
    EXPECT_EQ(A().CurPeriodM, 20);
    EXPECT_EQ(SettingsBytes(), "[Mission]\r\nA_Mode=1\r\nA_Status=1\r\nA_Goes=8.000000\r\n"
                               "A_StartTime=-1294967296\r\n");

    // What the next start of the program reads is the mission as it runs now.
    world.clock.ticks += 60000;
    AppSettings loaded;
    LoadDataSettings(loaded, ctx.settingsFile, world.clock);
    EXPECT_EQ(loaded.MissionA.Mode, kDistanceGoal);
    EXPECT_EQ(loaded.MissionA.Status, 1);
    EXPECT_EQ(loaded.MissionA.Goes, 8.0);
    EXPECT_EQ(MissionRunningText(ctx, loaded.MissionA), u"Running 0 Days 0 Hours 1 Minutes");
}

// B runs a 3-hour target and A a 10000-step one; both get 2500 steps and 30 minutes, and the full
// counter set is written before A is stopped. Stopping zeroes A's target, status and counters but
// keeps its Mode, and rewrites A's keys in the file while B's counters and the Summary section
// stay. B is at 30 of 180 minutes, which truncates to 16 percent. The stopped view shows no bar or
// running text and "0.000" as the target.
TEST_F(MissionsTest, StopClearsTargetAndCountersAndLeavesTheOtherMission) {
    ASSERT_TRUE(StartMission(ctx, MissionId::B, kTimeGoal, "3"));
    ASSERT_TRUE(StartMission(ctx, MissionId::A, kStepsGoal, "10000"));
    AddToRunningMissions(ctx.appSettings, 2500, 30);
    ASSERT_TRUE(ctx.settingsFile.WriteTexts(CounterValues(ctx.appSettings, true)));

    StopMission(ctx, MissionId::A);

    EXPECT_EQ(A().Status, 0);
    EXPECT_EQ(A().Goes, 0.0);
    EXPECT_EQ(A().CurSteps, 0);
    EXPECT_EQ(A().CurPeriodM, 0);
    EXPECT_EQ(A().Mode, kStepsGoal);
    EXPECT_EQ(MissionProgress(ctx, A()), 0);
    EXPECT_EQ(SettingsBytes(), "[Mission]\r\n"
                               "B_Mode=2\r\nB_Status=1\r\nB_Goes=3.000000\r\nB_StartTime=1000\r\n"
                               "A_Mode=0\r\nA_Status=0\r\nA_Goes=0.000000\r\nA_StartTime=1000\r\n"
                               "A_CurSteps=0\r\nA_CurPeriodM=0\r\n"
                               "B_CurSteps=2500\r\nB_CurPeriodM=30\r\n"
                               "\r\n[Summary]\r\nTotalSteps=0\r\nTotalPeriod=0\r\n");
    MissionView view = MissionViewOf(ctx, MissionId::A);
    EXPECT_FALSE(view.Running);
    EXPECT_TRUE(view.BarText.empty());
    EXPECT_TRUE(view.RunningText.empty());
    EXPECT_EQ(view.TargetText, "0.000");
    EXPECT_EQ(MissionProgress(ctx, B()), 16);
}

// Awards are worked out from progress on each call, not stored. A, at 12000 of 10000, is due again
// on the next call, and B joins once 21000 steps pass its 20000. PictureKind follows the mission,
// 1 for A and 2 for B. Only stopping ends the awards.
TEST_F(MissionsTest, CompletedMissionIsCongratulatedOnEveryRefreshUntilStopped) {
    ASSERT_TRUE(StartMission(ctx, MissionId::A, kStepsGoal, "10000"));
    ASSERT_TRUE(StartMission(ctx, MissionId::B, kStepsGoal, "20000"));
    AddToRunningMissions(ctx.appSettings, 12000, 0);

    auto awards = DueMissionAwards(ctx);
    ASSERT_EQ(awards.size(), 1u);
    EXPECT_EQ(awards[0].Caption, u"Congraturation !!!");
    EXPECT_EQ(awards[0].Text, u"You had completed the mission-A");
    EXPECT_EQ(awards[0].PictureKind, 1);

    AddToRunningMissions(ctx.appSettings, 9000, 0); // the next collection
    awards = DueMissionAwards(ctx);
    ASSERT_EQ(awards.size(), 2u) << "A again, and now B";
    EXPECT_EQ(awards[0].Text, u"You had completed the mission-A");
    EXPECT_EQ(awards[1].Text, u"You had completed the mission-B");
    EXPECT_EQ(awards[1].PictureKind, 2);
    EXPECT_EQ(A().Status, 1) << "completion does not stop a mission";

    StopMission(ctx, MissionId::A);
    StopMission(ctx, MissionId::B);
    EXPECT_TRUE(DueMissionAwards(ctx).empty());
}

// Every kind from -1 to kMissionKinds gives progress 0 and is never completed when the target is
// 0, smaller than 0.01 in size, or NaN, even with 5000 steps and 60 minutes counted. An unknown
// kind 7 with a valid target also gives 0 and an empty label.
TEST_F(MissionsTest, StoredTargetThatCannotBeMeasuredShowsZeroAndNeverCompletes) {
    // Only a settings file changed by hand holds these: Run refuses them.
    const double targets[] = {0.0, 0.001, -0.005, std::numeric_limits<double>::quiet_NaN()};
    A().Status = 1;
    A().CurSteps = 5000;
    A().CurPeriodM = 60;
    for (int kind = -1; kind <= kMissionKinds; ++kind) {
        for (double target : targets) {
            A().Mode = kind;
            A().Goes = target;
            EXPECT_EQ(MissionProgress(ctx, A()), 0) << "kind " << kind << ", target " << target;
            EXPECT_FALSE(MissionCompleted(ctx, A()));
        }
    }
    A().Mode = 7;
    A().Goes = 100;
    EXPECT_EQ(MissionProgress(ctx, A()), 0) << "a kind the program does not know";
    EXPECT_EQ(MissionTargetLabel(ctx, 7), u"");
}

// Running time is the unsigned 32-bit difference of millisecond ticks, cut to whole minutes. For
// the wrap row, 0xFFFF15A0 lies 60000 before the wrap, plus 120000 after it, which makes 3
// minutes. 0xFFFFFFFF ms is 49 days 17 hours 2 minutes 47 seconds. A start of 10000000 seen at
// 1000 wraps to 4284968296 ms, which is 49 days 14 hours 16 minutes. Each row starts mission B
// again, so the start tick is that row's.
TEST_F(MissionsTest, RunningTimeCountsTheTicksSinceTheStart) {
    struct Case {
        const char* what;
        std::uint32_t start, now;
        const char16_t* text;
    } cases[] = {
        {"just started", 1000, 1000, u"Running 0 Days 0 Hours 0 Minutes"},
        {"a minute is whole", 1000, 1000 + 59999, u"Running 0 Days 0 Hours 0 Minutes"},
        {"1 day 2 hours 3 minutes", 1000, 1000 + 86400000 + 2 * 3600000 + 3 * 60000,
         u"Running 1 Days 2 Hours 3 Minutes"},
        {"the tick count wraps after 49.7 days", 0xFFFF15A0u, 120000,
         u"Running 0 Days 0 Hours 3 Minutes"},
        {"the longest time the tick count tells", 0, 0xFFFFFFFFu,
         u"Running 49 Days 17 Hours 2 Minutes"},
        {"after a restart the old start lies ahead of the new count", 10000000, 1000,
         u"Running 49 Days 14 Hours 16 Minutes"},
    };
    for (const Case& c : cases) {
        world.clock.ticks = c.start;
        ASSERT_TRUE(StartMission(ctx, MissionId::B, kStepsGoal, "100"));
        world.clock.ticks = c.now;
        EXPECT_EQ(MissionRunningText(ctx, B()), c.text) << c.what;
        EXPECT_EQ(MissionViewOf(ctx, MissionId::B).RunningText, c.text) << c.what;
    }
}

// Kind texts are checked both directly and through the view's KindTexts, and the distance label
// follows the unit mode. The time kind is offered with no watch and for K8A and K9D, but not for
// RT7 or K9F.
TEST_F(MissionsTest, PageTextsFollowKindUnitModeAndWatch) {
    EXPECT_EQ(MissionGroupText(ctx, MissionId::A), u"Mission/Target-A");
    EXPECT_EQ(MissionGroupText(ctx, MissionId::B), u"Mission/Target-B");
    EXPECT_EQ(MissionRunText(ctx), u"Start");
    EXPECT_EQ(MissionStopText(ctx), u"Stop");

    const char16_t* kinds[] = {u"Steps", u"Distances", u"Times", u"KCals"};
    const char16_t* labels[] = {u"Target Steps", u"Target Distance(Km)", u"Target Time(Hours)",
                                u"Target Calorie(KCal)"};
    MissionView view = MissionViewOf(ctx, MissionId::B);
    for (int kind = 0; kind < kMissionKinds; ++kind) {
        EXPECT_EQ(MissionKindText(ctx, kind), kinds[kind]);
        EXPECT_EQ(view.KindTexts[static_cast<std::size_t>(kind)], kinds[kind]);
        EXPECT_EQ(MissionTargetLabel(ctx, kind), labels[kind]);
    }
    ctx.appSettings.UnitMode = 1;
    EXPECT_EQ(MissionTargetLabel(ctx, kDistanceGoal), u"Target Distance(Mile)");

    const std::pair<const char*, bool> timeOffered[] = {
        {"", true}, {"K8A", true}, {"K9D", true}, {"RT7", false}, {"K9F", false}};
    for (const auto& [model, offered] : timeOffered) {
        ctx.watch.ModelCode = model;
        EXPECT_EQ(TimeKindOffered(ctx.watch), offered) << model;
    }
}

// The file already holds a mission section. With the folder read-only, the start still succeeds
// and sets status 1, the host gets exactly one message, and the file bytes stay unchanged. The
// checks run inside the lambda, while the folder is still read-only.
TEST_F(MissionsTest, SettingsThatCannotBeWrittenAreToldAndTheMissionRunsAnyway) {
    WriteBytes(ctx.settingsFile.Path(), "[Mission]\r\nA_Status=0\r\n");
    bool toldAndRunning = RunWithFolderReadOnly(world.dir.Path(), [&] {
        bool started = StartMission(ctx, MissionId::A, kStepsGoal, "100");
        return started && A().Status == 1 && world.host.messages.size() == 1;
    });
    EXPECT_TRUE(toldAndRunning);
    EXPECT_EQ(SettingsBytes(), "[Mission]\r\nA_Status=0\r\n");
}

} // namespace
