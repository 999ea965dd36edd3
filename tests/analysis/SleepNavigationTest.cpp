/*
 * Checks how a sleep window is opened and moved: month lengths, how OpenSleepWindow reads and
 * clamps the hours stored in the settings file, and how each PressSleepButton press shifts a
 * SleepWindow or is refused. Hours count from 00:00 of the window's day, so the default end of 33
 * is 09:00 the next day. Every case starts from a fresh TestWorld, so nothing stored by one case
 * reaches another. Only hour buttons that actually change the window write StartHour and EndHour,
 * and the last test shows a later opening picks those hours up while day moves leave nothing
 * behind.
 */
#include "analysis/SleepNavigation.h"
#include "app/SettingKeys.h"
#include "support/CaseName.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

// Prints a window as year-month-day start..end, so a failed EXPECT shows the whole window and not
// raw bytes.
static std::ostream& operator<<(std::ostream& out, const SleepWindow& w) {
    return out << w.Year << "-" << w.Month << "-" << w.Day << " " << w.StartHour << ".."
               << w.EndHour;
}

namespace {

// Compares all five fields; the button test also uses it to decide whether a case expects any
// change at all.
bool Same(const SleepWindow& a, const SleepWindow& b) {
    return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day && a.StartHour == b.StartHour &&
           a.EndHour == b.EndHour;
}

TEST(SleepNavigation, MonthsFollowTheGregorianCalendar) {
    // The cases cover the century rule: 1900 and 2100 are divisible by 100 and not by 400, so they
    // have 28 days; 2000 is divisible by 400, so it has 29. The out-of-range months 13 and 0 give
    // 0.
    struct Case {
        int year, month, days;
    } const cases[] = {{1900, 2, 28}, {2000, 2, 29},  {2016, 2, 29}, {2017, 2, 28}, {2100, 2, 28},
                       {2017, 4, 30}, {2017, 12, 31}, {2017, 1, 31}, {2017, 13, 0}, {2017, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GregorianMonthDays(c.year, c.month), c.days) << c.year << "-" << c.month;
}

TEST(SleepNavigation, OpeningReadsAndClampsTheStoredHours) {
    // Unset optionals leave the key unwritten, so the default of 20..33 shows through. The cases
    // show the order of clamping: the end goes into 1..48, the start into 0..47, and then the end
    // is pushed to at least start+1. For example, a stored start of 50 becomes 47, and the default
    // end of 33 is then below it, so it becomes 48.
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

        // The date passes through as given; only the two hours come from the settings file.
        SleepWindow w = OpenSleepWindow(world.ctx, 2017, 10, 31);

        EXPECT_TRUE(Same(w, {2017, 10, 31, c.start, c.end})) << c.what << ": " << w;
    }
}

// When `after` equals `before`, the press is expected to be refused and to return false.
struct ButtonCase {
    const char* name;
    SleepButton button;
    SleepWindow before;
    SleepWindow after; // equal to before when nothing changes
};

// October has 31 days, February 1900 28 and February 2000 29.
const ButtonCase kButtonCases[] = {
    {"StartEarlier", SleepButton::StartEarlier, {2017, 10, 10, 20, 33}, {2017, 10, 10, 19, 33}},
    {"StartEarlier_FromMidnight_DefaultEnd",
     SleepButton::StartEarlier,
     {2017, 10, 10, 0, 8},
     {2017, 10, 9, 23, 33}},
    {"StartEarlier_FromMidnight_KeepsLateEnd",
     SleepButton::StartEarlier,
     {2017, 10, 10, 0, 30},
     {2017, 10, 9, 23, 30}},
    {"StartEarlier_FromMidnight_EndAt23_NoEmptyWindow",
     SleepButton::StartEarlier,
     {2017, 10, 10, 0, 23},
     {2017, 10, 9, 23, 33}},
    {"StartEarlier_FromMidnightOfThe1st",
     SleepButton::StartEarlier,
     {2017, 10, 1, 0, 8},
     {2017, 10, 1, 0, 8}},

    {"StartLater", SleepButton::StartLater, {2017, 10, 10, 20, 33}, {2017, 10, 10, 21, 33}},
    {"StartLater_From23_NextDay",
     SleepButton::StartLater,
     {2017, 10, 10, 23, 33},
     {2017, 10, 11, 0, 9}},
    {"StartLater_From23_OnLastDayOfMonth",
     SleepButton::StartLater,
     {2017, 10, 31, 23, 33},
     {2017, 10, 31, 23, 33}},
    {"StartLater_From23_OnFeb28_1900",
     SleepButton::StartLater,
     {1900, 2, 28, 23, 33},
     {1900, 2, 28, 23, 33}},
    {"StartLater_From23_OnFeb28_2000",
     SleepButton::StartLater,
     {2000, 2, 28, 23, 33},
     {2000, 2, 29, 0, 9}},
    {"StartLater_UnderTwoHoursLeft",
     SleepButton::StartLater,
     {2017, 10, 10, 21, 23},
     {2017, 10, 10, 21, 23}},
    {"StartLater_From23_EndAtMidnight",
     SleepButton::StartLater,
     {2017, 10, 10, 23, 24},
     {2017, 10, 10, 23, 24}},
    {"StartLater_Past23", SleepButton::StartLater, {2017, 10, 10, 30, 40}, {2017, 10, 11, 7, 16}},

    {"EndEarlier", SleepButton::EndEarlier, {2017, 10, 10, 20, 33}, {2017, 10, 10, 20, 32}},
    {"EndEarlier_WithinAnHourOfStart",
     SleepButton::EndEarlier,
     {2017, 10, 10, 20, 21},
     {2017, 10, 10, 20, 21}},

    {"EndLater", SleepButton::EndLater, {2017, 10, 10, 20, 33}, {2017, 10, 10, 20, 34}},
    {"EndLater_At48_NextDay",
     SleepButton::EndLater,
     {2017, 10, 10, 20, 48},
     {2017, 10, 11, 20, 48}},
    {"EndLater_At48_NextDayIsLastOfMonth",
     SleepButton::EndLater,
     {2017, 10, 30, 20, 48},
     {2017, 10, 30, 20, 48}},
    {"EndLater_At48_TwoDaysBeforeMonthEnd",
     SleepButton::EndLater,
     {2017, 10, 29, 20, 48},
     {2017, 10, 30, 20, 48}},

    {"PreviousDay", SleepButton::PreviousDay, {2017, 10, 10, 20, 33}, {2017, 10, 9, 20, 33}},
    {"PreviousDay_OnThe1st",
     SleepButton::PreviousDay,
     {2017, 10, 1, 20, 33},
     {2017, 10, 1, 20, 33}},
    {"NextDay", SleepButton::NextDay, {2017, 10, 10, 20, 33}, {2017, 10, 11, 20, 33}},
    {"NextDay_NightWouldEndPastMonth",
     SleepButton::NextDay,
     {2017, 10, 30, 20, 33},
     {2017, 10, 30, 20, 33}},
    {"NextDay_OntoLastDay_WindowWithinDay",
     SleepButton::NextDay,
     {2017, 10, 30, 8, 24},
     {2017, 10, 31, 8, 24}},
    {"NextDay_OntoFeb29_2000", SleepButton::NextDay, {2000, 2, 28, 8, 20}, {2000, 2, 29, 8, 20}},
    {"NextDay_NoneAfterFeb28_1900",
     SleepButton::NextDay,
     {1900, 2, 28, 8, 20},
     {1900, 2, 28, 8, 20}},
};

// Runs one test per entry of kButtonCases, each named through CaseName.
class SleepButtonTest : public ::testing::TestWithParam<ButtonCase> {};

// The table shows the boundary rules. StartEarlier from 0 moves to 23 on the previous day and is
// refused on the 1st. StartLater from 23 moves to 0 on the next day and shifts the end back 24
// hours (33 becomes 9); it is refused on the month's last day and when it would leave under two
// hours. EndLater at 48 moves the whole window a day, but only if the new end still falls inside
// the month (the 29th works, the 30th does not). NextDay likewise needs the night to end by 24 of
// the 31st.
TEST_P(SleepButtonTest, MovesTheWindowAndStoresTheHoursOfTheHourButtons) {
    const ButtonCase& c = GetParam();
    TestWorld world;
    SleepWindow w = c.before;

    bool changed = PressSleepButton(world.ctx, w, c.button);

    // A change is expected exactly when the table's after differs from its before.
    bool expectChange = !Same(c.before, c.after);
    EXPECT_EQ(changed, expectChange);
    EXPECT_TRUE(Same(w, c.after)) << w;
    // PreviousDay and NextDay never write hours. The four hour buttons write both StartHour and
    // EndHour, but only when the press changed the window.
    bool hourButton = c.button != SleepButton::PreviousDay && c.button != SleepButton::NextDay;
    // The fallback -1 marks a key that was never written, since every table hour is 0 or more.
    int storedStart = world.ctx.settingsFile.ReadInt(keys::StartHour, -1);
    int storedEnd = world.ctx.settingsFile.ReadInt(keys::EndHour, -1);
    if (hourButton && expectChange) {
        EXPECT_EQ(storedStart, c.after.StartHour);
        EXPECT_EQ(storedEnd, c.after.EndHour);
    } else {
        EXPECT_EQ(storedStart, -1) << "nothing stored";
        EXPECT_EQ(storedEnd, -1) << "nothing stored";
    }
}

INSTANTIATE_TEST_SUITE_P(SleepNavigation, SleepButtonTest, ::testing::ValuesIn(kButtonCases),
                         CaseName());

// Trace: opening gives 20..33, StartEarlier makes it 19..33 and EndLater 19..34, and both store
// their hours. NextDay moves to the 11th but stores nothing, so reopening the 10th gives 19..34.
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
