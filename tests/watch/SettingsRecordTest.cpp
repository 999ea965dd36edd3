/*
 * Checks the settings records sent to a watch. BuildSettingsRecord works from the user's
 * WatchSettings and appSettings, and BuildFactoryRecord uses fixed personal data and
 * model-dependent fields. SettingsRecordTest gives every setting a distinct value so each shows at
 * a known byte. ExpectRecord checks the whole record against a map in which every unlisted byte
 * must be zero. FactorySendTest adds a device opened at /dev/sdw, drive E and a fixed clock, and
 * reads the subcommand byte of each block sent.
 */
#include "watch/SettingsRecord.h"
#include "support/TestWorld.h"
#include "watch/ScriptedDevice.h"
#include "watch/WatchFiles.h"

#include <gtest/gtest.h>

#include <map>

namespace {

const std::string kDevice = "/dev/sdw";
// A Tuesday.
const LocalTime kNow{2017, 10, 31, 2, 13, 45, 56, 0};

using ByteMap = std::map<std::size_t, std::uint8_t>;

// Every byte of the record: those in `expected` with their value, all others 0.
void ExpectRecord(const SettingsRecord& record, const ByteMap& expected) {
    // Walks the full record so that a stray nonzero byte anywhere fails; the message names the
    // byte's index.
    for (std::size_t i = 0; i < record.size(); ++i) {
        auto it = expected.find(i);
        EXPECT_EQ(int(record[i]), it == expected.end() ? 0 : int(it->second)) << "byte " << i;
    }
}

// The first 16 bytes hold "Kinetrack ", the model code and " V1"; with a three-character code the
// text is exactly 16 characters.
ByteMap Signature(const char* code) {
    ByteMap bytes;
    std::string text = std::string("Kinetrack ") + code + " V1";
    for (std::size_t i = 0; i < 16; ++i)
        bytes[i] = static_cast<std::uint8_t>(text[i]);
    return bytes;
}

class SettingsRecordTest : public ::testing::Test {
protected:
    SettingsRecordTest() {
        world.ctx.watch.ModelCode = "K9F";
        // Settings whose every field shows in the record.
        WatchSettings& s = world.ctx.watchSettings;
        s.HourMode = 1;
        // -5 appears as 0xFB at byte 31, its two's-complement byte.
        s.FineTune = -5;
        s.DisplaySpeed = 7;
        s.DisplayItems = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        s.Message = "Hi";
        s.Picture.fill(0x00);
        s.Picture[0] = 0x7F;
        s.Picture[1] = 0x41;
        s.LedControl = true;
        s.LedFromHour = 9;
        s.LedToHour = 17;
        s.Fahrenheit = true;
        s.RecorderOn = true;
        s.RecorderEveryDay = 1;
        s.RecorderStartHour = 6;
        s.RecorderStartMinute = 2;
        s.RecorderStopHour = 22;
        s.RecorderStopMinute = 3;
        for (int i = 0; i < 6; ++i)
            s.Alarms[i] = {true, i % 2, 10 + i, 20 + i};
        s.SmartDisplay = true;
        s.Recorder24h = true;
        s.WatchFlagB = true;
        s.DayTarget = 10000;
        world.ctx.appSettings.Height = 180;
        world.ctx.appSettings.Weight_g = 72345;
        world.ctx.appSettings.StepSize = 75;
    }

    // The bytes both record forms share for the settings above.
    ByteMap Common(const char* code) {
        ByteMap b = Signature(code);
        // Bytes 16 to 21 are kNow's year in the century, month, day, hour, minute and second (17,
        // 10, 31, 13, 45, 56). Byte 32 is DisplaySpeed, 46 and 47 are the LED hours, the message
        // starts at 48, the picture at 112, and 161 and 162 hold the recorder start.
        ByteMap rest{{16, 17},   {17, 10},   {18, 31},    {19, 13},    {20, 45}, {21, 56},
                     {30, 0x12}, {31, 0xFB}, {32, 7},     {45, 0xED},  {46, 9},  {47, 17},
                     {48, 'H'},  {49, 'i'},  {112, 0x7F}, {113, 0x41}, {161, 6}, {162, 2},
                     {175, 1},   {176, 2},   {193, 0xFF}, {194, 2}};
        b.insert(rest.begin(), rest.end());
        // Bytes 33 to 42 carry the ten display items.
        for (std::size_t i = 0; i < 10; ++i)
            b[33 + i] = static_cast<std::uint8_t>(i + 1);
        // The picture fills bytes 112 to 151, and its zero tail becomes 0xFF end marks.
        for (std::size_t i = 114; i <= 151; ++i)
            b[i] = 0xFF;
        return b;
    }

