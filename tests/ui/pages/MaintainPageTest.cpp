// The maintenance page on its real widgets, with simulated watches: what it shows for the watch
// plugged in, and what Time Set, Check Watch and the factory keys do with it.

#include "data/CollectionWorkflow.h"
#include "sim/SimulatedWatch.h"
#include "support/TestWorld.h"
#include "ui/QtApp.h"
#include "ui/dialogs/CFactoryDlg.h"
#include "ui/pages/CMaintainPage.h"
#include "ui/pages/PageTestSupport.h"
#include "watch/Discovery.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

// Each id is looked up as an object name through findChild with QString::number(id), so a constant
// here must equal the name the page gives that widget.
constexpr int kTimeSet = 1317;
constexpr int kCheckWatch = 1318;
constexpr int kSlider = 1319;
constexpr int kFineTuneLabel = 1321;
constexpr int kRecorderBox = 1400;
constexpr int kRecorder24h = 1402;
constexpr int kTwelveHour = 1395;

// Each alarm's box, lists, colon and radio pair, alarm 1 first.
struct AlarmControls {
    int Box, Hour, Minute, Colon, OneTime, EveryDay;
};
// Indexed by alarm number minus one, so kAlarm[2] is alarm 3 and lines up with
// ctx.watchSettings.Alarms[2] in the tests below.
constexpr AlarmControls kAlarm[6] = {
    {1450, 1451, 1452, 1453, 1454, 1455}, {1416, 1413, 1414, 1415, 1461, 1462},
    {1466, 1463, 1464, 1465, 1467, 1468}, {1460, 1457, 1458, 1459, 1469, 1470},
    {1420, 1417, 1418, 1419, 1471, 1472}, {1476, 1473, 1474, 1475, 1477, 1478},
};

// Closes every modal window that opens, as the service person would, noting what it was.
class ModalCloser {
public:
    // The lambda keeps a reference to ctx, so the closer must not outlive the fixture's Context;
    // it reads factoryMode when it is handed the modal, which is how a test sees the mode as it
    // was while the dialog was up.
    explicit ModalCloser(const Context& ctx)
        : answer_([this, &ctx](QWidget* modal) {
              // qobject_cast gives null for any window that is not a CFactoryDlg, so only factory
              // dialogs add one to the count.
              factoryDialogs += qobject_cast<CFactoryDlg*>(modal) != nullptr;
              factoryModeWhileOpen = ctx.factoryMode;
              // A modal that is not a QDialog is only noted here, not closed.
              if (auto* dialog = qobject_cast<QDialog*>(modal))
                  dialog->reject();
          }) {}
    int factoryDialogs = 0;
    bool factoryModeWhileOpen = false;

private:
    // Declared after the two counters, so they are already initialised when answer_ is built with
    // a lambda that writes to them.
    ModalAnswer answer_;
};

class MaintainPageTest : public ::testing::Test {
protected:
    // The application object is made once for the whole suite, before any test builds a widget.
    static void SetUpTestSuite() { TestApplication(); }
    // A fixed UTC zone keeps times taken from the simulated clock, such as the one in the TimeSet
    // status line, independent of the machine's own zone.
    void SetUp() override {
        ::setenv("TZ", "UTC0", 1);
        ::tzset();
    }

