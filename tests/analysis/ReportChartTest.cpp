/*
 * Checks the report working set. For the selected date and a view mode, Compute reads the month
 * step file, builds the chart frame, the point series, the rows and the scale maxima, and returns
 * whether it computed anew. The fixture writes month files with Walk and Save and sets the date
 * with Select. ClearCache drops the held month so the file is read again, while ForgetView only
 * makes the next Compute rebuild from what is held. Tests cover frames per view and display mode,
 * per-minute scales and windows, cache reuse, and flat views for missing files and bad dates.
 */
#include "ReportFixture.h"

#include "app/Context.h"

#include <algorithm>
#include <filesystem>

namespace {

// displayMode 1 draws bars and, in the day view, turns the hourly points into minute points.
struct FrameCase {
    int mode; // as stored in ReportMode
    int displayMode;
    int points;
    double xFrom, xTo;
    int pointsPerUnit;
    int xTitleMessage;
    int labelStyle;
    bool bars;
};

// Points are hours in the month view (31 × 24 = 744) and the week view (7 × 24 = 168), and in the
// day view 24 hours, or 24 × 60 = 1440 minutes per minute. PointsPerUnit counts points per x-axis
// unit. Mode 7 falls back to the month frame.
const FrameCase kFrameCases[] = {
    {0, 0, 744, 1.0, 31.99, 24, 8, 2, false},
    {1, 0, 168, 0.0, 6.99, 24, 54, 1, false},
    {2, 0, 24, 0.0, 24.0, 1, 7, 0, false},
    {0, 1, 744, 1.0, 31.99, 24, 8, 2, true},
    {1, 1, 168, 0.0, 6.99, 24, 54, 1, true},
    {2, 1, 1440, 0.0, 24.0, 60, 7, 0, true},  // the per-minute day view
    {7, 0, 744, 1.0, 31.99, 24, 8, 2, false}, // an unknown mode shows the month
};

TEST_F(ReportWorkingSetTest, EachViewHasItsChartFrame) {
    MonthStepArray march = Empty();
    Walk(march, 7, 8, 0, 10, 100);
    Save(2017, 3, march);
    Select(2017, 3, 7);

    // ClearCache before each Compute, so every row computes afresh; the series length must always
    // match Points.
    for (const FrameCase& c : kFrameCases) {
        ctx.appSettings.DisplayMode = c.displayMode;
        set.ClearCache();
        set.Compute(ctx, c.mode);
        const ChartFrame& f = set.Frame();
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", display " << c.displayMode);
        EXPECT_EQ(f.Points, c.points);
        EXPECT_EQ(set.Series().size(), static_cast<std::size_t>(c.points));
        EXPECT_EQ(f.XFrom, c.xFrom);
        EXPECT_EQ(f.XTo, c.xTo);
        EXPECT_EQ(f.PointsPerUnit, c.pointsPerUnit);
        EXPECT_EQ(f.XTitleMessage, c.xTitleMessage);
        EXPECT_EQ(f.XLabelStyle, c.labelStyle);
        EXPECT_EQ(f.Bars, c.bars);
        EXPECT_EQ(f.LeftTitleMessage, 6);
        EXPECT_EQ(f.RightTitleMessage, 10);
    }
}

struct ScaleCase {
    int largestSum;
    int scale;
};

// The largest per-minute sum sets the scale by raising its leading digit by one and zeroing the
// rest: 1234 gives 2000 and 2000 gives 3000. The least scale is 100, which both 80 and 100 get.
// The loop splits the sum into successive minutes of at most 60000 each.
TEST_F(ReportWorkingSetTest, PerMinuteScaleRoundsTheLargestSumUpPastItsLeadingDigit) {
    const ScaleCase cases[] = {{80, 100},    {100, 100},     {101, 200},      {1234, 2000},
                               {2000, 3000}, {20000, 30000}, {150000, 200000}};
    ctx.appSettings.DisplayMode = 1;
    Select(2017, 3, 15);
    for (const ScaleCase& c : cases) {
        MonthStepArray march = Empty();
        for (int minute = 0, left = c.largestSum; left > 0; ++minute, left -= 60000)
            Walk(march, 15, 12, minute, 1, std::min(left, 60000));
        Save(2017, 3, march);
        set.ClearCache();

        set.Compute(ctx, kDayView);

        EXPECT_EQ(set.StepScaleMax(), c.scale) << c.largestSum;
    }
}

