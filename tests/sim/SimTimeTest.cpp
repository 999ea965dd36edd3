/*
 * Checks the simulator's calendar arithmetic: day numbers and seconds turn into dates and back.
 * Weekdays count from 0 for Sunday (1970-01-01 is 4). There is a leap day in 2000 but not in 2100,
 * and carries run across midnight, month ends and year ends in both directions.
 */
#include "sim/SimTime.h"

#include <gtest/gtest.h>

namespace {

TEST(SimTimeTest, DatesRoundTripWithTheirDayOfWeek) {
    struct Case {
        int year, month, day, dayOfWeek;
    };
    for (Case c : {Case{1970, 1, 1, 4}, Case{2000, 2, 29, 2}, Case{2017, 10, 31, 2},
                   Case{2018, 1, 1, 1}, Case{2100, 3, 1, 1}, Case{2255, 12, 31, 1}}) {
        LocalTime t = simtime::DateOfDay(simtime::DayNumber(c.year, c.month, c.day));
        EXPECT_EQ(t.Year, c.year);
        EXPECT_EQ(t.Month, c.month);
        EXPECT_EQ(t.Day, c.day);
        EXPECT_EQ(t.DayOfWeek, c.dayOfWeek) << c.year << "-" << c.month << "-" << c.day;
    }
    EXPECT_FALSE(simtime::IsValidDate(2100, 2, 29));
    EXPECT_TRUE(simtime::IsValidDate(2000, 2, 29));
}

TEST(SimTimeTest, SecondsCarryOverMidnightAndYearsBothWays) {
    // 23:59:30 on 31 December plus 45 seconds lands at 00:00:15 on 1 January of the next year.
    LocalTime t = simtime::FromSeconds(simtime::ToSeconds({2016, 12, 31, 6, 23, 59, 30, 0}) + 45);
    EXPECT_EQ(t.Year, 2017);
    EXPECT_EQ(t.Month, 1);
    EXPECT_EQ(t.Day, 1);
    EXPECT_EQ(t.Minute, 0);
    EXPECT_EQ(t.Second, 15);
    // 00:00:10 on 1 March 2016 minus 20 seconds falls back to 23:59:50 on the leap day.
    t = simtime::FromSeconds(simtime::ToSeconds({2016, 3, 1, 2, 0, 0, 10, 0}) - 20);
    EXPECT_EQ(t.Month, 2);
    EXPECT_EQ(t.Day, 29);
    EXPECT_EQ(t.Hour, 23);
    EXPECT_EQ(t.Second, 50);
}

} // namespace
