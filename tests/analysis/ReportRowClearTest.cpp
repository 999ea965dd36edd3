/*
 * Checks ClearRowData, which erases from the month file the minutes that a computed row stands
 * for. Each test saves a month, computes a view and clears one row. It then reloads the file and
 * lists the minutes that still hold steps. A month row clears its whole day, a day row only its
 * period, and a week row past midnight its minutes in both months. A row index that does not exist
 * clears nothing.
 */
#include "ReportFixture.h"

#include "app/Context.h"

namespace {

// The minutes of a month that hold steps, as (day, hour, minute).
std::vector<std::array<int, 3>> MinutesWithSteps(const MonthStepArray& month) {
    // Cell i is minute i of the month: i / kDayMinutes + 1 is the day, and the remainder splits
    // into hour and minute, so i = kDayMinutes + 8 * 60 + 5 gives (2, 8, 5).
    std::vector<std::array<int, 3>> minutes;
    for (int i = 0; i < kMonthCells; ++i)
        if (month[i] != 0)
            minutes.push_back({i / kDayMinutes + 1, i % kDayMinutes / 60, i % 60});
    return minutes;
}

using Minutes = std::vector<std::array<int, 3>>;

TEST_F(ReportWorkingSetTest, DeletingAMonthRowClearsTheWholeDay) {
    MonthStepArray march = Empty();
    Walk(march, 2, 23, 59, 1, 10);
    Walk(march, 3, 0, 0, 1, 20);
    Walk(march, 3, 8, 0, 10, 100);
    Walk(march, 3, 23, 59, 1, 30);
    Walk(march, 4, 0, 0, 1, 40);
    Save(2015, 3, march);
    Select(2015, 3, 20);
    set.Compute(ctx, kMonthView);
    // Row 1 is the 3rd because the 2nd also holds steps and comes first.
    ASSERT_EQ(set.Rows()[1].Cells[1], "2015/03/03");

    EXPECT_TRUE(ClearRowData(ctx, set, 1));

    // The minutes just outside the day, 23:59 on the 2nd and 00:00 on the 4th, survive.
    EXPECT_EQ(MinutesWithSteps(Load(2015, 3)), (Minutes{{2, 23, 59}, {4, 0, 0}}));
}

TEST_F(ReportWorkingSetTest, DeletingADayRowClearsExactlyItsPeriod) {
    ctx.appSettings.SlightMoving = 5;
    MonthStepArray march = Empty();
    Walk(march, 7, 7, 59, 1, 3); // slight movement around the period stays
    Walk(march, 7, 8, 0, 10, 100);
    Walk(march, 7, 8, 10, 1, 4);
    Walk(march, 7, 8, 11, 2, 50); // the next period stays
    Save(2017, 3, march);
    Select(2017, 3, 7);
    set.Compute(ctx, kDayView);
    ASSERT_EQ(set.Rows()[0].Cells[1], "2017/03/07 08:00 ~ 08:09");

    EXPECT_TRUE(ClearRowData(ctx, set, 0));

    // The 4-step minutes at 07:59 and 08:10 lie outside 08:00..08:09 and stay, and 08:11 and 08:12
    // belong to the next period.
    EXPECT_EQ(MinutesWithSteps(Load(2017, 3)),
              (Minutes{{7, 7, 59}, {7, 8, 10}, {7, 8, 11}, {7, 8, 12}}));
}

TEST_F(ReportWorkingSetTest, DeletingAWeekRowPastMidnightClearsThatPeriodOnBothDays) {
    ctx.appSettings.SlightMoving = 5;
    MonthStepArray march = Empty();
    Walk(march, 31, 23, 57, 1, 4);
    Walk(march, 31, 23, 58, 2, 30);
    Save(2015, 3, march);
    MonthStepArray april = Empty();
    Walk(april, 1, 0, 0, 2, 30);
    Walk(april, 1, 0, 2, 1, 4);
    Save(2015, 4, april);
    ctx.selectedDate = {2015, 4, 3, 1};
    set.Compute(ctx, kWeekView);
    ASSERT_EQ(set.Rows()[0].Cells[1], "2015/03/31 23:58 ~ 00:01");

    EXPECT_TRUE(ClearRowData(ctx, set, 0));

    // Each month keeps only the slight 4-step minute beside the period: 23:57 in March and 00:02
    // in April.
    EXPECT_EQ(MinutesWithSteps(Load(2015, 3)), (Minutes{{31, 23, 57}}));
    EXPECT_EQ(MinutesWithSteps(Load(2015, 4)), (Minutes{{1, 0, 2}}));
}

TEST_F(ReportWorkingSetTest, DeletingARowThatIsNotThereChangesNothing) {
    MonthStepArray march = Empty();
    Walk(march, 3, 8, 0, 10, 100);
    Save(2015, 3, march);
    Select(2015, 3, 3);
    set.Compute(ctx, kDayView);

    // Index 1 is past the single row and -1 is below zero, so both calls return false.
    EXPECT_FALSE(ClearRowData(ctx, set, 1));
    EXPECT_FALSE(ClearRowData(ctx, set, -1));

    // The reloaded file still equals what was saved.
    EXPECT_EQ(Load(2015, 3), march);
}

} // namespace
