/*
 * Tests TakeBackStatus, which copies the settings in a watch's status reply into the program's
 * WatchSettings and, for some models, into AppSettings. Each test runs it on one hand-built reply.
 * Passing true takes the full set of settings, while false takes only the clock-check fields.
 * Related tests check HasStatusSignature, which decides whether a reply is read at all, and
 * ResetTakeBackFields, which can be called before the read so that a rejected reply leaves known
 * reset values.
 */
#include "support/TestWorld.h"
#include "watch/SettingsRecord.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A status reply as a watch sends it, written out byte by byte.
std::array<std::uint8_t, kStatusBufferBytes> SampleReply() {
    // Bytes the test does not set stay zero, so any field read from them comes back as zero or
    // off.
    std::array<std::uint8_t, kStatusBufferBytes> r{};
    // Copies 13 characters with no terminator; the signature check looks at the first 9 or 10 of
    // them.
    std::memcpy(r.data(), "Kinetrack K9F", 13);
    r[30] = 0x12;
    r[31] = 0xFB;
    r[32] = 6;
    // The last three entries are 10, 11 and 200, and the tests expect each to come back as 10.
    const std::uint8_t items[10] = {0, 1, 2, 3, 4, 5, 6, 10, 11, 200};
    std::memcpy(&r[33], items, 10);
    r[45] = 0xED;
    r[46] = 7;
    r[47] = 19;
    // The tests expect exactly 36 of these 40 'x' bytes to become the message.
    std::memset(&r[48], 'x', 40); // longer than a message may be, no terminator
    // Fills the 40 picture bytes with 1 to 40 so that tests can tell the first and last bytes
    // apart from the fixture's 0x55 fill.
    for (int i = 0; i < 40; ++i)
        r[112 + i] = static_cast<std::uint8_t>(i + 1);
    r[160] = 0x83; // recorder on, its every-day bit, alarm 1 on
    r[161] = 5, r[162] = 6, r[163] = 7, r[164] = 8;
    r[165] = 9, r[166] = 10;  // alarm 1
    r[169] = 11, r[170] = 12; // alarm 3
    r[177] = 13, r[178] = 14; // alarm 6
    r[249] = 0x0C;            // alarm 3 on, every day
    r[179] = 0x30;            // alarm 6 on, every day
    r[175] = 1;
    r[176] = 3;
    r[193] = 1;
    // The tests expect these nine bytes to give Height 180, Weight_g 72340, StepSize 75 and
    // DayTarget 10000.
    const std::uint8_t personal[9] = {0x00, 0xB4, 0x1C, 0x42, 0x00, 0x4B, 0xFF, 0x27, 0x10};
    std::memcpy(&r[195], personal, 9);
    return r;
}

class TakeBackStatusTest : public ::testing::Test {
protected:
    // Sets values that differ from the reply, so each expectation shows whether a field was taken
    // from the reply or kept. Model K9F is one that takes personal data back.
    TakeBackStatusTest() {
        world.ctx.watch.ModelCode = "K9F";
        WatchSettings& s = world.ctx.watchSettings;
        s.DisplaySpeed = 2;
        s.RecorderOn = true;
        s.RecorderEveryDay = 1;
        s.Alarms[1] = {true, 1, 3, 4};
        s.Picture.fill(0x55);
        s.Recorder24h = true;
        s.DayTarget = 500;
        world.ctx.appSettings.Height = 150;
    }

    TestWorld world;
    std::array<std::uint8_t, kStatusBufferBytes> reply = SampleReply();
};

