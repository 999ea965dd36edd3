/*
 * Tests reading and writing the watch's CLOCK.TXT settings file and its USBWATCH.DAT marker on a
 * removable drive. Each test gets a TestWorld whose folder is plugged in as drive E and whose
 * clock is fixed; it writes raw bytes with WriteBytes, calls a reader or writer with a drive
 * letter, then compares the shared WatchSettings or the file's exact bytes. Drive Q is never
 * plugged and the zero letter names no drive, so both cover the missing-drive paths. Reader cases
 * check each key's parsing and limits, the clock-setting writer keeps the user's lines within a
 * size limit, and the factory writer rewrites the whole file.
 */
#include "platform/DurableFile.h"
#include "support/TestWorld.h"
#include "watch/WatchFiles.h"

#include <gtest/gtest.h>

#include <random>

namespace {

namespace fs = std::filesystem;

class ClockFileTest : public ::testing::Test {
protected:
    // The fixed clock is where every written Date and Time line comes from: 20171031 and 090507.
    ClockFileTest() {
        fs::create_directory(root);
        world.drives.Plug('E', {root, "", DriveType::Removable});
        world.clock.now = {2017, 10, 31, 2, 9, 5, 7, 0};
    }

    // Sorted names of the folder's files, to check which names a writer created or reused.
    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(root))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TestWorld world;
    fs::path root = world.dir / "watch";
    // A reference into the world's context, so whatever a reader stores is seen here directly.
    WatchSettings& settings = world.ctx.watchSettings;
};

// --- Reading ---

struct ReadCase {
    const char* Name;
    std::string File;
    // Defaults match what a read resets to, so a case lists only the fields its file changes.
    std::array<int, 10> DisplayItems = kResetDisplayItems;
    int FineTune = 0;
    int DisplaySpeed = 4;
    int HourMode = 0;
    std::string Message{};
    std::vector<std::uint8_t> Picture{}; // the columns before the end mark
};

TEST_F(ClockFileTest, ReaderTakesEachKeyWithItsRules) {
    // Traces: A reads as 0, G as 6, J as 9, K as 10; Z, past the last effect, becomes 10; digits
    // keep their value and a gives 0. TAdj=-150 clamps to -99 and Sped=12 to 8, while HMod=5
    // stands. A REM line still yields its UStr, a Demo line yields nothing, and 7G, not
    // hexadecimal, leaves no picture columns. Sped=x keeps the default 4, and TAdj= -3 is read
    // past the space.
    const ReadCase cases[] = {
        {"display letters", "Disp=AGGJKEJAAA\r\n", {0, 6, 6, 9, 10, 4, 9, 0, 0, 0}},
        {"display beyond the last effect", "Disp=Z\r\n", {10, 0, 6, 9, 10, 4, 9, 0, 0, 0}},
        {"display digits and lower case", "Disp=19a\r\n", {1, 9, 0, 9, 10, 4, 9, 0, 0, 0}},
        {"fine-tune clamped", "TAdj=-150\r\n", kResetDisplayItems, -99},
        {"four picture columns",
         "UPic=7F41417F\r\n",
         kResetDisplayItems,
         0,
         4,
         0,
         "",
         {0x7F, 0x41, 0x41, 0x7F}},
        {"lower-case picture digits", "UPic=7f0a\n", kResetDisplayItems, 0, 4, 0, "", {0x7F, 0x0A}},
        {"picture that is not hexadecimal", "UPic=7G\r\n"},
        {"key inside a comment", "REM : UStr=abc\r\n", kResetDisplayItems, 0, 4, 0, "abc"},
        {"demo line ignored", "Demo=1 UStr=abc\r\n"},
        {"message cut to 36", "UStr=" + std::string(40, 'q') + "\r\n", kResetDisplayItems, 0, 4, 0,
         std::string(36, 'q')},
        {"line feeds only", "UStr=hello\nSped=7\nHMod=1\n", kResetDisplayItems, 0, 7, 1, "hello"},
        {"last line without line end", "Sped=2\r\nTAdj=12", kResetDisplayItems, 12, 2},
        {"speed clamped, hour mode not", "Sped=12\r\nHMod=5\r\n", kResetDisplayItems, 0, 8, 5},
        {"value without number keeps the field", "Sped=x\r\nTAdj= -3\r\n", kResetDisplayItems, -3},
        {"unknown lines", "Hello\r\n\r\nDate=20171031\r\n"},
    };
    for (const ReadCase& test : cases) {
        SCOPED_TRACE(test.Name);
        WriteBytes(root / "CLOCK.TXT", test.File);
        // Stale values before each read, so a case expecting an empty message or picture proves
        // the read cleared them.
        settings.Message = "old";
        settings.Picture.fill(0x33);
        ReadClockFile(world.ctx, 'E');
        EXPECT_EQ(settings.DisplayItems, test.DisplayItems);
        EXPECT_EQ(settings.FineTune, test.FineTune);
        EXPECT_EQ(settings.DisplaySpeed, test.DisplaySpeed);
        EXPECT_EQ(settings.HourMode, test.HourMode);
        EXPECT_EQ(settings.Message, test.Message);
        std::vector<std::uint8_t> picture = test.Picture;
        // The expected columns are padded with the end mark to the full picture size before
        // comparing.
        picture.resize(kPictureBytes, kPictureEnd);
        EXPECT_EQ(std::vector<std::uint8_t>(settings.Picture.begin(), settings.Picture.end()),
                  picture);
    }
}