    TestWorld world;
    ScriptedDevice device;
};

TEST_F(SettingsRecordTest, NormalRecordCarriesEverySetting) {
    ByteMap expected = Common("K9F");
    // 163 and 164 are the recorder stop time, and the alarm pairs sit at 165 to 174 and at 177 and
    // 178. 196 is Height 180, and 197 and 198 are 0x1C42 = 7234, Weight_g 72345 in tens of grams.
    // 200 is StepSize 75, and 201 to 203 are 0xFF plus DayTarget 10000 as 0x27 0x10.
    ByteMap rest{{160, 0x81}, {163, 22},   {164, 3},    {165, 10},   {166, 20},   {167, 11},
                 {168, 21},   {169, 12},   {170, 22},   {171, 13},   {172, 23},   {173, 14},
                 {174, 24},   {177, 15},   {178, 25},   {179, 0x3B}, {249, 0x0B}, {192, 0xFF},
                 {195, 0},    {196, 180},  {197, 0x1C}, {198, 0x42}, {199, 0},    {200, 75},
                 {201, 0xFF}, {202, 0x27}, {203, 0x10}};
    expected.insert(rest.begin(), rest.end());
    ExpectRecord(BuildSettingsRecord(world.ctx, kNow), expected);
}

TEST_F(SettingsRecordTest, RecorderEveryDayReachesOnlyTheK8Family) {
    world.ctx.watch.ModelCode = "K8B";
    // The same settings give 0x83 for a K8 model and 0x81 otherwise, so the extra 0x02 from
    // RecorderEveryDay appears only for the K8 family.
    EXPECT_EQ(BuildSettingsRecord(world.ctx, kNow)[160], 0x83);
    world.ctx.watch.ModelCode = "RT7";
    EXPECT_EQ(BuildSettingsRecord(world.ctx, kNow)[160], 0x81);
}

TEST_F(SettingsRecordTest, SingleFieldEncodings) {
    struct Case {
        const char* Name;
        std::function<void(Context&, LocalTime&)> Arrange;
        ByteMap Expected;
    };
    // Sunday (0) is written as 7, while Monday to Saturday keep 1 to 6. A two-character code is
    // followed by a 0 byte. Messages stop at 36 characters (bytes 48 to 83). An alarm that is off
    // leaves byte 160 at 0x01, even with its every-day field set to 1.
    const Case cases[] = {
        {"24-hour mode",
         [](Context& c, LocalTime&) { c.watchSettings.HourMode = 0; },
         {{30, 0x24}}},
        {"fine-tune +99",
         [](Context& c, LocalTime&) { c.watchSettings.FineTune = 99; },
         {{31, 99}}},
        {"no day target",
         [](Context& c, LocalTime&) { c.watchSettings.DayTarget = 0; },
         {{201, 0}, {202, 0}, {203, 0}}},
        {"Sunday", [](Context&, LocalTime& t) { t.DayOfWeek = 0; }, {{194, 7}}},
        {"Monday", [](Context&, LocalTime& t) { t.DayOfWeek = 1; }, {{194, 1}}},
        {"Saturday", [](Context&, LocalTime& t) { t.DayOfWeek = 6; }, {{194, 6}}},
        {"two-character model code",
         [](Context& c, LocalTime&) { c.watch.ModelCode = "K9"; },
         {{10, 'K'}, {11, '9'}, {12, 0}, {13, ' '}}},
        {"36-character message",
         [](Context& c, LocalTime&) { c.watchSettings.Message = std::string(36, 'm'); },
         {{48, 'm'}, {83, 'm'}, {84, 0}}},
        {"longer message cut at 36",
         [](Context& c, LocalTime&) { c.watchSettings.Message = std::string(50, 'm'); },
         {{83, 'm'}, {84, 0}}},
        {"alarm off carries no every-day bit",
         [](Context& c, LocalTime&) {
             c.watchSettings.Alarms[0] = {false, 1, 7, 8};
         },
         {{160, 0x01}, {165, 7}, {166, 8}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // Each case starts from a fresh world with the fixture's settings and RecorderEveryDay 0,
        // so only the arranged change differs.
        TestWorld fresh;
        fresh.ctx.watch.ModelCode = "K9F";
        fresh.ctx.watchSettings = world.ctx.watchSettings;
        fresh.ctx.watchSettings.RecorderEveryDay = 0;
        LocalTime now = kNow;
        test.Arrange(fresh.ctx, now);
        SettingsRecord record = BuildSettingsRecord(fresh.ctx, now);
        for (const auto& [at, value] : test.Expected)
            EXPECT_EQ(int(record[at]), int(value)) << "byte " << at;
    }
}

TEST_F(SettingsRecordTest, PictureTailOfZerosAndEndMarksBecomesEndMarks) {
    WatchSettings& s = world.ctx.watchSettings;
    s.Picture.fill(0x00);
    // Assigning six values rebuilds the whole array, so its other 34 columns are zero.
    s.Picture = {0x7F, 0x11, 0x22, 0x00, 0xFF, 0x33};
    ResetWatchSettings(world.ctx); // first byte 0xFF, the older columns stay behind it
    SettingsRecord record = BuildSettingsRecord(world.ctx, kNow);
    std::vector<std::uint8_t> picture(record.begin() + 112, record.begin() + 152);
    // After the reset the first column is 0xFF and the next five stay; the zero tail becomes 0xFF
    // up to 40 bytes.
    std::vector<std::uint8_t> expected{0xFF, 0x11, 0x22, 0x00, 0xFF, 0x33};
    expected.resize(40, 0xFF);
    EXPECT_EQ(picture, expected);

    s.Picture.fill(0x00);
    record = BuildSettingsRecord(world.ctx, kNow);
    // An all-zero picture comes out as forty 0xFF end marks.
    EXPECT_EQ(std::count(record.begin() + 112, record.begin() + 152, 0xFF), 40);
}

TEST_F(SettingsRecordTest, FactoryRecordDependsOnTheModel) {
    struct Case {
        const char* Code;
        ByteMap Expected; // besides the shared bytes and the fixed personal data
    };
    // K9F and K8A keep the recorder stop time, the first alarm and 0x81 at byte 160. K8B and J5D
    // get 0x01 there and 0xFF at 163. Only K8A also sets byte 192.
    const Case cases[] = {
        {"K9F", {{160, 0x81}, {163, 22}, {164, 3}, {165, 10}, {166, 20}}},
        {"K8B", {{160, 0x01}, {163, 0xFF}}},
        {"J5D", {{160, 0x01}, {163, 0xFF}}},
        {"K8A", {{160, 0x81}, {163, 22}, {164, 3}, {165, 10}, {166, 20}, {192, 0xFF}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Code);
        world.ctx.watch.ModelCode = test.Code;
        ByteMap expected = Common(test.Code);
        // The factory record carries these fixed bytes in place of the appSettings height, weight
        // and step size.
        ByteMap personal{{195, 0x00}, {196, 0xAA}, {197, 0x19}, {198, 0x64}, {199, 0}, {200, 0x46}};
        expected.insert(personal.begin(), personal.end());
        expected.insert(test.Expected.begin(), test.Expected.end());
        ExpectRecord(BuildFactoryRecord(world.ctx, kNow), expected);
    }
}

TEST_F(SettingsRecordTest, SendWatchSettingsWritesTheRecordOfTheClockNow) {
    world.scsi.Attach(kDevice, device);
    // Opened directly on SimScsi, so the write goes to the scripted device without the
    // volume-opening code.
    int handle = world.scsi.Open(kDevice);
    world.clock.now = kNow;
    SendWatchSettings(world.ctx, handle);
    ASSERT_EQ(world.scsi.sent.size(), 1u);
    SettingsRecord expected = BuildSettingsRecord(world.ctx, kNow);
    // Subcommand 0x01 is the settings write, and its payload must equal a record built for the
    // clock's now.
    EXPECT_EQ(world.scsi.sent[0].Block[1], 0x01);
    EXPECT_EQ(world.scsi.sent[0].Written,
              std::vector<std::uint8_t>(expected.begin(), expected.end()));
}

class FactorySendTest : public SettingsRecordTest {
protected:
    FactorySendTest() {
        world.scsi.Attach(kDevice, device);
        world.drives.Plug('E', {world.dir.Path(), kDevice, DriveType::Removable});
        world.ctx.watch.DriveLetter = 'E';
        world.ctx.watch.ModelCode = "K8A";
        // Opened directly on SimScsi, so commands by handle reach the scripted device.
        world.ctx.watch.Device = world.scsi.Open(kDevice);
        world.clock.now = kNow;
    }

    // Byte 1 of each block sent, in order, which is the vendor subcommand.
    std::vector<int> Subcommands() const {
        std::vector<int> list;
        for (const auto& sent : world.scsi.sent)
            list.push_back(sent.Block[1]);
        return list;
    }
};

TEST_F(FactorySendTest, K8AStagesSendWhatTheirCheckAllows) {
    struct Case {
        const char* Name;
        FactoryStage Stage;
        std::vector<std::uint8_t> FirstBlock;
        bool Success;
        std::vector<int> Subcommands;
    };
    // For K8A, Set ends the data read (0x03), waits 200 ticks and writes the settings (0x01). The
    // check stages read a block (0x04) and end the read only when it starts with the expected
    // bytes: today's 17 10 31, or the listed pattern. Yesterday's date or a wrong fourth byte
    // stops after the read and fails.
    const Case cases[] = {
        {"set", FactoryStage::Set, {}, true, {0x03, 0x01}},
        {"check today", FactoryStage::Check, {17, 10, 31}, true, {0x04, 0x03}},
        {"check yesterday", FactoryStage::Check, {17, 10, 30}, false, {0x04}},
        {"pattern", FactoryStage::CheckPattern, {1, 1, 0x0E, 0}, true, {0x04, 0x03}},
        {"pattern wrong", FactoryStage::CheckPattern, {1, 1, 0x0E, 1}, false, {0x04}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        world.scsi.sent.clear();
        device.answer = test.FirstBlock;
        std::uint32_t before = world.clock.ticks;
        EXPECT_EQ(SendFactorySettings(world.ctx, test.Stage), test.Success);
        EXPECT_EQ(Subcommands(), test.Subcommands);
        EXPECT_EQ(world.clock.ticks - before, test.Stage == FactoryStage::Set ? 200u : 0u);
    }
}

TEST_F(FactorySendTest, OtherModelsWriteAndSomeClearTheirData) {
    world.ctx.watch.ModelCode = "K9F";
    EXPECT_TRUE(SendFactorySettings(world.ctx, FactoryStage::Check)); // the stage is K8A's only
    // Models other than K8A write the factory record (0x01). K9F then also clears its data (0x06),
    // but K6C does not.
    EXPECT_EQ(Subcommands(), (std::vector<int>{0x01, 0x06}));
    SettingsRecord expected = BuildFactoryRecord(world.ctx, kNow);
    EXPECT_EQ(world.scsi.sent[0].Written,
              std::vector<std::uint8_t>(expected.begin(), expected.end()));

    world.scsi.sent.clear();
    world.ctx.watch.ModelCode = "K6C";
    EXPECT_TRUE(SendFactorySettings(world.ctx, FactoryStage::Set));
    EXPECT_EQ(Subcommands(), (std::vector<int>{0x01}));
}

TEST_F(FactorySendTest, ClearGoesByDriveLetterWhenNoDeviceIsOpen) {
    // With the handle closed and Device -1, the write is skipped. The clear opens the watch
    // through drive letter E for itself and closes it again, leaving no handle open.
    world.scsi.Close(world.ctx.watch.Device);
    world.ctx.watch.Device = -1;
    world.ctx.watch.ModelCode = "RT7";
    SendFactorySettings(world.ctx, FactoryStage::Set);
    ASSERT_EQ(Subcommands(), (std::vector<int>{0x06})) << "nothing reaches a closed handle";
    EXPECT_EQ(world.scsi.sent[0].Device, kDevice);
    EXPECT_EQ(world.scsi.openHandles, 0);
}

} // namespace
