/*
 * Exercises the personal-data page alone and inside the main window: how height, weight and step
 * length show in metric and imperial units, how a save converts them back to stored metric values,
 * and when a save also sends them to an attached watch. The fixture wires a PageHost into the
 * context so each page message the page sends comes back to it. Open must run before any control
 * lookup, since page starts empty. Plug simulates a watch found on a removable drive and scans for
 * it, and must run before Open so the page sees the watch when it is built.
 */
#include "app/SettingKeys.h"
#include "sim/SimulatedWatch.h"
#include "support/TestWorld.h"
#include "ui/CMainDlg.h"
#include "ui/QtApp.h"
#include "ui/QtHost.h"
#include "ui/pages/CPersonalPage.h"
#include "ui/pages/CReportPage.h"
#include "ui/pages/PageTestSupport.h"
#include "ui/widgets/CPageTabCtrl.h"
#include "ui/widgets/CSortListCtrl.h"
#include "watch/CommandChannel.h"
#include "watch/Discovery.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// A walker 170 cm tall, 65 kg heavy, with a step of 70 cm.
class PersonalPageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    // Fixes the walker's data before Open, since the page reads the settings when it is built; the
    // weight is kept in grams.
    PersonalPageTest() {
        ctx.appSettings.Height = 170;
        ctx.appSettings.Weight_g = 65000;
        ctx.appSettings.StepSize = 70;
    }
    // The host drops its pointer to the page before the page member is destroyed.
    ~PersonalPageTest() override { host.page = nullptr; }

    CPersonalPage& Open() {
        // An earlier page may be replaced; host.page then points at the new one so its messages
        // reach it.
        page = std::make_unique<CPersonalPage>(ctx);
        page->resize(680, 440);
        host.page = page.get();
        return *page;
    }
    template <typename T> T* Control(int id) {
        // Controls carry their numeric ID as their object name.
        T* control = page->findChild<T*>(QString::number(id));
        EXPECT_NE(control, nullptr) << "control " << id;
        return control;
    }
    // Returns the text of the edit box when the ID names one, otherwise the text of the label.
    QString Text(int id) {
        if (auto* box = page->findChild<QLineEdit*>(QString::number(id)))
            return box->text();
        return Control<QLabel>(id)->text();
    }
    bool Shown(int id) { return Control<QWidget>(id)->isVisibleTo(page.get()); }
    void Type(int id, const QString& text) { Control<QLineEdit>(id)->setText(text); }
    void ClickSave() { Control<QPushButton>(1291)->click(); }
    // -999 marks a key that is missing from the settings file.
    int Stored(SettingKey key) const { return ctx.settingsFile.ReadInt(key, -999); }

    // A command watch found on drive E, as the program finds it.
    SimulatedWatch& Plug(const char* model) {
        // Only the model code is set; the identity's other fields keep their defaults.
        SimWatchIdentity identity;
        identity.ModelCode = model;
        watch = std::make_unique<SimulatedWatch>(world.clock, identity);
        std::filesystem::create_directories(world.dir / "watch");
        // The simulated watch answers SCSI commands as /dev/sdy, and drive E is a removable drive
        // backed by that device and a folder in the test world.
        world.scsi.Attach("/dev/sdy", *watch);
        world.drives.Plug('E', {world.dir / "watch", "/dev/sdy", DriveType::Removable});
        // Scans as the program does, so ctx.watch is filled in before a page is opened.
        ScanForWatch(ctx);
        return *watch;
    }

    TestWorld world;
    PageHost host;
    // host is declared before ctx so it exists when passed in Ports; here the PageHost takes the
    // place of the test world's own host.
    Context ctx{WorkFolder(world.dir.Path()),
                Ports{world.clock, world.locale, world.drives, world.scsi, host}};
    std::unique_ptr<SimulatedWatch> watch;
    std::unique_ptr<CPersonalPage> page;
};

