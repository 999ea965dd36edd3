/*
 * Drives SettingsFile against a settings file in a temporary folder. Each test writes raw bytes
 * with WriteBytes, reads values through ReadInt or ReadText, writes through WriteInt, WriteReal,
 * WriteText or WriteTexts, and then compares the file's bytes using ReadBytes. The expectations
 * pin the parsing rules (letter case, first match, comments, trimming, garbage) and show that a
 * write leaves every other byte alone. They also fix how the encoding, byte-order mark and line
 * ends are kept or chosen. Parameterised suites repeat the read and write checks over many saved
 * forms, and over things at the path that cannot be read, which must be reported and never
 * rewritten.
 */
#include "app/SettingsFile.h"
#include "platform/SystemError.h"
#include "support/TempFolder.h"
#include "text/Utf.h"

#include <cerrno>
#include <climits>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Keys shared by the tests below. kTotalPeriod and kStartHour are absent from kCareer, so writing
// them covers adding a key to an existing section and adding a whole new section.
constexpr SettingKey kLanguage{"Advance", "Language"};
constexpr SettingKey kName{"Advance", "ExtraEXEFileName"};
constexpr SettingKey kAutoConfirm{"Advance", "AutoConfirm"};
constexpr SettingKey kTotalSteps{"Summary", "TotalSteps"};
constexpr SettingKey kTotalPeriod{"Summary", "TotalPeriod"};
constexpr SettingKey kStartHour{"Sleep", "StartHour"};

// Members are built in declaration order, and path needs dir while file needs path, so this order
// must stay. file is bound only to the path, so nothing exists on disk until a test writes bytes
// or a write creates the file.
class SettingsFileTest : public ::testing::Test {
protected:
    TempFolder dir;
    std::filesystem::path path = dir / "Walkabout2.INI";
    SettingsFile file{path};
};

// The key is present in every case, so the default 77 never comes back. Text without a leading
// number reads as 0, and a leading '+' or '0x' also gives 0. Surrounding spaces are skipped,
// digits end at the first other character ('3.9' gives 3), and values beyond int clamp to INT_MAX
// or INT_MIN.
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
        // The same SettingsFile object sees each rewrite, so a read goes by the bytes on disk at
        // that moment and not by anything kept from an earlier read.
        WriteBytes(path, std::string("[Advance]\nLanguage=") + c.value + "\n");
        EXPECT_EQ(file.ReadInt(kLanguage, 77), c.expected) << "value '" << c.value << "'";
    }
}

// A missing file, a missing section and a missing key are not errors; in each case the caller's
// default comes back unchanged.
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
    // The write finds the existing key despite the different spelling and changes only its value,
    // so the file keeps its own upper-case section and lower-case key.
    ASSERT_TRUE(file.WriteInt({"advance", "LANGUAGE"}, 4));
    EXPECT_EQ(ReadBytes(path), "[ADVANCE]\nlanguage=4\n");
}

// Capacity counts characters, not bytes, and one place is held back. Capacity 12 gives 11
// characters, which here are 12 bytes because one character takes two. Capacity 6 gives 5
// characters, capacity 1 leaves room for none, and the default is cut the same way, 'default' to
// 'def' at 4.
TEST_F(SettingsFileTest, TextIsCutToCapacityLessOneCharacter) {
    WriteBytes(path, "[Advance]\nExtraEXEFileName=/opt/tool\xC3\xA9s/run\n");
    EXPECT_EQ(file.ReadText(kName, "", 6), "/opt/");
    EXPECT_EQ(file.ReadText(kName, "", 12), "/opt/tool\xC3\xA9s");
    EXPECT_EQ(file.ReadText(kName, "", 11), "/opt/tool\xC3\xA9") << "a character is never split";
    EXPECT_EQ(file.ReadText({"Advance", "Missing"}, "default", 4), "def");
    EXPECT_EQ(file.ReadText(kName, "", 1), "");
}

// A UTF-8 file with a mark, a comment line, spaces and tabs around '=' and a trailing space. Reads
// trim the blanks, and a write replaces only the old digits, so '1234' becoming '99999' leaves the
// tab spacing and every other byte as they were.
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
    // Summary is the last section, so its new key goes at the very end, with the CR LF the file
    // already uses.
    expected.insert(expected.size(), "NewKey=1\r\n");
    EXPECT_EQ(ReadBytes(path), expected) << "a new key goes to the end of its section, CR LF";
}

