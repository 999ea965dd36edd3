/*
 * Tests the K8A stream capture, where each count covers five minutes: how a count is spread, which
 * counts reach the missions, blocks that span months, a stream that never ends, and scripted
 * blocks with minutes past the month's end or an impossible month. A count is spread as a fifth,
 * rounded down, in each of four minutes and the rest in the last, so 7 becomes 1,1,1,1,3.
 */
#include "data/CaptureFixture.h"
#include "watch/ScriptedDevice.h"

namespace {

class CaptureStreamTest : public CaptureFixture {
protected:
    CaptureStreamTest() { UseModel("K8A"); }
};

TEST_F(CaptureStreamTest, EachCountIsSpreadOverItsFiveMinutes) {
    RunMissionA();
    Steps(At(2017, 10, 30, 12, 0), 7); // count 7
    Steps(At(2017, 10, 30, 12, 7), 4); // count 4: no minute gets a whole fifth

    // The 4 at 12:07 falls in the 12:05 count: its fifth is 0, so 12:05 to 12:08 stay 0 and 12:09
    // gets all 4; two counts make 10 minutes.
    CaptureResult got = CaptureByCommand(world.ctx, handle);

    EXPECT_EQ(Cells(2017, 10, MonthKind::Pedo, 30, 12, 0, 11),
              (std::vector<int>{1, 1, 1, 1, 3, 0, 0, 0, 0, 4, 0}));
    EXPECT_EQ(got, (CaptureResult{11, 10}));
    EXPECT_EQ(Now(), (Counters{11, 10, 7, 2})) << "the 4 is too slight for the missions";
    EXPECT_EQ(Setting(keys::TotalPeriod), 10);
    EXPECT_EQ(Setting(keys::MissionA.CurPeriodM), 2);
    EXPECT_EQ(Sent(WatchCommand::EndDataRead), 1);
    EXPECT_EQ(watch.Data().StoredSteps(), 0u);
}

TEST_F(CaptureStreamTest, MissionsGetOnlyCountsWhoseFifthIsAboveTheThreshold) {
    // Counts 7, 12 and 10: fifths 1, 2 and 2; the last minute's shares 3, 4 and 2.
    struct Case {
        int slightMoving;
        Counters expected;
    } cases[] = {{0, {29, 15, 29, 6}}, {1, {29, 15, 22, 4}}, {2, {29, 15, 0, 0}}};
    // Threshold 0 passes every count, 29 steps; 1 passes only 12 and 10, 22 steps; 2 passes none.
    // Each count passed adds 2 mission minutes, while the totals stay 29 steps and 15 minutes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slightMoving);
        // Fresh settings each pass, so expected counters are not summed over cases.
        world.ctx.appSettings = AppSettings{};
        world.ctx.appSettings.SlightMoving = c.slightMoving;
        RunMissionA();
        Steps(At(2017, 10, 30, 7, 0), 7);
        Steps(At(2017, 10, 30, 7, 5), 12);
        Steps(At(2017, 10, 30, 7, 14), 10);
        CaptureStream(world.ctx, handle);
        EXPECT_EQ(Now(), c.expected);
    }
}