TEST_F(TakeBackStatusTest, FullFormTakesEverySettingOfTheReply) {
    TakeBackStatus(world.ctx, reply, true);
    const WatchSettings& s = world.ctx.watchSettings;
    EXPECT_EQ(s.HourMode, 1);
    EXPECT_EQ(s.FineTune, -5);
    EXPECT_EQ(s.DisplaySpeed, 6);
    // The test expects 11 and 200 to be stored as 10, not kept as they are.
    EXPECT_EQ(s.DisplayItems, (std::array<int, 10>{0, 1, 2, 3, 4, 5, 6, 10, 10, 10}));
    EXPECT_TRUE(s.LedControl);
    EXPECT_EQ(s.LedFromHour, 7);
    EXPECT_EQ(s.LedToHour, 19);
    EXPECT_EQ(s.Message, std::string(36, 'x'));
    EXPECT_EQ(s.Picture[0], 1);
    EXPECT_EQ(s.Picture[39], 40);
    EXPECT_TRUE(s.RecorderOn);
    EXPECT_EQ(s.RecorderEveryDay, 0) << "bit 1 of byte 160 is not taken back";
    EXPECT_EQ((std::array<int, 4>{s.RecorderStartHour, s.RecorderStartMinute, s.RecorderStopHour,
                                  s.RecorderStopMinute}),
              (std::array<int, 4>{5, 6, 7, 8}));
    auto alarm = [&](int i) {
        const Alarm& a = s.Alarms[i];
        return std::array<int, 4>{a.On, a.EveryDay, a.Hour, a.Minute};
    };
    EXPECT_EQ(alarm(0), (std::array<int, 4>{1, 0, 9, 10}));
    // The fixture turned alarm 2 on, and the reply leaves it zero, so the full form must clear it
    // first rather than merge into it.
    EXPECT_EQ(alarm(1), (std::array<int, 4>{0, 0, 0, 0})) << "reset, then off in the reply";
    EXPECT_EQ(alarm(2), (std::array<int, 4>{1, 1, 11, 12}));
    EXPECT_EQ(alarm(5), (std::array<int, 4>{1, 1, 13, 14}));
    EXPECT_TRUE(s.Fahrenheit);
    EXPECT_TRUE(s.WatchFlagA);
    EXPECT_TRUE(s.WatchFlagB);
    EXPECT_TRUE(s.SmartDisplay);
    // Recorder24h stays at the fixture's true even in the full form.
    EXPECT_TRUE(s.Recorder24h) << "not taken back";
    const AppSettings& app = world.ctx.appSettings;
    EXPECT_EQ(app.Height, 180);
    EXPECT_EQ(app.Weight_g, 72340);
    EXPECT_EQ(app.StepSize, 75);
    EXPECT_EQ(s.DayTarget, 10000);
}

TEST_F(TakeBackStatusTest, PersonalDataComesBackOnlyFromModelsThatKeepIt) {
    const struct {
        const char* Code;
        bool Taken;
    } cases[] = {{"RT7", true}, {"K9F", true},  {"K6C", true},
                 {"K9C", true}, {"K8A", false}, {"K9D", false}};
    // The same reply is reused for each case, with Height and DayTarget put back first, so a value
    // seen afterwards can only come from this pass.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Code);
        world.ctx.watch.ModelCode = test.Code;
        world.ctx.appSettings.Height = 150;
        world.ctx.watchSettings.DayTarget = 500;
        TakeBackStatus(world.ctx, reply, true);
        EXPECT_EQ(world.ctx.appSettings.Height, test.Taken ? 180 : 150);
        EXPECT_EQ(world.ctx.watchSettings.DayTarget, test.Taken ? 10000 : 500);
    }
}

TEST_F(TakeBackStatusTest, ReplyValuesThatMeanOffOrNothing) {
    // 0x24 in byte 30 is expected to give HourMode 0, where the sample's 0x12 gives 1.
    reply[30] = 0x24;
    reply[48 + 3] = 0; // the message ends at its first zero
    reply[201] = 0;    // no day target, whatever the target bytes say
    // With byte 193 zero, SmartDisplay comes back false, where the sample's 1 gave true.
    reply[193] = 0;
    TakeBackStatus(world.ctx, reply, true);
    EXPECT_EQ(world.ctx.watchSettings.HourMode, 0);
    EXPECT_EQ(world.ctx.watchSettings.Message, "xxx");
    EXPECT_EQ(world.ctx.watchSettings.DayTarget, 0);
    EXPECT_FALSE(world.ctx.watchSettings.SmartDisplay);

    // In the short form a zero byte 30 still sets HourMode, here to 0.
    reply[30] = 0;
    TakeBackStatus(world.ctx, reply, false);
    EXPECT_EQ(world.ctx.watchSettings.HourMode, 0);
}