// The LF file's last line has no line end, and the expected bytes show one is added before the
// next key. A new key goes right after its section's last key, ahead of the blank line. A new
// section goes at the end, after a blank line.
TEST_F(SettingsFileTest, NewKeyGoesIntoItsSectionAndNewSectionToTheEnd) {
    WriteBytes(path, "[Advance]\nLanguage=1\n\n[Summary]\nTotalSteps=5");
    ASSERT_TRUE(file.WriteInt(kAutoConfirm, 1));
    ASSERT_TRUE(file.WriteInt({"Summary", "TotalPeriod"}, 7));
    ASSERT_TRUE(file.WriteInt({"Sleep", "StartHour"}, 20));
    EXPECT_EQ(ReadBytes(path), "[Advance]\nLanguage=1\nAutoConfirm=1\n\n"
                               "[Summary]\nTotalSteps=5\nTotalPeriod=7\n\n"
                               "[Sleep]\nStartHour=20\n");
}

// With no file yet, the first write creates one with CR LF line ends, and a blank line separates
// the second section. WriteReal gives six decimal places, turning 12.5 into 12.500000.
TEST_F(SettingsFileTest, FirstWriteCreatesTheFileWithCrLf) {
    ASSERT_TRUE(file.WriteInt(kLanguage, 7));
    ASSERT_TRUE(file.WriteReal({"Mission", "A_Goes"}, 12.5));
    EXPECT_EQ(ReadBytes(path), "[Advance]\r\nLanguage=7\r\n\r\n[Mission]\r\nA_Goes=12.500000\r\n");
}

// Values read from a UTF-16LE file come back as UTF-8, and a write keeps the file UTF-16LE with
// its mark.
TEST_F(SettingsFileTest, Utf16FileIsReadAndStaysUtf16) {
    std::u16string text =
        u"\uFEFF[Advance]\r\nExtraEXEFileName=C:\\Tools\\\u6B65.exe\r\nLanguage=2\r\n";
    // Each code unit is written low byte first, the little-endian order the mark announces.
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
    // The file ends with '2', CR and LF, two bytes each, so the low byte of '2' sits six bytes
    // from the end. Changing that byte alone gives the whole expected file.
    expected[expected.size() - 6] = '5'; // "2" of "Language=2\r\n" in UTF-16LE
    EXPECT_EQ(after, expected);
}

// The CR and LF in the written value are dropped, so the injected header and key lines stay part
// of one value. As a result AutoConfirm keeps 0 and Language stays absent.
TEST_F(SettingsFileTest, ValueWithLineBreaksCannotAddAKey) {
    WriteBytes(path, "[Advance]\r\nAutoConfirm=0\r\n");
    ASSERT_TRUE(file.WriteText(kName, "tool\r\n[Advance]\r\nAutoConfirm=1\nLanguage=3"));
    EXPECT_EQ(file.ReadInt(kAutoConfirm, -1), 0);
    EXPECT_EQ(file.ReadInt(kLanguage, -1), -1);
    EXPECT_EQ(file.ReadText(kName, "", 512), "tool[Advance]AutoConfirm=1Language=3");
}

// The commented ';Language=5' is skipped. Among the duplicate keys and the duplicate section, the
// first wins, giving 1 and not 2 or 3.
TEST_F(SettingsFileTest, CommentsAndFirstMatchRule) {
    WriteBytes(path, "[Advance]\n;Language=5\nLanguage=1\nLanguage=2\n[Advance]\nLanguage=3\n");
    EXPECT_EQ(file.ReadInt(kLanguage, 0), 1);
}

// None of these lines may stop the parser from finding later keys: lines without '=', control and
// high bytes, a 100000-character line, a key with an empty name and a line of 100000 '=' signs.
TEST_F(SettingsFileTest, GarbageNeverHidesTheKeysThatCanBeRead) {
    std::string garbage = "no equals sign here\n";
    garbage += std::string("\0\x01\xFF\xFE=\x80\n", 7);
    garbage += std::string(100000, 'x') + "\n";
    garbage += "[Advance\nLanguage=6\n"; // a header that never closes: its keys are nobody's
    garbage += "=orphan value\n[Summary]\nTotalSteps=42\n" + std::string(100000, '=') + "\n";
    WriteBytes(path, garbage);
    // Language follows the header that never closes, so it belongs to no section and the default
    // -1 comes back.
    EXPECT_EQ(file.ReadInt(kLanguage, -1), -1);
    EXPECT_EQ(file.ReadInt(kTotalSteps, 0), 42);

    ASSERT_TRUE(file.WriteInt(kTotalSteps, 43));
    std::string expected = garbage;
    // 'TotalSteps=' is 11 characters, so the offset lands on '42' and only those two bytes change.
    expected.replace(expected.find("TotalSteps=42") + 11, 2, "43");
    EXPECT_EQ(ReadBytes(path), expected);
}

