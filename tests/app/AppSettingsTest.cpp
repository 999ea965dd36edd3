/*
 * Checks LoadSettingsAtStart, which reads Walkabout2.INI from the test folder into
 * ctx.appSettings. Missing keys take defaults: the language comes from the system locale and the
 * mission start times from the clock's tick count. Loading never creates the file. The tests also
 * cover the values read from each section, normalising of on/off flags, the legacy weight key, how
 * goal numbers are parsed and written back, and a file full of junk.
 */
#include "app/SettingKeys.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

class AppSettingsTest : public ::testing::Test {
protected:
    // Writes the file and then loads it; LoadNow loads whatever is present in the folder.
    AppSettings Load(const std::string& settings) {
        WriteBytes(dir / "Walkabout2.INI", settings);
        return LoadNow();
    }
    AppSettings LoadNow() {
        LoadSettingsAtStart(ctx);
        return ctx.appSettings;
    }

    // With the system locale set to "FRA", the default language is 4, as the first test expects.
    void SetUp() override { world.locale.system = "FRA"; }

    TestWorld world;
    TempFolder& dir = world.dir;
    SimClock& clock = world.clock;
    Context& ctx = world.ctx;
};

TEST_F(AppSettingsTest, WithoutSettingsFileEveryValueHasItsDefaultAndNothingIsWritten) {
    clock.ticks = 123456;
    AppSettings s = LoadNow();
    EXPECT_EQ(s.Language, 4) << "from the system's locale";
    EXPECT_EQ(s.Birthday, 20000201);
    EXPECT_EQ(s.ManualFineTune, 1);
    for (int value : {s.AutoConfirm, s.UnitMode, s.FetchingLog, s.ExtraEXE, s.TotalSteps,
                      s.TotalPeriod, s.Height, s.Weight_g, s.StepSize, s.DisplayMode,
                      s.SlightMoving, s.HourMode, s.FineTune, s.MissionA.Mode, s.MissionA.Status,
                      s.MissionA.CurSteps, s.MissionA.CurPeriodM, s.MissionB.Mode})
        EXPECT_EQ(value, 0);
    EXPECT_EQ(s.MissionA.Goes, 0.0);
    EXPECT_EQ(s.MissionB.Goes, 0.0);
    EXPECT_EQ(s.ExtraEXEFileName, "");
    // Both mission start times default to the tick count at load time, which is set to 123456
    // above.
    EXPECT_EQ(s.MissionA.StartTime, 123456);
    EXPECT_EQ(s.MissionB.StartTime, 123456);
    EXPECT_FALSE(std::filesystem::exists(dir / "Walkabout2.INI"));
}

