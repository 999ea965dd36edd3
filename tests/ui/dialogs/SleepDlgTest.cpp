/*
 * Checks the sleep-quality dialog, opened on one night of a month of per-minute step counts. Tests
 * read the four figure labels, the title and the analysis window (day, start hour, end hour). They
 * then press the hour and day buttons and check which of those moves are written back to the
 * settings file.
 */
#include "analysis/SleepNavigation.h"
#include "app/SettingKeys.h"
#include "data/MonthStore.h"
#include "support/TestWorld.h"
#include "ui/QtApp.h"
#include "ui/charts/CSleepChart.h"
#include "ui/dialogs/CSleepDlg.h"
#include "ui/widgets/CHoverButton2.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Object ids of the four figure labels; each label shows its value on the first line and its
// caption on the second.
constexpr int kBedTime = 2012;
constexpr int kWakeTime = 2013;
constexpr int kSleepTime = 2015;
constexpr int kEfficiency = 2014;

// A month without a single step: the figures do not depend on the jitter.
class SleepDlgTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    SleepDlgTest() { counts->fill(0); }

    // A missing label returns "<missing>" instead of being dereferenced, so the comparison fails
    // with a readable value.
    static QString Figure(const CSleepDlg& dialog, int id) {
        const QLabel* label = dialog.Figure(id);
        return label ? label->text() : QString("<missing>");
    }

    TestWorld world;
    Context& ctx = world.ctx;
    std::unique_ptr<MonthStepArray> counts = std::make_unique<MonthStepArray>();
};

TEST_F(SleepDlgTest, OpensWithTheNightsTitleAndFigures) {
    CSleepDlg dialog(ctx, *counts, 2017, 10, 31);

    EXPECT_EQ(dialog.windowTitle(), "2017-10-31 Sleep Quaility ...");
    // With the default start hour of 20 and no steps, bed time is the window's start and wake time
    // is one minute later, while sleep time and efficiency are zero.
    EXPECT_EQ(Figure(dialog, kBedTime), "20:00\nBed Time");
    EXPECT_EQ(Figure(dialog, kWakeTime), "20:01\nAwake Time");
    EXPECT_EQ(Figure(dialog, kSleepTime), "00:00\nSleep Time");
    EXPECT_EQ(Figure(dialog, kEfficiency), "0%\nEfficiency");
    EXPECT_EQ(dialog.findChild<QLabel*>("2046")->text(), "Day");
    EXPECT_FALSE(dialog.Debug()) << "no keys held";
    // The chart must take exactly the geometry of control 2007.
    EXPECT_EQ(dialog.Chart()->geometry(), dialog.findChild<QWidget*>("2007")->geometry());
    for (SleepButton button :
         {SleepButton::StartEarlier, SleepButton::StartLater, SleepButton::EndEarlier,
          SleepButton::EndLater, SleepButton::PreviousDay, SleepButton::NextDay}) {
        ASSERT_NE(dialog.Button(button), nullptr) << static_cast<int>(button);
        EXPECT_FALSE(dialog.Button(button)->Picture().isNull()) << static_cast<int>(button);
    }
}

TEST_F(SleepDlgTest, OpensWithTheStoredHoursClamped) {
    // Stored hours outside 0..48 are clamped when the dialog opens: -3 becomes 0 and 60 becomes
    // 48.
    ASSERT_TRUE(ctx.settingsFile.WriteInt(keys::StartHour, -3));
    ASSERT_TRUE(ctx.settingsFile.WriteInt(keys::EndHour, 60));
    CSleepDlg dialog(ctx, *counts, 2017, 10, 31);
    EXPECT_EQ(dialog.Window().StartHour, 0);
    EXPECT_EQ(dialog.Window().EndHour, 48);
    EXPECT_EQ(Figure(dialog, kBedTime), "00:00\nBed Time");
}

TEST_F(SleepDlgTest, HourButtonsMoveTheNightAndStoreTheHours) {
    CSleepDlg dialog(ctx, *counts, 2017, 10, 31);

    // Each hour button moves its end of the window by one hour. Start 20 becomes 19 and end 33
    // becomes 32, and both are written to the settings and analysed again.
    dialog.Button(SleepButton::StartEarlier)->click();
    dialog.Button(SleepButton::EndEarlier)->click();

    EXPECT_EQ(dialog.Window().StartHour, 19);
    EXPECT_EQ(dialog.Window().EndHour, 32);
    EXPECT_EQ(ctx.settingsFile.ReadInt(keys::StartHour, -1), 19);
    EXPECT_EQ(ctx.settingsFile.ReadInt(keys::EndHour, -1), 32);
    EXPECT_EQ(Figure(dialog, kBedTime), "19:00\nBed Time") << "analysed again";
}

TEST_F(SleepDlgTest, DayButtonsMoveTheNightWithoutStoringAnything) {
    CSleepDlg dialog(ctx, *counts, 2017, 10, 30);

    // Changing the day analyses another night but writes neither hour, which the -1 defaults of
    // the reads detect.
    dialog.Button(SleepButton::PreviousDay)->click();

    EXPECT_EQ(dialog.Window().Day, 29);
    EXPECT_EQ(dialog.windowTitle(), "2017-10-29 Sleep Quaility ...");
    EXPECT_EQ(ctx.settingsFile.ReadInt(keys::StartHour, -1), -1);
    EXPECT_EQ(ctx.settingsFile.ReadInt(keys::EndHour, -1), -1);
}

TEST_F(SleepDlgTest, StartLaterOnTheLastEveningOfTheMonthChangesNothing) {
    // With start hour 23 on day 31, the month's last day, a later start is refused: day, start
    // hour and title all stay as they were.
    ASSERT_TRUE(ctx.settingsFile.WriteInt(keys::StartHour, 23));
    ASSERT_TRUE(ctx.settingsFile.WriteInt(keys::EndHour, 30));
    CSleepDlg dialog(ctx, *counts, 2017, 10, 31);

    dialog.Button(SleepButton::StartLater)->click();

    EXPECT_EQ(dialog.Window().Day, 31);
    EXPECT_EQ(dialog.Window().StartHour, 23);
    EXPECT_EQ(dialog.windowTitle(), "2017-10-31 Sleep Quaility ...");
}

} // namespace