TEST_F(ReportWorkingSetTest, PerMinuteCalorieScaleKeepsTheHourlyPeak) {
    ctx.appSettings.DisplayMode = 1;
    MonthStepArray march = Empty();
    Walk(march, 15, 12, 0, 1, 1234);
    Save(2017, 3, march);
    Select(2017, 3, 15);

    set.Compute(ctx, kDayView);

    EXPECT_EQ(set.StepScaleMax(), 2000);
    EXPECT_NEAR(set.CalorieScaleMax(), 52.670205, 1e-9); // an hour at 1,234 steps
}

// Each point sums the 60 minutes from 30 before it to 29 after, shifted to stay inside the month.
// Point 30 still holds minute 0 (7 + 11 = 18), point 31 only minute 59, and point 89 is the last
// to reach it. On 29 February, point 1410 covers 23:00 to 23:59, so the 500 steps on day 30 never
// enter. SlightMoving 50 removes none of these small counts.
TEST_F(ReportWorkingSetTest, PerMinuteSumsAreUnfilteredAndStayInsideTheMonth) {
    ctx.appSettings.DisplayMode = 1;
    ctx.appSettings.SlightMoving = 50;
    MonthStepArray february = Empty();
    Walk(february, 1, 0, 0, 1, 7); // counts within the filter still count here
    Walk(february, 1, 0, 59, 1, 11);
    Walk(february, 29, 22, 59, 1, 3);
    Walk(february, 29, 23, 0, 1, 4);
    Walk(february, 30, 0, 0, 1, 500); // a day February lacks
    Save(2016, 2, february);

    Select(2016, 2, 1);
    set.Compute(ctx, kDayView);
    auto first = set.Series();
    EXPECT_EQ(first[0], 18); // the window starts at the month's first minute
    EXPECT_EQ(first[30], 18);
    EXPECT_EQ(first[31], 11);
    EXPECT_EQ(first[89], 11);
    EXPECT_EQ(first[90], 0);

    Select(2016, 2, 29);
    set.Compute(ctx, kDayView);
    auto last = set.Series();
    EXPECT_EQ(last[1409], 7);
    EXPECT_EQ(last[1410], 4); // from here on the month's last 60 minutes
    EXPECT_EQ(last[1439], 4);
}

// Point 1439 of the 28th spans minutes 1409 to 1468, so it reaches 00:10 on the 29th, minute 1450.
TEST_F(ReportWorkingSetTest, PerMinuteViewCountsFebruary2100AsTwentyNineDays) {
    ctx.appSettings.DisplayMode = 1;
    MonthStepArray february = Empty();
    Walk(february, 29, 0, 10, 1, 9);
    Save(2100, 2, february);
    Select(2100, 2, 28);

    set.Compute(ctx, kDayView);

    EXPECT_EQ(set.Series()[1439], 9); // the window runs on into the 29th
}

// recomputed is what the second Compute must return.
struct CacheCase {
    const char* what;
    int firstMode;
    SelectedDate first;
    int secondMode;
    SelectedDate second;
    bool recomputed;
};

// The month view reuses its result across days of one month, and the day view recomputes for any
// other day. The week view recomputes for another date even when both weeks begin in the same
// month. Switching view recomputes.
const CacheCase kCacheCases[] = {
    {"same view, same date", 0, {2015, 3, 0, 1}, 0, {2015, 3, 0, 1}, false},
    {"month view, another day", 0, {2015, 3, 0, 1}, 0, {2015, 3, 4, 12}, false},
    {"month view, another month", 0, {2015, 3, 0, 1}, 0, {2015, 4, 3, 1}, true},
    {"day view, same day", 2, {2015, 3, 0, 1}, 2, {2015, 3, 0, 1}, false},
    {"day view, another day", 2, {2015, 3, 0, 1}, 2, {2015, 3, 1, 2}, true},
    {"week view, same date", 1, {2015, 4, 3, 1}, 1, {2015, 4, 3, 1}, false},
    {"week view, another day of the week", 1, {2015, 4, 3, 1}, 1, {2015, 4, 4, 2}, true},
    // Both weeks begin in March and both dates are a 1st.
    {"week view, the 1st of the next month", 1, {2015, 3, 0, 1}, 1, {2015, 4, 3, 1}, true},
    {"another view, same date", 0, {2015, 3, 0, 1}, 2, {2015, 3, 0, 1}, true},
};