    // A new page replaces any earlier one, and host.page is reset to it each time, so NotifyPages
    // always reaches the page the test is looking at.
    CMaintainPage& OpenPage() {
        page = std::make_unique<CMaintainPage>(ctx);
        host.page = page.get();
        page->show();
        return *page;
    }
    // A signed watch on drive E that takes commands, found as the program finds it.
    SimulatedWatch& PlugCommandWatch(const char* model) {
        // The watch is held in the fixture so it lives for the whole test; the disk folder is
        // plugged as removable drive E with /dev/sdy as its device, the path the watch is attached
        // under.
        watch = std::make_unique<SimulatedWatch>(world.clock,
                                                 SimWatchIdentity{true, model, 'A', '1', true});
        std::filesystem::create_directories(disk);
        world.scsi.Attach("/dev/sdy", *watch);
        world.drives.Plug('E', {disk, "/dev/sdy", DriveType::Removable});
        return *watch;
    }
    // A watch that takes its settings from CLOCK.TXT on its disk, on drive E.
    void PlugDiskWatch() {
        std::filesystem::create_directories(disk);
        // An empty USBWATCH.DAT on a drive with no device path is how a disk-only watch is set up;
        // tests later tell whether Time Set wrote by looking for CLOCK.TXT beside it.
        WriteBytes(disk / "USBWATCH.DAT", "");
        world.drives.Plug('E', {disk, "", DriveType::Removable});
    }
    // The watch is looked for, and the page told, as after a device change.
    void FindWatch() {
        // The scan only fills ctx.watch; the page changes its controls once it gets the Update
        // message, so both steps are needed.
        ScanForWatch(ctx);
        host.NotifyPages(PageMessage::Update);
    }
    void UseModifiers(Qt::KeyboardModifiers held) {
        // Replaces the page's own keyboard query so a later click sees exactly these keys held; it
        // must come after OpenPage because it calls into page.
        page->SetModifierReader([held] { return held; });
    }

    // A missing id fails the test with its number, but the null is still returned to the caller.
    template <typename T = QWidget> T* Control(int id) {
        T* control = page->findChild<T*>(QString::number(id));
        EXPECT_NE(control, nullptr) << "no control " << id;
        return control;
    }
    bool Shown(int id) { return Control(id)->isVisible(); }
    // Visible and enabled together; tests that need to tell hidden from disabled check Shown and
    // isEnabled apart.
    bool Usable(int id) { return Control(id)->isVisible() && Control(id)->isEnabled(); }
    // Buttons are tried first because check boxes and radio buttons carry their caption in text();
    // any other id must be a QLabel.
    QString Text(int id) {
        if (auto* button = page->findChild<QAbstractButton*>(QString::number(id)))
            return button->text();
        return Control<QLabel>(id)->text();
    }
    void Pick(int id, int position) { Control<QComboBox>(id)->setCurrentIndex(position); }
    // Decodes the last record the simulated watch received, so checks see what actually travelled
    // and not what ctx.watchSettings holds.
    WatchSettings LastSent() {
        EXPECT_TRUE(watch && watch->LastWrittenRecord());
        return DecodeSettingsRecord(*watch->LastWrittenRecord()).Settings;
    }

    TestWorld world;
    PageHost host;
    // Built from world and host, which are declared above it and so are constructed first.
    Context ctx{WorkFolder(world.dir.Path()),
                Ports{world.clock, world.locale, world.drives, world.scsi, host}};
    std::filesystem::path disk = world.dir / "disk";
    std::unique_ptr<SimulatedWatch> watch;
    std::unique_ptr<CMaintainPage> page;
};

// Without a watch, Time Set stays visible but greyed, while Check Watch is both hidden and
// disabled.
TEST_F(MaintainPageTest, WithoutAWatchTimeSetIsDisabledAndCheckWatchHidden) {
    OpenPage();
    EXPECT_TRUE(Shown(kTimeSet));
    EXPECT_FALSE(Control(kTimeSet)->isEnabled());
    EXPECT_FALSE(Shown(kCheckWatch));
    EXPECT_FALSE(Control(kCheckWatch)->isEnabled());
    EXPECT_EQ(Text(kTimeSet), "Update to Wristlink");
    EXPECT_EQ(Control<QGroupBox>(1370)->title(), "Time Set");
}

TEST_F(MaintainPageTest, AWatchOnDriveAEnablesTimeSetWhichThenSaysNoWatchWasFound) {
    OpenPage();
    // Only the drive letter is set, with no scan; that alone enables Time Set, and the click then
    // reports the missing watch and writes no settings file.
    ctx.watch.DriveLetter = 'A';
    host.NotifyPages(PageMessage::Update);
    ASSERT_TRUE(Control(kTimeSet)->isEnabled());

    Control<QPushButton>(kTimeSet)->click();

    EXPECT_EQ(host.messages, std::vector<std::u16string>{u"### Not found Pedo-Disk ###"});
    EXPECT_FALSE(std::filesystem::exists(ctx.settingsFile.Path()));
}