TEST_F(PersonalPageTest, MetricModeShowsCentimetresAndKilograms) {
    Open();
    EXPECT_EQ(Text(1272), "170");
    // 65000 g shows as kilograms with one decimal.
    EXPECT_EQ(Text(1275), "65.0");
    EXPECT_EQ(Text(1277), "70");
    EXPECT_EQ(Text(1280), "cm");
    EXPECT_EQ(Text(1283), "Kg");
    EXPECT_EQ(Text(1284), "cm");
    EXPECT_EQ(Text(1273), "Height");
    EXPECT_EQ(Text(1274), "Weight");
    EXPECT_EQ(Text(1276), "StepSize");
    EXPECT_EQ(Text(1282), "Birthday");
    EXPECT_EQ(Control<QPushButton>(1291)->text(), "Save");
    EXPECT_EQ(Control<QRadioButton>(2027)->text(), "Metric units");
    EXPECT_EQ(Control<QRadioButton>(2028)->text(), "Imperial units");
    EXPECT_TRUE(Control<QRadioButton>(2027)->isChecked());
    // In metric mode the single height box and its cm label are shown, while the feet and inch
    // boxes and the day target controls stay hidden.
    for (int id : {1272, 1280})
        EXPECT_TRUE(Shown(id)) << id;
    for (int id : {1278, 1279, 1281, 1285, 1286, 1287})
        EXPECT_FALSE(Shown(id)) << id;
    EXPECT_EQ(Control<QLineEdit>(1272)->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
}

TEST_F(PersonalPageTest, ImperialModeShowsFeetInchesAndPounds) {
    ctx.appSettings.UnitMode = 1;
    Open();
    // 170 cm shows as 5 feet 7 inches: 170 / 2.54 is about 66.9 inches, which is 5 feet and 6.9
    // inches, shown as 7.
    EXPECT_EQ(Text(1278), "5");
    EXPECT_EQ(Text(1279), "7");
    EXPECT_EQ(Text(1275), "143.2");
    // The step of 70 cm shows as 27 inches.
    EXPECT_EQ(Text(1277), "27");
    EXPECT_EQ(Text(1281), "Feet");
    EXPECT_EQ(Text(1285), "Inch");
    EXPECT_EQ(Text(1283), "Pound");
    EXPECT_EQ(Text(1284), "Inch");
    EXPECT_TRUE(Control<QRadioButton>(2028)->isChecked());
    for (int id : {1278, 1279, 1281, 1285})
        EXPECT_TRUE(Shown(id)) << id;
    for (int id : {1272, 1280})
        EXPECT_FALSE(Shown(id)) << id;
}

TEST_F(PersonalPageTest, ImperialSaveStoresMetricValues) {
    ctx.appSettings.UnitMode = 1;
    // All three values are cleared first, so anything stored can only come from the typed boxes.
    ctx.appSettings.Height = ctx.appSettings.Weight_g = ctx.appSettings.StepSize = 0;
    Open();
    Type(1278, "5");
    Type(1279, "7");
    Type(1275, "143.2");
    Type(1277, "27");
    ClickSave();

    // 5 feet 7 inches is 67 inches, about 170.2 cm, stored as 170.
    EXPECT_EQ(Stored(keys::Height), 170);
    // 143.2 pounds is stored as 65012 g, so a round trip through pounds does not give back the
    // 65000 g shown at first.
    EXPECT_EQ(Stored(keys::Weight_g), 65012);
    EXPECT_EQ(Stored(keys::StepSize), 71);
    EXPECT_EQ(ctx.appSettings.Weight_g, 65012);
    EXPECT_EQ(Text(1277), "27") << "71 cm shows as 27 inches again";
}

TEST_F(PersonalPageTest, MetricSaveReadsTheWeightInSinglePrecision) {
    Open();
    // The single-precision float nearest 70.1 lies slightly below it, so times 1000 it comes to
    // 70099.99..., stored as 70099 and not 70100.
    Type(1275, "70.1");
    Type(1272, "182cm");
    Type(1277, "long");
    ClickSave();

    EXPECT_EQ(Stored(keys::Weight_g), 70099);
    EXPECT_EQ(Stored(keys::Height), 182) << "the number before the unit";
    EXPECT_EQ(Stored(keys::StepSize), 70) << "no number keeps the step length";
    EXPECT_EQ(Text(1275), "70.1");
    EXPECT_EQ(Text(1277), "70");
    // A save sends exactly one Refresh page message through the host.
    EXPECT_EQ(host.pageMessages, std::vector<PageMessage>{PageMessage::Refresh});
}

TEST_F(PersonalPageTest, SwitchingUnitsDiscardsUnsavedEdits) {
    Open();
    Type(1272, "199");
    Type(1275, "99.9");
    // Switching to imperial stores the unit choice at once but refills the boxes from the stored
    // values, so 199 and 99.9 are lost and nothing else is saved.
    Control<QRadioButton>(2028)->click();

    EXPECT_EQ(ctx.appSettings.UnitMode, 1);
    EXPECT_EQ(Stored(keys::UnitMode), 1);
    EXPECT_EQ(Text(1278), "5");
    EXPECT_EQ(Text(1279), "7");
    EXPECT_EQ(Text(1275), "143.2");
    EXPECT_EQ(ctx.appSettings.Height, 170);
    EXPECT_EQ(Stored(keys::Height), -999) << "nothing saved";

    // Switching back shows the single height box again with the stored 170.
    Control<QRadioButton>(2027)->click();
    EXPECT_EQ(Stored(keys::UnitMode), 0);
    EXPECT_EQ(Text(1272), "170");
    EXPECT_TRUE(Shown(1272));
}

TEST_F(PersonalPageTest, SaveOnAK9FSendsThePersonalDataToTheWatch) {
    // Plugged before Open, so the page is built knowing a K9F is present and shows the day target
    // box.
    SimulatedWatch& k9f = Plug("K9F");
    ASSERT_TRUE(ctx.watch.Present);
    ctx.watchSettings.DayTarget = 6000;
    Open();
    ASSERT_TRUE(Shown(1287));
    EXPECT_TRUE(Shown(1286));
    EXPECT_EQ(Text(1286), "Day Target(Steps)");
    EXPECT_EQ(Text(1287), "6000");

    Type(1272, "181");
    Type(1275, "72.5");
    Type(1277, "74");
    Type(1287, "10000");
    // Drops the commands recorded during the scan, so only the save's commands are counted.
    world.scsi.sent.clear();
    ClickSave();

    // The save sends one command: a settings write carrying a whole settings record.
    ASSERT_EQ(world.scsi.sent.size(), 1u);
    const SimScsi::Sent& sent = world.scsi.sent[0];
    EXPECT_EQ(sent.Block[1], static_cast<std::uint8_t>(WatchCommand::WriteSettings));
    ASSERT_EQ(sent.Written.size(), kSettingsRecordBytes);
    // Each value is a two-byte field, high byte first, at the offsets checked here.
    EXPECT_EQ(sent.Written[195] << 8 | sent.Written[196], 181);
    EXPECT_EQ(sent.Written[197] << 8 | sent.Written[198], 7250) << "units of 10 g";
    EXPECT_EQ(sent.Written[199] << 8 | sent.Written[200], 74);
    EXPECT_EQ(sent.Written[201], 0xFF);
    EXPECT_EQ(sent.Written[202] << 8 | sent.Written[203], 10000);

    // The simulated watch holds the new values after the write, and the settings file is updated
    // as well.
    const SimPersonalData got = k9f.StoredSettings().Personal;
    EXPECT_EQ(got.HeightCm, 181);
    EXPECT_EQ(got.Weight10g, 7250);
    EXPECT_EQ(got.StepLengthCm, 74);
    EXPECT_EQ(got.DayTarget, 10000);
    EXPECT_EQ(Stored(keys::Height), 181);
}

TEST_F(PersonalPageTest, DayTargetIsOnlyForTheK9FOutsideVersion3) {
    // Version "3" is known only through the device path.
    SimulatedWatch k9f3(world.clock, {true, "K9F", 'B', '3', true});
    world.scsi.Attach("/dev/sdz", k9f3);
    world.drives.PlugDevice("/dev/sdz");
    ScanForWatch(ctx);
    ASSERT_EQ(ctx.watch.ModelCode, "K9F");
    ctx.watchSettings.DayTarget = 6000;
    Open();
    EXPECT_FALSE(Shown(1286));
    EXPECT_FALSE(Shown(1287));

    // Saving while the day target controls are hidden leaves the target at 6000, both in memory
    // and on the watch.
    ClickSave();
    EXPECT_EQ(ctx.watchSettings.DayTarget, 6000) << "the hidden box does not clear the target";
    EXPECT_EQ(k9f3.StoredSettings().Personal.DayTarget, 6000);
}

TEST_F(PersonalPageTest, SimplifiedChineseMetricLabelsUseTheirOwnUnitTexts) {
    // Language 2 uses its own messages 144 and 143 for the metric unit labels in place of the
    // English texts.
    ctx.appSettings.Language = 2;
    Open();
    EXPECT_EQ(Text(1280), QString::fromUtf16(GetMsg(ctx, 144)));
    EXPECT_EQ(Text(1284), QString::fromUtf16(GetMsg(ctx, 144)));
    EXPECT_EQ(Text(1283), QString::fromUtf16(GetMsg(ctx, 143)));
    EXPECT_EQ(Text(1273), QString::fromUtf16(GetMsg(ctx, 1)));

    ctx.appSettings.Language = 0;
    // The Refresh message makes the page fetch its texts again in the now current language.
    page->OnPageMessage(PageMessage::Refresh);
    EXPECT_EQ(Text(1273), "Height") << "a refresh takes the texts again";
}

TEST_F(PersonalPageTest, BirthdayShowsInThePickerAndIsSavedBack) {
    // Birthdays are stored as one integer, year × 10000 + month × 100 + day, so 19751231 is 31
    // December 1975.
    ctx.appSettings.Birthday = 19751231;
    Open();
    EXPECT_EQ(Control<QDateEdit>(1290)->date(), QDate(1975, 12, 31));
    ClickSave();
    EXPECT_EQ(Stored(keys::Birthday), 19751231);

    // A leap day checks that the picker's date is written back in the same form.
    Control<QDateEdit>(1290)->setDate(QDate(1980, 2, 29));
    ClickSave();
    EXPECT_EQ(Stored(keys::Birthday), 19800229);
    EXPECT_EQ(ctx.appSettings.Birthday, 19800229);
}

TEST_F(PersonalPageTest, UpdateMessageLeavesTypedValues) {
    Open();
    Type(1272, "199");
    // An Update message does not reload the boxes, unlike a unit switch.
    page->OnPageMessage(PageMessage::Update);
    EXPECT_EQ(Text(1272), "199");
}

// In the window: the unit choice reaches every page at once.
TEST(PersonalPageWindowTest, UnitChoiceChangesTheOtherPagesAtOnce) {
    // This test builds its own world and a QtHost in place of the PageHost, so page messages
    // travel through the window to every page.
    TestApplication();
    TestWorld world;
    QtHost host;
    Context ctx{WorkFolder(world.dir.Path()),
                Ports{world.clock, world.locale, world.drives, world.scsi, host}};
    // A settings file with English and the metric values, written before loading as a user's file
    // would be at start.
    WriteBytes(world.dir / "Walkabout2.INI",
               "[Advance]\r\nLanguage=0\r\n[Personal]\r\nHeight=170\r\nWeight_g=65000\r\n"
               "StepSize=70\r\n");
    LoadSettingsAtStart(ctx);
    CMainDlg window(ctx);
    // Attaching the host to the window lets the unit change on the personal page reach the report
    // page.
    host.Attach(&window);
    auto* report = qobject_cast<CReportPage*>(window.Tabs()->Page(0));
    auto* personal = qobject_cast<CPersonalPage*>(window.Tabs()->Page(3));
    ASSERT_TRUE(report && personal);
    // Column 4 of the report list is the distance column, whose heading names the distance unit.
    auto distanceHeader = [&] { return report->List()->horizontalHeaderItem(4)->text(); };
    EXPECT_EQ(distanceHeader(), "Distance(Km)");

    // Clicking the imperial radio changes the report heading at once, with no save and no turn of
    // the event loop.
    personal->findChild<QRadioButton*>("2028")->click();
    EXPECT_EQ(distanceHeader(), "Distance(Mile)");
    EXPECT_EQ(personal->findChild<QLineEdit*>("1278")->text(), "5");
    EXPECT_EQ(ctx.settingsFile.ReadInt(keys::UnitMode, 0), 1);
    // Detaches before the end of the scope, where window, declared after host, is destroyed first.
    host.Attach(nullptr);
}

} // namespace
