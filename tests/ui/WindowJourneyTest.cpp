// The window as a user meets it: a watch plugged in after the start is found, the question is
// asked in the program's own box, and the answer decides what is collected.

#include "data/CollectionWorkflow.h"
#include "support/TestWorld.h"
#include "ui/CMainDlg.h"
#include "ui/QtApp.h"
#include "ui/QtHost.h"
#include "ui/dialogs/CYesNoDlg.h"
#include "ui/pages/CReportPage.h"
#include "ui/pages/PageTestSupport.h"
#include "ui/widgets/CPageTabCtrl.h"
#include "ui/widgets/CSortListCtrl.h"

#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

class WindowJourney : public ::testing::Test {
protected:
    void SetUp() override {
        TestApplication();
        std::filesystem::create_directory(disk);
        WriteBytes(disk / "20171031.txt", "10:00~10:20 2000\r\n");
        // A walker who has given their measures, so the window opens on the report.
        WriteBytes(world.dir / "Walkabout2.INI",
                   "[Personal]\r\nHeight=170\r\nWeight_g=65000\r\nStepSize=70\r\n");
        LoadSettingsAtStart(ctx);
        CollectWatchesWhenFound(ctx);
    }

    // Plugs the watch in after the start and answers the question the way the user would.
    void PlugInAndAnswer(bool yes) {
        CMainDlg window(ctx);
        host.Attach(&window);
        window.show();
        QTimer::singleShot(600, [&] { world.drives.Plug('E', {disk, "", DriveType::Removable}); });
        ModalAnswer answer([&](QWidget* modal) {
            if (auto* box = qobject_cast<CYesNoDlg*>(modal)) {
                question = box->Text();
                ++questions;
                (yes ? box->YesButton() : box->NoButton())->click();
            }
        });
        QEventLoop loop;
        QTimer::singleShot(2500, &loop, &QEventLoop::quit);
        loop.exec();
        status = window.StatusLine()->text();
        label = window.DiskLabel()->text();
        auto* report = qobject_cast<CReportPage*>(window.Tabs()->Page(0));
        for (int row = 0; report && row < report->List()->ItemCount(); ++row)
            rows << report->List()->ItemText(row, 1).trimmed() + " | " +
                        report->List()->ItemText(row, 2).trimmed();
        host.Attach(nullptr);
    }

    TestWorld world;
    QtHost host;
    Context ctx{WorkFolder(world.dir.Path()),
                Ports{world.clock, world.locale, world.drives, world.scsi, host}};
    std::filesystem::path disk = world.dir / "disk";
    QString question, status, label;
    int questions = 0;
    QStringList rows; // the report list's period and steps columns
};

TEST_F(WindowJourney, WatchPluggedInAfterTheStartIsCollectedOnYes) {
    PlugInAndAnswer(true);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(question, "Find Pedo USB Disk (Disk-E), Start to collect data ?");
    EXPECT_EQ(status, " >>> Collecting E: Complete <<<");
    EXPECT_EQ(label, "  Walkabout_2  (E:)");
    EXPECT_FALSE(std::filesystem::exists(disk / "20171031.txt"));
    EXPECT_EQ(ctx.appSettings.TotalSteps, 2000);
    EXPECT_TRUE(rows.filter(" | 2000").size() == 1) << rows.join("\n").toStdString();
}

// One mount is one arrival: the rescan that follows it, and any later device change, find the
// watch without asking again; plugged in anew, it is asked about anew.
TEST_F(WindowJourney, AWatchPluggedInOnceIsAskedAboutOnce) {
    CMainDlg window(ctx);
    host.Attach(&window);
    window.show();
    ModalAnswer answer([&](QWidget* modal) {
        if (auto* box = qobject_cast<CYesNoDlg*>(modal)) {
            ++questions;
            box->NoButton()->click();
        }
    });
    std::filesystem::create_directory(world.dir / "stick");
    // The window looks at the drives every half second; each step waits for it to have looked.
    auto settle = [](int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    };
    auto waitForQuestions = [&](int count) {
        for (int waited = 0; questions < count && waited < 10000; waited += 100)
            settle(100);
    };
    world.drives.Plug('E', {disk, "", DriveType::Removable});
    waitForQuestions(1);
    settle(1200); // the arrival's own rescan
    world.drives.Plug('F', {world.dir / "stick", "", DriveType::Removable});
    settle(1200);
    const int askedOnce = questions;
    world.drives.Unplug('E');
    settle(1200);
    world.drives.Plug('E', {disk, "", DriveType::Removable});
    waitForQuestions(2);
    settle(600);
    host.Attach(nullptr);

    EXPECT_EQ(askedOnce, 1) << "the arrival, its rescan and another disk's arrival: one question";
    EXPECT_EQ(questions, 2) << "plugged in again: asked again";
    EXPECT_TRUE(std::filesystem::exists(disk / "20171031.txt")) << "answered No";
}

TEST_F(WindowJourney, NoCollectsNothingButLeavesTheMarkerFile) {
    PlugInAndAnswer(false);
    EXPECT_EQ(question, "Find Pedo USB Disk (Disk-E), Start to collect data ?");
    EXPECT_TRUE(std::filesystem::exists(disk / "20171031.txt"));
    EXPECT_TRUE(std::filesystem::exists(disk / "USBWATCH.DAT"));
    EXPECT_EQ(ctx.appSettings.TotalSteps, 0);
    EXPECT_TRUE(rows.filter(" | 2000").isEmpty()) << rows.join("\n").toStdString();
}

} // namespace
