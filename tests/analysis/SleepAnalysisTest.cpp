#include "analysis/SleepAnalysis.h"
#include "analysis/SleepNights.h"
#include "analysis/SleepReport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const SleepWindow kNightOf10th{2017, 10, 10, 20, 33};

SleepNight Analyse(const NightMonth& month, const SleepWindow& window, unsigned seed = 1) {
    std::mt19937 gen(seed);
    return ComputeSleepNight(month.Counts(), window, gen);
}

int PositionOf(int minutesFromStartDay, const SleepWindow& window) {
    return minutesFromStartDay - window.StartHour * 60;
}

TEST(SleepAnalysis, ActivityLevelIsAHundredTimesTheLogarithmOfTheCount) {
    struct Case {
        unsigned count;
        int level;
    } const cases[] = {{0, 0},    {1, 0},     {2, 30},     {3, 47},
                       {10, 100}, {100, 200}, {1000, 300}, {65535, 481}};
    for (const Case& c : cases)
        EXPECT_EQ(ActivityLevel(c.count), c.level) << c.count << " steps";
}

TEST(SleepAnalysis, AMinutesOwnCountOverridesItsDepth) {
    struct Case {
        int depth;
        unsigned count;
        int result;
    } const cases[] = {
        {2, 10, 2},           {60, 10, 60},      // 10 steps or fewer never override
        {2, 11, 25},          {3, 20, 34},       // 11..20 in deep sleep: count + 14
        {4, 11, 71},          {49, 20, 80},      // 11..20 in sleep: count + 60
        {50, 11, 79},         {100, 20, 70},     // 11..20 awake: 90 - count
        {60, 30, 50},         {4, 21, 59},       // more than 20 at depth 4 or more: 80 - count
        {3, 21, 91},          {0, 100, 170},     // more than 20 in deep sleep: count + 70
        {100, 65535, -65455}, {0, 65535, 65605}, // not clamped again
    };
    for (const Case& c : cases)
        EXPECT_EQ(OverrideDepth(c.depth, c.count), c.result)
            << c.count << " steps at depth " << c.depth;
}

TEST(SleepAnalysis, DepthClassesMeetAtFourAndFifty) {
    EXPECT_EQ(ClassOfDepth(-50), SleepClass::DeepSleep);
    EXPECT_EQ(ClassOfDepth(3), SleepClass::DeepSleep);
    EXPECT_EQ(ClassOfDepth(4), SleepClass::Sleep);
    EXPECT_EQ(ClassOfDepth(49), SleepClass::Sleep);
    EXPECT_EQ(ClassOfDepth(50), SleepClass::Awake);
}

TEST(SleepAnalysis, ANightWithoutCountsLiesAtTheBottomAndFindsNoSleep) {
    SleepNight night = Analyse(NightMonth(), kNightOf10th);

    ASSERT_EQ(night.Points.size(), 781u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_GE(night.Points[k].Y, 0) << k;
        EXPECT_LE(night.Points[k].Y, 2) << k;
    }
    EXPECT_TRUE(std::all_of(night.Points.begin() + 5, night.Points.end(),
                            [](const SleepPoint& p) { return p.Y == kNotWornDepth; }));
    EXPECT_EQ(night.Onset, 0);
    EXPECT_EQ(night.Wake, 0);
    SleepPlainFigures f = PlainSleepFigures(night);
    EXPECT_EQ(f.BedTime, "20:00");
    EXPECT_EQ(f.WakeTime, "20:01");
    EXPECT_EQ(f.SleepTime, "00:00");
    EXPECT_EQ(f.Efficiency, "0%");
}

TEST(SleepAnalysis, PointsRunFromTheStartHourMinuteByMinute) {
    SleepNight night = Analyse(OrdinaryNight(), kNightOf10th);

    ASSERT_EQ(night.Points.size(), 781u);
    ASSERT_EQ(night.Depth.size(), 781u);
    EXPECT_DOUBLE_EQ(night.Points[0].X, 20.0);
    EXPECT_DOUBLE_EQ(night.Points[90].X, 21.5);
    EXPECT_DOUBLE_EQ(night.Points[780].X, 33.0);
    // Pottering about in the evening is awake; so is the morning.
    EXPECT_GT(night.Points[60].Y, 50);
    EXPECT_GT(night.Points[PositionOf(At(32, 0), kNightOf10th)].Y, 50);
}