// Inside RunWithFolderReadOnly the new file cannot be stored. The write returns false, the old
// bytes stay, and the folder still holds just the settings file.
TEST_F(SettingsFileTest, WriteThatCannotBeStoredSaysSoAndKeepsTheOldFile) {
    WriteBytes(path, "[Advance]\nLanguage=1\n");
    bool written = RunWithFolderReadOnly(dir.Path(), [&] { return file.WriteInt(kLanguage, 2); });
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadBytes(path), "[Advance]\nLanguage=1\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1)
        << "no temporary file is left behind";
}

// WriteTexts stores several keys in one replacement. TotalSteps needs the Summary section, which
// is added at the end after a blank line, and ExtraEXEFileName goes after Language inside Advance.
TEST_F(SettingsFileTest, SeveralKeysGoInOneReplacementOrNotAtAll) {
    WriteBytes(path, "[Advance]\r\nLanguage=1\r\n");
    ASSERT_TRUE(file.WriteTexts({{kLanguage, "2"}, {kTotalSteps, "12.500000"}, {kName, "a b"}}));
    EXPECT_EQ(ReadBytes(path), "[Advance]\r\nLanguage=2\r\nExtraEXEFileName=a b\r\n"
                               "\r\n[Summary]\r\nTotalSteps=12.500000\r\n");

    // When the replacement cannot be stored, neither key changes: Language keeps 2 and AutoConfirm
    // stays absent, so no part of the write reached the file.
    bool written = RunWithFolderReadOnly(dir.Path(), [&] {
        return file.WriteTexts({{kLanguage, "3"}, {kAutoConfirm, "1"}});
    });
    EXPECT_FALSE(written);
    EXPECT_EQ(file.ReadInt(kLanguage, 0), 2);
    EXPECT_EQ(file.ReadInt(kAutoConfirm, -1), -1);
}

// Chooses how InForm turns each UTF-16 code unit into bytes.
enum class Units { Utf8, Latin1, Utf16Le, Utf16Be };

// A settings file as a Windows program or a user's editor may have saved it.
struct FileForm {
    const char* Name;
    Units Encoding;
    std::string_view Mark;
    std::string_view LineEnd;
};

void PrintTo(const FileForm& form, std::ostream* out) {
    *out << form.Name;
}

// Each form saves the same text. The forms without a mark make the reader tell UTF-8, UTF-16LE and
// 8-bit text apart by their bytes alone.
const FileForm kForms[] = {
    {"Utf8CrLf", Units::Utf8, "", "\r\n"},
    {"Utf8Lf", Units::Utf8, "", "\n"},
    {"Utf8Cr", Units::Utf8, "", "\r"},
    {"Utf8WithMarkCrLf", Units::Utf8, "\xEF\xBB\xBF", "\r\n"},
    {"Utf16LeWithMarkCrLf", Units::Utf16Le, "\xFF\xFE", "\r\n"},
    {"Utf16LeWithMarkLf", Units::Utf16Le, "\xFF\xFE", "\n"},
    {"Utf16BeWithMarkCrLf", Units::Utf16Be, "\xFE\xFF", "\r\n"},
    {"Utf16BeWithMarkCr", Units::Utf16Be, "\xFE\xFF", "\r"},
    {"Utf16LeCrLf", Units::Utf16Le, "", "\r\n"},
    {"Utf16LeCr", Units::Utf16Le, "", "\r"},
    {"Latin1CrLf", Units::Latin1, "", "\r\n"},
    {"Latin1Lf", Units::Latin1, "", "\n"},
    {"Latin1Cr", Units::Latin1, "", "\r"},
};