TEST_F(CaptureStreamTest, BlocksSpanningTwoMonthsStoreBoth) {
    Steps(At(2017, 10, 31, 23, 55), 5);
    Steps(At(2017, 11, 1, 0, 0), 10);

    // 5 at 23:55 becomes 1 a minute in October, 10 at midnight 2 a minute in November: 15 steps
    // over 10 minutes.
    EXPECT_EQ(CaptureStream(world.ctx, handle), (CaptureResult{15, 10}));

    EXPECT_EQ(Cells(2017, 10, MonthKind::Pedo, 31, 23, 55, 5), (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(Cells(2017, 11, MonthKind::Pedo, 1, 0, 0, 5), (std::vector<int>{2, 2, 2, 2, 2}));
}

TEST_F(CaptureStreamTest, StreamWithoutEndIsTakenBackAndComesAgain) {
    RunMissionA();
    AppSettings& s = world.ctx.appSettings;
    s.TotalSteps = 1000, s.TotalPeriod = 50, s.MissionA.CurSteps = 300, s.MissionA.CurPeriodM = 20;
    const Counters before = Now();
    Steps(At(2017, 10, 30, 12, 0), 7);
    watch.SetStreamNeverEnds(true);

    // After 99 requests with no end the capture is abandoned: counters return to `before` and
    // neither a month file nor the settings file appears.
    EXPECT_EQ(CaptureByCommand(world.ctx, handle), (CaptureResult{0, 0}));

    EXPECT_EQ(world.host.messages, std::vector<std::u16string>{u"K8A Data Capture Error"});
    EXPECT_EQ(Sent(WatchCommand::ReadNextBlock), 99);
    EXPECT_EQ(Sent(WatchCommand::EndDataRead), 0);
    EXPECT_EQ(Now(), before);
    EXPECT_FALSE(std::filesystem::exists(MonthPath(2017, 10)));
    EXPECT_FALSE(std::filesystem::exists(world.ctx.settingsFile.Path()));

    watch.SetStreamNeverEnds(false);
    // Once the stream ends the same 7 steps come in full and add to the restored 1000: 1007.
    EXPECT_EQ(CaptureByCommand(world.ctx, handle), (CaptureResult{7, 5}));
    EXPECT_EQ(Cells(2017, 10, MonthKind::Pedo, 30, 12, 0, 5), (std::vector<int>{1, 1, 1, 1, 3}));
    EXPECT_EQ(Setting(keys::TotalSteps), 1007);
}

// One stream block with the end marker, as a watch might send it.
std::vector<std::uint8_t> StreamBlock(int yearByte, int month, int day, int hour,
                                      std::vector<std::pair<int, int>> counts) {
    // Bytes 0 to 3 hold year byte, month, day and hour; count k is two little-endian bytes at 4 +
    // 2k, so the last slot, 143, sits at 290 and 291, just before the end marker at 292.
    std::vector<std::uint8_t> block(512, 0);
    block[0] = static_cast<std::uint8_t>(yearByte);
    block[1] = static_cast<std::uint8_t>(month);
    block[2] = static_cast<std::uint8_t>(day);
    block[3] = static_cast<std::uint8_t>(hour);
    for (auto [k, v] : counts) {
        block[4 + 2 * k] = static_cast<std::uint8_t>(v);
        block[5 + 2 * k] = static_cast<std::uint8_t>(v >> 8);
    }
    block[292] = 0x0F;
    return block;
}

TEST_F(CaptureStreamTest, MinutesPastTheEndOfTheMonthAreDropped) {
    ScriptedDevice device;
    // Slot k starts k × 5 minutes after the block's hour: slot 11 is 23:55 on the 31st and is
    // stored as 1,1,1,1,1; slots 12 and 143 fall past the month and are left out of the file, yet
    // all three are counted, 755 steps and 15 minutes.
    device.answer = StreamBlock(17, 12, 31, 23, {{11, 5}, {12, 50}, {143, 700}});
    world.scsi.Attach("/dev/sdz", device);

    CaptureResult got = CaptureStream(world.ctx, world.scsi.Open("/dev/sdz"));

    EXPECT_EQ(Cells(2017, 12, MonthKind::Pedo, 31, 23, 55, 5), (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(StoredSum(2017, 12, MonthKind::Pedo), 5);
    EXPECT_EQ(got, (CaptureResult{755, 15})) << "counted all the same";
}

TEST_F(CaptureStreamTest, BlockOfNoRealMonthEndsTheStream) {
    ScriptedDevice device;
    // Month 13 ends the stream with nothing counted or stored.
    device.answer = StreamBlock(17, 13, 1, 0, {{0, 50}});
    world.scsi.Attach("/dev/sdz", device);

    EXPECT_EQ(CaptureStream(world.ctx, world.scsi.Open("/dev/sdz")), (CaptureResult{0, 0}));
    EXPECT_FALSE(std::filesystem::exists(MonthPath(2017, 13)));
}

} // namespace