// Bed and wake time come from where the awake minutes end and start again, which the jitter
// cannot move here: the evening's tail stays above 50 until 22:18 whatever it adds.
TEST(SleepAnalysis, AnOrdinaryNightGivesTheSameFiguresWhateverTheJitter) {
    NightMonth month = OrdinaryNight();
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SleepNight night = Analyse(month, kNightOf10th, seed);

        EXPECT_EQ(night.Onset, PositionOf(At(22, 24), kNightOf10th)) << "seed " << seed;
        EXPECT_EQ(night.Wake, PositionOf(At(30, 55), kNightOf10th)) << "seed " << seed;
        EXPECT_GE(night.LightMinutes, 50) << "the restless half hour is light sleep";
        EXPECT_LE(night.LightMinutes, 70);
        EXPECT_EQ(night.DeepMinutes + night.LightMinutes, 511);
        SleepPlainFigures f = PlainSleepFigures(night);
        EXPECT_EQ(f.BedTime, "22:24");
        EXPECT_EQ(f.WakeTime, "06:56");
        EXPECT_EQ(f.SleepTime, "08:31");
        EXPECT_EQ(f.Efficiency, "98%");
    }
}

// A quiet sleeper who took the watch off for three quarters of an hour: the unworn minutes are
// drawn at the bottom and count as deep sleep.
TEST(SleepAnalysis, DeepSleepThroughoutGivesJustBelowAHundredPercent) {
    NightMonth month;
    month.Put(10, At(19, 45), At(25, 1), 1, 15)
        .Put(10, At(25, 45), At(30, 46), 1, 15)
        .Put(10, At(31, 0), At(34, 0), 25);

    SleepNight night = Analyse(month, kNightOf10th);

    EXPECT_EQ(night.Onset, 5);
    EXPECT_EQ(night.Wake, PositionOf(At(30, 55), kNightOf10th));
    EXPECT_EQ(night.DeepMinutes, 650);
    EXPECT_EQ(night.LightMinutes, 0);
    EXPECT_EQ(night.EfficiencyPercent, 99); // 650 x 100 / 651
    EXPECT_EQ(PlainSleepFigures(night).SleepTime, "10:50");
    for (int minute : {At(25, 1), At(25, 15), At(25, 31), At(25, 44)}) {
        int k = PositionOf(minute, kNightOf10th);
        EXPECT_EQ(night.Points[k].Y, kNotWornDepth) << minute;
        EXPECT_EQ(night.Depth[k], 0) << minute;
    }
    for (int minute : {At(25, 0), At(25, 16), At(25, 30), At(25, 45)})
        EXPECT_NE(night.Points[PositionOf(minute, kNightOf10th)].Y, kNotWornDepth) << minute;
}

// Awake for fewer than 15 positions is a stir; a longer run ends the night, and quiet minutes
// after it no longer move the wake time.
TEST(SleepAnalysis, OnlyAnAwakeRunOfFifteenPositionsEndsTheNight) {
    struct Case {
        const char* what;
        int upFrom, upTo; // 25 steps a minute, awake whatever the jitter
        int wake;
        int sleepMinutes;
    } const cases[] = {
        {"three minutes up at 02:00", At(26, 0), At(26, 3), At(30, 55), 647},
        {"twenty minutes up at 03:00", At(27, 0), At(27, 20), At(26, 55), 410},
    };
    for (const Case& c : cases) {
        NightMonth month;
        month.Put(10, At(19, 45), At(30, 46), 1, 15)
            .Put(10, c.upFrom, c.upTo, 25)
            .Put(10, At(31, 0), At(34, 0), 25);

        SleepNight night = Analyse(month, kNightOf10th);

        EXPECT_EQ(night.Onset, 5) << c.what;
        EXPECT_EQ(night.Wake, PositionOf(c.wake, kNightOf10th)) << c.what;
        EXPECT_EQ(night.SleepMinutes, c.sleepMinutes) << c.what;
    }
}

