// The career tab as the user meets it: the lifetime totals in their units, and Reset/Zero that
// starts the user afresh.

#include "app/SettingKeys.h"
#include "data/MonthStore.h"
#include "support/CaseName.h"
#include "support/TestWorld.h"
#include "ui/CMainDlg.h"
#include "ui/QtApp.h"
#include "ui/QtHost.h"
#include "ui/dialogs/CYesNoDlg.h"
#include "ui/pages/CCareerPage.h"
#include "ui/pages/CReportPage.h"
#include "ui/pages/PageControls.h"
#include "ui/pages/PageTestSupport.h"
#include "ui/widgets/CColorStatic.h"
#include "ui/widgets/CPageTabCtrl.h"
#include "ui/widgets/CSortListCtrl.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// Object ids of the value labels, the time caption, the Reset button and the picture; the caption
// ids 1286, 1287 and 1289 are used as plain numbers below.
constexpr int kStepsValue = 1290;
constexpr int kDistanceValue = 1291;
constexpr int kTimeLabel = 1288;
constexpr int kTimeValue = 1292;
constexpr int kKcalValue = 1293;
constexpr int kResetButton = 1310;
constexpr int kPicture = 1395;

// When no label has the id, a marker naming the id is returned, so a missing control fails the
// comparison readably.
QString Text(const QWidget& page, int id) {
    auto* label = FindControl<QLabel>(page, id);
    return label ? label->text() : QString("<no control %1>").arg(id);
}

// isVisibleTo(&page) tells whether the control would show along with the page, even when the page
// itself is not on screen.
bool Shown(const QWidget& page, int id) {
    auto* control = FindControl<QWidget>(page, id);
    return control && control->isVisibleTo(&page);
}

class CareerPageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    // A 70 cm step and a 60 kg weight fix the distance and kcal figures in the cases below.
    CareerPageTest() {
        ctx.appSettings.StepSize = 70;
        ctx.appSettings.Weight_g = 60000;
    }

    TestWorld world;
    Context& ctx = world.ctx;
};

struct CareerCase {
    const char* name;
    int steps;
    int minutes;
    int unitMode;
    const char* model;
    const char* distance;
    const char* time; // nullptr: the time pair is hidden
    const char* kcal;
};

// Distance is steps × 70 cm: 10000 steps give 700000 cm = 7 km, shown right-aligned in nine
// characters as "    7.000", or 7 / 1.6 = 4.375 miles. 1505 minutes split into 1 day (1440), 1
// hour (60) and 5 minutes. For RT7 and K9F the time pair is hidden and kcal is non-zero. 40000000
// × 70 = 2800000000 cm, which is above the 32-bit signed maximum, yet 28000.000 km must appear.
const CareerCase kCareerCases[] = {
    {"Km_RightAligned", 10000, 0, 0, "", "    7.000 km", "0 Days 0 Hours 0 Mintues",
     "    0.000 kcal"},
    {"Miles_Imperial", 10000, 0, 1, "", "    4.375 miles", "0 Days 0 Hours 0 Mintues",
     "    0.000 kcal"},
    {"ActiveTime_DaysHoursMinutes", 0, 1505, 0, "", "    0.000 km", "1 Days 1 Hours 5 Mintues",
     "    0.000 kcal"},
    {"NoActiveMinute_NoKcal", 250000, 0, 0, "", "  175.000 km", "0 Days 0 Hours 0 Mintues",
     "    0.000 kcal"},
    {"RT7_NoTime_KcalByDistance", 10000, 10, 0, "RT7", "    7.000 km", nullptr, "  435.120 kcal"},
    {"K9F_NoTime_KcalByDistance", 10000, 10, 0, "K9F", "    7.000 km", nullptr, "  435.120 kcal"},
    {"FortyMillionSteps_NoOverflow", 40000000, 0, 0, "", "28000.000 km", "0 Days 0 Hours 0 Mintues",
     "    0.000 kcal"},
};

// Each CareerCase row runs ShowTheTotalsInTheirUnits once, under the name CaseName gives it.
class CareerTextsTest : public CareerPageTest, public ::testing::WithParamInterface<CareerCase> {};

TEST_P(CareerTextsTest, ShowTheTotalsInTheirUnits) {
    const CareerCase& c = GetParam();
    ctx.appSettings.TotalSteps = c.steps;
    ctx.appSettings.TotalPeriod = c.minutes;
    ctx.appSettings.UnitMode = c.unitMode;
    ctx.watch.ModelCode = c.model;

    CCareerPage page(ctx);

    EXPECT_EQ(Text(page, 1286), "Total Steps:");
    EXPECT_EQ(Text(page, kStepsValue), QString::number(c.steps));
    EXPECT_EQ(Text(page, 1287), "Total Distance:");
    EXPECT_EQ(Text(page, kDistanceValue), c.distance);
    EXPECT_EQ(Text(page, 1289), "Total KCal:");
    EXPECT_EQ(Text(page, kKcalValue), c.kcal);
    // The time caption and its value are shown or hidden together, as the case's time field says.
    EXPECT_EQ(Shown(page, kTimeLabel), c.time != nullptr);
    EXPECT_EQ(Shown(page, kTimeValue), c.time != nullptr);
    if (c.time) {
        EXPECT_EQ(Text(page, kTimeLabel), "Total Time:");
        EXPECT_EQ(Text(page, kTimeValue), c.time);
    }
}

