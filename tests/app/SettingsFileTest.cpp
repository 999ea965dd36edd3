#include "app/SettingsFile.h"
#include "support/TempFolder.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

constexpr SettingKey kLanguage{"Advance", "Language"};
constexpr SettingKey kName{"Advance", "ExtraEXEFileName"};
constexpr SettingKey kAutoConfirm{"Advance", "AutoConfirm"};
constexpr SettingKey kTotalSteps{"Summary", "TotalSteps"};

class SettingsFileTest : public ::testing::Test {
protected:
    TempFolder dir;
    std::filesystem::path path = dir / "Walkabout2.INI";
    SettingsFile file{path};
};

TEST_F(SettingsFileTest, IntegerValuesReadAsSignedDecimalsUpToTheFirstOtherCharacter) {
    struct Case {
        const char* value;
        int expected;
    } cases[] = {
        {"5", 5},
        {"-3", -3},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"+4", 0},
        {"0x10", 0},
        {"  42  ", 42},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"3.9", 3},
        {"-0", 0},
    };
    for (const Case& c : cases) {
        WriteBytes(path, std::string("[Advance]\nLanguage=") + c.value + "\n");
        EXPECT_EQ(file.ReadInt(kLanguage, 77), c.expected) << "value '" << c.value << "'";
    }
}

TEST_F(SettingsFileTest, MissingFileSectionOrKeyGivesTheDefault) {
    EXPECT_EQ(file.ReadInt(kLanguage, 7), 7);
    EXPECT_EQ(file.ReadText(kName, "none", 80), "none");
    WriteBytes(path, "[Summary]\nTotalSteps=9\n[Advance]\nDebug=1\n");
    EXPECT_EQ(file.ReadInt(kLanguage, 7), 7);
    EXPECT_EQ(file.ReadInt({"Personal", "TotalSteps"}, -1), -1);
    EXPECT_FALSE(std::filesystem::exists(dir / "other.INI"));
}

TEST_F(SettingsFileTest, SectionAndKeyNamesIgnoreLetterCase) {
    WriteBytes(path, "[ADVANCE]\nlanguage=3\n");
    EXPECT_EQ(file.ReadInt(kLanguage, 0), 3);
    ASSERT_TRUE(file.WriteInt({"advance", "LANGUAGE"}, 4));
    EXPECT_EQ(ReadBytes(path), "[ADVANCE]\nlanguage=4\n");
}

TEST_F(SettingsFileTest, TextIsCutToCapacityLessOneCharacter) {
    WriteBytes(path, "[Advance]\nExtraEXEFileName=/opt/tool\xC3\xA9s/run\n");
    EXPECT_EQ(file.ReadText(kName, "", 6), "/opt/");
    EXPECT_EQ(file.ReadText(kName, "", 12), "/opt/tool\xC3\xA9s");
    EXPECT_EQ(file.ReadText(kName, "", 11), "/opt/tool\xC3\xA9") << "a character is never split";
    EXPECT_EQ(file.ReadText({"Advance", "Missing"}, "default", 4), "def");
    EXPECT_EQ(file.ReadText(kName, "", 1), "");
}

TEST_F(SettingsFileTest, FileWrittenOnWindowsIsReadAndOneWriteKeepsEveryOtherByte) {
    const std::string before = "\xEF\xBB\xBF; settings of the watch manager\r\n"
                               "[Advance]\r\n"
                               "Language = 3 \r\n"
                               "AutoConfirm=1\r\n"
                               "\r\n"
                               "[Summary]\r\n"
                               "TotalSteps\t=\t1234\r\n"
                               "TotalPeriod=56\r\n";
    WriteBytes(path, before);
    EXPECT_EQ(file.ReadInt(kLanguage, 0), 3);
    EXPECT_EQ(file.ReadInt(kTotalSteps, 0), 1234);

    ASSERT_TRUE(file.WriteInt(kTotalSteps, 99999));
    std::string expected = before;
    expected.replace(expected.find("1234"), 4, "99999");
    EXPECT_EQ(ReadBytes(path), expected);

    ASSERT_TRUE(file.WriteInt({"Summary", "NewKey"}, 1));
    expected.insert(expected.size(), "NewKey=1\r\n");
    EXPECT_EQ(ReadBytes(path), expected) << "a new key goes to the end of its section, CR LF";
}

TEST_F(SettingsFileTest, NewKeyGoesIntoItsSectionAndNewSectionToTheEnd) {
    WriteBytes(path, "[Advance]\nLanguage=1\n\n[Summary]\nTotalSteps=5");
    ASSERT_TRUE(file.WriteInt(kAutoConfirm, 1));
    ASSERT_TRUE(file.WriteInt({"Summary", "TotalPeriod"}, 7));
    ASSERT_TRUE(file.WriteInt({"Sleep", "StartHour"}, 20));
    EXPECT_EQ(ReadBytes(path), "[Advance]\nLanguage=1\nAutoConfirm=1\n\n"
                               "[Summary]\nTotalSteps=5\nTotalPeriod=7\n\n"
                               "[Sleep]\nStartHour=20\n");
}

