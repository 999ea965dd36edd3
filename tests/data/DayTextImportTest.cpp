/*
 * Imports text day files one case at a time, each in a fresh DiskWatch, and checks how each line's
 * steps are spread over its minutes of 3 October 2017. ExpectImported holds the checks every case
 * shares: the listed cells, the month's sum, the career and mission counters, and what the
 * collection reports bringing.
 */
#include "DiskWatchFixture.h"

#include <gtest/gtest.h>

namespace {

// One cell to check, by hour, minute and expected steps.
struct Minute {
    int Hour, MinuteOfHour, Steps;
};

// Imports one text day file for 3 October 2017 and checks the cells and every counter.
void ExpectImported(const std::string& what, const std::string& text,
                    const std::vector<Minute>& cells, long long cellSum, int steps, int minutes) {
    SCOPED_TRACE(what);
    DiskWatch w;
    w.Put("20171003.txt", text);

    EXPECT_EQ(w.Import(), 1);
    EXPECT_FALSE(w.OnWatch("20171003.txt"));
    MonthStepArray month = w.Pedo(2017, 10);
    for (const Minute& m : cells)
        EXPECT_EQ(month[CellIndex(3, m.Hour, m.MinuteOfHour)], m.Steps)
            << m.Hour << ":" << m.MinuteOfHour;
    // cellSum may differ from steps, because an empty interval adds steps to the counters but none
    // to the month.
    EXPECT_EQ(DiskWatch::Sum(month), cellSum) << "no other minute changes";
    const AppSettings& s = w.ctx.appSettings;
    EXPECT_EQ(s.TotalSteps, steps);
    EXPECT_EQ(s.TotalPeriod, minutes);
    EXPECT_EQ(s.MissionA.CurSteps, steps);
    EXPECT_EQ(s.MissionA.CurPeriodM, minutes);
    EXPECT_EQ(s.MissionB.CurSteps, 0) << "a stopped mission counts nothing";
    EXPECT_EQ(s.MissionB.CurPeriodM, 0);
    EXPECT_EQ(w.Stored(keys::TotalSteps), steps);
    EXPECT_EQ(w.Stored(keys::TotalPeriod), minutes);
    EXPECT_EQ(w.Stored(keys::MissionA.CurPeriodM), minutes);
    EXPECT_EQ(w.brought.Steps, steps);
    EXPECT_EQ(w.brought.Minutes, minutes);
    EXPECT_TRUE(w.world.host.messages.empty());
}

TEST(DayTextImportTest, LinesAreSpreadOverTheirMinutesOrSkipped) {
    // Steps are shared evenly over the interval and the first minutes take the rest: 23 over 5
    // minutes is 4 each with 3 over, so 10:00 to 10:02 get 5; 2881 over 1440 is 2 each with 1 over
    // for 00:00.
    struct Case {
        std::string what, text;
        std::vector<Minute> cells;
        long long cellSum;
        int steps, minutes;
    } cases[] = {
        {"the first minutes take the rest",
         "10:00~10:04 23\n",
         {{9, 59, 0}, {10, 0, 5}, {10, 1, 5}, {10, 2, 5}, {10, 3, 4}, {10, 4, 4}, {10, 5, 0}},
         23,
         23,
         5},
        {"one minute", "08:30~08:30 7\r\n", {{8, 30, 7}}, 7, 7, 1},
        {"the whole day",
         "00:00~23:59 2881\n",
         {{0, 0, 3}, {0, 1, 2}, {23, 59, 2}},
         2881,
         2881,
         1440},
        {"ending one minute before the start counts the steps only",
         "10:05~10:04 100\n",
         {},
         0,
         100,
         0},
        {"ending further before the start is skipped", "10:05~10:00 100\n", {}, 0, 0, 0},
        {"fields out of range are skipped",
         "24:00~24:10 50\n10:00~10:05 0\n10:60~11:00 5\n-1:00~00:10 5\n10:00~10:05 -3\n",
         {},
         0,
         0,
         0},
        {"blanks and signs before numbers, anything after the steps",
         " 9: 5~ 9: 6   3 steps\r\n+9:07~09:07\t+4\n",
         {{9, 5, 2}, {9, 6, 1}, {9, 7, 4}},
         7,
         7,
         3},
        {"separators must follow at once; every field must be there",
         "10:00 ~10:01 5\n10:00~10:01\n5\n10:00~10:01 \n",
         {},
         0,
         0,
         0},
        {"a final line without a line break is not used",
         "08:00~08:00 5\n09:00~09:00 6",
         {{8, 0, 5}, {9, 0, 0}},
         5,
         5,
         1},
        {"an empty file", "", {}, 0, 0, 0},
    };
    for (const Case& c : cases)
        ExpectImported(c.what, c.text, c.cells, c.cellSum, c.steps, c.minutes);
}

TEST(DayTextImportTest, LongLinesAreReadIn79CharacterPiecesEachParsedOnItsOwn) {
    // The first line's second interval starts exactly at the next piece; the second line's
    // interval is cut in two by the piece limit, so neither half is a line.
    std::string firstLine = "10:00~10:01 4";
    // The first interval's 13 characters plus 66 blanks fill the first piece exactly, so the
    // second interval begins the next one; 4 steps over two minutes plus 6 make 10.
    firstLine += std::string(79 - firstLine.size(), ' ') + "11:00~11:00 6\n";
    // 75 blanks and the 4 characters 12:0 fill 79, so 0~12:01 8 begins the next piece.
    std::string secondLine = std::string(75, ' ') + "12:00~12:01 8\n";
    ExpectImported("pieces", firstLine + secondLine, {{10, 0, 2}, {10, 1, 2}, {11, 0, 6}}, 10, 10,
                   3);
}

TEST(DayTextImportTest, GarbageIsSkippedWithoutHarmAndValidLinesStillCount) {
    std::string garbage;
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b)
            garbage.push_back(static_cast<char>(b));
    garbage += "\n" + std::string(10000, '9') + "\n";
    garbage += std::string(10000, '~') + std::string(5000, ':') + "\n";
    // Neither count fits; 4294967301 is 5 past 2^32, so a count cut to 32 bits would read 5, but
    // the line is skipped.
    garbage += "10:00~10:00 99999999999999999999\n10:00~10:00 4294967301\n";
    garbage += std::string("10:00~10:00\0 5\n", 15); // the piece ends at the zero byte
    garbage += "07:00~07:00 3\n";
    // Only the 07:00 line survives, giving 3 steps in one minute.
    ExpectImported("garbage", garbage, {{7, 0, 3}}, 3, 3, 1);
}

TEST(DayTextImportTest, StepsAddToWhatTheMonthHeldWrappingAt65536) {
    DiskWatch w;
    MonthStepArray cells{};
    // 65530 + 10 = 65540 wraps to 4; the 20 steps split 10 and 10 over 10:00 and 10:01, so 40
    // becomes 50.
    cells[CellIndex(3, 10, 0)] = 65535 - 5;
    cells[CellIndex(3, 10, 1)] = 40;
    ASSERT_TRUE(SaveMonth(w.ctx.work, 2017, 10, MonthKind::Pedo, cells));
    w.Put("20171003.txt", "10:00~10:01 20\n");

    EXPECT_EQ(w.Import(), 1);
    MonthStepArray month = w.Pedo(2017, 10);
    EXPECT_EQ(month[CellIndex(3, 10, 0)], 4);
    EXPECT_EQ(month[CellIndex(3, 10, 1)], 50);
}

} // namespace
