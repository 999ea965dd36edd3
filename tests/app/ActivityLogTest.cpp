/*
 * Checks AppendFetchEntry, which appends one text entry per fetch to the log file and stores the
 * entry's time under LastFetchTime. The next entry shows that stored time as its "last" time. Each
 * entry carries the running totals from AppSettings alongside the current fetch's steps, distance
 * and calories. The tests cover the exact format, a throttle of one entry per 1500 ticks that
 * survives tick wraparound, metric versus imperial units, zero minutes, translated UTF-8 entries,
 * cutting long texts, and a log that cannot be opened.
 */
#include "app/ActivityLog.h"
#include "app/SettingKeys.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

class ActivityLogTest : public ::testing::Test {
protected:
    // Known inputs for the expected entries. Traced through kFirstEntry, distance is steps ×
    // StepSize in centimetres: 10000 × 70 = 7.000 km, and 1234 × 70 = 86380 cm, shown as 0.864 km.
    void SetUp() override {
        s.StepSize = 70;
        s.Weight_g = 60000;
        s.TotalSteps = 10000;
        s.TotalPeriod = 84;
        clock.now = At(2017, 10, 31, 2, 12, 0);
    }

    static LocalTime At(int year, int month, int day, int hour, int minute, int second) {
        return {.Year = year,
                .Month = month,
                .Day = day,
                .Hour = hour,
                .Minute = minute,
                .Second = second};
    }

    std::string Log() const { return ReadBytes(ctx.work.LogPath()); }
    std::string LastFetchTime() const {
        // The fallback "(none)" shows that no time has been stored yet.
        return ctx.settingsFile.ReadText(keys::LastFetchTime, "(none)", 80);
    }
    // The text of the field called `name`, from its colon to its semicolon.
    static std::string Field(const std::string& entry, const std::string& name) {
        // Returns "(missing)" when the name is absent. The result keeps the padding spaces written
        // before the semicolon.
        std::size_t start = entry.find(name);
        if (start == std::string::npos)
            return "(missing)";
        start = entry.find(':', start) + 1;
        return entry.substr(start, entry.find(';', start) - start);
    }

    TestWorld world;
    SimClock& clock = world.clock;
    Context& ctx = world.ctx;
    AppSettings& s = ctx.appSettings;
};

// Each entry begins with CRLF and pads its numbers to fixed widths. "Last Data time" is empty
// because nothing was stored before.
const std::string kFirstEntry = "\r\nData Time: 2017-10-31 02:12:00; "
                                "Total steps:10000 ; "
                                "Total distance(Km):7.000    ; "
                                "Total Calorie(KCal):426.825  ; "
                                "Current Steps:1234  ; "
                                "Current Distance(Km):0.864    ; "
                                "Current Calorie(KCal):52.670   ; "
                                "Last Data time: ; ";

TEST_F(ActivityLogTest, FirstEntryHasNoLastTimeAndRemembersItsOwn) {
    EXPECT_TRUE(AppendFetchEntry(ctx, 1234, 12));

    EXPECT_EQ(Log(), kFirstEntry);
    EXPECT_EQ(LastFetchTime(), "2017-10-31 02:12:00");
}

TEST_F(ActivityLogTest, NextEntryIsAppendedAndShowsThePreviousTime) {
    ASSERT_TRUE(AppendFetchEntry(ctx, 1234, 12));
    // Advancing the ticks by 60000 clears the 1500-tick throttle. The new totals give 10500 × 70
    // cm = 7.350 km, and the 500 current steps give 0.350 km.
    clock.ticks += 60000;
    clock.now = At(2017, 11, 2, 9, 5, 7);
    s.TotalSteps = 10500;
    s.TotalPeriod = 90;

    EXPECT_TRUE(AppendFetchEntry(ctx, 500, 6));

    EXPECT_EQ(Log(), kFirstEntry + "\r\nData Time: 2017-11-02 09:05:07; "
                                   "Total steps:10500 ; "
                                   "Total distance(Km):7.350    ; "
                                   "Total Calorie(KCal):448.166  ; "
                                   "Current Steps:500   ; "
                                   "Current Distance(Km):0.350    ; "
                                   "Current Calorie(KCal):21.341   ; "
                                   "Last Data time: 2017-10-31 02:12:00; ");
    EXPECT_EQ(LastFetchTime(), "2017-11-02 09:05:07");
}

