// The window on a real X display (Xvfb), through the toolkit's xcb platform that the offscreen
// tests never load: it opens, a watch plugged in is asked about in the program's own box, and
// the answer collects the steps into the report.

#include "data/CollectionWorkflow.h"
#include "support/TestWorld.h"
#include "ui/CMainDlg.h"
#include "ui/QtHost.h"
#include "ui/dialogs/CYesNoDlg.h"
#include "ui/pages/CReportPage.h"
#include "ui/pages/PageTestSupport.h"
#include "ui/widgets/CPageTabCtrl.h"
#include "ui/widgets/CSortListCtrl.h"

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

void Settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST(XcbJourney, TheWindowOnARealDisplayCollectsAWatchPluggedIn) {
    // Run under Xvfb; any other platform would prove nothing, so it fails rather than skips.
    ASSERT_EQ(QGuiApplication::platformName().toStdString(), "xcb");

    TestWorld world;
    QtHost host;
    Context ctx{WorkFolder(world.dir.Path()),
                Ports{world.clock, world.locale, world.drives, world.scsi, host}};
    std::filesystem::path disk = world.dir / "disk";
    std::filesystem::create_directory(disk);
    WriteBytes(disk / "20171031.txt", "10:00~10:20 2000\r\n");
    WriteBytes(world.dir / "Walkabout2.INI",
               "[Personal]\r\nHeight=170\r\nWeight_g=65000\r\nStepSize=70\r\n");
    LoadSettingsAtStart(ctx);
    CollectWatchesWhenFound(ctx);

    CMainDlg window(ctx);
    host.Attach(&window);
    window.show();
    int questions = 0;
    ModalAnswer yes([&](QWidget* modal) {
        if (auto* box = qobject_cast<CYesNoDlg*>(modal)) {
            ++questions;
            EXPECT_TRUE(box->isVisible());
            box->YesButton()->click();
        }
    });
    Settle(700);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.windowHandle() && window.windowHandle()->isExposed())
        << "the X server shows the window";

    world.drives.Plug('E', {disk, "", DriveType::Removable});
    for (int waited = 0; ctx.appSettings.TotalSteps == 0 && waited < 10000; waited += 100)
        Settle(100);
    Settle(1200);

    EXPECT_EQ(questions, 1);
    EXPECT_EQ(ctx.appSettings.TotalSteps, 2000);
    EXPECT_EQ(window.StatusLine()->text(), " >>> Collecting E: Complete <<<");
    auto* report = qobject_cast<CReportPage*>(window.Tabs()->Page(0));
    ASSERT_NE(report, nullptr);
    EXPECT_GT(report->List()->ItemCount(), 0);

    // What the X server has of the window is a drawn window, not an empty one.
    QImage shot = window.grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 7)
        for (int x = 0; x < shot.width(); x += 7)
            colours.insert(shot.pixel(x, y));
    EXPECT_GT(colours.size(), 50);
    host.Attach(nullptr);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
