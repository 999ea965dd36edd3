/*
 * Checks the sleep report: what AnalyseSleep returns for a window (chart axes, labels, the figure
 * texts and the title), the texts shown before any analysis, the debug title, and the date labels
 * across month, year and leap-day edges. It also checks that, without a seed, the random jitter is
 * seeded from the test clock. The last test shows which source LoadSleepCounts reads a month's
 * counts from for each watch model. Night data comes from NightMonth and OrdinaryNight, which fill
 * a month buffer minute by minute.
 */
#include "analysis/SleepReport.h"
#include "analysis/SleepCounts.h"
#include "analysis/SleepNights.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

TEST(SleepReport, TheDefaultNightRunsFromEightInTheEveningToNineNextMorning) {
    TestWorld world;
    SleepWindow window = OpenSleepWindow(world.ctx, 2017, 10, 31);

    SleepResult r = AnalyseSleep(world.ctx, NightMonth().Counts(), window);

    // The window 20..33 spans 13 hours, and 13 × 60 + 1 = 781, which is one point per minute with
    // both ends included. The chart's X axis is in hours, and Y runs from -50 to 100.
    EXPECT_EQ(r.Night.Points.size(), 781u);
    EXPECT_EQ(r.Chart.XMin, 20.0);
    EXPECT_EQ(r.Chart.XMax, 33.0);
    EXPECT_EQ(r.Chart.YMin, -50.0);
    EXPECT_EQ(r.Chart.YMax, 100.0);
    EXPECT_EQ(r.Chart.YDecimals, 0);
    EXPECT_EQ(r.Chart.StartDateLabel, u"10/31");
    EXPECT_EQ(r.Chart.EndDateLabel, u"11/01");
    EXPECT_EQ(r.Chart.YTitle, u"Sleep Time");
    EXPECT_EQ(r.Chart.XTitle, u"");
    EXPECT_EQ(r.Chart.AwakeText, u"Awake");
    EXPECT_EQ(r.Chart.SleepText, u"Sleep");
    EXPECT_EQ(r.Chart.DeepSleepText, u"Deep-Sleep");
    EXPECT_EQ(r.Title, u"2017-10-31 Sleep Quaility ...");
}

TEST(SleepReport, FiguresCarryTheirCaptionsOnASecondLine) {
    TestWorld world;
    // The trailing 7u is the seed, which fixes the jitter so the figures come out the same on
    // every run. Each figure text holds the value, a newline and then its caption.
    SleepResult r = AnalyseSleep(world.ctx, OrdinaryNight().Counts(), {2017, 10, 10, 20, 33}, 7u);

    EXPECT_EQ(r.Texts.BedTime, u"22:24\nBed Time");
    EXPECT_EQ(r.Texts.WakeTime, u"06:56\nAwake Time");
    EXPECT_EQ(r.Texts.SleepTime, u"08:31\nSleep Time");
    EXPECT_EQ(r.Texts.Efficiency, u"98%\nEfficiency");
}

// With no counts in the buffer, bed time falls back to the window start, wake time is one minute
// later, and sleep time and efficiency are zero.
TEST(SleepReport, AnEmptyNightShowsTheStartHourAndNoSleep) {
    TestWorld world;
    SleepResult r = AnalyseSleep(world.ctx, NightMonth().Counts(), {2017, 10, 10, 22, 33});

    EXPECT_EQ(r.Texts.BedTime, u"22:00\nBed Time");
    EXPECT_EQ(r.Texts.WakeTime, u"22:01\nAwake Time");
    EXPECT_EQ(r.Texts.SleepTime, u"00:00\nSleep Time");
    EXPECT_EQ(r.Texts.Efficiency, u"0%\nEfficiency");
}

// Before any analysis the efficiency reads "00%", two digits, unlike the "0%" produced by
// analysing an empty night.
TEST(SleepReport, BeforeTheFirstAnalysisTheFiguresReadZero) {
    TestWorld world;
    SleepTexts t = InitialSleepTexts(world.ctx);

    EXPECT_EQ(t.BedTime, u"00:00\nBed Time");
    EXPECT_EQ(t.WakeTime, u"00:00\nAwake Time");
    EXPECT_EQ(t.SleepTime, u"00:00\nSleep Time");
    EXPECT_EQ(t.Efficiency, u"00%\nEfficiency");
}

TEST(SleepReport, TheDebugTitleEndsInDebug) {
    TestWorld world;
    // The month and day are not padded in the title, and the true flag appends "(DEBUG)".
    EXPECT_EQ(SleepDialogTitle(world.ctx, {2017, 3, 5, 20, 33}, true),
              u"2017-3-5 Sleep Quaility ...(DEBUG)");
}