TEST_F(ActivityLogTest, AtMostOneEntryIn1500Milliseconds) {
    // A second entry is written only 1500 or more ticks after the first: 2499 − 1000 = 1499 is
    // refused and 2500 is written. The gap is taken as an unsigned difference, so 0xFFFFFF00 to
    // 0x100 is 0x200 = 512 ticks and is refused, while 0x600 gives 0x700 = 1792 and is written.
    struct {
        std::uint32_t firstTick, secondTick;
        bool secondWritten;
    } cases[] = {
        {1000, 2000, false},
        {1000, 2499, false},
        {1000, 2500, true},
        {0, 1500, true},              // the first entry ever is written whatever the tick count
        {0xFFFFFF00u, 0x100u, false}, // the tick count wrapped 512 ms later
        {0xFFFFFF00u, 0x600u, true},
    };
    for (auto c : cases) {
        TestWorld fresh;
        fresh.clock.ticks = c.firstTick;
        fresh.clock.now = At(2017, 10, 31, 2, 12, 0);
        EXPECT_TRUE(AppendFetchEntry(fresh.ctx, 100, 1));
        fresh.clock.ticks = c.secondTick;
        // Changing the second shows, through the stored time, whether the second entry was the
        // last one written.
        fresh.clock.now.Second = 30;

        EXPECT_EQ(AppendFetchEntry(fresh.ctx, 100, 1), c.secondWritten)
            << c.firstTick << " then " << c.secondTick;
        std::string log = ReadBytes(fresh.ctx.work.LogPath());
        std::size_t entries = 0;
        // Counts the entries by counting occurrences of "Data Time:".
        for (std::size_t at = log.find("Data Time:"); at != std::string::npos;
             at = log.find("Data Time:", at + 1))
            ++entries;
        EXPECT_EQ(entries, c.secondWritten ? 2u : 1u);
        EXPECT_EQ(fresh.ctx.settingsFile.ReadText(keys::LastFetchTime, "", 80),
                  c.secondWritten ? "2017-10-31 02:12:30" : "2017-10-31 02:12:00");
    }
}

TEST_F(ActivityLogTest, ImperialModeShowsMilesAndTheSameCalories) {
    s.StepSize = 80;
    ASSERT_TRUE(AppendFetchEntry(ctx, 1000, 9));
    std::string metric = Log();

    TestWorld imperialWorld;
    // Copies all the settings so that UnitMode is the only difference between the two logs.
    imperialWorld.ctx.appSettings = s;
    imperialWorld.ctx.appSettings.UnitMode = 1;
    ASSERT_TRUE(AppendFetchEntry(imperialWorld.ctx, 1000, 9));
    std::string imperial = ReadBytes(imperialWorld.ctx.work.LogPath());

    // With UnitMode 1 the same StepSize of 80 gives 0.500 and 5.000 miles, where metric gives
    // 0.800 km. The calorie fields are identical in both logs and not zero.
    EXPECT_EQ(Field(imperial, "Current Distance(Mile)"), "0.500    ");
    EXPECT_EQ(Field(imperial, "Total distance(Mile)"), "5.000    ");
    EXPECT_EQ(Field(metric, "Current Distance(Km)"), "0.800    ");
    for (const char* calories : {"Total Calorie(KCal)", "Current Calorie(KCal)"}) {
        EXPECT_NE(Field(metric, calories), "0.000    ");
        EXPECT_EQ(Field(imperial, calories), Field(metric, calories)) << calories;
    }
}