TEST_F(ReportWorkingSetTest, SameViewIsNotComputedAgain) {
    MonthStepArray month = Empty();
    Walk(month, 1, 8, 0, 10, 100);
    Save(2015, 3, month);
    Save(2015, 4, month);

    for (const CacheCase& c : kCacheCases) {
        set.ClearCache();
        ctx.selectedDate = c.first;
        ASSERT_TRUE(set.Compute(ctx, c.firstMode)) << c.what;
        ctx.selectedDate = c.second;
        EXPECT_EQ(set.Compute(ctx, c.secondMode), c.recomputed) << c.what;
    }
}

// After the file changes on disk, ForgetView rebuilds from the held month and still finds one row;
// only ClearCache reads the file again and sees the second walk.
TEST_F(ReportWorkingSetTest, MonthFilesAreReadAgainOnlyAfterTheCacheIsCleared) {
    MonthStepArray march = Empty();
    Walk(march, 3, 8, 0, 1, 100);
    Save(2015, 3, march);
    Select(2015, 3, 3);
    set.Compute(ctx, kDayView);
    Walk(march, 3, 9, 0, 1, 200);
    Save(2015, 3, march);

    set.ForgetView();
    ASSERT_TRUE(set.Compute(ctx, kDayView));
    EXPECT_EQ(set.Rows().size(), 1u); // computed again from the month held

    set.ClearCache();
    ASSERT_TRUE(set.Compute(ctx, kDayView));
    EXPECT_EQ(set.Rows().size(), 2u);
}

enum class Damage { Missing, Unreadable };

// A missing file and a directory in its place give the same result in every view: no rows, no
// nonzero points, a full-length series, scales of 100, month 6 held, and a second Compute that
// returns false.
TEST_F(ReportWorkingSetTest, MonthWithoutAReadableFileShowsAFlatEmptyView) {
    ctx.appSettings.SlightMoving = 0;
    for (Damage damage : {Damage::Missing, Damage::Unreadable}) {
        std::filesystem::path file =
            MonthFolder(ctx.work) / MonthFileName(2015, 6, MonthKind::Pedo);
        std::filesystem::remove_all(file);
        if (damage == Damage::Unreadable)
            std::filesystem::create_directories(file); // opens, but cannot be read
        for (int mode : {kMonthView, kWeekView, kDayView}) {
            SCOPED_TRACE(testing::Message()
                         << "mode " << mode
                         << (damage == Damage::Missing ? ", missing" : ", unreadable"));
            set.ClearCache();
            Select(2015, 6, 10); // the week of 7 to 13 June lies in June
            ASSERT_TRUE(set.Compute(ctx, mode));

            EXPECT_TRUE(set.Rows().empty());
            EXPECT_TRUE(NonZeroPoints().empty());
            EXPECT_EQ(set.Series().size(), static_cast<std::size_t>(set.Frame().Points));
            EXPECT_EQ(set.StepScaleMax(), 100);
            EXPECT_EQ(set.CalorieScaleMax(), 100.0);
            EXPECT_EQ(set.HeldMonth(), 6);
            EXPECT_FALSE(set.Compute(ctx, mode)); // not tried again
        }
    }
}

// Dates that are no calendar day (month 0 or 13, 29 February 2015, day 0, year 0, 31 April) still
// compute, with no rows and the least step scale of 100.
TEST_F(ReportWorkingSetTest, ADateThatIsNoCalendarDayShowsAFlatView) {
    for (SelectedDate date :
         {SelectedDate{2015, 0, 0, 1}, SelectedDate{2015, 13, 0, 1}, SelectedDate{2015, 2, 0, 29},
          SelectedDate{2015, 3, 0, 0}, SelectedDate{0, 3, 0, 1}, SelectedDate{2015, 4, 0, 31}}) {
        ctx.selectedDate = date;
        for (int mode : {kWeekView, kDayView}) {
            set.ClearCache();
            ASSERT_TRUE(set.Compute(ctx, mode));
            EXPECT_TRUE(set.Rows().empty());
            EXPECT_EQ(set.StepScaleMax(), 100);
        }
    }
}

} // namespace