TEST_F(ClockFileTest, ReaderResetsEvenWithoutFileOrDrive) {
    // E has no CLOCK.TXT yet, Q is not plugged and the zero letter names no drive; each read must
    // still reset every field.
    for (char letter : {'E', 'Q', '\0'}) {
        SCOPED_TRACE(letter);
        settings.Message = "old";
        settings.FineTune = 40;
        settings.DisplaySpeed = 1;
        settings.HourMode = 1;
        settings.DisplayItems.fill(3);
        ReadClockFile(world.ctx, letter);
        EXPECT_EQ(settings.Message, "");
        EXPECT_EQ(settings.FineTune, 0);
        EXPECT_EQ(settings.DisplaySpeed, 4);
        EXPECT_EQ(settings.HourMode, 0);
        EXPECT_EQ(settings.DisplayItems, kResetDisplayItems);
    }
}

TEST_F(ClockFileTest, ReaderSurvivesFilesThatAreNotText) {
    std::mt19937 random(7);
    // Random bytes from a fixed seed, so a failure repeats run after run.
    std::string binary(5000, '\0');
    for (char& c : binary)
        c = static_cast<char>(random());
    // The last entry passes its length, 10, so the zero byte after the a stays in the string.
    const std::string files[] = {
        binary,
        "UStr=" + std::string(10000, 'w') + "\r\nSped=3\r\n",
        std::string(10000, 'z'),
        "UPic=" + std::string(200, 'F'),
        std::string("UStr=a\0b\r\n", 10),
    };
    for (const std::string& file : files) {
        WriteBytes(root / "CLOCK.TXT", file);
        ReadClockFile(world.ctx, 'E');
        // Whatever the bytes, the message stays within 36 characters and the fine-tune within -99
        // to 99.
        EXPECT_LE(settings.Message.size(), 36u);
        EXPECT_GE(settings.FineTune, -99);
        EXPECT_LE(settings.FineTune, 99);
    }
    // The loop's last file decides this: the message stops at its zero byte.
    EXPECT_EQ(settings.Message, "a") << "a zero byte ends the message";

    WriteBytes(root / "CLOCK.TXT", files[1]);
    ReadClockFile(world.ctx, 'E');
    // A 10000-character message is cut to 36 and the Sped line after it is still read.
    EXPECT_EQ(settings.Message, std::string(36, 'w'));
    EXPECT_EQ(settings.DisplaySpeed, 3);

    WriteBytes(root / "CLOCK.TXT", files[3]);
    ReadClockFile(world.ctx, 'E');
    // 200 F characters make 100 bytes of 0xFF, but only 39 columns are kept before the end mark,
    // 40 such bytes in all.
    EXPECT_EQ(std::count(settings.Picture.begin(), settings.Picture.end(), 0xFF), 40)
        << "39 columns of 0xFF and the end mark";
}