TEST_F(MaintainPageTest, CheckWatchIsOfferedOnlyForAWatchThatTakesCommands) {
    struct Case {
        bool commandWatch;
        bool checkWatchShown;
    } cases[] = {{false, false}, {true, true}};
    for (const Case& c : cases) {
        // E is unplugged at the start of each case so the drive from the previous case does not
        // linger, and the page is rebuilt per case.
        world.drives.Unplug('E');
        if (c.commandWatch)
            PlugCommandWatch("K9F");
        else
            PlugDiskWatch();
        OpenPage();
        FindWatch();
        ASSERT_EQ(ctx.watch.DriveLetter, 'E');
        EXPECT_TRUE(Control(kTimeSet)->isEnabled()) << c.commandWatch;
        EXPECT_EQ(Usable(kCheckWatch), c.checkWatchShown) << c.commandWatch;
        EXPECT_EQ(Shown(kCheckWatch), c.checkWatchShown) << c.commandWatch;
    }
}

TEST_F(MaintainPageTest, UntickingAnAlarmHidesItsControlsAndSendsItOff) {
    PlugCommandWatch("K9F");
    // The fields are on, every-day flag, hour and minute: alarm 3 is on, every day, at 06:30, as
    // the checks below confirm.
    ctx.watchSettings.Alarms[2] = {true, 1, 6, 30};
    OpenPage();
    FindWatch();
    const AlarmControls& third = kAlarm[2];
    ASSERT_TRUE(Control<QCheckBox>(third.Box)->isChecked());
    for (int id : {third.Hour, third.Minute, third.Colon, third.OneTime, third.EveryDay})
        ASSERT_TRUE(Usable(id)) << id;
    EXPECT_EQ(Control<QComboBox>(third.Hour)->currentText(), "06");
    EXPECT_EQ(Control<QComboBox>(third.Minute)->currentText(), "30");
    EXPECT_TRUE(Control<QRadioButton>(third.EveryDay)->isChecked());

    // Unticking hides and disables the row and clears On in ctx.watchSettings straight away,
    // before anything is sent.
    Control<QCheckBox>(third.Box)->click();

    for (int id : {third.Hour, third.Minute, third.Colon, third.OneTime, third.EveryDay}) {
        EXPECT_FALSE(Shown(id)) << id;
        EXPECT_FALSE(Control(id)->isEnabled()) << id;
    }
    EXPECT_TRUE(Shown(third.Box));
    const Alarm pending = ctx.watchSettings.Alarms[2];
    EXPECT_FALSE(pending.On);
    EXPECT_EQ(pending.Hour, 6) << "the time stays for when the alarm is ticked again";
    EXPECT_EQ(pending.Minute, 30);

    Control<QPushButton>(kTimeSet)->click();

    const Alarm sent = LastSent().Alarms[2];
    EXPECT_FALSE(sent.On);
    EXPECT_EQ(sent.Hour, 6);
    EXPECT_EQ(sent.Minute, 30);
    // The raw record byte is checked as well, so a stray bit cannot pass unseen behind the decoded
    // settings.
    EXPECT_EQ((*watch->LastWrittenRecord())[249] & 0x0C, 0) << "alarm 3's on and every-day bits";
}

