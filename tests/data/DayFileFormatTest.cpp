/*
 * Checks the parser of a single day-file line and the reading of a date from a day file's name.
 * Each line case gives the expected start minute, end minute one past the last, and steps, or no
 * result when the line is rejected. The date cases show that names are read as eight plain digits,
 * while InMonthFile checks the month and day ranges separately.
 */
#include "data/DayFileFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(DayFileFormatTest, LinesAreReadAsTheWatchWritesThem) {
    // Minutes count from midnight: 10:00 is 600, and 10:04 ends at 10*60 + 4 + 1 = 605. Blanks,
    // line breaks and a sign may precede a number, anything may follow the steps, and a zero byte
    // ends what is read.
    struct Case {
        std::string_view piece;
        bool valid;
        int start = 0, end = 0, steps = 0;
    } cases[] = {
        {"10:00~10:04 23\n", true, 600, 605, 23},
        {"23:59~23:59 1", true, 1439, 1440, 1},
        {"00:00~00:00 2147483647", true, 0, 1, 2147483647},
        {"\t 7:\n5~ +7:+05\r\v\f 12 and more", true, 425, 426, 12},
        {"10:-0~10:00 5", true, 600, 601, 5},
        {"10:05~10:04 100", true, 605, 605, 100},
        {"10:05~10:00 100", true, 605, 601, 100}, // the importer decides what to do with it
        {"10:00~10:04 2147483648", false},
        {"99999999999:00~10:00 5", false},
        {"10:00~10:04 +", false},
        {"10:00~10:04 - 5", false},
        {"10:00~10:04", false},
        {"10:00-10:04 5", false},
        {"10.00~10:04 5", false},
        {"", false},
        {std::string_view("10:00~10:04\0 5", 14), false},
        {std::string_view("\0"
                          "10:00~10:04 5",
                          14),
         false},
    };
    for (const Case& c : cases) {
        auto interval = ParseDayLine(c.piece);
        ASSERT_EQ(interval.has_value(), c.valid) << c.piece;
        if (c.valid) {
            EXPECT_EQ(interval->StartMinute, c.start) << c.piece;
            EXPECT_EQ(interval->EndMinute, c.end) << c.piece;
            EXPECT_EQ(interval->Steps, c.steps) << c.piece;
        }
    }
}

TEST(DayFileFormatTest, DatesComeFromTheFirstEightCharactersOfTheName) {
    auto date = DateOfDayFileName("20171031.PDO");
    ASSERT_TRUE(date);
    EXPECT_EQ(date->Year, 2017);
    EXPECT_EQ(date->Month, 10);
    EXPECT_EQ(date->Day, 31);
    EXPECT_TRUE(InMonthFile(*date));
    for (std::string_view name : {"2017+1+1.txt", "2017 1 1.txt", "2017103", "-0171031.txt"})
        EXPECT_FALSE(DateOfDayFileName(name)) << name;
    // These names parse as dates, so the dereference holds; only InMonthFile turns away month 13,
    // month 0, day 0 and day 32.
    for (std::string_view name : {"20171300.PDO", "20170001.PDO", "20171032.PDO", "20171000.PDO"})
        EXPECT_FALSE(InMonthFile(*DateOfDayFileName(name))) << name;
}

} // namespace