TEST_F(ClockFileTest, NamesMatchIgnoringCase) {
    // The lower-case file name is still found when reading.
    WriteBytes(root / "clock.txt", "Sped=6\n");
    ReadClockFile(world.ctx, 'E');
    EXPECT_EQ(settings.DisplaySpeed, 6);

    // Writing reuses the lower-case name rather than adding CLOCK.TXT, and the kept Sped line
    // comes back ending in CR LF.
    ASSERT_TRUE(WriteClockSetFile(world.ctx, 'E', 0));
    EXPECT_EQ(FileNames(), std::vector<std::string>{"clock.txt"}) << "the existing name is reused";
    EXPECT_NE(ReadBytes(root / "clock.txt").find("Sped=6\r\n"), std::string::npos);
}

// --- The clock setting's writer ---

TEST_F(ClockFileTest, ClockSettingReplacesClockLinesAndKeepsTheUsersLines) {
    WriteBytes(root / "CLOCK.TXT", "UStr=hi there\r\n"
                                   "Date=20000101\r\n"
                                   "REM : UStr=abc\r\n"
                                   "Demo=1\r\n"
                                   "\r\n"
                                   "TAdj=5\n"
                                   "Disp=AGG\tJ\r\n"
                                   "UPic=7F\xC3\xA9\r\n"
                                   "HMod=0\r\n"
                                   "Time=010101\r\n"
                                   "Sped=2");
    settings.HourMode = 1;
    ASSERT_TRUE(WriteClockSetFile(world.ctx, 'E', 7));
    // The four clock lines come first, from the fixed clock, the argument 7 and HourMode. Of the
    // old lines only UStr, Demo, Disp and UPic appear, in their old order and with CR LF, Disp cut
    // where the tab begins and UPic where the non-ASCII bytes begin.
    EXPECT_EQ(ReadBytes(root / "CLOCK.TXT"), "Date=20171031\r\n"
                                             "Time=090507\r\n"
                                             "TAdj=7\r\n"
                                             "HMod=1\r\n"
                                             "UStr=hi there\r\n"
                                             "Demo=1\r\n"
                                             "Disp=AGG\r\n"
                                             "UPic=7F\r\n");
}

TEST_F(ClockFileTest, ClockSettingKeepsOnlyTheLinesThatFit) {
    std::string file;
    for (int i = 0; i < 30; ++i)
        file += "X" + std::to_string(100 + i) + std::string(76, '.') + "\r\n"; // 80 characters
    WriteBytes(root / "CLOCK.TXT", file);
    // Thirty 80-character lines are more than the size limit allows.
    ASSERT_TRUE(WriteClockSetFile(world.ctx, 'E', 0));
    std::string written = ReadBytes(root / "CLOCK.TXT");
    EXPECT_NE(written.find("X124"), std::string::npos);
    // Lines are dropped whole from the end, not cut: X124 remains and X125 is gone.
    EXPECT_EQ(written.find("X125"), std::string::npos) << "25 lines of 81 fit into 2048";
}

TEST_F(ClockFileTest, ClockSettingWithoutFileOrDrive) {
    settings.HourMode = 0;
    // With no file yet, only the four clock lines are written, the negative adjustment as -12.
    ASSERT_TRUE(WriteClockSetFile(world.ctx, 'E', -12));
    EXPECT_EQ(ReadBytes(root / "CLOCK.TXT"),
              "Date=20171031\r\nTime=090507\r\nTAdj=-12\r\nHMod=0\r\n");

    FileError error;
    // The failing drive Q still fills the error's path, so a message can name it.
    EXPECT_FALSE(WriteClockSetFile(world.ctx, 'Q', 0, &error));
    EXPECT_EQ(error.Path, "Disk-Q") << "a drive without a folder is named for the message";
    EXPECT_FALSE(WriteClockSetFile(world.ctx, '\0', 0));
    // Neither failing call created anything, and the clock-setting writer made no marker.
    EXPECT_EQ(FileNames(), std::vector<std::string>{"CLOCK.TXT"});
}

TEST_F(ClockFileTest, ClockSettingSurvivesBinaryAndLongLines) {
    // A 10000-character line and a line of binary bytes follow the UStr line.
    std::string file = "UStr=x\r\n" + std::string(10000, 'y') + "\r\n";
    file += std::string("\x01\x02\x00\xFF", 4) + "\r\n";
    WriteBytes(root / "CLOCK.TXT", file);
    ASSERT_TRUE(WriteClockSetFile(world.ctx, 'E', 0));
    std::string written = ReadBytes(root / "CLOCK.TXT");
    // The long line cannot push the output past the 2048 limit plus room for the clock lines.
    EXPECT_LE(written.size(), 2048u + 64u);
    EXPECT_NE(written.find("UStr=x\r\n"), std::string::npos);
}

