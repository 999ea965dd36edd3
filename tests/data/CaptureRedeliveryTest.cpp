// A watch forgets the records it handed out only once it is told the read is over. Cut off
// between storing them and telling it (a crash, a pulled cable), it hands them out again: an
// exact repeat adds nothing, a record that has grown since adds only what it gained.
#include "data/CaptureFixture.h"

namespace {

class CaptureRedeliveryTest : public CaptureFixture,
                              public testing::WithParamInterface<const char*> {};

TEST_P(CaptureRedeliveryTest, RecordsHandedOutAgainAddOnlyWhatTheyGained) {
    UseModel(GetParam());
    Steps(At(2017, 10, 30, 12, 0), 100);
    watch.SetFault(WatchCommand::EndDataRead, SimFault::NoAnswer);
    ASSERT_EQ(CaptureByCommand(world.ctx, handle).Steps, 100);
    ASSERT_EQ(watch.Data().StoredSteps(), 100u) << "the watch still holds them";
    EXPECT_TRUE(std::filesystem::exists(world.dir / "Walkabout2.CAP"));

    EXPECT_EQ(CaptureByCommand(world.ctx, handle).Steps, 0) << "an exact repeat";
    EXPECT_EQ(Setting(keys::TotalSteps), 100);

    Steps(At(2017, 10, 30, 12, 0), 30); // the same minutes, grown
    Steps(At(2017, 10, 30, 12, 20), 8);
    watch.SetFault(WatchCommand::EndDataRead, SimFault::None);
    EXPECT_EQ(CaptureByCommand(world.ctx, handle).Steps, 38);

    EXPECT_EQ(Setting(keys::TotalSteps), 138);
    EXPECT_EQ(StoredSum(2017, 10, MonthKind::Pedo), 138);
    EXPECT_EQ(watch.Data().StoredSteps(), 0u);
    EXPECT_FALSE(std::filesystem::exists(world.dir / "Walkabout2.CAP"))
        << "forgotten once the watch was told";

    Steps(At(2017, 10, 30, 12, 0), 5); // a new record of the same hour counts in full
    EXPECT_EQ(CaptureByCommand(world.ctx, handle).Steps, 5);
    EXPECT_EQ(Setting(keys::TotalSteps), 143);
}

INSTANTIATE_TEST_SUITE_P(Models, CaptureRedeliveryTest, testing::Values("K9D", "K8A"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

TEST_F(CaptureFixture, ADamagedRecordOfWhatWasStoredStopsTheCapture) {
    UseModel("K9D");
    Steps(At(2017, 10, 30, 12, 0), 100);
    WriteBytes(world.dir / "Walkabout2.CAP", "walkabout captured records 1\nwatch K9D\n");

    EXPECT_EQ(CaptureByCommand(world.ctx, handle).Steps, 0);

    EXPECT_EQ(Sent(WatchCommand::EndDataRead), 0) << "the watch keeps its records";
    EXPECT_EQ(watch.Data().StoredSteps(), 100u);
    ASSERT_EQ(world.host.messages.size(), 1u);
    EXPECT_NE(world.host.messages[0].find(u"Walkabout2.CAP: not what was written"),
              std::u16string::npos);
}

} // namespace
