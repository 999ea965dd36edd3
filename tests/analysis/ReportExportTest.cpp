/*
 * Checks the CSV file that ExportReport writes after a view is computed. Each test fills month
 * files minute by minute through the fixture's Walk and Save, picks a date and an OutputStep in
 * the settings file, and runs Export. It then reads the file back and splits it with Lines,
 * HourLines and Values. The expected layout is an empty line, a header of minute slices, an empty
 * line, then one line per hour, with an empty line between days. Other tests cover the file name
 * each view gives, slices that run past the hour, and a Report folder that cannot be created.
 */
#include "ReportFixture.h"

#include "analysis/ReportExport.h"
#include "app/Context.h"
#include "app/SettingKeys.h"
#include "text/Utf.h"

#include <cstring>
#include <optional>

namespace {

// The file's lines between CR LF line ends (the first is the empty line the file starts with).
std::vector<std::string> Lines(const std::string& text) {
    // Splits on CR LF only. The piece after the last CR LF is pushed too, so a file ending in CR
    // LF yields a trailing empty string; that is why a day file has 28 lines with lines[27] empty.
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
        lines.push_back(text.substr(from, at - from));
    lines.push_back(text.substr(from));
    return lines;
}

// The lines of hours ("2017-03-07 08:00~08:59 ,...").
std::vector<std::string> HourLines(const std::string& text) {
    std::vector<std::string> hours;
    for (const std::string& line : Lines(text))
        if (line.size() > 4 && line[4] == '-')
            hours.push_back(line);
    return hours;
}

// Returns the fields after the first comma, so the hour label is dropped: "2017-03-07 08:00~08:59
// ,  5" gives {"  5"}, and a line without a comma gives nothing.
std::vector<std::string> Values(const std::string& line) {
    std::vector<std::string> values;
    for (std::size_t at = line.find(','); at != std::string::npos;) {
        std::size_t next = line.find(',', at + 1);
        // When no comma follows, the npos count takes the rest of the line as the last field.
        values.push_back(line.substr(at + 1, next == std::string::npos ? next : next - at - 1));
        at = next;
    }
    return values;
}

class ReportExportTest : public ReportWorkingSetTest {
protected:
    // Compute sets the view that the export then follows; ExportReport on a fresh set writes the
    // selected month, as a later test shows.
    std::optional<std::filesystem::path> Export(int mode) {
        set.Compute(ctx, mode);
        return ExportReport(ctx, set);
    }
};

struct StepCase {
    int stored; // Current/OutputStep; 0 for none
    std::string headerStart;
    std::string headerEnd;
    std::size_t columns;
    std::string lastOfHour8;  // the slice that holds 08:58 and 08:59
    std::string firstOfHour9; // and the one from 09:00
};

// Minutes 08:58..09:03 hold 3..8 steps, and a slice that runs past :59 takes minutes of the next
// hour. With step 7 the last slice of hour 8 is 08:56..09:02, 3+4+5+6+7 = 25, and hour 9 starts
// with 09:00..09:06, 5+6+7+8 = 26. The 60 minutes make 9 slices at step 7 and 30 at step 2.
const StepCase kStepCases[] = {
    {1, " \\Minutes,00,01,02", ",58,59", 60, "  4", "  5"},
    {2, " \\Minutes,\"00~01\",\"02~03\"", ",\"58~59\"", 30, "  7", " 11"},
    {7, " \\Minutes,\"00~06\",\"07~13\"", ",\"49~55\",\"56~62\"", 9, " 25", " 26"},
    {60, " \\Minutes,\"00~59\"", ",\"00~59\"", 1, "  7", " 26"},
    // Values the program never writes: below 1 counts as 2, above 60 as 60.
    {0, " \\Minutes,\"00~01\",\"02~03\"", ",\"58~59\"", 30, "  7", " 11"},
    {-3, " \\Minutes,\"00~01\",\"02~03\"", ",\"58~59\"", 30, "  7", " 11"},
    {99, " \\Minutes,\"00~59\"", ",\"00~59\"", 1, "  7", " 26"},
};

TEST_F(ReportExportTest, OutputStepMakesTheSlicesOfEachHour) {
    MonthStepArray march = Empty();
    // Adding minutes past 59 to the hour's first cell reaches 09:00..09:03, because cells run on
    // minute after minute across hours; the counts rise from 3 at 08:58 to 8 at 09:03.
    for (int minute = 58, count = 3; minute < 64; ++minute, ++count)
        march[CellIndex(7, 8, 0) + minute] = static_cast<std::uint16_t>(count); // 08:58..09:03
    Save(2017, 3, march);
    Select(2017, 3, 7);

    for (const StepCase& c : kStepCases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(ctx.settingsFile.WriteInt(keys::OutputStep, c.stored));
        auto path = Export(kDayView);
        ASSERT_TRUE(path);
        std::vector<std::string> lines = Lines(ReadBytes(*path));

        // The 28 lines are an empty line, the header, an empty line, 24 hours and the empty tail
        // after the last CR LF.
        ASSERT_EQ(lines.size(), 28u);
        EXPECT_EQ(lines[0], "");
        EXPECT_EQ(lines[1].rfind(c.headerStart, 0), 0u) << lines[1];
        EXPECT_TRUE(lines[1].ends_with(c.headerEnd)) << lines[1];
        EXPECT_EQ(lines[2], "");
        // Hour lines begin at index 3, so hour 8 is lines[11].
        const std::string& hour8 = lines[3 + 8];
        EXPECT_EQ(hour8.rfind("2017-03-07 08:00~08:59 ,", 0), 0u) << hour8;
        EXPECT_EQ(Values(hour8).size(), c.columns);
        EXPECT_EQ(Values(hour8).back(), c.lastOfHour8);
        EXPECT_EQ(Values(lines[3 + 9]).front(), c.firstOfHour9);
        EXPECT_EQ(lines[27], "");
    }
}

TEST_F(ReportExportTest, DayViewWritesTheSelectedDaysHoursAndSaysSo) {
    ctx.appSettings.SlightMoving = 5; // the export takes the counts as stored
    MonthStepArray march = Empty();
    Walk(march, 7, 8, 30, 1, 5);
    Walk(march, 7, 9, 0, 1, 1234);
    Walk(march, 8, 9, 0, 1, 77); // another day
    Save(2017, 3, march);
    Select(2017, 3, 7);
    ASSERT_TRUE(ctx.settingsFile.WriteInt(keys::OutputStep, 60));

    auto path = Export(kDayView);

    ASSERT_TRUE(path);
    EXPECT_EQ(*path, ctx.work.Root() / "Report" / "DATA_20170307.csv");
    std::string text = ReadBytes(*path);
    // The text opens with CR LF, so an empty line comes before the header.
    EXPECT_EQ(text.rfind("\r\n \\Minutes,\"00~59\"\r\n\r\n2017-03-07 00:00~00:59 ,  0\r\n"
                         "2017-03-07 01:00~01:59 ,  0\r\n",
                         0),
              0u);
    std::vector<std::string> hours = HourLines(text);
    ASSERT_EQ(hours.size(), 24u);
    // Counts are right-aligned in three characters; 1234 is wider and is written in full.
    EXPECT_EQ(hours[8], "2017-03-07 08:00~08:59 ,  5");
    EXPECT_EQ(hours[9], "2017-03-07 09:00~09:59 ,1234");
    EXPECT_TRUE(text.ends_with("2017-03-07 23:00~23:59 ,  0\r\n"));
    // Exactly one message is shown, and it names the written path.
    EXPECT_EQ(world.host.messages,
              (std::vector<std::u16string>{u"RAW data output completed !!!\nExported to " +
                                           FromUtf8(path->string())}));
}

struct MonthCase {
    int year, month;
    std::size_t days;
};

TEST_F(ReportExportTest, MonthViewWritesEveryDayOfTheMonth) {
    const MonthCase cases[] = {
        {2016, 2, 29}, {2100, 2, 29}, {2015, 2, 28}, {2015, 4, 30}, {2017, 12, 31}};
    for (const MonthCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
        Select(c.year, c.month, 1);

        auto path = Export(kMonthView); // no file: all zeros

        char name[32];
        // The month view names the file after the year and month only.
        std::snprintf(name, sizeof name, "DATA_%04d%02d.csv", c.year, c.month);
        ASSERT_TRUE(path);
        EXPECT_EQ(path->filename(), name);
        std::string text = ReadBytes(*path);
        std::vector<std::string> hours = HourLines(text);
        EXPECT_EQ(hours.size(), c.days * 24);
        char last[48];
        std::snprintf(last, sizeof last, "%04d-%02d-%02d 23:00~23:59 ,  0", c.year, c.month,
                      static_cast<int>(c.days));
        EXPECT_EQ(hours.back().substr(0, std::strlen(last)), last);
        // One empty line between days, and none at the end.
        EXPECT_EQ(Lines(text).size(), 3 + c.days * 25);
    }
}

TEST_F(ReportExportTest, WeekViewWritesTheSelectedDayFromItsOwnMonth) {
    MonthStepArray march = Empty();
    Walk(march, 1, 10, 0, 1, 11); // the same date a month earlier
    Save(2015, 3, march);
    MonthStepArray april = Empty();
    Walk(april, 1, 10, 0, 1, 22);
    Save(2015, 4, april);
    // The fields are year, month, day of week and day, in the order Select fills them.
    ctx.selectedDate = {2015, 4, 3, 1}; // the week starts in March
    ASSERT_TRUE(ctx.settingsFile.WriteInt(keys::OutputStep, 60));

    auto path = Export(kWeekView);

    ASSERT_TRUE(path);
    // The week view exports only the selected day, read from April's file, so March 1's 11 steps
    // never appear. The file name carries the full date.
    EXPECT_EQ(path->filename(), "DATA_20150401.csv");
    std::vector<std::string> hours = HourLines(ReadBytes(*path));
    ASSERT_EQ(hours.size(), 24u);
    EXPECT_EQ(hours[10], "2015-04-01 10:00~10:59 , 22");
}

TEST_F(ReportExportTest, LastSliceRunsIntoTheNextDayButNotPastTheMonth) {
    MonthStepArray april = Empty();
    Walk(april, 29, 23, 59, 1, 4);
    Walk(april, 30, 0, 0, 1, 5);
    Walk(april, 30, 23, 59, 1, 6);
    Walk(april, 31, 0, 0, 1, 500); // a day April lacks
    Save(2015, 4, april);
    ASSERT_TRUE(ctx.settingsFile.WriteInt(keys::OutputStep, 7));

    Select(2015, 4, 29);
    auto path = Export(kDayView);
    ASSERT_TRUE(path);
    // With step 7, the last slice of 23:00 covers 23:56..00:02 of the next day. On the 29th that
    // adds 4 from 23:59 and 5 from 00:00 on the 30th, giving 9.
    EXPECT_EQ(Values(HourLines(ReadBytes(*path)).back()).back(), "  9");

    Select(2015, 4, 30);
    path = Export(kDayView);
    ASSERT_TRUE(path);
    // On the 30th the slice reaches day 31, which April lacks, so its 500 steps are left out and
    // only 23:59's 6 remains.
    EXPECT_EQ(Values(HourLines(ReadBytes(*path)).back()).back(), "  6");
}

TEST_F(ReportExportTest, WithoutAComputedViewTheSelectedMonthIsWritten) {
    MonthStepArray march = Empty();
    Walk(march, 5, 6, 0, 1, 42);
    Save(2015, 3, march);
    Select(2015, 3, 5);
    ASSERT_TRUE(ctx.settingsFile.WriteInt(keys::OutputStep, 60));

    // No Compute runs first, so the set holds no view yet.
    auto path = ExportReport(ctx, set);

    ASSERT_TRUE(path);
    EXPECT_EQ(path->filename(), "DATA_201503.csv");
    std::vector<std::string> hours = HourLines(ReadBytes(*path));
    ASSERT_EQ(hours.size(), 31u * 24);
    // Day 5 is the fifth block of 24 hours, and hour 6 lies within it.
    EXPECT_EQ(hours[4 * 24 + 6], "2015-03-05 06:00~06:59 , 42");
}

TEST_F(ReportExportTest, AReportFolderThatCannotBeMadeWritesNothingAndSaysWhy) {
    // A plain file named Report stands where the folder has to be created.
    WriteBytes(ctx.work.Root() / "Report", "a file where the folder should be");
    Select(2015, 3, 5);

    // Export returns an empty optional instead of a path.
    EXPECT_FALSE(Export(kMonthView));

    // The blocking file is left as it was.
    EXPECT_EQ(ReadBytes(ctx.work.Root() / "Report"), "a file where the folder should be");
    ASSERT_EQ(world.host.messages.size(), 1u);
    const std::string told = ToUtf8(world.host.messages[0]);
    EXPECT_EQ(told.rfind("The export could not be written: " +
                             (ctx.work.Root() / "Report" / "DATA_201503.csv").string() +
                             ": Not a directory.",
                         0),
              0u)
        << told;
}

} // namespace
