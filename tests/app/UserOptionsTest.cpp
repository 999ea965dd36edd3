/*
 * Checks the option-storing helpers against a TestWorld context whose settings file lives in a
 * temporary folder. Each helper updates ctx.appSettings and the file together, and the tests
 * compare both with what should have been kept. ScanDecimal is also checked on its own.
 */
#include "app/UserOptions.h"
#include "app/SettingKeys.h"
#include "support/TestWorld.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

class UserOptionsTest : public ::testing::Test {
protected:
    TestWorld world;
    Context& ctx = world.ctx;
    std::filesystem::path ini = world.dir / "Walkabout2.INI";
};

// Unlike SettingsFile::ReadInt, a leading '+' is accepted here. Text with no digits after the
// optional spaces and sign gives nullopt, not 0, and '- 3' fails because no space may follow the
// sign.
TEST(ScanDecimalTest, ReadsTheNumberATextBeginsWithLikeScanningPercentD) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    } cases[] = {
        {"3", 3},
        {"  12 steps", 12},
        {"+7", 7},
        {"-4", -4},
        {"0042", 42},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"- 3", std::nullopt},
        {"x3", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScanDecimal(c.text), c.expected) << "text '" << c.text << "'";
}

TEST_F(UserOptionsTest, FilterIsWrittenOnlyWhenTheFileHoldsAnotherValue) {
    WriteBytes(ini, "[Sleep]\r\nSlightMoving = 03\r\n");
    ctx.appSettings.SlightMoving = 3;
    // The typed 3 equals the held value, so nothing is written and the file keeps its ' = 03'
    // spelling.
    StoreSlightMoving(ctx, u"3");
    EXPECT_EQ(ReadBytes(ini), "[Sleep]\r\nSlightMoving = 03\r\n") << "same value: not written";

    // '8 per minute' reads as 8, so both the held value and the file change, and the file gets the
    // plain '8'.
    StoreSlightMoving(ctx, u"8 per minute");
    EXPECT_EQ(ctx.appSettings.SlightMoving, 8);
    EXPECT_EQ(ctx.settingsFile.ReadText(keys::SlightMoving, "", 80), "8");
}

TEST_F(UserOptionsTest, FilterTextThatIsNoNumberChangesNothing) {
    WriteBytes(ini, "[Sleep]\r\nSlightMoving=5\r\n");
    ctx.appSettings.SlightMoving = 5;
    // U+4E33 and U+0133 have the low byte of a digit ('3').
    for (const char16_t* typed : {u"abc", u"", u"\u4E33", u"\u0133"}) {
        StoreSlightMoving(ctx, typed);
        EXPECT_EQ(ctx.appSettings.SlightMoving, 5);
    }
    EXPECT_EQ(ReadBytes(ini), "[Sleep]\r\nSlightMoving=5\r\n");
}

// Each change is written at once, as 0 or 1. Turning FetchingLog off rewrites its own line in
// place, and the file, new here, gets CR LF.
TEST_F(UserOptionsTest, SwitchesAreHeldAndWrittenAsZeroOrOne) {
    SetOptionSwitch(ctx, OptionSwitch::AutoConfirm, true);
    SetOptionSwitch(ctx, OptionSwitch::FetchingLog, true);
    SetOptionSwitch(ctx, OptionSwitch::ExtraEXE, true);
    SetOptionSwitch(ctx, OptionSwitch::FetchingLog, false);
    EXPECT_EQ(ctx.appSettings.AutoConfirm, 1);
    EXPECT_EQ(ctx.appSettings.FetchingLog, 0);
    EXPECT_EQ(ctx.appSettings.ExtraEXE, 1);
    EXPECT_EQ(ReadBytes(ini), "[Advance]\r\nAutoConfirm=1\r\nFetchingLog=0\r\nExtraEXE=1\r\n");
}

TEST_F(UserOptionsTest, ToolPathIsStoredOnlyWhenTheSettingsGiveItBackUnchanged) {
    ASSERT_TRUE(StoreExtraExeFileName(ctx, "/opt/tools/export steps"));
    EXPECT_EQ(ctx.settingsFile.ReadText(keys::ExtraEXEFileName, "", 512),
              "/opt/tools/export steps");

    // longest is exactly kExtraExeFileNameMaxChars characters, '/' plus the rest, and is accepted.
    const std::string longest = "/" + std::string(kExtraExeFileNameMaxChars - 1, 'a');
    ASSERT_TRUE(StoreExtraExeFileName(ctx, longest));
    EXPECT_EQ(ctx.settingsFile.ReadText(keys::ExtraEXEFileName, "", 512), longest);

    // None of these would read back unchanged: one character too many, a line break, a trailing
    // blank and a leading tab, since writes drop line breaks and reads trim blanks. Each is
    // refused and leaves both the held value and the file at longest.
    for (const std::string& refused : {longest + "b", std::string("/tmp/a\nb"),
                                       std::string("/tmp/tool "), std::string("\t/tmp/tool")}) {
        EXPECT_FALSE(StoreExtraExeFileName(ctx, refused));
        EXPECT_EQ(ctx.appSettings.ExtraEXEFileName, longest);
    }
    EXPECT_EQ(ctx.settingsFile.ReadText(keys::ExtraEXEFileName, "", 512), longest);
}

TEST_F(UserOptionsTest, LocaleDiagnosticNamesSystemAndUserLanguagesTwice) {
    world.locale.system = "DEU";
    world.locale.user = "FRA";
    // The text is compared byte for byte, including the spacing inside the 'User      :' label.
    EXPECT_EQ(LocaleDiagnostic(world.locale), "\r\nSystem:\tDEU\r\nUser      :\tFRA"
                                              "\r\nLocal System:\tDEU\r\nLocal User:\tFRA");
}

} // namespace