TEST_F(MaintainPageTest, AfterCollectingACommandWatchThePageShowsTheWatchsOwnSettings) {
    // The bytes go into the watch's stored record before collection, so the page can only learn
    // them by reading the watch.
    SimulatedWatch& k6c = PlugCommandWatch("K6C");
    SimRecord& stored = k6c.StoredRecord();
    stored[30] = 0x12;          // 12-hour mode
    stored[31] = 0xF6;          // fine-tune -10
    stored[249] |= 0x02 | 0x01; // alarm 2 on, every day
    stored[167] = 7;
    stored[168] = 15;
    // Both are set before the scan so that it collects; the slider reading 0 until then shows the
    // page starts from ctx's own values.
    CollectWatchesWhenFound(ctx);
    ctx.appSettings.AutoConfirm = 1;
    OpenPage();
    ASSERT_EQ(Control<QSlider>(kSlider)->value(), 0);

    ScanForWatch(ctx); // collects, and refreshes the pages at its end

    EXPECT_EQ(Control<QSlider>(kSlider)->value(), -10);
    QLabel* label = Control<QLabel>(kFineTuneLabel);
    EXPECT_EQ(label->text(), "Slower 10 sec/day");
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 100, 0));
    EXPECT_TRUE(Shown(kFineTuneLabel));
    EXPECT_TRUE(Control<QRadioButton>(kTwelveHour)->isChecked());
    const AlarmControls& second = kAlarm[1];
    EXPECT_TRUE(Control<QCheckBox>(second.Box)->isChecked());
    EXPECT_TRUE(Usable(second.Hour));
    EXPECT_EQ(Control<QComboBox>(second.Hour)->currentText(), "07");
    EXPECT_EQ(Control<QComboBox>(second.Minute)->currentText(), "15");
    EXPECT_TRUE(Control<QRadioButton>(second.EveryDay)->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(kAlarm[0].Box)->isChecked());
    // Alarm 1 stays unticked, so its hour list stays hidden.
    EXPECT_FALSE(Shown(kAlarm[0].Hour));
    EXPECT_TRUE(Usable(kCheckWatch));
}

TEST_F(MaintainPageTest, CheckWatchShowsTheWatchsFineTuneAndHourModeAndKeepsOtherChoices) {
    SimulatedWatch& k6c = PlugCommandWatch("K6C");
    k6c.StoredRecord()[30] = 0x12;
    k6c.StoredRecord()[31] = 0xF6;
    ctx.watchSettings.Alarms[0] = {true, 0, 8, 0};
    OpenPage();
    FindWatch();
    Control<QSlider>(kSlider)->setValue(20);
    // Position 9 of the hour list shows "09", so here the position equals the hour.
    Pick(kAlarm[0].Hour, 9); // chosen, not yet sent

    // Check Watch reads the watch back: fine-tune -10 and 12-hour mode come from it, while the
    // alarm hour picked but not sent survives.
    Control<QPushButton>(kCheckWatch)->click();

    ASSERT_FALSE(host.messages.empty());
    EXPECT_NE(host.messages.back().find(u"Model:\tK6C"), std::u16string::npos);
    EXPECT_EQ(Control<QSlider>(kSlider)->value(), -10);
    EXPECT_EQ(Text(kFineTuneLabel), "Slower 10 sec/day");
    EXPECT_TRUE(Control<QRadioButton>(kTwelveHour)->isChecked());
    EXPECT_EQ(Control<QComboBox>(kAlarm[0].Hour)->currentText(), "09");
    EXPECT_TRUE(Control(kTimeSet)->isEnabled()) << "the check gives the buttons back";
    EXPECT_TRUE(Usable(kCheckWatch));
}

TEST_F(MaintainPageTest, TimeSetSendsWhatThePageShows) {
    PlugCommandWatch("K8A");
    ctx.watchSettings.LedControl = true;
    ctx.watchSettings.SmartDisplay = true;
    OpenPage();
    FindWatch();

    // Each choice is made through its widget; ids without a constant are checked only through the
    // field they fill in the sent record, here 1403 and 1404 for the start and 1406 and 1407 for
    // the stop.
    Control<QRadioButton>(kTwelveHour)->click();
    Control<QSlider>(kSlider)->setValue(7);
    Control<QCheckBox>(kAlarm[0].Box)->click();
    Pick(kAlarm[0].Hour, 6);
    Pick(kAlarm[0].Minute, 45);
    Control<QRadioButton>(kAlarm[0].EveryDay)->click();
    Control<QCheckBox>(kRecorderBox)->click();
    Pick(1403, 22);
    Pick(1404, 30);
    Pick(1406, 6);
    Pick(1407, 0);
    Control<QCheckBox>(kRecorder24h)->click();
    Control<QRadioButton>(1412)->click(); // Fahrenheit
    Pick(1345, 8);                        // "9 (Fast)"
    Control<QPushButton>(kTimeSet)->click();

    const WatchSettings sent = LastSent();
    EXPECT_EQ(sent.HourMode, 1);
    EXPECT_EQ(sent.FineTune, 7);
    EXPECT_TRUE(sent.Alarms[0].On);
    EXPECT_EQ(sent.Alarms[0].EveryDay, 1);
    EXPECT_EQ(sent.Alarms[0].Hour, 6);
    EXPECT_EQ(sent.Alarms[0].Minute, 45);
    EXPECT_FALSE(sent.Alarms[1].On);
    EXPECT_TRUE(sent.RecorderOn);
    EXPECT_EQ(sent.RecorderEveryDay, 0);
    EXPECT_EQ(sent.RecorderStartHour, 22);
    EXPECT_EQ(sent.RecorderStartMinute, 30);
    EXPECT_EQ(sent.RecorderStopHour, 6);
    EXPECT_EQ(sent.RecorderStopMinute, 0);
    EXPECT_TRUE(sent.Recorder24h);
    EXPECT_TRUE(sent.Fahrenheit);
    // The list position is what travels: "9 (Fast)" sits at position 8 and arrives as 8.
    EXPECT_EQ(sent.DisplaySpeed, 8);
    EXPECT_TRUE(sent.SmartDisplay) << "travels unchanged";
    EXPECT_FALSE(sent.LedControl) << "the LED power box is never ticked";
    EXPECT_EQ(host.statuses.back(), u" >>> TimeSet: 17-10-31 12:00:00, (7)");
    EXPECT_EQ(ctx.watchSettings.DisplaySpeed, 8) << "the pending settings are what was sent";
}