TEST_F(SettingsFileTest, FirstWriteCreatesTheFileWithCrLf) {
    ASSERT_TRUE(file.WriteInt(kLanguage, 7));
    ASSERT_TRUE(file.WriteReal({"Mission", "A_Goes"}, 12.5));
    EXPECT_EQ(ReadBytes(path), "[Advance]\r\nLanguage=7\r\n\r\n[Mission]\r\nA_Goes=12.500000\r\n");
}

TEST_F(SettingsFileTest, Utf16FileIsReadAndStaysUtf16) {
    std::u16string text =
        u"\uFEFF[Advance]\r\nExtraEXEFileName=C:\\Tools\\\u6B65.exe\r\nLanguage=2\r\n";
    std::string bytes;
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    WriteBytes(path, bytes);
    EXPECT_EQ(file.ReadInt(kLanguage, 0), 2);
    EXPECT_EQ(file.ReadText(kName, "", 512), "C:\\Tools\\\xE6\xAD\xA5.exe");

    ASSERT_TRUE(file.WriteInt(kLanguage, 5));
    std::string after = ReadBytes(path);
    std::string expected = bytes;
    expected[expected.size() - 6] = '5'; // "2" of "Language=2\r\n" in UTF-16LE
    EXPECT_EQ(after, expected);
}

TEST_F(SettingsFileTest, ValueWithLineBreaksCannotAddAKey) {
    WriteBytes(path, "[Advance]\r\nAutoConfirm=0\r\n");
    ASSERT_TRUE(file.WriteText(kName, "tool\r\n[Advance]\r\nAutoConfirm=1\nLanguage=3"));
    EXPECT_EQ(file.ReadInt(kAutoConfirm, -1), 0);
    EXPECT_EQ(file.ReadInt(kLanguage, -1), -1);
    EXPECT_EQ(file.ReadText(kName, "", 512), "tool[Advance]AutoConfirm=1Language=3");
}

TEST_F(SettingsFileTest, CommentsAndFirstMatchRule) {
    WriteBytes(path, "[Advance]\n;Language=5\nLanguage=1\nLanguage=2\n[Advance]\nLanguage=3\n");
    EXPECT_EQ(file.ReadInt(kLanguage, 0), 1);
}

TEST_F(SettingsFileTest, GarbageNeverHidesTheKeysThatCanBeRead) {
    std::string garbage = "no equals sign here\n";
    garbage += std::string("\0\x01\xFF\xFE=\x80\n", 7);
    garbage += std::string(100000, 'x') + "\n";
    garbage += "[Advance\nLanguage=6\n"; // a header that never closes: its keys are nobody's
    garbage += "=orphan value\n[Summary]\nTotalSteps=42\n" + std::string(100000, '=') + "\n";
    WriteBytes(path, garbage);
    EXPECT_EQ(file.ReadInt(kLanguage, -1), -1);
    EXPECT_EQ(file.ReadInt(kTotalSteps, 0), 42);

    ASSERT_TRUE(file.WriteInt(kTotalSteps, 43));
    std::string expected = garbage;
    expected.replace(expected.find("TotalSteps=42") + 11, 2, "43");
    EXPECT_EQ(ReadBytes(path), expected);
}

TEST_F(SettingsFileTest, WriteThatCannotBeStoredSaysSoAndKeepsTheOldFile) {
    WriteBytes(path, "[Advance]\nLanguage=1\n");
    bool written = RunWithFolderReadOnly(dir.Path(), [&] { return file.WriteInt(kLanguage, 2); });
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadBytes(path), "[Advance]\nLanguage=1\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1)
        << "no temporary file is left behind";
}

TEST_F(SettingsFileTest, SeveralKeysGoInOneReplacementOrNotAtAll) {
    WriteBytes(path, "[Advance]\r\nLanguage=1\r\n");
    ASSERT_TRUE(file.WriteTexts({{kLanguage, "2"}, {kTotalSteps, "12.500000"}, {kName, "a b"}}));
    EXPECT_EQ(ReadBytes(path), "[Advance]\r\nLanguage=2\r\nExtraEXEFileName=a b\r\n"
                               "\r\n[Summary]\r\nTotalSteps=12.500000\r\n");

    bool written = RunWithFolderReadOnly(dir.Path(), [&] {
        return file.WriteTexts({{kLanguage, "3"}, {kAutoConfirm, "1"}});
    });
    EXPECT_FALSE(written);
    EXPECT_EQ(file.ReadInt(kLanguage, 0), 2);
    EXPECT_EQ(file.ReadInt(kAutoConfirm, -1), -1);
}

} // namespace
