// While a collection runs (it lets window messages run between its files), a click that would
// write the settings or a month file does nothing: the collection is about to store both.

#include "app/SettingKeys.h"
#include "data/MonthStore.h"
#include "support/TestWorld.h"
#include "ui/CMainDlg.h"
#include "ui/QtApp.h"
#include "ui/QtHost.h"
#include "ui/pages/PageControls.h"
#include "ui/pages/PageTestSupport.h"
#include "ui/widgets/CPageTabCtrl.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

struct Action {
    const char* Name;
    int Page;
    int Control;
};

class WhileCollectingTest : public testing::TestWithParam<Action> {
protected:
    void SetUp() override {
        TestApplication();
        world.clock.now = {2017, 3, 7, 2, 12, 0, 0, 0};
        WriteBytes(world.dir / "Walkabout2.INI",
                   "[Advance]\r\nAutoConfirm=1\r\n[Personal]\r\nHeight=170\r\nWeight_g=65000\r\n"
                   "StepSize=70\r\n[Summary]\r\nTotalSteps=2000\r\n[Mission]\r\nB_Status=1\r\n");
        LoadSettingsAtStart(ctx);
        MonthStepArray march{};
        march[CellIndex(7, 10, 0)] = 2000;
        ASSERT_TRUE(SaveMonth(ctx.work, 2017, 3, MonthKind::Pedo, march));
    }

    TestWorld world;
    QtHost host;
    Context ctx{WorkFolder(world.dir.Path()),
                Ports{world.clock, world.locale, world.drives, world.scsi, host}};
};

TEST_P(WhileCollectingTest, AClickThatWouldStoreIsRefused) {
    const Action& action = GetParam();
    CMainDlg window(ctx);
    host.Attach(&window);
    window.show();
    QApplication::processEvents();
    window.Tabs()->ShowPage(action.Page);
    CPageDlg& page = *window.Tabs()->Page(action.Page);
    if (auto* target = FindControl<QLineEdit>(page, 1296))
        target->setText("5000");
    if (auto* list = page.findChild<QTableWidget*>())
        list->selectRow(0);
    const std::string settings = ReadBytes(ctx.settingsFile.Path());
    const std::string month = ReadBytes(MonthFolder(ctx.work) / "Pedo201703.BIN");
    ctx.watch.CollectingDrive = 'E';

    auto* control = FindControl<QAbstractButton>(page, action.Control);
    ASSERT_NE(control, nullptr);
    control->click();
    QApplication::processEvents();

    EXPECT_EQ(ReadBytes(ctx.settingsFile.Path()), settings);
    EXPECT_EQ(ReadBytes(MonthFolder(ctx.work) / "Pedo201703.BIN"), month);
    EXPECT_EQ(ctx.appSettings.TotalSteps, 2000);
    EXPECT_EQ(ctx.appSettings.Language, 0);
    EXPECT_EQ(window.StatusLine()->text(),
              "Steps are being collected; try again when the collection has finished.");
    host.Attach(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Window, WhileCollectingTest,
    testing::Values(Action{"ReportDelete", 0, 112}, Action{"CareerReset", 1, 1310},
                    Action{"MissionRun", 2, 1297}, Action{"MissionStop", 2, 1307},
                    Action{"PersonalSave", 3, 1291}, Action{"LanguageChange", 5, 1443}),
    [](const testing::TestParamInfo<Action>& info) { return std::string(info.param.Name); });

} // namespace