TEST_F(TakeBackStatusTest, ShortFormTakesOnlyClockCheckFields) {
    TakeBackStatus(world.ctx, reply, false);
    const WatchSettings& s = world.ctx.watchSettings;
    EXPECT_EQ(s.HourMode, 1);
    EXPECT_EQ(s.FineTune, -5);
    EXPECT_EQ(s.DisplayItems, (std::array<int, 10>{0, 1, 2, 3, 4, 5, 6, 10, 10, 10}));
    EXPECT_EQ(s.Message, std::string(36, 'x'));
    EXPECT_EQ(s.Picture[38], 39);
    // The short form takes 39 of the 40 picture bytes.
    EXPECT_EQ(s.Picture[39], 0x55) << "the 40th picture byte keeps its value";
    // DisplaySpeed, the recorder, alarms and personal data keep their fixture values in the short
    // form.
    EXPECT_EQ(s.DisplaySpeed, 2);
    EXPECT_TRUE(s.RecorderOn);
    EXPECT_EQ(s.RecorderEveryDay, 1);
    EXPECT_TRUE(s.Alarms[1].On);
    EXPECT_EQ(world.ctx.appSettings.Height, 150);
    EXPECT_EQ(s.DayTarget, 500);
}

TEST_F(TakeBackStatusTest, ResetBeforeTheReadLeavesResetValuesWhenTheSignatureIsWrong) {
    world.ctx.watchSettings.Message = "old";
    world.ctx.watchSettings.FineTune = 12;
    // Clears the fields the full read would set, before the signature is known to match, so a bad
    // reply cannot leave stale values.
    ResetTakeBackFields(world.ctx.watchSettings, true);
    // A lower-case first letter fails even the 9-character check, so TakeBackStatus is never
    // called.
    reply[0] = 'k';
    if (HasStatusSignature(reply, 9))
        TakeBackStatus(world.ctx, reply, true);
    const WatchSettings& s = world.ctx.watchSettings;
    EXPECT_EQ(s.Message, "");
    EXPECT_EQ(s.FineTune, 0);
    EXPECT_EQ(s.DisplaySpeed, 4);
    EXPECT_FALSE(s.RecorderOn);
    // Here all 40 picture bytes become 0xFF, while ResetWatchSettings sets only the first byte.
    EXPECT_EQ(std::count(s.Picture.begin(), s.Picture.end(), 0xFF), 40);
    EXPECT_EQ(s.DisplayItems, kResetDisplayItems);
}

TEST(StatusSignatureTest, NineOrTenCharactersOfTheSignature) {
    const struct {
        const char* Reply;
        int Characters;
        bool Matches;
    } cases[] = {
        {"Kinetrack K9F", 10, true},  {"Kinetrack K9F", 9, true},  {"KinetrackXK9F", 9, true},
        {"KinetrackXK9F", 10, false}, {"kinetrack K9F", 9, false}, {"", 9, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Reply);
        std::array<std::uint8_t, kStatusBufferBytes> reply{};
        std::memcpy(reply.data(), test.Reply, std::strlen(test.Reply));
        EXPECT_EQ(HasStatusSignature(reply, test.Characters), test.Matches);
    }
    // A buffer shorter than the compared length fails the check rather than reading past its end.
    std::array<std::uint8_t, 4> tooShort{'K', 'i', 'n', 'e'};
    EXPECT_FALSE(HasStatusSignature(tooShort, 9));
}

TEST(TakeBackShortReplyTest, TruncatedReplyChangesNothing) {
    TestWorld world;
    world.ctx.watchSettings.Message = "kept";
    // A 100-byte reply with a valid signature start must change nothing; the preset message shows
    // that no field was touched.
    std::array<std::uint8_t, 100> part{};
    std::memcpy(part.data(), "Kinetrack ", 10);
    TakeBackStatus(world.ctx, part, true);
    EXPECT_EQ(world.ctx.watchSettings.Message, "kept");
}

} // namespace
