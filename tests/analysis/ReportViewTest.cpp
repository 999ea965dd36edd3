/*
 * Checks what ReportWorkingSet::Compute builds for the month, week and day views: the rows' text
 * cells, the hourly step series drawn as a curve, its scale maxima, and the column headers. Tests
 * save month files through the fixture, select a date and compute a view. They compare Shown and
 * NonZeroPoints with figures worked out by hand. With 70 cm steps, distance is steps × 0.7 m, and
 * steps per second and speed divide by the period's length. Calories grow with the steps: 42.683
 * for 1000 and 2.561 for 60.
 */
#include "ReportFixture.h"

#include "app/Context.h"

namespace {

using Row = std::array<std::string, 6>;
using Rows = std::vector<Row>;

TEST_F(ReportWorkingSetTest, MonthWithDataOnOneDayShowsOneRowAndOnlyThatDaysCurve) {
    MonthStepArray march = Empty();
    Walk(march, 3, 8, 0, 10, 100);
    Save(2015, 3, march);
    Select(2015, 3, 17);

    ASSERT_TRUE(set.Compute(ctx, kMonthView));

    // The single row is the 3rd: 1000 steps over 540 seconds make 1.85 steps/s, and 0.700 km over
    // 0.15 hours make 4.667 km/h.
    ASSERT_EQ(set.Rows().size(), 1u);
    // Cells[0] is the row number right-aligned to four characters.
    EXPECT_EQ(set.Rows()[0].Cells[0], "   1");
    // Ten active minutes last nine: 08:00 is where the walk starts.
    EXPECT_EQ(Shown(),
              (Rows{{"2015/03/03", "1000   ", "1.85   ", "0.700   ", "4.667   ", "42.683   "}}));
    // The series has one point per hour of March's 31 days, and the walk on day 3 at hour 8 lands
    // at index 2 * 24 + 8.
    EXPECT_EQ(set.Series().size(), 744u);
    EXPECT_EQ(NonZeroPoints(), (std::vector<std::pair<int, int>>{{2 * 24 + 8, 1000}}));
    EXPECT_EQ(set.StepScaleMax(), 1000);
    EXPECT_NEAR(set.CalorieScaleMax(), 42.6825, 1e-9); // an hour at 1,000 steps
}

TEST_F(ReportWorkingSetTest, MonthRowsCountOneAndTwoActiveMinutesAsOneAndSkipFilteredDays) {
    ctx.appSettings.SlightMoving = 5;
    MonthStepArray month = Empty();
    Walk(month, 1, 7, 0, 1, 60);    // one minute
    Walk(month, 2, 7, 0, 1, 60);    // two minutes far apart
    Walk(month, 2, 19, 30, 1, 60);  //
    Walk(month, 4, 12, 0, 30, 5);   // only slight movement: no row
    Walk(month, 30, 10, 0, 4, 26);  // with a slight minute between walks that is left out
    // Overwrites 10:02 of the walk above with a slight 5, leaving 26 at 10:00, 10:01 and 10:03.
    // That is 78 steps, and the three active minutes count as 120 seconds, giving 0.65 steps/s.
    Walk(month, 30, 10, 2, 1, 5);   //
    Walk(month, 31, 23, 59, 1, 70); // the last minute of the month
    Save(2017, 5, month);
    Select(2017, 5, 1);

    set.Compute(ctx, kMonthView);

    EXPECT_EQ(Shown(), (Rows{
                           {"2017/05/01", "60   ", "1.00   ", "0.042   ", "2.520   ", "2.561   "},
                           {"2017/05/02", "120   ", "2.00   ", "0.084   ", "5.040   ", "5.122   "},
                           {"2017/05/30", "78   ", "0.65   ", "0.055   ", "1.638   ", "3.329   "},
                           {"2017/05/31", "70   ", "1.17   ", "0.049   ", "2.940   ", "2.988   "},
                       }));
    // Numbers follow row order, not the date, so the 31st is row 4.
    EXPECT_EQ(set.Rows()[3].Cells[0], "   4");
    EXPECT_EQ(set.StepScaleMax(), 100); // never below 100
}

// One day holding the cases a day view must get right, with SlightMoving 5.
class ReportDayViewTest : public ReportWorkingSetTest {
protected:
    // Fills 7 March 2017 with walks and slight minutes that test where day periods start and end.
    // Day 6 at 23:59 and day 8 from 00:00 are filled as well, so the view has to cut at midnight.
    ReportDayViewTest() {
        ctx.appSettings.SlightMoving = 5;
        MonthStepArray march = Empty();
        Walk(march, 7, 8, 0, 10, 100);  // 08:00..08:09
        Walk(march, 7, 9, 55, 11, 30);  // across the hour
        Walk(march, 7, 12, 0, 1, 50);   // a single minute
        Walk(march, 7, 13, 0, 2, 40);   // two minutes
        Walk(march, 7, 15, 0, 8, 20);   // split by a slight minute at 15:05
        // Overwrites 15:05 of the walk above with a slight 5, which splits 15:00..15:07 into two
        // periods.
        Walk(march, 7, 15, 5, 1, 5);    //
        Walk(march, 7, 23, 50, 10, 60); // through 23:59
        Walk(march, 8, 0, 0, 5, 90);    // the next day goes on but is not this view's
        Walk(march, 6, 23, 59, 1, 80);  // nor is the day before
        Save(2017, 3, march);
        Select(2017, 3, 7);
    }
};

TEST_F(ReportDayViewTest, RowsAreTheActivityPeriods) {
    // 09:55 ~ 10:05 counts as 600 seconds, so 330 / 600 = 0.55 steps/s; 23:50 ~ 23:59 counts as
    // 540 seconds, so 600 / 540 = 1.11.
    ASSERT_TRUE(set.Compute(ctx, kDayView));

    EXPECT_EQ(
        Shown(),
        (Rows{
            {"2017/03/07 08:00 ~ 08:09", "1000   ", "1.85   ", "0.700   ", "4.667   ", "42.683   "},
            {"2017/03/07 09:55 ~ 10:05", "330   ", "0.55   ", "0.231   ", "1.386   ", "14.085   "},
            // One minute: D = 0 counts as one minute everywhere.
            {"2017/03/07 12:00 ~ 12:00", "50   ", "0.83   ", "0.035   ", "2.100   ", "2.134   "},
            {"2017/03/07 13:00 ~ 13:01", "80   ", "1.33   ", "0.056   ", "3.360   ", "3.415   "},
            {"2017/03/07 15:00 ~ 15:04", "100   ", "0.42   ", "0.070   ", "1.050   ", "4.268   "},
            {"2017/03/07 15:06 ~ 15:07", "40   ", "0.67   ", "0.028   ", "1.680   ", "1.707   "},
            {"2017/03/07 23:50 ~ 23:59", "600   ", "1.11   ", "0.420   ", "2.800   ", "25.610   "},
        }));
    // The seventh row is numbered 7, right-aligned.
    EXPECT_EQ(set.Rows()[6].Cells[0], "   7");
}

TEST_F(ReportDayViewTest, CurveIsTheHourlySumsOfFilteredCounts) {
    set.Compute(ctx, kDayView);

    EXPECT_EQ(set.Series().size(), 24u);
    // Hour 9 holds 09:55..09:59, 5 × 30 = 150, and hour 10 holds the rest, 6 × 30 = 180. Hour 15
    // is 7 × 20 = 140 because the slight 5 at 15:05 is not added.
    EXPECT_EQ(NonZeroPoints(),
              (std::vector<std::pair<int, int>>{
                  {8, 1000}, {9, 150}, {10, 180}, {12, 50}, {13, 80}, {15, 140}, {23, 600}}));
    EXPECT_EQ(set.StepScaleMax(), 1000);
}

TEST_F(ReportDayViewTest, RowsRememberThePeriodTheyStandFor) {
    set.Compute(ctx, kDayView);

    // Row 1 is the period that crosses from the 9 o'clock hour into the 10 o'clock hour.
    const ReportRow& row = set.Rows()[1];
    EXPECT_EQ(row.First, (CalendarMinute{2017, 3, 7, 9, 55}));
    EXPECT_EQ(row.Last, (CalendarMinute{2017, 3, 7, 10, 5}));
}

TEST_F(ReportDayViewTest, ImperialUnitsShowMilesAndTheSameCalories) {
    ctx.appSettings.UnitMode = 1;

    set.Compute(ctx, kDayView);

    // Only distance and speed change: 0.700 / 1.6 = 0.4375, shown as 0.438, and 4.667 / 1.6 gives
    // 2.917.
    EXPECT_EQ(Shown()[0], (Row{"2017/03/07 08:00 ~ 08:09", "1000   ", "1.85   ", "0.438   ",
                               "2.917   ", "42.683   "}));
}

// Wednesday 1 April 2015: the week runs from Sunday 29 March to Saturday 4 April.
class ReportWeekViewTest : public ReportWorkingSetTest {
protected:
    ReportWeekViewTest() {
        MonthStepArray march = Empty();
        Walk(march, 28, 10, 0, 1, 500); // the Saturday before
        Walk(march, 29, 9, 0, 5, 20);
        Walk(march, 31, 23, 58, 2, 30); // runs past midnight into April
        Save(2015, 3, march);
        MonthStepArray april = Empty();
        Walk(april, 1, 0, 0, 2, 30);
        Walk(april, 4, 18, 0, 1, 70);
        Walk(april, 5, 10, 0, 1, 999); // the Sunday after
        Save(2015, 4, april);
        // The fields are year, month, day of week and day, so this selects Wednesday the 1st.
        ctx.selectedDate = {2015, 4, 3, 1};
    }
};

TEST_F(ReportWeekViewTest, RowsAreThePeriodsOfTheSevenDaysEachDatedByItsDay) {
    // The 28th and the 5th lie outside the week and give no row. The period from 23:58 on the 31st
    // is dated by its first day.
    ASSERT_TRUE(set.Compute(ctx, kWeekView));

    EXPECT_EQ(
        Shown(),
        (Rows{
            {"2015/03/29 09:00 ~ 09:04", "100   ", "0.42   ", "0.070   ", "1.050   ", "4.268   "},
            {"2015/03/31 23:58 ~ 00:01", "120   ", "0.67   ", "0.084   ", "1.680   ", "5.122   "},
            {"2015/04/04 18:00 ~ 18:00", "70   ", "1.17   ", "0.049   ", "2.940   ", "2.988   "},
        }));
    EXPECT_EQ(set.Rows()[1].Last, (CalendarMinute{2015, 4, 1, 0, 1}));
}

TEST_F(ReportWeekViewTest, CurveRunsFromSundayIntoTheNextMonthAndTheSundaysMonthIsHeld) {
    set.Compute(ctx, kWeekView);

    // The series has seven days of 24 hourly points from Sunday 29 March. Index 9 is Sunday 09:00,
    // 2 * 24 + 23 is 31 March 23:00, and 3 * 24 is 1 April 00:00.
    EXPECT_EQ(set.Series().size(), 168u);
    EXPECT_EQ(NonZeroPoints(), (std::vector<std::pair<int, int>>{
                                   {9, 100}, {2 * 24 + 23, 60}, {3 * 24, 60}, {6 * 24 + 18, 70}}));
    // The held month is the Sunday's month, not the month of the selected date.
    EXPECT_EQ(set.HeldYear(), 2015);
    EXPECT_EQ(set.HeldMonth(), 3);
    EXPECT_EQ(ctx.selectedDate.Day, 1); // the selected date stays
}

TEST_F(ReportWeekViewTest, WeekIsShownWhenOnlyItsSecondMonthHasAFile) {
    // Only April's file remains, so the period that started on 31 March shows from 00:00 on 1
    // April.
    std::filesystem::remove(MonthFolder(ctx.work) / MonthFileName(2015, 3, MonthKind::Pedo));

    set.Compute(ctx, kWeekView);

    ASSERT_EQ(set.Rows().size(), 2u);
    EXPECT_EQ(set.Rows()[0].Cells[1], "2015/04/01 00:00 ~ 00:01");
}

TEST_F(ReportWorkingSetTest, WeekCrossingTheEndOfAThirtyDayMonthGoesOnWithTheFirst) {
    MonthStepArray april = Empty();
    Walk(april, 30, 12, 0, 1, 20);
    Walk(april, 31, 12, 0, 1, 500); // a day April lacks: never shown
    Save(2015, 4, april);
    MonthStepArray may = Empty();
    Walk(may, 1, 12, 0, 1, 40);
    Save(2015, 5, may);
    Select(2015, 4, 30); // Thursday: the week is 26 April to 2 May

    set.Compute(ctx, kWeekView);

    // Index 4 * 24 + 12 is Thursday 30 April and 5 * 24 + 12 is 1 May, read from May's file;
    // April's cells for day 31 are skipped.
    EXPECT_EQ(NonZeroPoints(),
              (std::vector<std::pair<int, int>>{{4 * 24 + 12, 20}, {5 * 24 + 12, 40}}));
    ASSERT_EQ(set.Rows().size(), 2u);
    EXPECT_EQ(set.Rows()[1].Cells[1], "2015/05/01 12:00 ~ 12:00");
}

TEST_F(ReportWorkingSetTest, WeekOverTheYearEndReadsJanuaryOfTheNextYear) {
    MonthStepArray january = Empty();
    Walk(january, 2, 6, 0, 3, 50);
    Save(2016, 1, january);
    Select(2015, 12, 31); // Thursday: 27 December 2015 to 2 January 2016

    set.Compute(ctx, kWeekView);

    ASSERT_EQ(set.Rows().size(), 1u);
    EXPECT_EQ(set.Rows()[0].Cells[1], "2016/01/02 06:00 ~ 06:02");
    // 2 January is the seventh day, so its 06:00 hour is index 6 * 24 + 6, and three minutes of 50
    // steps sum to 150.
    EXPECT_EQ(NonZeroPoints(), (std::vector<std::pair<int, int>>{{6 * 24 + 6, 150}}));
}

// One expected header row for a language and a unit mode, holding kReportColumns entries that
// start with the row-number column.
struct HeaderCase {
    const char* what;
    int language;
    int unitMode;
    std::array<std::u16string, kReportColumns> headers;
};

const HeaderCase kHeaderCases[] = {
    {"English, metric",
     0,
     0,
     {u" No.", u"Hours", u"Steps", u"Steps/s", u"Distance(Km)", u"Speed(Km/H)", u"Calorie(KCal)"}},
    {"English, imperial",
     0,
     1,
     {u" No.", u"Hours", u"Steps", u"Steps/s", u"Distance(Mile)", u"Speed(Mile/H)",
      u"Calorie(KCal)"}},
};

TEST_F(ReportWorkingSetTest, ColumnHeadersFollowLanguageAndUnits) {
    for (const HeaderCase& c : kHeaderCases) {
        ctx.appSettings.Language = c.language;
        ctx.appSettings.UnitMode = c.unitMode;
        EXPECT_EQ(ReportColumnHeaders(ctx), c.headers) << c.what;
    }
}

TEST_F(ReportWorkingSetTest, GermanNumbersItsRowsWithNr) {
    ctx.appSettings.Language = 3;

    auto headers = ReportColumnHeaders(ctx);

    EXPECT_EQ(headers[0], u" Nr.");
    // Apart from the number column, the headers come from GetMsg, so they are checked against the
    // message text rather than written out.
    EXPECT_EQ(headers[1], GetMsg(ctx, 7));
    EXPECT_NE(headers[4].find(GetMsg(ctx, 142)), std::u16string::npos);
}

} // namespace