TEST_F(MaintainPageTest, ValuesTheListsCannotShowAreHandedOnUnchanged) {
    PlugCommandWatch("K9F");
    // Hour 30 and minute 75 have no entry in the lists, so the hour list shows position -1; Time
    // Set must still send the stored numbers rather than read the empty list.
    ctx.watchSettings.Alarms[4] = {true, 0, 30, 75};
    // Speed 12 likewise lies past the nine speed entries.
    ctx.watchSettings.DisplaySpeed = 12;
    OpenPage();
    FindWatch();
    EXPECT_EQ(Control<QComboBox>(kAlarm[4].Hour)->currentIndex(), -1);

    Control<QPushButton>(kTimeSet)->click();

    const WatchSettings sent = LastSent();
    EXPECT_EQ(sent.Alarms[4].Hour, 30);
    EXPECT_EQ(sent.Alarms[4].Minute, 75);
    EXPECT_EQ(sent.DisplaySpeed, 12);
}

// Changing the language refills the nine entries in place, and the chosen position 4 must survive
// the refill.
TEST_F(MaintainPageTest, DisplaySpeedChoicesFollowTheLanguageAndKeepTheChosenOne) {
    OpenPage();
    auto* speeds = Control<QComboBox>(1345);
    ASSERT_EQ(speeds->count(), 9);
    const QString english[] = {"1 (Slow)", "2", "3", "4", "5 (default)", "6", "7", "8", "9 (Fast)"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(speeds->itemText(i), english[i]) << i;
    Pick(1345, 4);

    ctx.appSettings.Language = 3;
    host.NotifyPages(PageMessage::Refresh);

    EXPECT_EQ(speeds->itemText(0), "1 (min.)");
    EXPECT_EQ(speeds->itemText(4), "5 (normal)");
    EXPECT_EQ(speeds->itemText(5), "6");
    EXPECT_EQ(speeds->itemText(8), "9 (max.)");
    EXPECT_EQ(speeds->currentIndex(), 4);
}

TEST_F(MaintainPageTest, RecorderRowFollowsItsSwitchAndItsEveryDayChoiceNeverShows) {
    PlugCommandWatch("K9F");
    OpenPage();
    FindWatch();
    // The recorder's start and stop row: hidden while the recorder is off and usable once its box
    // is ticked.
    const int startAndStop[] = {1403, 1404, 1405, 1406, 1407, 1408, 1396};
    for (int id : startAndStop)
        EXPECT_FALSE(Shown(id)) << id;
    EXPECT_TRUE(Shown(2042)) << "the stop caption always shows";
    EXPECT_EQ(Text(2042), "Stop Sleep-Monitor");

    Control<QCheckBox>(kRecorderBox)->click();

    EXPECT_TRUE(ctx.watchSettings.RecorderOn);
    for (int id : startAndStop)
        EXPECT_TRUE(Usable(id)) << id;
    // 1401 stays hidden and disabled even with the recorder on.
    EXPECT_FALSE(Shown(1401));
    EXPECT_FALSE(Control(1401)->isEnabled());
}

TEST_F(MaintainPageTest, ControlsOutsideTheUsersReachStayHiddenAndDisabled) {
    PlugCommandWatch("K8A");
    // The flags that could reveal these controls are set, an alarm row is ticked and the page
    // refreshed, so the hidden state below is not just how the page starts.
    ctx.watchSettings.SmartDisplay = true;
    ctx.watchSettings.RecorderOn = true;
    ctx.watchSettings.RecorderEveryDay = 1;
    OpenPage();
    FindWatch();
    Control<QCheckBox>(kAlarm[3].Box)->click();
    host.NotifyPages(PageMessage::Refresh);

    // The fixed ids plus the inclusive ranges 1371 to 1378 and 1601 to 1652; 1456 is hidden yet
    // still mirrors SmartDisplay.
    std::vector<int> unreachable = {1320, 1456, 1397, 1296, 1305, 1398, 1399, 1409, 1410, 1369};
    for (int id = 1371; id <= 1378; ++id)
        unreachable.push_back(id);
    for (int id = 1601; id <= 1652; ++id)
        unreachable.push_back(id);
    unreachable.push_back(1401);
    for (int id : unreachable) {
        EXPECT_FALSE(Shown(id)) << id;
        EXPECT_FALSE(Control(id)->isEnabled()) << id;
    }
    EXPECT_TRUE(Control<QCheckBox>(1456)->isChecked()) << "ticked from the smart-display flag";
}

// K8A names its first box the LED warning and the rest alarms, while K6B does the reverse; only
// K8A shows the 24-hour recorder box.
TEST_F(MaintainPageTest, ModelsNameTheSwitchesTheirOwnWay) {
    const QString alarm = "Enable Alarm", led = "Enable LED Warning";
    struct Case {
        const char* model;
        QString recorder, stop, first, others;
        bool box24h;
    } cases[] = {
        {"K8A", "Enable Personalility", "Disable Personalility", led, alarm, true},
        {"K6B", "Enable/Start Sleep-Monitor", "Stop Sleep-Monitor", alarm, led, false},
        {"K9F", "Enable/Start Sleep-Monitor", "Stop Sleep-Monitor", alarm, alarm, false},
    };
    OpenPage();
    for (const Case& c : cases) {
        // Drive, model and presence are set by hand instead of by a scan, so no simulated watch is
        // needed, and one page is reused across all the cases.
        ctx.watch.DriveLetter = 'E';
        ctx.watch.ModelCode = c.model;
        ctx.watch.Present = true;
        host.NotifyPages(PageMessage::Refresh);
        EXPECT_EQ(Text(kRecorderBox), c.recorder) << c.model;
        EXPECT_EQ(Text(2042), c.stop) << c.model;
        EXPECT_EQ(Text(kAlarm[0].Box), c.first) << c.model;
        for (int i = 1; i < 6; ++i)
            EXPECT_EQ(Text(kAlarm[i].Box), c.others) << c.model << " alarm " << i + 1;
        EXPECT_EQ(Shown(kRecorder24h), c.box24h) << c.model;
    }
}

TEST_F(MaintainPageTest, FactoryKeysOpenTheFactorySetupAndNeverSetTheClock) {
    SimulatedWatch& k9f = PlugCommandWatch("K9F");
    ctx.watchSettings.HourMode = 1;
    OpenPage();
    FindWatch();
    ASSERT_TRUE(ctx.watch.Present);
    // With Control and Shift held, the click opens the factory setup instead of setting the clock.
    UseModifiers(Qt::ControlModifier | Qt::ShiftModifier);
    // Made after the scan, so only a dialog opened by the click is counted.
    ModalCloser closer(ctx);

    Control<QPushButton>(kTimeSet)->click();

    EXPECT_EQ(closer.factoryDialogs, 1);
    EXPECT_TRUE(closer.factoryModeWhileOpen);
    // The mode was on while the dialog was open and is off again once it closes.
    EXPECT_FALSE(ctx.factoryMode);
    EXPECT_EQ(k9f.SettingsWrites(), 0) << "the clock was not set";
    for (const auto& status : host.statuses)
        EXPECT_EQ(status.find(u"TimeSet"), std::u16string::npos);
    // After the factory setup the watch is forgotten, HourMode falls back to 0, and radio 1394 is
    // checked for it.
    EXPECT_EQ(ctx.watch.DriveLetter, 0) << "the last watch of the bench is forgotten";
    EXPECT_FALSE(ctx.watch.Present);
    EXPECT_EQ(ctx.watchSettings.HourMode, 0);
    EXPECT_FALSE(Control(kTimeSet)->isEnabled());
    EXPECT_FALSE(Shown(kCheckWatch));
    EXPECT_TRUE(Control<QRadioButton>(1394)->isChecked());
}

// Control and Shift are both needed; an added Alt does not stop the factory setup, and Alt with
// Shift is an ordinary Time Set.
TEST_F(MaintainPageTest, OnlyBothFactoryKeysTogetherTurnTimeSetIntoTheFactorySetup) {
    struct Case {
        Qt::KeyboardModifiers held;
        bool factory;
    } cases[] = {
        {Qt::NoModifier, false},
        {Qt::ControlModifier, false},
        {Qt::ShiftModifier, false},
        {Qt::AltModifier | Qt::ShiftModifier, false},
        {Qt::ControlModifier | Qt::ShiftModifier, true},
        {Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier, true},
    };
    PlugDiskWatch();
    OpenPage();
    for (const Case& c : cases) {
        // CLOCK.TXT is removed first so its presence afterwards shows this click wrote it; the
        // scan runs again because a factory case forgets the watch.
        std::filesystem::remove(disk / "CLOCK.TXT");
        FindWatch();
        ASSERT_EQ(ctx.watch.DriveLetter, 'E');
        UseModifiers(c.held);
        ModalCloser closer(ctx);

        Control<QPushButton>(kTimeSet)->click();

        EXPECT_EQ(closer.factoryDialogs, c.factory ? 1 : 0) << c.held.toInt();
        // An ordinary Time Set on a disk watch writes CLOCK.TXT, and the factory setup must not.
        EXPECT_EQ(std::filesystem::exists(disk / "CLOCK.TXT"), !c.factory) << c.held.toInt();
    }
}

TEST_F(MaintainPageTest, TimeSetWaitsWhileACollectionRuns) {
    PlugDiskWatch();
    OpenPage();
    FindWatch();
    // Marking E as the drive being collected makes Time Set do nothing: no file and no message.
    ctx.watch.CollectingDrive = 'E';

    Control<QPushButton>(kTimeSet)->click();

    EXPECT_FALSE(std::filesystem::exists(disk / "CLOCK.TXT"));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(MaintainPageTest, EveryCaptionFitsItsControlInEveryLanguage) {
    OpenPage();
    for (const char* model : {"K8A", "K6B"}) {
        ctx.watch.DriveLetter = 'E';
        ctx.watch.ModelCode = model;
        ctx.watch.Present = true;
        // The recorder and every alarm are switched on so that their rows are visible and
        // measured; hidden controls are skipped.
        ctx.watchSettings.RecorderOn = true;
        for (Alarm& alarm : ctx.watchSettings.Alarms)
            alarm.On = true;
        for (int language = 0; language < 8; ++language) {
            ctx.appSettings.Language = language;
            host.NotifyPages(PageMessage::Refresh);
            for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
                if (!button->isVisible())
                    continue;
                // A button fits when its size hint is no wider than the width it was given.
                EXPECT_LE(button->sizeHint().width(), button->width())
                    << model << " language " << language << " control "
                    << button->objectName().toStdString() << " " << button->text().toStdString();
            }
            for (QLabel* label : page->findChildren<QLabel*>()) {
                if (!label->isVisible())
                    continue;
                // A label is measured by the advance of its text in the label's own font.
                EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
                    << model << " language " << language << " control "
                    << label->objectName().toStdString() << " " << label->text().toStdString();
            }
        }
    }
}

} // namespace