INSTANTIATE_TEST_SUITE_P(Career, CareerTextsTest, ::testing::ValuesIn(kCareerCases), CaseName());

TEST_F(CareerPageTest, UpdateAndRefreshShowTheTotalsAndTextsAnew) {
    CCareerPage page(ctx);
    ASSERT_EQ(Text(page, kStepsValue), "0");

    ctx.appSettings.TotalSteps = 2000; // a collection raised it
    // Update reads the totals again: 2000 × 70 cm = 1.4 km.
    page.OnPageMessage(PageMessage::Update);
    EXPECT_EQ(Text(page, kStepsValue), "2000");
    EXPECT_EQ(Text(page, kDistanceValue), "    1.400 km");

    ctx.watch.ModelCode = "RT7"; // found by a rescan
    ctx.appSettings.Language = 3;
    ctx.appSettings.UnitMode = 1;
    // Refresh also rebuilds the texts. Language 3 gives the German captions, and there the mile
    // unit is written "mi": 1.4 km / 1.6 = 0.875.
    page.OnPageMessage(PageMessage::Refresh);
    EXPECT_EQ(Text(page, 1286), "Schritte gesamt:");
    EXPECT_EQ(FindControl<QPushButton>(page, kResetButton)->text(), "Zurücksetzen");
    EXPECT_EQ(Text(page, kDistanceValue), "    0.875 mi") << "the unit in German too";
    EXPECT_FALSE(Shown(page, kTimeValue));

    ctx.watch.ModelCode.clear(); // the RT7 was unplugged
    // An Update is enough to show the time pair again once the model code is empty.
    page.OnPageMessage(PageMessage::Update);
    EXPECT_TRUE(Shown(page, kTimeValue));
}

TEST_F(CareerPageTest, AnsweringNoKeepsTotalsFilesAndLog) {
    ctx.appSettings.TotalSteps = 2000;
    WriteBytes(ctx.work.LogPath(), "2017/10/31 collected\r\n");
    // With host.answer false, the question is answered No; the recorded question joins the caption
    // and the text with "|".
    world.host.answer = false;
    CCareerPage page(ctx);

    FindControl<QPushButton>(page, kResetButton)->click();

    ASSERT_EQ(world.host.questions.size(), 1u);
    EXPECT_EQ(world.host.questions[0], u"Start|Confirm to clear all data (Y/N) ?");
    EXPECT_EQ(Text(page, kStepsValue), "2000");
    EXPECT_EQ(ctx.appSettings.TotalSteps, 2000);
    EXPECT_TRUE(std::filesystem::exists(ctx.work.LogPath()));
    // A refused reset makes no stale mark, whereas the confirmed reset in the next test makes one.
    EXPECT_EQ(world.host.staleMarks, 0);
}

TEST_F(CareerPageTest, AutoConfirmResetsWithoutAQuestion) {
    // AutoConfirm 1 skips the question and resets at once: both totals go to zero on screen and in
    // the settings file.
    ctx.appSettings.AutoConfirm = 1;
    ctx.appSettings.TotalSteps = 2000;
    ctx.appSettings.TotalPeriod = 1505;
    CCareerPage page(ctx);

    FindControl<QPushButton>(page, kResetButton)->click();

    EXPECT_TRUE(world.host.questions.empty());
    EXPECT_EQ(Text(page, kStepsValue), "0");
    EXPECT_EQ(Text(page, kTimeValue), "0 Days 0 Hours 0 Mintues");
    EXPECT_EQ(ctx.settingsFile.ReadInt(keys::TotalSteps, -1), 0);
    EXPECT_EQ(ctx.settingsFile.ReadInt(keys::TotalPeriod, -1), 0);
    EXPECT_EQ(world.host.staleMarks, 1);
}

TEST_F(CareerPageTest, LabelsAndPictureFitThePageInEveryLanguage) {
    ctx.appSettings.TotalSteps = 40000000;
    ctx.appSettings.TotalPeriod = 14399; // 9 Days 23 Hours 59 Minutes
    ctx.appSettings.UnitMode = 1;
    CCareerPage page(ctx);
    page.resize(680, 440);
    page.show(); // the picture is drawn when the page is first shown

    auto* picture = FindControl<QLabel>(page, kPicture);
    ASSERT_NE(picture, nullptr);
    // The picture is drawn at 240×180 and must lie wholly inside the 680×440 page.
    EXPECT_EQ(picture->pixmap().size(), QSize(240, 180));
    EXPECT_TRUE(page.rect().contains(picture->geometry()));
    for (int language = 0; language < 8; ++language) {
        ctx.appSettings.Language = language;
        page.OnPageMessage(PageMessage::Refresh);
        // In every language, each caption and value must fit its label's width in the label's own
        // font and must stay clear of the picture.
        for (int id : {1286, 1287, 1288, 1289, 1290, 1291, 1292, 1293}) {
            auto* label = FindControl<CColorStatic>(page, id);
            ASSERT_NE(label, nullptr) << id;
            EXPECT_LE(QFontMetrics(label->OwnFont()).horizontalAdvance(label->text()),
                      label->width())
                << "language " << language << " control " << id << ": "
                << label->text().toStdString();
            EXPECT_FALSE(label->geometry().intersects(picture->geometry())) << id;
        }
        auto* reset = FindControl<QPushButton>(page, kResetButton);
        EXPECT_LE(reset->sizeHint().width(), reset->width()) << "language " << language;
    }
}

