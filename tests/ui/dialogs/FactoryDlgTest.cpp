/*
 * Drives the factory setup dialog through a test world made of a settable clock, a drive list, a
 * SCSI bus and a simulated K8-family watch. Tests plug and unplug the watch's drive and pass the
 * resulting drive changes to HandleDriveChange, as the main window would. They then read the
 * dialog's status line and its colour, the setup counter, the model label and the files written to
 * the disk folder. Pre-copy settings come either from the folder chooser hook or from an INI file
 * written before the dialog opens. The host's onPump hook runs while the dialog pumps events
 * mid-setup, so events that arrive during a setup can be injected there.
 */
#include "support/TestWorld.h"
#include "ui/QtApp.h"
#include "ui/dialogs/CFactoryDlg.h"

#include "app/SettingKeys.h"
#include "sim/SimulatedWatch.h"
#include "ui/CMainDlg.h"
#include "ui/pages/PageControls.h"
#include "ui/widgets/CLedDigits.h"
#include "ui/widgets/CSolidStatic.h"
#include "watch/Discovery.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Status line backgrounds for idle, a finished setup and a failed setup; the three texts below
// pair with them in the same order.
const QColor kIdleBlue{0, 0, 200};
const QColor kSuccessGreen{0, 180, 0};
const QColor kFailureRed{250, 10, 10};
const QString kIdle = "Plug-in DISK, Auto Setup";
const QString kSetupOk = ">>> Setup OK, Remove Disk <<<";
const QString kSetupFailed = "### Setup failed ###";

class FactoryDlgTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    // Each test gets an empty disk folder and a K8 watch answering on kDevice. collectFromWatch
    // only counts its calls, so a test can show that factory mode never collects.
    FactoryDlgTest() {
        fs::create_directories(disk);
        world.scsi.Attach(kDevice, k8);
        ctx.collectFromWatch = [this] { ++collections; };
    }

    // What the main window does with every change of the drives.
    void DeliverDriveChanges() {
        // TakeChanges empties the queue, so each change is handled once. processEvents then lets
        // the dialog's queued updates reach its labels before the test reads them.
        for (const DriveChange& change : world.drives.TakeChanges())
            HandleDriveChange(ctx, change);
        QApplication::processEvents();
    }
    void PlugWatch() {
        world.drives.Plug('E', {disk, kDevice, DriveType::Removable});
        DeliverDriveChanges();
    }
    void UnplugWatch() {
        world.drives.Unplug('E');
        DeliverDriveChanges();
    }
    // Plugged in and found before the factory setup opens, as the main window would.
    void WatchAlreadyFound() {
        world.drives.Plug('E', {disk, kDevice, DriveType::Removable});
        // The plug change is thrown away, so no dialog ever handles it. ScanForWatch finds the
        // watch directly and fills ctx.watch as if the watch had been found earlier.
        world.drives.TakeChanges();
        ScanForWatch(ctx);
        // An ASSERT inside a helper only returns from the helper, but a failure still marks the
        // test as failed.
        ASSERT_EQ(ctx.watch.DriveLetter, 'E');
        ASSERT_GE(ctx.watch.Device, 0);
    }

    static QString Status(const CFactoryDlg& dialog) { return dialog.StatusLine()->text(); }
    static QColor StatusColour(const CFactoryDlg& dialog) {
        return dialog.StatusLine()->BackgroundColor();
    }
    static QString Label(const CFactoryDlg& dialog, int id) {
        return FindControl<QLabel>(dialog, id)->text();
    }

    static constexpr const char* kDevice = "/dev/sdf";
    TestWorld world;
    Context& ctx = world.ctx;
    fs::path disk = world.dir / "disk";
    // A K8-family watch: signed, its settings go onto its disk (commands flag off).
    SimulatedWatch k8{world.clock, {true, "K8B", 'A', '1', false}};
    int collections = 0;
};