TEST_F(AppSettingsTest, ValuesAreReadFromTheirKeys) {
    // The file values show AutoConfirm=5 and FetchingLog=-2 both being held as 1, so any nonzero
    // value counts as on. B_Goes=abc parses to 0.
    AppSettings s = Load("[Advance]\nLanguage=7\nAutoConfirm=5\nFetchingLog=-2\nExtraEXE=0\n"
                         "ExtraEXEFileName=/usr/bin/true\nDisplayMode=1\nManualFineTune=0\n"
                         "[Current]\nUnitMode=1\n[Summary]\nTotalSteps=123456\nTotalPeriod=789\n"
                         "[Personal]\nBirthday=19800315\nHeight=170\nWeight_g=65012\nStepSize=71\n"
                         "[Mission]\nA_Mode=2\nA_Status=1\nA_Goes=12.5\nA_CurSteps=300\n"
                         "A_CurPeriodM=40\nA_StartTime=-5000\nB_Goes=abc\n"
                         "[Sleep]\nSlightMoving=3\n[LastChange]\nHourMode=1\nFineTune=-3\n");
    EXPECT_EQ(s.Language, 7);
    EXPECT_EQ(s.AutoConfirm, 1) << "5 is held as on";
    EXPECT_EQ(s.FetchingLog, 1);
    EXPECT_EQ(s.ExtraEXEFileName, "/usr/bin/true");
    EXPECT_EQ(s.UnitMode, 1);
    EXPECT_EQ(s.TotalSteps, 123456);
    EXPECT_EQ(s.TotalPeriod, 789);
    EXPECT_EQ(s.Birthday, 19800315);
    EXPECT_EQ(s.Height, 170);
    EXPECT_EQ(s.Weight_g, 65012);
    EXPECT_EQ(s.StepSize, 71);
    EXPECT_EQ(s.MissionA.Mode, 2);
    EXPECT_EQ(s.MissionA.Status, 1);
    EXPECT_EQ(s.MissionA.Goes, 12.5);
    EXPECT_EQ(s.MissionA.CurSteps, 300);
    EXPECT_EQ(s.MissionA.CurPeriodM, 40);
    EXPECT_EQ(s.MissionA.StartTime, -5000);
    EXPECT_EQ(s.MissionB.Goes, 0.0) << "letters are no number";
    EXPECT_EQ(s.DisplayMode, 1);
    EXPECT_EQ(s.ManualFineTune, 0);
    EXPECT_EQ(s.SlightMoving, 3);
    EXPECT_EQ(s.HourMode, 1);
    EXPECT_EQ(s.FineTune, -3);
}

TEST_F(AppSettingsTest, LegacyWeightInKilogramsIsUsedOnlyWhileGramsAreMissing) {
    // The legacy Weight is in kilograms and is used (× 1000) when Weight_g is missing or 0.
    // 9999999 × 1000 does not fit in an int, so the result stops at 2147483647.
    EXPECT_EQ(Load("[Personal]\nWeight=70\n").Weight_g, 70000);
    EXPECT_EQ(Load("[Personal]\nWeight=70\nWeight_g=0\n").Weight_g, 70000);
    EXPECT_EQ(Load("[Personal]\nWeight=70\nWeight_g=65500\n").Weight_g, 65500);
    EXPECT_EQ(Load("[Personal]\nWeight=9999999\n").Weight_g, 2147483647) << "no overflow";
}

TEST_F(AppSettingsTest, GoalIsWrittenBackWithSixDecimals) {
    // Goals are written back with six decimals and read back as the same value.
    ASSERT_TRUE(ctx.settingsFile.WriteReal(keys::MissionA.Goes, 12.5));
    EXPECT_EQ(ctx.settingsFile.ReadText(keys::MissionA.Goes, "", 100), "12.500000");
    EXPECT_EQ(LoadNow().MissionA.Goes, 12.5);
}

TEST_F(AppSettingsTest, GoalTextsConvertAsDecimalReals) {
    struct Case {
        const char* text;
        double expected;
    } cases[] = {{"12.5", 12.5}, {"8", 8.0},   {"-2.25", -2.25}, {"3.5km", 3.5},
                 {"abc", 0.0},   {"", 0.0},    {"+4.5", 4.5},    {"1e3", 1000.0},
                 {"nan", 0.0},   {"inf", 0.0}, {"0.0", 0.0}};
    for (const Case& c : cases)
        EXPECT_EQ(ParseGoal(c.text), c.expected) << c.text;
}

TEST_F(AppSettingsTest, GarbageFileLoadsWithDefaults) {
    // The file starts with non-text bytes, including NULs, followed by 100000 '[' characters and
    // an unclosed section header. Height=abc therefore stays 0, and the other values keep their
    // defaults.
    std::string garbage(std::string("\xFF\xFE\x00\x00garbage", 11) + std::string(100000, '[') +
                        "\n[Personal\nHeight=abc\n");
    AppSettings s = Load(garbage);
    EXPECT_EQ(s.Height, 0);
    EXPECT_EQ(s.Birthday, 20000201);
    EXPECT_EQ(s.Language, 4);
}

} // namespace
