#include "analysis/SleepNavigation.h"
#include "app/SettingKeys.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

static std::ostream& operator<<(std::ostream& out, const SleepWindow& w) {
    return out << w.Year << "-" << w.Month << "-" << w.Day << " " << w.StartHour << ".."
               << w.EndHour;
}

namespace {

bool Same(const SleepWindow& a, const SleepWindow& b) {
    return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day && a.StartHour == b.StartHour &&
           a.EndHour == b.EndHour;
}

TEST(SleepNavigation, MonthsFollowTheGregorianCalendar) {
    struct Case {
        int year, month, days;
    } const cases[] = {{1900, 2, 28}, {2000, 2, 29},  {2016, 2, 29}, {2017, 2, 28}, {2100, 2, 28},
                       {2017, 4, 30}, {2017, 12, 31}, {2017, 1, 31}, {2017, 13, 0}, {2017, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GregorianMonthDays(c.year, c.month), c.days) << c.year << "-" << c.month;
}

TEST(SleepNavigation, OpeningReadsAndClampsTheStoredHours) {
    struct Case {
        const char* what;
        std::optional<int> storedStart, storedEnd;
        int start, end;
    } const cases[] = {
        {"nothing stored", {}, {}, 20, 33},
        {"an end of 60 becomes 48", {}, 60, 20, 48},
        {"an end of 0 becomes 1, then one after the start", {}, 0, 20, 21},
        {"an end of 0 with the start at midnight", 0, 0, 0, 1},
        {"a start of -3 becomes 0", -3, {}, 0, 33},
        {"a start of 50 becomes 47, and the end follows it", 50, {}, 47, 48},
        {"an end before the start comes right after it", 22, 10, 22, 23},
        {"an end equal to the start comes right after it", 22, 22, 22, 23},
        {"a two-day window stays", 0, 48, 0, 48},
    };
    for (const Case& c : cases) {
        TestWorld world;
        if (c.storedStart)
            world.ctx.settingsFile.WriteInt(keys::StartHour, *c.storedStart);
        if (c.storedEnd)
            world.ctx.settingsFile.WriteInt(keys::EndHour, *c.storedEnd);

        SleepWindow w = OpenSleepWindow(world.ctx, 2017, 10, 31);

        EXPECT_TRUE(Same(w, {2017, 10, 31, c.start, c.end})) << c.what << ": " << w;
    }
}

struct ButtonCase {
    const char* what;
    SleepButton button;
    SleepWindow before;
    SleepWindow after; // equal to before when nothing changes
};

// October has 31 days, February 1900 28 and February 2000 29.
const ButtonCase kButtonCases[] = {
    {"start earlier by an hour",
     SleepButton::StartEarlier,
     {2017, 10, 10, 20, 33},
     {2017, 10, 10, 19, 33}},
    {"start earlier from midnight: 23:00 the day before, default end",
     SleepButton::StartEarlier,
     {2017, 10, 10, 0, 8},
     {2017, 10, 9, 23, 33}},
    {"start earlier from midnight keeps a late end",
     SleepButton::StartEarlier,
     {2017, 10, 10, 0, 30},
     {2017, 10, 9, 23, 30}},
    {"start earlier from midnight with an end of 23 does not leave an empty window",
     SleepButton::StartEarlier,
     {2017, 10, 10, 0, 23},
     {2017, 10, 9, 23, 33}},
    {"start earlier from midnight of the 1st",
     SleepButton::StartEarlier,
     {2017, 10, 1, 0, 8},
     {2017, 10, 1, 0, 8}},

    {"start later by an hour",
     SleepButton::StartLater,
     {2017, 10, 10, 20, 33},
     {2017, 10, 10, 21, 33}},
    {"start later from 23:00: midnight of the next day",
     SleepButton::StartLater,
     {2017, 10, 10, 23, 33},
     {2017, 10, 11, 0, 9}},
    {"start later from 23:00 on the month's last day",
     SleepButton::StartLater,
     {2017, 10, 31, 23, 33},
     {2017, 10, 31, 23, 33}},
    {"start later from 23:00 on 28 February 1900",
     SleepButton::StartLater,
     {1900, 2, 28, 23, 33},
     {1900, 2, 28, 23, 33}},
    {"start later from 23:00 on 28 February 2000",
     SleepButton::StartLater,
     {2000, 2, 28, 23, 33},
     {2000, 2, 29, 0, 9}},
    {"start later would leave less than two hours",
     SleepButton::StartLater,
     {2017, 10, 10, 21, 23},
     {2017, 10, 10, 21, 23}},
    {"start later from 23:00 with the end at midnight",
     SleepButton::StartLater,
     {2017, 10, 10, 23, 24},
     {2017, 10, 10, 23, 24}},
    {"start later past 23:00 moves into the next day",
     SleepButton::StartLater,
     {2017, 10, 10, 30, 40},
     {2017, 10, 11, 7, 16}},

    {"end earlier by an hour",
     SleepButton::EndEarlier,
     {2017, 10, 10, 20, 33},
     {2017, 10, 10, 20, 32}},
    {"end earlier than an hour after the start",
     SleepButton::EndEarlier,
     {2017, 10, 10, 20, 21},
     {2017, 10, 10, 20, 21}},

    {"end later by an hour", SleepButton::EndLater, {2017, 10, 10, 20, 33}, {2017, 10, 10, 20, 34}},
    {"end later at 48: the next day",
     SleepButton::EndLater,
     {2017, 10, 10, 20, 48},
     {2017, 10, 11, 20, 48}},
    {"end later at 48 when the next day is the month's last",
     SleepButton::EndLater,
     {2017, 10, 30, 20, 48},
     {2017, 10, 30, 20, 48}},
    {"end later at 48 two days before the month's end",
     SleepButton::EndLater,
     {2017, 10, 29, 20, 48},
     {2017, 10, 30, 20, 48}},

    {"previous day", SleepButton::PreviousDay, {2017, 10, 10, 20, 33}, {2017, 10, 9, 20, 33}},
    {"previous day on the 1st",
     SleepButton::PreviousDay,
     {2017, 10, 1, 20, 33},
     {2017, 10, 1, 20, 33}},
    {"next day", SleepButton::NextDay, {2017, 10, 10, 20, 33}, {2017, 10, 11, 20, 33}},
    {"next day when the night would end past the month",
     SleepButton::NextDay,
     {2017, 10, 30, 20, 33},
     {2017, 10, 30, 20, 33}},
    {"next day onto the last day with a window within the day",
     SleepButton::NextDay,
     {2017, 10, 30, 8, 24},
     {2017, 10, 31, 8, 24}},
    {"next day onto 29 February 2000",
     SleepButton::NextDay,
     {2000, 2, 28, 8, 20},
     {2000, 2, 29, 8, 20}},
    {"no next day after 28 February 1900",
     SleepButton::NextDay,
     {1900, 2, 28, 8, 20},
     {1900, 2, 28, 8, 20}},
};

class SleepButtonTest : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(SleepButtonTest, MovesTheWindowAndStoresTheHoursOfTheHourButtons) {
    const ButtonCase& c = GetParam();
    TestWorld world;
    SleepWindow w = c.before;

    bool changed = PressSleepButton(world.ctx, w, c.button);

    bool expectChange = !Same(c.before, c.after);
    EXPECT_EQ(changed, expectChange) << c.what;
    EXPECT_TRUE(Same(w, c.after)) << c.what << ": " << w;
    bool hourButton = c.button != SleepButton::PreviousDay && c.button != SleepButton::NextDay;
    int storedStart = world.ctx.settingsFile.ReadInt(keys::StartHour, -1);
    int storedEnd = world.ctx.settingsFile.ReadInt(keys::EndHour, -1);
    if (hourButton && expectChange) {
        EXPECT_EQ(storedStart, c.after.StartHour) << c.what;
        EXPECT_EQ(storedEnd, c.after.EndHour) << c.what;
    } else {
        EXPECT_EQ(storedStart, -1) << c.what << ": nothing stored";
        EXPECT_EQ(storedEnd, -1) << c.what << ": nothing stored";
    }
}

INSTANTIATE_TEST_SUITE_P(SleepNavigation, SleepButtonTest, ::testing::ValuesIn(kButtonCases));

TEST(SleepNavigation, StoredHoursAreWhatTheNextOpeningStartsWith) {
    TestWorld world;
    SleepWindow w = OpenSleepWindow(world.ctx, 2017, 10, 10);
    PressSleepButton(world.ctx, w, SleepButton::StartEarlier);
    PressSleepButton(world.ctx, w, SleepButton::EndLater);
    PressSleepButton(world.ctx, w, SleepButton::NextDay);

    SleepWindow reopened = OpenSleepWindow(world.ctx, 2017, 10, 10);

    EXPECT_TRUE(Same(reopened, {2017, 10, 10, 19, 34})) << reopened;
}

} // namespace