TEST_F(FactoryDlgTest, OpensIdleWithTodayAndNoPreCopyWhileNoWatchIsKnown) {
    // The dialog's displays read this clock, not the real time. The date and 09:05:07 come from
    // these fields; the fourth field appears in neither display.
    world.clock.now = {2017, 10, 31, 2, 9, 5, 7, 0};
    CFactoryDlg dialog(ctx);
    dialog.show();

    EXPECT_EQ(dialog.windowTitle(), "Factory Mode");
    EXPECT_EQ(FindControl<CLedDigits>(dialog, 1406)->Text(), "2017-10-31");
    EXPECT_EQ(FindControl<CLedDigits>(dialog, 1407)->Text(), "09:05:07");
    // The setup counter starts at 0, and the model label holds a single space until a watch has
    // been set up.
    EXPECT_EQ(Label(dialog, 1408), "0");
    EXPECT_EQ(Label(dialog, 1409), " ");
    EXPECT_EQ(Status(dialog), kIdle);
    EXPECT_EQ(StatusColour(dialog), kIdleBlue);
    EXPECT_EQ(dialog.StatusLine()->TextColor(), QColor(255, 255, 255));
    EXPECT_TRUE(dialog.StatusLine()->OwnFont().bold());
    EXPECT_EQ(QColor(dialog.StatusLine()->grab().toImage().pixel(1, 1)), kIdleBlue)
        << "the whole line is blue, not only behind the text";
    // The pre-copy checkbox, the folder button and the folder field stay hidden because no watch
    // is known when the dialog opens.
    for (int id : {1500, 1502, 2005})
        EXPECT_FALSE(FindControl<QWidget>(dialog, id)->isVisible()) << id;
    EXPECT_EQ(FindControl<QRadioButton>(dialog, 2033)->text(), "Stage-2(Check)");
    EXPECT_TRUE(FindControl<QRadioButton>(dialog, 2032)->isChecked());

    // The displays are painted in the factory colours.
    QImage picture = FindControl<CLedDigits>(dialog, 1406)->grab().toImage();
    EXPECT_EQ(QColor(picture.pixel(0, 0)), QColor(236, 233, 216));

    // Only the clock's second is advanced. Waiting 1.1 s lets the dialog's one-second timer fire
    // at least once and redraw from the clock.
    world.clock.now.Second = 8;
    QEventLoop loop;
    QTimer::singleShot(1100, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(FindControl<CLedDigits>(dialog, 1407)->Text(), "09:05:08") << "every second";
}

TEST_F(FactoryDlgTest, DiskWatchWithoutPreCopyIsSetUpCountedAndIdleAgainWhenUnplugged) {
    CFactoryDlg dialog(ctx);
    dialog.show();

    PlugWatch();

    // One plug runs the whole setup: both files land on the disk, the line turns green, the
    // counter reaches 1 and the model label shows the watch's model code.
    EXPECT_TRUE(fs::exists(disk / "CLOCK.TXT"));
    EXPECT_TRUE(fs::exists(disk / "USBWATCH.DAT"));
    EXPECT_NE(ReadBytes(disk / "CLOCK.TXT").find("Date=20171031\r\n"), std::string::npos);
    EXPECT_EQ(Status(dialog), kSetupOk);
    EXPECT_EQ(StatusColour(dialog), kSuccessGreen);
    EXPECT_EQ(Label(dialog, 1408), "1");
    EXPECT_EQ(Label(dialog, 1409), "K8B");
    // An openHandles count of 0 means every device handle the setup opened was closed again.
    EXPECT_EQ(world.scsi.openHandles, 0) << "the watch is let go";
    EXPECT_EQ(collections, 0) << "nothing is collected in factory mode";
    EXPECT_TRUE(world.host.pageMessages.empty());

    // Unplugging returns the status and the model label to idle but keeps the counter, which
    // counts setups over the whole run.
    UnplugWatch();
    EXPECT_EQ(Status(dialog), kIdle);
    EXPECT_EQ(StatusColour(dialog), kIdleBlue);
    EXPECT_EQ(Label(dialog, 1409), " ");
    EXPECT_EQ(Label(dialog, 1408), "1");

    // Removing the file first means that its presence after the replug can only come from the
    // second setup.
    fs::remove(disk / "CLOCK.TXT");
    PlugWatch();
    EXPECT_EQ(Label(dialog, 1408), "2") << "the next watch";
    EXPECT_TRUE(fs::exists(disk / "CLOCK.TXT"));
}

TEST_F(FactoryDlgTest, PreCopyOfAChosenFolderPutsItsSubfolderOnTheWatch) {
    // The chosen folder holds a subfolder A with one file; the setup is expected to copy it onto
    // the disk under the same relative path.
    fs::path precopy = world.dir / "precopy";
    fs::create_directories(precopy / "A");
    WriteBytes(precopy / "A" / "tune.bin", "la la");
    WatchAlreadyFound(); // a K8 watch at opening offers the pre-copy
    QString offeredStart;
    CFactoryDlg dialog(ctx);
    // The chooser hook replaces the folder dialog. It records the start folder it was offered and
    // returns precopy.
    dialog.SetFolderChooser([&](QWidget*, const QString& start) {
        offeredStart = start;
        return QString::fromStdString(precopy.string());
    });
    dialog.show();
    auto* preCopy = FindControl<QCheckBox>(dialog, 1500);
    auto* choose = FindControl<QPushButton>(dialog, 1502);
    ASSERT_TRUE(preCopy->isVisible());
    EXPECT_EQ(preCopy->text(), "PreCopy");
    // The folder button stays disabled until the checkbox is ticked.
    EXPECT_FALSE(choose->isEnabled());

    // Ticking the box both enables the folder button and writes Enable=1 to the settings at once.
    preCopy->click();
    EXPECT_TRUE(choose->isEnabled());
    EXPECT_EQ(ctx.settingsFile.ReadInt(keys::PreCopyEnable, 0), 1);
    choose->click();
    // With no path stored yet, the chooser is offered "/" as its starting folder.
    EXPECT_EQ(offeredStart, "/");
    EXPECT_EQ(FindControl<QLineEdit>(dialog, 2005)->text().toStdString(), precopy.string());
    EXPECT_EQ(ctx.settingsFile.ReadText(keys::PreCopyPath, "", 511), precopy.string());

    // A watch already found before opening is not set up by itself, so it is unplugged and plugged
    // again to start a setup with pre-copy on.
    UnplugWatch();
    PlugWatch();

    EXPECT_EQ(Status(dialog), kSetupOk);
    EXPECT_EQ(ReadBytes(disk / "A" / "tune.bin"), "la la");
    EXPECT_TRUE(fs::exists(disk / "CLOCK.TXT")) << "next to the settings file";
}

TEST_F(FactoryDlgTest, CancelledFolderChoiceKeepsTheFolder) {
    // The INI is written before the dialog is built, so the dialog opens with pre-copy ticked and
    // /srv/tunes as the folder.
    WriteBytes(world.dir / "Walkabout2.INI", "[PreCopy]\r\nEnable=1\r\nPath=/srv/tunes\r\n");
    WatchAlreadyFound();
    CFactoryDlg dialog(ctx);
    // An empty string from the chooser reports a cancelled choice, and the stored folder must stay
    // as it was.
    dialog.SetFolderChooser([](QWidget*, const QString&) { return QString(); });
    dialog.show();
    ASSERT_TRUE(FindControl<QCheckBox>(dialog, 1500)->isChecked());

    FindControl<QPushButton>(dialog, 1502)->click();

    EXPECT_EQ(FindControl<QLineEdit>(dialog, 2005)->text(), "/srv/tunes");
    EXPECT_EQ(ctx.settingsFile.ReadText(keys::PreCopyPath, "", 511), "/srv/tunes");
}

TEST_F(FactoryDlgTest, FolderThatNoLongerExistsFailsTheSetup) {
    // Pre-copy is enabled and points at a folder that was never created.
    WriteBytes(world.dir / "Walkabout2.INI",
               "[PreCopy]\r\nEnable=1\r\nPath=" + (world.dir / "gone").string() + "\r\n");
    CFactoryDlg dialog(ctx);
    dialog.show();

    // There is no WatchAlreadyFound here: pre-copy comes from the settings alone, and the plug
    // itself starts the setup.
    PlugWatch();

    // The failed copy turns the line red and leaves the counter at 0, so a failed setup is not
    // counted.
    EXPECT_EQ(Status(dialog), kSetupFailed);
    EXPECT_EQ(StatusColour(dialog), kFailureRed);
    EXPECT_EQ(Label(dialog, 1408), "0");
    EXPECT_TRUE(fs::exists(disk / "CLOCK.TXT")) << "what was written before the copy stays";
    ASSERT_FALSE(world.host.statuses.empty());
    EXPECT_NE(world.host.statuses.back().find(u"gone"), std::u16string::npos)
        << "the main window's status line says why";
}

TEST_F(FactoryDlgTest, UnsignedDayFileDiskLeavesTheDialogIdle) {
    // The disk holds only a day file. With the device detached and an empty device path, there is
    // nothing to send commands to.
    WriteBytes(disk / "20171030.TXT", "10:00~10:05 100\r\n");
    world.scsi.Detach(kDevice);
    CFactoryDlg dialog(ctx);
    dialog.show();

    world.drives.Plug('E', {disk, "", DriveType::Removable});
    DeliverDriveChanges();

    ASSERT_EQ(ctx.watch.DriveLetter, 'E') << "found, but without a device to set up";
    // Without a device the dialog stays idle: no settings file is written, the day file stays on
    // the disk and nothing is collected.
    EXPECT_EQ(Status(dialog), kIdle);
    EXPECT_FALSE(fs::exists(disk / "CLOCK.TXT"));
    EXPECT_TRUE(fs::exists(disk / "20171030.TXT"));
    EXPECT_EQ(collections, 0);
}

TEST_F(FactoryDlgTest, WatchPluggedInBeforeOpeningIsSetUpOnlyAfterReplugging) {
    WatchAlreadyFound();
    CFactoryDlg dialog(ctx);
    dialog.show();
    // processEvents lets anything the dialog queued when it opened run before the checks.
    QApplication::processEvents();

    EXPECT_EQ(world.scsi.openHandles, 0) << "opening lets the watch go";
    EXPECT_EQ(Status(dialog), kIdle);
    EXPECT_FALSE(fs::exists(disk / "CLOCK.TXT"));

    // Unplugging the already-known watch leaves the status idle; only the plug that follows starts
    // a setup.
    UnplugWatch();
    EXPECT_EQ(Status(dialog), kIdle);
    PlugWatch();
    EXPECT_EQ(Status(dialog), kSetupOk);
    EXPECT_EQ(Label(dialog, 1408), "1");
}

TEST_F(FactoryDlgTest, K8AStageTwoChecksTheFirstBlockDate) {
    struct Case {
        const char* Name;
        int Day; // of the steps the watch recorded; the PC's date is 2017-10-31
        QString Status;
        std::vector<int> Subcommands;
    };
    const Case cases[] = {
        {"yesterday: fails and sends nothing else", 30, kSetupFailed, {0x04}},
        {"today: ends the read", 31, kSetupOk, {0x04, 0x03}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // Each case builds its own TestWorld, so the disk, the SCSI log and the watch of one case
        // cannot affect the other.
        TestWorld bench;
        fs::path k8aDisk = bench.dir / "k8a";
        fs::create_directories(k8aDisk);
        // Unlike the fixture's K8B, this K8A has its commands flag on.
        SimulatedWatch k8a(bench.clock, {true, "K8A", 'A', '1', true});
        // Forty minutes of steps from 01:01 on the case's day give the watch a first block dated
        // that day.
        k8a.AddMinuteSteps({2017, 10, test.Day, 1, 1, 0, 0, 0}, 40);
        bench.scsi.Attach("/dev/sdg", k8a);
        CFactoryDlg dialog(bench.ctx);
        dialog.show();
        // The Check-stage radio button moves the dialog off its default stage before the watch is
        // plugged.
        FindControl<QRadioButton>(dialog, 2033)->click();
        ASSERT_EQ(dialog.Stage(), FactoryStage::Check);

        bench.drives.Plug('G', {k8aDisk, "/dev/sdg", DriveType::Removable});
        // The size of the sent list before plugging marks where this setup's commands begin, so
        // earlier traffic is not compared.
        std::size_t before = bench.scsi.sent.size();
        for (const DriveChange& change : bench.drives.TakeChanges())
            HandleDriveChange(bench.ctx, change);

        EXPECT_EQ(Status(dialog), test.Status);
        std::vector<int> vendor;
        // Commands whose first block byte is 0xFE are kept by their second byte, giving the
        // sequence of subcommands to compare.
        for (std::size_t i = before; i < bench.scsi.sent.size(); ++i)
            if (bench.scsi.sent[i].Block[0] == 0xFE)
                vendor.push_back(bench.scsi.sent[i].Block[1]);
        // A first block from the day before the PC's date stops after the first subcommand and
        // fails. A first block from the same day goes on to the second subcommand and succeeds.
        EXPECT_EQ(vendor, test.Subcommands);
        // In the Check stage, neither outcome writes settings to the watch.
        EXPECT_EQ(k8a.SettingsWrites(), 0);
    }
}

TEST_F(FactoryDlgTest, DeviceChangeDuringASetupIsIgnored) {
    CFactoryDlg dialog(ctx);
    dialog.show();
    int nested = 0;
    // onPump runs whenever the host pumps events during the setup. The counter makes the nested
    // OnWatchEvent arrive only on the first pump.
    world.host.onPump = [&] {
        if (nested++ == 0)
            dialog.OnWatchEvent(); // arrives while the model code is being shown
    };

    PlugWatch();

    // Exactly one pump happened, and the nested event neither started a second setup nor left the
    // dialog busy.
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(Label(dialog, 1408), "1") << "one watch, one setup";
    EXPECT_EQ(Status(dialog), kSetupOk);
    EXPECT_FALSE(dialog.Busy());
}

TEST_F(FactoryDlgTest, WatchPulledOutWhileTheDisplayCatchesUpIsNotSetUp) {
    CFactoryDlg dialog(ctx);
    dialog.show();
    // The hook clears itself first, so the unplug happens only once, on the setup's first pump.
    world.host.onPump = [&] {
        world.host.onPump = nullptr;
        UnplugWatch();
    };

    PlugWatch();

    // A watch pulled out mid-setup leaves the dialog idle, with no files written and no setup
    // counted.
    EXPECT_EQ(Status(dialog), kIdle);
    EXPECT_EQ(Label(dialog, 1408), "0");
    EXPECT_FALSE(fs::exists(disk / "CLOCK.TXT"));
    EXPECT_FALSE(dialog.Busy());
}

TEST_F(FactoryDlgTest, FactoryModeAndTheMainWindowOnTopLastWhileTheDialogIsOpen) {
    // Settings are loaded as they are at program start, before the main window is built.
    LoadSettingsAtStart(ctx);
    CMainDlg window(ctx);
    window.show();
    // The dialog is held in a unique_ptr so the test can close it, reopen it and destroy it at a
    // point of its choosing.
    auto dialog = std::make_unique<CFactoryDlg>(ctx, &window);
    dialog->show();
    EXPECT_TRUE(ctx.factoryMode);
    // While the dialog is open, the main window is kept on top and visible.
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.isVisible());

    // The main window's own drive watch hands the change to the dialog.
    world.drives.Plug('E', {disk, kDevice, DriveType::Removable});
    // DeliverDriveChanges is not called here. The 700 ms of event loop give the main window's own
    // drive watch time to notice the plug and run the setup.
    QEventLoop loop;
    QTimer::singleShot(700, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(Status(*dialog), kSetupOk);
    // Even when the change comes through the main window, factory mode collects nothing.
    EXPECT_EQ(collections, 0);

    // Escape closes the dialog. That clears factory mode and the pending watch-event flag and
    // drops the main window's on-top hint, while the window stays shown.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dialog.get(), &escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(ctx.factoryMode);
    EXPECT_FALSE(ctx.factoryWatchEvent);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.isVisible());

    // Opened again: a new run, counted from 0.
    dialog->show();
    EXPECT_TRUE(ctx.factoryMode);
    EXPECT_EQ(Label(*dialog, 1408), "0");
    // Destroying the dialog must end factory mode just as closing it does.
    dialog.reset();
    EXPECT_FALSE(ctx.factoryMode) << "a dialog that goes away ends the factory mode";
}

TEST_F(FactoryDlgTest, TextsOfEveryLanguageFitTheirControls) {
    // With a watch known, the pre-copy checkbox and the folder button are in use, as they are in
    // the checks below.
    WatchAlreadyFound();
    for (int language = 0; language < 8; ++language) {
        SCOPED_TRACE(language);
        ctx.appSettings.Language = language;
        CFactoryDlg dialog(ctx);
        dialog.show();
        CSolidStatic* status = dialog.StatusLine();
        QFontMetrics metrics(status->OwnFont());
        // Each of these catalog messages must fit inside the status line, in both height and
        // width, when word-wrapped in the line's own font.
        for (int message : {106, 108, 109}) {
            QString text = QString::fromUtf16(GetMsg(ctx, message));
            QRect needed = metrics.boundingRect(status->rect(), Qt::TextWordWrap, text);
            EXPECT_LE(needed.height(), status->height()) << text.toStdString();
            EXPECT_LE(needed.width(), status->width()) << text.toStdString();
        }
        // Each button's preferred width, which depends on its text, must not exceed the width it
        // was given.
        for (int id : {1500, 1502, 2032, 2033, 2034}) {
            auto* button = FindControl<QAbstractButton>(dialog, id);
            EXPECT_LE(button->sizeHint().width(), button->width()) << button->text().toStdString();
        }
    }
}

} // namespace