// --- The factory writer and the marker ---

TEST_F(ClockFileTest, FactoryWriterWritesTheWholeFileAndAnEmptyMarker) {
    // The factory writer drops the tab and the non-ASCII bytes from the message, giving Hithere;
    // the picture stops at the 0xFF column, giving 7F41; display items 0 and 1 become A and B.
    settings.Message = "Hi\tthere\xC3\xA9";
    settings.Picture = {0x7F, 0x41, 0xFF, 0x12};
    settings.DisplayItems = {0, 6, 6, 9, 10, 4, 9, 0, 0, 1};
    settings.DisplaySpeed = 5;
    settings.FineTune = -8;
    settings.HourMode = 1;
    ASSERT_TRUE(WriteFactoryClockFile(world.ctx, 'E'));
    EXPECT_EQ(ReadBytes(root / "CLOCK.TXT"), "UStr=Hithere\r\n"
                                             "UPic=7F41\r\n"
                                             "Disp=AGGJKEJAAB\r\n"
                                             "Sped=5\r\n"
                                             "TAdj=-8\r\n"
                                             "Date=20171031\r\n"
                                             "Time=090507\r\n"
                                             "HMod=1\r\n");
    // The factory writer also leaves an empty marker file beside CLOCK.TXT.
    EXPECT_EQ(ReadBytes(root / "USBWATCH.DAT"), "");

    // An end mark in the first column writes an empty UPic line.
    settings.Picture[0] = kPictureEnd;
    ASSERT_TRUE(WriteFactoryClockFile(world.ctx, 'E'));
    EXPECT_NE(ReadBytes(root / "CLOCK.TXT").find("\r\nUPic=\r\n"), std::string::npos);
    EXPECT_FALSE(WriteFactoryClockFile(world.ctx, 'Q'));
}

TEST_F(ClockFileTest, FactoryFileReadsBackAsWritten) {
    settings.Message = "Run!";
    settings.Picture = {0x01, 0x7F, 0xFF};
    settings.DisplayItems = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    settings.DisplaySpeed = 8;
    settings.FineTune = 99;
    settings.HourMode = 1;
    // A copy of what is written, since the settings are wiped before reading back.
    WatchSettings written = settings;
    ASSERT_TRUE(WriteFactoryClockFile(world.ctx, 'E'));
    settings = WatchSettings{};
    ReadClockFile(world.ctx, 'E');
    EXPECT_EQ(settings.Message, written.Message);
    EXPECT_EQ(settings.Picture[1], 0x7F);
    EXPECT_EQ(settings.Picture[2], kPictureEnd);
    EXPECT_EQ(settings.DisplayItems, written.DisplayItems);
    EXPECT_EQ(settings.DisplaySpeed, 8);
    EXPECT_EQ(settings.FineTune, 99);
    EXPECT_EQ(settings.HourMode, 1);
}

TEST_F(ClockFileTest, MarkerIsEightyBytesStartingWithItsPath) {
    ASSERT_TRUE(EnsureMarkerFile(world.ctx, 'E'));
    std::string marker = ReadBytes(root / "USBWATCH.DAT");
    // Expected contents: the marker's own path, cut to 80 characters, then zero bytes up to 80.
    std::string path = (root / "USBWATCH.DAT").string().substr(0, 80);
    ASSERT_EQ(marker.size(), 80u);
    EXPECT_EQ(marker.substr(0, path.size()), path);
    EXPECT_EQ(marker.find_first_not_of('\0', path.size()), std::string::npos);
}

TEST_F(ClockFileTest, ExistingMarkerIsLeftAloneWhateverItsCase) {
    // An existing marker in lower case counts as present: nothing is written and no second name
    // appears.
    WriteBytes(root / "usbwatch.dat", "mine");
    EXPECT_TRUE(EnsureMarkerFile(world.ctx, 'E'));
    EXPECT_EQ(FileNames(), std::vector<std::string>{"usbwatch.dat"});
    EXPECT_EQ(ReadBytes(root / "usbwatch.dat"), "mine");
    EXPECT_FALSE(EnsureMarkerFile(world.ctx, 'Q'));
}

} // namespace