// Taking the watch off with the last steps just before the window finds an onset and no
// position after it: the night then wakes where it fell asleep, not before it.
TEST(SleepAnalysis, AnOnsetWithoutWakeWakesWhereItFellAsleep) {
    NightMonth month;
    month.Put(10, At(19, 50), At(19, 51), 100);

    SleepNight night = Analyse(month, kNightOf10th);

    EXPECT_EQ(night.Onset, 5);
    EXPECT_EQ(night.Wake, 5);
    SleepPlainFigures f = PlainSleepFigures(night);
    EXPECT_EQ(f.BedTime, "20:05");
    EXPECT_EQ(f.WakeTime, "20:06");
    EXPECT_EQ(f.SleepTime, "00:00");
    EXPECT_EQ(f.Efficiency, "0%");
}

// With three steps every minute the running sum is flat, so the depth is 47 plus the jitter.
TEST(SleepAnalysis, TheJitterWandersByTheTopThreeBitsOfOneDrawPerMinute) {
    NightMonth month;
    month.Put(10, 0, 2 * kDayMinutes, 3);
    std::mt19937 gen(1234);

    SleepNight night = ComputeSleepNight(month.Counts(), kNightOf10th, gen);

    std::mt19937 expected(1234);
    int jitter = 0;
    for (std::size_t j = 0; j < night.Depth.size(); ++j) {
        unsigned r = expected() >> 29;
        jitter = std::clamp(jitter + (r >= 5) - (r <= 2), -2, 2);
        ASSERT_EQ(night.Depth[j], 47 + jitter) << "position " << j;
    }
    EXPECT_EQ(gen(), expected()) << "one draw per position, none for the minutes before";
}

// Ten steps every minute put the running sum at 100, so the jitter can only pull it down.
TEST(SleepAnalysis, TheDepthIsHeldAtAHundredBeforeTheCountOverridesIt) {
    NightMonth month;
    month.Put(10, 0, 2 * kDayMinutes, 10);

    SleepNight night = Analyse(month, kNightOf10th);

    auto [lowest, highest] = std::minmax_element(night.Depth.begin(), night.Depth.end());
    EXPECT_EQ(*highest, 100);
    EXPECT_GE(*lowest, 98);
}

TEST(SleepAnalysis, MinutesPastTheEndOfTheMonthCountAsNothing) {
    struct Case {
        const char* what;
        SleepWindow window;
    } const cases[] = {
        {"last day of October, window to the end of the next day", {2017, 10, 31, 20, 48}},
        {"November has no 31st, whatever its cells hold", {2017, 11, 30, 20, 33}},
    };
    for (const Case& c : cases) {
        NightMonth month;
        month.Put(c.window.Day, At(20, 0), At(24, 0), 1, 15);
        if (c.window.Day == 30)
            month.Put(31, 0, kDayMinutes, 25);

        SleepNight night = Analyse(month, c.window);

        ASSERT_EQ(night.Points.size(), static_cast<std::size_t>((c.window.EndHour - 20) * 60 + 1));
        EXPECT_TRUE(std::all_of(night.Points.begin() + PositionOf(At(24, 0), c.window),
                                night.Points.end(),
                                [](const SleepPoint& p) { return p.Y == kNotWornDepth; }))
            << c.what;
    }
}

TEST(SleepAnalysis, AWholeTwoDayWindowHas2881Positions) {
    SleepWindow window{2017, 10, 10, 0, 48};
    SleepNight night = Analyse(OrdinaryNight(), window);

    ASSERT_EQ(night.Points.size(), 2881u);
    EXPECT_DOUBLE_EQ(night.Points.back().X, 48.0);
    EXPECT_EQ(night.Onset, PositionOf(At(22, 24), window));
}

} // namespace
