/*
 * Checks SavePersonalInformation and ChangeUnitMode against a TestWorld. Values go to the settings
 * file and to ctx.appSettings, the pages get one Refresh, and a watch found on a simulated drive
 * receives the personal data only for some models. The fixture's stored 160 cm, 50 kg and 60 cm
 * differ from the metric entries, so every check shows the save took effect. Failed writes are
 * forced by putting a directory where the settings file goes.
 */
#include "analysis/PersonalSave.h"
#include "app/SettingKeys.h"
#include "sim/SimulatedWatch.h"
#include "support/TestWorld.h"
#include "watch/Discovery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

class PersonalSaveTest : public ::testing::Test {
protected:
    PersonalSaveTest() {
        ctx.appSettings.Height = 160;
        ctx.appSettings.Weight_g = 50000;
        ctx.appSettings.StepSize = 60;
    }

    // A command watch of that model on drive E, found as the program finds it.
    SimulatedWatch& Plug(const char* model) {
        SimWatchIdentity identity;
        identity.ModelCode = model;
        watch = std::make_unique<SimulatedWatch>(world.clock, identity);
        std::filesystem::create_directories(world.dir / "watch");
        world.scsi.Attach("/dev/sdy", *watch);
        world.drives.Plug('E', {world.dir / "watch", "/dev/sdy", DriveType::Removable});
        ScanForWatch(ctx);
        return *watch;
    }

    bool Save(const PersonalEntries& entries, std::optional<std::u16string> dayTarget = {}) {
        return SavePersonalInformation(ctx, {1975, 12, 31}, entries, dayTarget);
    }
    // A result of -999 means the key is absent, so it marks values never written.
    int Stored(SettingKey key) const { return ctx.settingsFile.ReadInt(key, -999); }

    TestWorld world;
    Context& ctx = world.ctx;
    std::unique_ptr<SimulatedWatch> watch;
    const PersonalEntries metric{u"170", {}, {}, u"65.0", u"70"};
};

TEST_F(PersonalSaveTest, SaveStoresEveryValueAndRefreshesThePages) {
    EXPECT_TRUE(Save(metric));

    EXPECT_EQ(Stored(keys::Birthday), 19751231);
    EXPECT_EQ(Stored(keys::Height), 170);
    EXPECT_EQ(Stored(keys::Weight_g), 65000);
    EXPECT_EQ(Stored(keys::StepSize), 70);
    EXPECT_EQ(ctx.appSettings.Birthday, 19751231);
    EXPECT_EQ(ctx.appSettings.Weight_g, 65000);
    EXPECT_EQ(world.host.pageMessages, std::vector<PageMessage>{PageMessage::Refresh});
    EXPECT_TRUE(world.scsi.sent.empty()) << "no watch, nothing sent";
    EXPECT_TRUE(world.host.messages.empty());
}

// Each model gets one settings write with height, weight in 10 g units (65000 g is 6500) and step
// length, and the shown box turns the day target on at 8000. Unplugging, handling the drive change
// and detaching clear the watch before the next model is plugged.
TEST_F(PersonalSaveTest, WatchesThatKeepPersonalDataReceiveIt) {
    for (const char* model : {"RT7", "K9F", "K6C", "K9C"}) {
        SimulatedWatch& w = Plug(model);
        ctx.watchSettings.DayTarget = 0;
        Save(metric, u"8000");
        ASSERT_EQ(w.SettingsWrites(), 1) << model;
        const SimPersonalData got = w.StoredSettings().Personal;
        EXPECT_EQ(got.HeightCm, 170) << model;
        EXPECT_EQ(got.Weight10g, 6500) << model;
        EXPECT_EQ(got.StepLengthCm, 70) << model;
        EXPECT_TRUE(got.DayTargetOn) << model;
        EXPECT_EQ(got.DayTarget, 8000) << model;
        world.drives.Unplug('E');
        HandleDriveChange(ctx, {});
        world.scsi.Detach("/dev/sdy");
    }
}

// K8A is found yet receives no write, while the file is still updated.
TEST_F(PersonalSaveTest, OtherWatchesReceiveNothing) {
    SimulatedWatch& w = Plug("K8A");
    ASSERT_TRUE(ctx.watch.Present);
    Save(metric);
    EXPECT_EQ(w.SettingsWrites(), 0);
    EXPECT_EQ(Stored(keys::Height), 170) << "stored all the same";
}

// With no box, the target the watch reported stays; an empty box sets 0. The day target is held
// only in ctx.watchSettings.
TEST_F(PersonalSaveTest, DayTargetIsTakenOnlyFromAShownBox) {
    ctx.watchSettings.DayTarget = 7000; // as the watch reported it
    Save(metric);
    EXPECT_EQ(ctx.watchSettings.DayTarget, 7000) << "a hidden box keeps the watch's target";

    Save(metric, u"");
    EXPECT_EQ(ctx.watchSettings.DayTarget, 0) << "an emptied box clears it";
    Save(metric, u"12000");
    EXPECT_EQ(ctx.watchSettings.DayTarget, 12000);
    EXPECT_EQ(Stored({"Personal", "DayTarget"}), -999) << "never written to the settings file";
}

// Save returns false, but the new values stay in memory and exactly one message names what was not
// saved.
TEST_F(PersonalSaveTest, UnsavedValuesAreKeptAndTheUserIsToldWhenTheFileCannotBeWritten) {
    std::filesystem::create_directory(ctx.settingsFile.Path());
    EXPECT_FALSE(Save(metric));
    EXPECT_EQ(ctx.appSettings.Height, 170) << "the session goes on with the new values";
    ASSERT_EQ(world.host.messages.size(), 1u);
    EXPECT_EQ(world.host.messages[0],
              u"The settings file could not be written: the personal information was not saved");
}

// Changing the mode stores it and refreshes the pages; stored values stay in centimetres and
// grams.
TEST_F(PersonalSaveTest, UnitChangeRefreshesThePagesAndIsStored) {
    EXPECT_TRUE(ChangeUnitMode(ctx, 1));
    EXPECT_EQ(ctx.appSettings.UnitMode, 1);
    EXPECT_EQ(Stored(keys::UnitMode), 1);
    EXPECT_EQ(world.host.pageMessages, std::vector<PageMessage>{PageMessage::Refresh});
    EXPECT_EQ(ctx.appSettings.Height, 160) << "stored values are not touched";
}

// Even when the write fails, the mode changes in memory, so the pages switch units for this
// session.
TEST_F(PersonalSaveTest, UnitChangeThatCannotBeStoredStillShowsAndTellsTheUser) {
    ctx.appSettings.UnitMode = 1;
    std::filesystem::create_directory(ctx.settingsFile.Path());
    EXPECT_FALSE(ChangeUnitMode(ctx, 0));
    EXPECT_EQ(ctx.appSettings.UnitMode, 0);
    ASSERT_EQ(world.host.messages.size(), 1u);
    EXPECT_EQ(world.host.messages[0],
              u"The settings file could not be written: the unit choice was not saved");
}

} // namespace