// The text's bytes in the form; "\n" in the text stands for the form's line end.
std::string InForm(const FileForm& form, std::u16string_view text) {
    std::u16string lines;
    for (char16_t c : text) {
        // Line ends are swapped in before encoding, so in UTF-16 a CR LF becomes four bytes.
        if (c == u'\n')
            lines.append(form.LineEnd.begin(), form.LineEnd.end());
        else
            lines += c;
    }
    std::string bytes(form.Mark);
    if (form.Encoding == Units::Utf8)
        return bytes + ToUtf8(lines);
    // Latin1 matches neither branch, so each unit gives only its low byte, and é (U+00E9) becomes
    // the single byte E9. UTF-16BE puts the high byte first, UTF-16LE puts it last.
    for (char16_t c : lines) {
        const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
        if (form.Encoding == Units::Utf16Be)
            bytes += high;
        bytes += low;
        if (form.Encoding == Units::Utf16Le)
            bytes += high;
    }
    return bytes;
}

// Only the first occurrence of from is replaced. text must contain it, since the npos from find
// makes std::u16string::replace throw std::out_of_range.
std::u16string Replaced(std::u16string text, std::u16string_view from, std::u16string_view to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// Holds a comment line, a blank line between sections and é, so every form must carry a value
// outside ASCII.
constexpr std::u16string_view kCareer = u"; Walkabout\n"
                                        u"[Summary]\n"
                                        u"TotalSteps=1234\n"
                                        u"\n"
                                        u"[Advance]\n"
                                        u"ExtraEXEFileName=/home/zo\u00E9/tool\n";

class SettingsFileFormTest : public SettingsFileTest,
                             public ::testing::WithParamInterface<FileForm> {};

// Whatever the form, reads give UTF-8. The written file must equal the same text in the same form
// with only 1234 changed, so the mark, the encoding and the line ends are all kept.
TEST_P(SettingsFileFormTest, CareerIsReadAndOneWriteChangesOnlyItsValue) {
    WriteBytes(path, InForm(GetParam(), kCareer));
    EXPECT_EQ(file.ReadInt(kTotalSteps, 0), 1234);
    EXPECT_EQ(file.ReadText(kName, "", 512), "/home/zo\xC3\xA9/tool");

    ASSERT_TRUE(file.WriteInt(kTotalSteps, 99999));
    EXPECT_EQ(ReadBytes(path),
              InForm(GetParam(), Replaced(std::u16string(kCareer), u"1234", u"99999")));
    EXPECT_EQ(file.ReadInt(kTotalSteps, 0), 99999);
}

// Both additions take the form's own line end. TotalPeriod lands after TotalSteps and before the
// blank line, and Sleep is added at the end after a new blank line.
TEST_P(SettingsFileFormTest, NewKeysAndSectionsTakeTheFilesOwnLineEnds) {
    WriteBytes(path, InForm(GetParam(), kCareer));
    ASSERT_TRUE(file.WriteInt(kTotalPeriod, 7));
    ASSERT_TRUE(file.WriteInt(kStartHour, 20));
    EXPECT_EQ(ReadBytes(path), InForm(GetParam(), u"; Walkabout\n"
                                                  u"[Summary]\n"
                                                  u"TotalSteps=1234\n"
                                                  u"TotalPeriod=7\n"
                                                  u"\n"
                                                  u"[Advance]\n"
                                                  u"ExtraEXEFileName=/home/zo\u00E9/tool\n"
                                                  u"\n"
                                                  u"[Sleep]\n"
                                                  u"StartHour=20\n"));
}

INSTANTIATE_TEST_SUITE_P(Forms, SettingsFileFormTest, ::testing::ValuesIn(kForms),
                         [](const auto& info) { return std::string(info.param.Name); });

// The 8-bit file with CR line ends cannot hold the new character. The whole file is rewritten as
// UTF-16LE with a mark, still with CR line ends, and every other value reads back as before.
TEST_F(SettingsFileTest, EightBitFileTakingACharacterBeyondItBecomesUtf16WithMark) {
    const FileForm eightBit{"", Units::Latin1, "", "\r"};
    const FileForm utf16{"", Units::Utf16Le, "\xFF\xFE", "\r"};
    WriteBytes(path, InForm(eightBit, kCareer));

    ASSERT_TRUE(file.WriteText(kName, "/home/\xE6\xAD\xA9/tool"));
    EXPECT_EQ(ReadBytes(path),
              InForm(utf16, Replaced(std::u16string(kCareer), u"zo\u00E9", u"\u6B69")));
    EXPECT_EQ(file.ReadText(kName, "", 512), "/home/\xE6\xAD\xA9/tool");
    EXPECT_EQ(file.ReadInt(kTotalSteps, 0), 1234);
}

// A missing file counts as readable, and so does a link to a regular file; reads go through the
// link to its target.
TEST_F(SettingsFileTest, MissingFileOrARegularFileOrALinkToOneIsReadable) {
    FileError why;
    EXPECT_TRUE(file.Readable(why));
    WriteBytes(dir / "elsewhere.INI", "[Summary]\r\nTotalSteps=1234\r\n");
    // The link target is relative, so it resolves against the link's own folder, dir.
    std::filesystem::create_symlink("elsewhere.INI", path);
    EXPECT_TRUE(file.Readable(why));
    EXPECT_FALSE(why.Failed());
    EXPECT_EQ(file.ReadInt(kTotalSteps, 0), 1234);
}

// Something standing where the settings file goes that cannot be read as one.
struct UnreadableForm {
    const char* Name;
    // Creates the thing at the path. Error is the errno value that Readable and Prepare must
    // report for it.
    void (*Make)(const std::filesystem::path& path);
    int Error;
    bool WithoutRoot; // root reads any file, whatever its mode
};

void PrintTo(const UnreadableForm& form, std::ostream* out) {
    *out << form.Name;
}

const UnreadableForm kUnreadable[] = {
    {"Folder", [](const std::filesystem::path& path) { std::filesystem::create_directory(path); },
     EISDIR, false},
    {"Fifo", [](const std::filesystem::path& path) { ::mkfifo(path.c_str(), 0644); }, EINVAL,
     false},
    {"LinkToItself",
     [](const std::filesystem::path& path) {
         // The link is named after itself, so following it loops and gives ELOOP.
         std::filesystem::create_symlink(path.filename(), path);
     },
     ELOOP, false},
    {"OverTheLimit",
     [](const std::filesystem::path& path) {
         // 16 << 20 adds 16,777,216 filler bytes. Readable must refuse the file with EFBIG even
         // though its first lines are valid settings.
         WriteBytes(path, "[Summary]\r\nTotalSteps=1234\r\n" + std::string(16 << 20, ';'));
     },
     EFBIG, false},
    {"NoPermission",
     [](const std::filesystem::path& path) {
         WriteBytes(path, "[Summary]\r\nTotalSteps=1234\r\n");
         ::chmod(path.c_str(), 0);
     },
     EACCES, true},
};

class UnreadableSettingsTest : public SettingsFileTest,
                               public ::testing::WithParamInterface<UnreadableForm> {};

TEST_P(UnreadableSettingsTest, IsReportedWithItsReasonAndNeverRewritten) {
    const UnreadableForm& form = GetParam();
    form.Make(path);
    // lstat looks at the link itself, so LinkToItself can be examined here where stat would fail
    // with ELOOP.
    struct stat before {};
    ASSERT_EQ(::lstat(path.c_str(), &before), 0);

    FileError why, prepared;
    // Every entry point must refuse. Readable reports the form's error and the path, ReadInt gives
    // the default, both write calls fail, and Prepare fails with the same error and path. The &&
    // chain stops at the first check that does not hold.
    auto reportedAndRefused = [&] {
        std::string bytes;
        return !file.Readable(why) && why.Error == form.Error && why.Path == path &&
               file.ReadInt(kTotalSteps, -1) == -1 && !file.WriteInt(kTotalSteps, 5) &&
               !file.WriteTexts({{kName, "tool"}}) &&
               !file.Prepare({{kTotalSteps, "5"}}, bytes, prepared) &&
               prepared.Error == form.Error && prepared.Path == path;
    };
    // NoPermission is checked outside root so that the zero mode really refuses the read.
    EXPECT_TRUE(form.WithoutRoot ? RunWithoutRoot(dir.Path(), reportedAndRefused)
                                 : reportedAndRefused())
        << "reported: " << SystemErrorText(why.Error) << " at " << why.Path;

    struct stat after {};
    ASSERT_EQ(::lstat(path.c_str(), &after), 0);
    // The same inode, size and modification time show that the path was neither replaced nor
    // touched.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1)
        << "nothing was left beside it";
}

INSTANTIATE_TEST_SUITE_P(Forms, UnreadableSettingsTest, ::testing::ValuesIn(kUnreadable),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