// The whole window: a walker with a month of steps resets the career from its tab and finds
// the stored steps gone from the report.
class CareerResetJourney : public ::testing::Test {
protected:
    // The settings file is written before LoadSettingsAtStart, so the window starts with totals of
    // 2000 steps and 20 minutes.
    void SetUp() override {
        TestApplication();
        world.clock.now = {2017, 3, 7, 2, 12, 0, 0, 0};
        WriteBytes(world.dir / "Walkabout2.INI",
                   "[Personal]\r\nHeight=170\r\nWeight_g=65000\r\nStepSize=70\r\n"
                   "[Summary]\r\nTotalSteps=2000\r\nTotalPeriod=20\r\n");
        LoadSettingsAtStart(ctx);
        auto march = std::make_unique<MonthStepArray>();
        march->fill(0);
        // Twenty cells from CellIndex(7, 10, minute) get 100 steps each. The same array is saved
        // as month 3's Pedo and Step files and as month 2's Pedo file.
        for (int minute = 0; minute < 20; ++minute)
            (*march)[CellIndex(7, 10, minute)] = 100;
        ASSERT_TRUE(SaveMonth(ctx.work, 2017, 3, MonthKind::Pedo, *march));
        ASSERT_TRUE(SaveMonth(ctx.work, 2017, 3, MonthKind::Step, *march));
        ASSERT_TRUE(SaveMonth(ctx.work, 2017, 2, MonthKind::Pedo, *march));
        WriteBytes(ctx.work.LogPath(), "2017/03/07 collected\r\n");
    }

    std::filesystem::path Month(int month, MonthKind kind) {
        return MonthFolder(ctx.work) / MonthFileName(2017, month, kind);
    }

    TestWorld world;
    QtHost host;
    // The context is built with QtHost rather than world.host, so the question box is a real modal
    // dialog.
    Context ctx{WorkFolder(world.dir.Path()),
                Ports{world.clock, world.locale, world.drives, world.scsi, host}};
};

TEST_F(CareerResetJourney, YesDeletesTheStepsTheReportShowsAndTheLog) {
    CMainDlg window(ctx);
    // Attaching the window lets the host show modal dialogs over it; it is detached at the end,
    // before the window is destroyed.
    host.Attach(&window);
    window.show();
    QApplication::processEvents();
    auto* report = qobject_cast<CReportPage*>(window.Tabs()->Page(0));
    // The report must list the stored steps first; otherwise an empty list afterwards would prove
    // nothing.
    ASSERT_GT(report->List()->ItemCount(), 0) << "the month's steps before the reset";

    window.Tabs()->ShowPage(1);
    CPageDlg& career = *window.Tabs()->Page(1);
    EXPECT_EQ(Text(career, kStepsValue), "2000");
    QString caption, question;
    {
        // The callback receives each modal dialog shown while yes exists. It records the question
        // box's caption and text and then clicks Yes. The inner block limits this to the Reset
        // click.
        ModalAnswer yes([&](QWidget* modal) {
            if (auto* box = qobject_cast<CYesNoDlg*>(modal)) {
                caption = box->windowTitle();
                question = box->Text();
                box->YesButton()->click();
            }
        });
        FindControl<QPushButton>(career, kResetButton)->click();
    }

    EXPECT_EQ(caption, "Start");
    EXPECT_EQ(question, "Confirm to clear all data (Y/N) ?");
    EXPECT_EQ(Text(career, kStepsValue), "0");
    EXPECT_EQ(Text(career, kDistanceValue), "    0.000 km");
    EXPECT_EQ(ctx.settingsFile.ReadInt(keys::TotalSteps, -1), 0);
    // Yes deletes the Pedo files of this month and the one before, along with the log, but the
    // Step file stays.
    EXPECT_FALSE(std::filesystem::exists(Month(3, MonthKind::Pedo)));
    EXPECT_FALSE(std::filesystem::exists(Month(2, MonthKind::Pedo)));
    EXPECT_TRUE(std::filesystem::exists(Month(3, MonthKind::Step)));
    EXPECT_FALSE(std::filesystem::exists(ctx.work.LogPath()));

    // At once, without a new date: the report page shows what is stored now.
    QApplication::processEvents();
    EXPECT_EQ(report->List()->ItemCount(), 0);
    // Another day of the same month: the report reads the files again instead of its copy.
    window.Calendar()->setSelectedDate(QDate(2017, 3, 8));
    EXPECT_EQ(report->List()->ItemCount(), 0);
    host.Attach(nullptr);
}

} // namespace