TEST(SleepReport, DateLabelsNameTheNextDayWhenTheWindowReachesIntoIt) {
    // Labels pad the month with a space to two places and the day with a zero. The end label is
    // the next day once the end hour reaches 24 (8..24 gives 10/11, 8..23 gives 10/10), rolling
    // over months, years and February in both 1900 and 2000.
    struct Case {
        SleepWindow window;
        const char16_t* start;
        const char16_t* end;
    } const cases[] = {
        {{2017, 10, 10, 20, 33}, u"10/10", u"10/11"}, {{2017, 10, 10, 8, 24}, u"10/10", u"10/11"},
        {{2017, 10, 10, 8, 23}, u"10/10", u"10/10"},  {{2017, 9, 30, 20, 33}, u" 9/30", u"10/01"},
        {{2017, 12, 31, 20, 33}, u"12/31", u" 1/01"}, {{1900, 2, 28, 20, 33}, u" 2/28", u" 3/01"},
        {{2000, 2, 28, 20, 33}, u" 2/28", u" 2/29"},
    };
    TestWorld world;
    for (const Case& c : cases) {
        SleepChartSetup chart = SleepChart(world.ctx, c.window);
        EXPECT_EQ(chart.StartDateLabel, c.start);
        EXPECT_EQ(chart.EndDateLabel, c.end);
    }
}

// With no seed argument, AnalyseSleep seeds its std::mt19937 from clock.seed. Building the same
// generator with 99 and passing it to ComputeSleepNight must give identical depths.
TEST(SleepReport, WithoutASeedTheClockSeedsTheJitter) {
    TestWorld world;
    world.clock.seed = 99;
    SleepWindow window{2017, 10, 10, 20, 33};
    NightMonth month = OrdinaryNight();

    SleepResult fromClock = AnalyseSleep(world.ctx, month.Counts(), window);
    std::mt19937 gen(99);
    SleepNight seeded = ComputeSleepNight(month.Counts(), window, gen);

    EXPECT_EQ(fromClock.Night.Depth, seeded.Depth);
}

// Which month the night is read from, by watch model: the same day holds a different marker
// count in the Step file, the Pedo file and the report page's buffer.
TEST(SleepReport, CountsComeFromTheStepFileForRT7AndK9FElseFromThePedoMonth) {
    // The cell for 23:00 on the 10th gets a different marker in each source, so the value read
    // back names the source it came from.
    constexpr int kCell = CellIndex(10, 23, 0);
    constexpr std::uint16_t kStep = 11, kPedo = 22, kHeld = 33;
    struct Case {
        const char* model;
        bool stepFile;
        int heldMonth; // the month in the report page's buffer; 0 for no buffer
        std::uint16_t expected;
    } const cases[] = {
        {"RT7", true, 10, kStep}, {"K9F", true, 10, kStep},
        {"RT7", false, 10, 0}, // a missing Step file is an empty month, whatever else there is
        {"K8A", true, 10, kHeld}, {"K8A", true, 9, kPedo}, // a week view that began in September
        {"", true, 0, kPedo},
    };
    for (const Case& c : cases) {
        TestWorld world;
        world.ctx.watch.ModelCode = c.model;
        // One array is saved twice: first with the Step marker to the Step file, then overwritten
        // with the Pedo marker and saved as the Pedo month.
        MonthStepArray file{};
        file[kCell] = kStep;
        if (c.stepFile) {
            ASSERT_TRUE(SaveMonth(world.ctx.work, 2017, 10, MonthKind::Step, file));
        }
        file[kCell] = kPedo;
        ASSERT_TRUE(SaveMonth(world.ctx.work, 2017, 10, MonthKind::Pedo, file));
        MonthStepArray held{};
        held[kCell] = kHeld;
        // A null pointer means no buffer. The buffer is used only when its month is the one asked
        // for, which is why held month 9 falls back to the Pedo file.
        HeldMonthCounts report{c.heldMonth ? &held : nullptr, 2017, c.heldMonth};

        MonthStepArray counts;
        // Filling with 999 shows whether LoadSleepCounts overwrote the whole array; the
        // neighbouring cell must read 0.
        counts.fill(999);
        LoadSleepCounts(world.ctx, 2017, 10, report, counts);

        EXPECT_EQ(counts[kCell], c.expected) << c.model << ", held month " << c.heldMonth;
        EXPECT_EQ(counts[kCell + 1], 0) << c.model;
    }
}

} // namespace