TEST_F(ActivityLogTest, NoCountedMinutesGiveNoCalories) {
    // With zero counted minutes, both calorie fields read 0.000 even though steps were counted.
    s.TotalPeriod = 0;
    ASSERT_TRUE(AppendFetchEntry(ctx, 1234, 0));

    EXPECT_EQ(Field(Log(), "Total Calorie(KCal)"), "0.000    ");
    EXPECT_EQ(Field(Log(), "Current Calorie(KCal)"), "0.000    ");
}

TEST_F(ActivityLogTest, TranslatedEntriesAreWrittenAsUtf8) {
    // Language 3 writes German texts and 4 French. Non-ASCII text goes to the file as UTF-8, so é
    // appears as the two bytes C3 A9.
    s.Language = 3; // German
    ASSERT_TRUE(AppendFetchEntry(ctx, 1234, 12));
    std::string german = Log();
    EXPECT_EQ(german.substr(0, 36), "\r\nAbrufzeit: 2017-10-31 02:12:00; Sc");
    EXPECT_EQ(Field(german, "Distanz gesamt(km)"), "7.000    ");
    EXPECT_EQ(Field(german, "Abgerufene Kalorien(KCal)"), "52.670   ");
    EXPECT_NE(german.find("; Vorheriger Abruf: ; "), std::string::npos);

    TestWorld french;
    french.ctx.appSettings = s;
    french.ctx.appSettings.Language = 4;
    ASSERT_TRUE(AppendFetchEntry(french.ctx, 1234, 12));
    EXPECT_NE(ReadBytes(french.ctx.work.LogPath()).find("; Pas collect\xC3\xA9s:1234  ; "),
              std::string::npos);
}

TEST_F(ActivityLogTest, LongMessageTextsAreCutTo99BytesBetweenCharacters) {
    // 40 characters × 3 bytes is 120, which is cut to 99, exactly 33 characters. With a leading
    // "a", 1 + 32 × 3 = 97, because a 33rd character would reach 100 and is dropped whole rather
    // than split. A null pointer gives an empty string.
    std::u16string japanese(40, u'\u6B69'); // three bytes each in UTF-8
    EXPECT_EQ(LogMessageText(japanese.c_str()).size(), 99u);
    std::string cut = LogMessageText((u"a" + japanese).c_str());
    EXPECT_EQ(cut.size(), 97u) << "the 33rd character would not fit whole";
    EXPECT_EQ(cut, "a" + std::string(LogMessageText(japanese.c_str()), 0, 96));
    EXPECT_EQ(LogMessageText(u"Total steps"), "Total steps");
    EXPECT_EQ(LogMessageText(nullptr), "");
}

TEST_F(ActivityLogTest, LogThatCannotBeOpenedIsSkippedAndKeepsTheLastTime) {
    ctx.settingsFile.WriteText(keys::LastFetchTime, "2017-10-30 20:00:00");
    // A directory at the log path makes opening fail. The call returns false and leaves the stored
    // time untouched.
    std::filesystem::create_directory(ctx.work.LogPath());

    EXPECT_FALSE(AppendFetchEntry(ctx, 1234, 12));
    EXPECT_EQ(LastFetchTime(), "2017-10-30 20:00:00");

    std::filesystem::remove(ctx.work.LogPath());
    // The failed attempt still started the throttle window, so 1000 ticks later the call is
    // refused and no file is created. At 1500 ticks the entry is written and shows the old stored
    // time.
    clock.ticks += 1000;
    EXPECT_FALSE(AppendFetchEntry(ctx, 1234, 12)) << "the 1.5 s window has started all the same";
    EXPECT_FALSE(std::filesystem::exists(ctx.work.LogPath()));

    clock.ticks += 500;
    EXPECT_TRUE(AppendFetchEntry(ctx, 1234, 12));
    EXPECT_EQ(Field(Log(), "Last Data time"), " 2017-10-30 20:00:00");
}

} // namespace
