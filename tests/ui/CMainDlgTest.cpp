#include "ui/CMainDlg.h"
#include "QtApp.h"
#include "support/TestWorld.h"

#include <QApplication>
#include <QEventLoop>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class CMainDlgTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    void SetUp() override { world.locale.system = "DES"; }

    TestWorld world;
    TempFolder& dir = world.dir;
    Context& ctx = world.ctx;
};

TEST_F(CMainDlgTest, OpensInTheSystemLanguageWithCaptionAndTabs) {
    LoadSettingsAtStart(ctx);
    CMainDlg window(ctx);
    EXPECT_EQ(window.windowTitle(), QString("Kx serial %1, Ver 5.113 (QLN)\t  2017/06/12")
                                        .arg(QString::fromUtf16(GetMsg(ctx, 0))));
    ASSERT_EQ(window.Tabs()->count(), 6);
    EXPECT_EQ(window.Tabs()->tabText(0), QString::fromUtf16(GetMsg(ctx, 23)));
    EXPECT_NE(window.Tabs()->tabText(0), "Report") << "German, from the system's locale";
    EXPECT_EQ(window.Tabs()->tabText(5), QString::fromUtf16(GetMsg(ctx, 99)));
    EXPECT_EQ(window.size(), QSize(998, 520)) << "665 x 320 dialog units";
}

TEST_F(CMainDlgTest, StoredLanguageWins) {
    WriteBytes(dir / "Walkabout2.INI", "[Advance]\r\nLanguage=0\r\n");
    LoadSettingsAtStart(ctx);
    CMainDlg window(ctx);
    EXPECT_EQ(window.Tabs()->tabText(0), "Report");
    EXPECT_EQ(window.Tabs()->tabText(4), "Maintain");
}

TEST_F(CMainDlgTest, WatchAlreadyPluggedInIsFoundHalfASecondAfterOpening) {
    std::filesystem::create_directory(dir / "watch");
    WriteBytes(dir / "watch" / "20171031.TXT", "10:00~10:05 100\r\n");
    world.drives.Plug('E', {dir / "watch", "", DriveType::Removable});
    world.drives.TakeChanges(); // plugged before the program started
    LoadSettingsAtStart(ctx);
    CMainDlg window(ctx);
    EXPECT_EQ(ctx.watch.DriveLetter, 0);
    QEventLoop loop;
    QTimer::singleShot(700, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(ctx.watch.DriveLetter, 'E');

    world.drives.Unplug('E');
    QTimer::singleShot(700, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(ctx.watch.DriveLetter, 0) << "the drives are asked on every tick";
}

} // namespace
