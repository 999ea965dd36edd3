// The mission tab as the user meets it: a goal chosen and started, its progress after the
// collections, the congratulation, and Stop.

#include "analysis/Missions.h"
#include "app/SettingKeys.h"
#include "support/CaseName.h"
#include "support/TestWorld.h"
#include "ui/QtApp.h"
#include "ui/dialogs/CAwardDlg.h"
#include "ui/pages/CMissionPage.h"
#include "ui/pages/PageControls.h"
#include "ui/pages/PageTestSupport.h"
#include "ui/widgets/CColorStatic.h"
#include "ui/widgets/CTextProgressCtrl.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The controls of one mission, by resource id.
struct Ids {
    int group;
    // One radio per mission kind, indexed by the kind constants such as kStepsGoal and kTimeGoal.
    int kinds[kMissionKinds];
    int label, target, run, stop, bar, status;
};
// The values follow the field order: group, the four kinds, label, target, run, stop, bar, status.
constexpr Ids kA{1299, {1292, 1293, 1294, 1295}, 1308, 1296, 1297, 1298, 1313, 1316};
constexpr Ids kB{1303, {1300, 1301, 1302, 1304}, 1287, 1305, 1306, 1307, 1314, 1317};

// Millisecond units, the same as world.clock.ticks.
constexpr std::uint32_t kMinuteMs = 60000;
constexpr std::uint32_t kHourMs = 60 * kMinuteMs;
constexpr std::uint32_t kDayMs = 24 * kHourMs;

class MissionPageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    // Every test starts with 80 cm steps, so 1250 steps make exactly 1 km and 5000 steps make 4
    // km.
    MissionPageTest() {
        ctx.appSettings.StepSize = 80;
        ctx.appSettings.Weight_g = 60000;
    }

    template <typename T> T* Control(int id) {
        T* control = FindControl<T>(*page, id);
        EXPECT_NE(control, nullptr) << "control " << id;
        return control;
    }
    // Building the page reads ctx.appSettings, so tests set their missions and units before
    // calling Open.
    void Open() { page = std::make_unique<CMissionPage>(ctx); }
    // Chooses the kind, types the target and presses Run, as the user does.
    void RunWith(const Ids& ids, int kind, const QString& typed) {
        Control<QRadioButton>(ids.kinds[kind])->click();
        Control<QLineEdit>(ids.target)->setText(typed);
        Control<QPushButton>(ids.run)->click();
    }
    // The page is never shown, so isVisible would be false for every control; isVisibleTo(page)
    // checks only the page's own show and hide state.
    bool Shown(int id) { return Control<QWidget>(id)->isVisibleTo(page.get()); }
    bool Enabled(int id) { return Control<QWidget>(id)->isEnabled(); }
    QString LabelText(int id) { return Control<QLabel>(id)->text(); }
    CTextProgressCtrl* Bar(const Ids& ids) { return Control<CTextProgressCtrl>(ids.bar); }

    // The controls of a running mission are those of the bar, the running time and Stop.
    void ExpectRunning(const Ids& ids, bool running) {
        EXPECT_EQ(Shown(ids.bar), running);
        EXPECT_EQ(Shown(ids.status), running);
        EXPECT_EQ(Enabled(ids.stop), running);
        EXPECT_EQ(Enabled(ids.run), !running);
        EXPECT_EQ(Enabled(ids.target), !running);
        EXPECT_EQ(Enabled(ids.label), !running);
        for (int kind : ids.kinds)
            EXPECT_EQ(Enabled(kind), !running) << "kind button " << kind;
    }

    TestWorld world;
    Context& ctx = world.ctx;
    std::unique_ptr<CMissionPage> page;
};

// Closes every award box as it opens and remembers what it showed.
class AwardCloser {
public:
    QStringList shown;

private:
    ModalAnswer answer_{[this](QWidget* modal) {
        if (auto* box = qobject_cast<CAwardDlg*>(modal)) {
            shown << box->windowTitle() + " | " + box->Text() + " | " +
                         QString::number(box->PictureNumber());
            box->accept();
        }
    }};
};

struct RunCase {
    const char* name;
    int unitMode;
    int kind;
    const char* typed;
    int steps, minutes; // counted by the collections after the start
    // The target kept in settings: a distance is kept in km, so Miles_StoredAsKm types 5 and
    // expects 8.
    double stored;
    const char* label;
    const char* shown; // the target in the edit box while running
    // May fall outside 0 to 100; the bar position is clamped, the bar text is not.
    int progress;
    const char* barText;
};

// Km: 5000 steps are 4 km of 8, so 50 %; Hours: 90 minutes of 2 hours is 75 %; NegativeTarget: 100
// steps against -0.5 gives -20000 %, and the bar position clamps to 0.
const RunCase kRunCases[] = {
    {"Steps_AQuarter", 0, kStepsGoal, "10000", 2500, 0, 10000, "Target Steps", "10000.000", 25,
     "25 % Compeleted"},
    {"Miles_StoredAsKm", 1, kDistanceGoal, "5", 5000, 0, 8, "Target Distance(Mile)", "5.000", 50,
     "50 % Compeleted"},
    {"Km", 0, kDistanceGoal, "8", 5000, 0, 8, "Target Distance(Km)", "8.000", 50,
     "50 % Compeleted"},
    {"Steps_Imperial", 1, kStepsGoal, "10000", 2500, 0, 10000, "Target Steps", "10000.000", 25,
     "25 % Compeleted"},
    {"Hours", 0, kTimeGoal, "2", 0, 90, 2, "Target Time(Hours)", "2.000", 75, "75 % Compeleted"},
    {"NegativeTarget_EmptyBar", 0, kStepsGoal, "-0.5", 100, 0, -0.5, "Target Steps", "-0.500",
     -20000, "-20000 % Compeleted"},
};

// Each RunCase runs as its own instance of the test below.
class MissionRunTest : public MissionPageTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(MissionRunTest, RunStartsTheTypedGoalAndTheBarShowsItsProgress) {
    const RunCase& c = GetParam();
    ctx.appSettings.UnitMode = c.unitMode;
    Open();

    RunWith(kB, c.kind, c.typed);
    // The counters are written straight into the settings after the start, and the Refresh makes
    // the page recompute its bar and texts from them.
    ctx.appSettings.MissionB.CurSteps = c.steps; // what the collections count
    ctx.appSettings.MissionB.CurPeriodM = c.minutes;
    page->OnPageMessage(PageMessage::Refresh);

    const MissionCounters& b = ctx.appSettings.MissionB;
    EXPECT_EQ(b.Status, 1);
    EXPECT_EQ(b.Mode, c.kind);
    EXPECT_DOUBLE_EQ(b.Goes, c.stored);
    EXPECT_EQ(LabelText(kB.label), c.label);
    EXPECT_EQ(Control<QLineEdit>(kB.target)->text(), c.shown);
    ExpectRunning(kB, true);
    EXPECT_EQ(Bar(kB)->Pos(), std::clamp(c.progress, 0, 100));
    EXPECT_EQ(Bar(kB)->ShownText(), c.barText);
    // The running time reads zero because the clock has not moved since Run.
    EXPECT_EQ(LabelText(kB.status), "Running 0 Days 0 Hours 0 Minutes");
    // Only B was started, so A must stay idle.
    ExpectRunning(kA, false);
    EXPECT_EQ(ctx.appSettings.MissionA.Status, 0);
}

INSTANTIATE_TEST_SUITE_P(Missions, MissionRunTest, ::testing::ValuesIn(kRunCases), CaseName());

TEST_F(MissionPageTest, TargetTooCloseToZeroOrNotANumberDoesNothing) {
    Open();
    // Values as close to zero as 0.005 and -0.005 are turned down along with 0, empty text and
    // words.
    for (const char* typed : {"0.005", "-0.005", "0", "", "steps"}) {
        SCOPED_TRACE(typed);
        RunWith(kA, kStepsGoal, typed);

        EXPECT_EQ(ctx.appSettings.MissionA.Status, 0);
        // -1 is only the fallback, so any value written, even 0, would fail this check.
        EXPECT_EQ(ctx.settingsFile.ReadInt(keys::MissionA.Status, -1), -1) << "nothing written";
        ExpectRunning(kA, false);
        EXPECT_EQ(Control<QLineEdit>(kA.target)->text(), typed) << "left for the user to mend";
    }
}

TEST_F(MissionPageTest, StopClearsTheMissionAndOffersRunAgain) {
    Open();
    RunWith(kA, kTimeGoal, "2");
    ctx.appSettings.MissionA.CurSteps = 4000;
    ctx.appSettings.MissionA.CurPeriodM = 90;
    page->OnPageMessage(PageMessage::Refresh);
    ASSERT_EQ(Bar(kA)->Pos(), 75);

    Control<QPushButton>(kA.stop)->click();

    const MissionCounters& a = ctx.appSettings.MissionA;
    EXPECT_EQ(a.Status, 0);
    EXPECT_EQ(a.Goes, 0.0);
    EXPECT_EQ(a.CurSteps, 0);
    EXPECT_EQ(a.CurPeriodM, 0);
    // Stop writes its zeros to the settings file, unlike a refused Run, which writes nothing.
    EXPECT_EQ(ctx.settingsFile.ReadInt(keys::MissionA.Status, -1), 0);
    EXPECT_EQ(ctx.settingsFile.ReadInt(keys::MissionA.CurSteps, -1), 0);
    EXPECT_EQ(ctx.settingsFile.ReadInt(keys::MissionA.CurPeriodM, -1), 0);
    ExpectRunning(kA, false);
    EXPECT_TRUE(Control<QRadioButton>(kA.kinds[kTimeGoal])->isChecked()) << "the kind stays";
}

TEST_F(MissionPageTest, RunningTimeIsShownAndKeptUpToDateByTheTimer) {
    // Running since tick 5000; the clock is set 1 day, 2 hours and 3 minutes later.
    ctx.appSettings.MissionA = {kStepsGoal, 1, 10000, 0, 0, 5000};
    world.clock.ticks = 5000 + kDayMs + 2 * kHourMs + 3 * kMinuteMs;
    Open();

    EXPECT_EQ(LabelText(kA.status), "Running 1 Days 2 Hours 3 Minutes");
    EXPECT_FALSE(Shown(kB.status)) << "B does not run";

    world.clock.ticks += 30 * kMinuteMs;
    // The page keeps a 30-second timer, and its work is called directly below rather than waiting
    // for it to fire.
    ASSERT_TRUE(page->RunningTimer()->isActive());
    EXPECT_EQ(page->RunningTimer()->interval(), 30000);
    page->UpdateRunningTimes(); // what the timer does
    EXPECT_EQ(LabelText(kA.status), "Running 1 Days 2 Hours 33 Minutes");
}

TEST_F(MissionPageTest, CompletedMissionsAreCongratulatedOnEveryRefreshUntilStopped) {
    AwardCloser closer;
    Open();
    RunWith(kA, kStepsGoal, "10000");
    RunWith(kB, kDistanceGoal, "1");
    ASSERT_TRUE(closer.shown.isEmpty());

    ctx.appSettings.MissionA.CurSteps = 12000;
    ctx.appSettings.MissionB.CurSteps = 1250; // exactly 1 km of 80 cm steps
    // An Update alone congratulates no one.
    page->OnPageMessage(PageMessage::Update);
    EXPECT_TRUE(closer.shown.isEmpty()) << "the collection's refresh congratulates, not its update";
    page->OnPageMessage(PageMessage::Refresh);

    // A's award carries the trophy picture and B's the rosette, and A's is shown first.
    const QStringList both{
        "Congraturation !!! | You had completed the mission-A | " +
            QString::number(CAwardDlg::kTrophyPicture),
        "Congraturation !!! | You had completed the mission-B | " +
            QString::number(CAwardDlg::kRosettePicture),
    };
    EXPECT_EQ(closer.shown, both);
    EXPECT_EQ(Bar(kA)->Pos(), 100);
    EXPECT_EQ(Bar(kA)->ShownText(), "100 % Compeleted");
    ExpectRunning(kA, true);

    page->OnPageMessage(PageMessage::Refresh); // the next collection
    // While still running and complete, both are congratulated again on every Refresh.
    EXPECT_EQ(closer.shown, both + both);

    closer.shown.clear();
    Control<QPushButton>(kA.stop)->click(); // a refresh of its own
    // Once A is stopped, only B, still complete, is congratulated.
    EXPECT_EQ(closer.shown, QStringList{both[1]});
}

TEST_F(MissionPageTest, AMissionCompletedAtTheStartIsCongratulatedOnceTheWindowRuns) {
    // Already complete from the start, with 12000 of 10000 steps.
    ctx.appSettings.MissionA = {kStepsGoal, 1, 10000, 12000, 0, 1000};
    AwardCloser closer;
    Open();
    EXPECT_TRUE(closer.shown.isEmpty()) << "not while the window is being built";

    // The award comes through the event loop, so it appears only once events are processed.
    QApplication::processEvents();

    EXPECT_EQ(closer.shown.size(), 1);
    EXPECT_TRUE(closer.shown.value(0).contains("mission-A"));
}

TEST_F(MissionPageTest, OpensWithTheStoredMissionsInTheUnitsShown) {
    ctx.appSettings.UnitMode = 1;
    // Distance targets are kept in km: 8 km shows as 5.000 with UnitMode 1, and 2500 steps make 2
    // km of it.
    ctx.appSettings.MissionA = {kDistanceGoal, 1, 8, 2500, 0, 1000};
    ctx.appSettings.MissionB = {kCalorieGoal, 0, 250, 0, 0, 0};
    Open();

    EXPECT_EQ(Control<QGroupBox>(kA.group)->title(), "Mission/Target-A");
    EXPECT_EQ(Control<QGroupBox>(kB.group)->title(), "Mission/Target-B");
    const char* kinds[] = {"Steps", "Distances", "Times", "KCals"};
    for (int kind = 0; kind < kMissionKinds; ++kind) {
        EXPECT_EQ(Control<QRadioButton>(kA.kinds[kind])->text(), kinds[kind]);
        EXPECT_EQ(Control<QRadioButton>(kB.kinds[kind])->text(), kinds[kind]);
    }
    EXPECT_TRUE(Control<QRadioButton>(kA.kinds[kDistanceGoal])->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(kB.kinds[kCalorieGoal])->isChecked());
    EXPECT_EQ(Control<QLineEdit>(kA.target)->text(), "5.000");
    EXPECT_EQ(Control<QLineEdit>(kB.target)->text(), "250.000");
    EXPECT_EQ(LabelText(kA.label), "Target Distance(Mile)");
    EXPECT_EQ(LabelText(kB.label), "Target Calorie(KCal)");
    EXPECT_EQ(Control<QPushButton>(kA.run)->text(), "Start");
    EXPECT_EQ(Control<QPushButton>(kA.stop)->text(), "Stop");
    EXPECT_EQ(Bar(kA)->Pos(), 25); // 2 km of 8
    ExpectRunning(kA, true);
    ExpectRunning(kB, false);

    // Back to kilometres: the running target follows the unit.
    ctx.appSettings.UnitMode = 0;
    page->OnPageMessage(PageMessage::Refresh);
    EXPECT_EQ(Control<QLineEdit>(kA.target)->text(), "8.000");
    EXPECT_EQ(LabelText(kA.label), "Target Distance(Km)");
}

TEST_F(MissionPageTest, ChoosingAKindRelabelsTheTargetOfThatMissionOnly) {
    ctx.appSettings.UnitMode = 1;
    Open();
    ASSERT_EQ(LabelText(kA.label), "Target Steps");

    Control<QRadioButton>(kA.kinds[kDistanceGoal])->click();
    EXPECT_EQ(LabelText(kA.label), "Target Distance(Mile)");
    EXPECT_EQ(LabelText(kB.label), "Target Steps");
    EXPECT_TRUE(Control<QRadioButton>(kB.kinds[kStepsGoal])->isChecked()) << "B keeps its kind";

    Control<QRadioButton>(kB.kinds[kCalorieGoal])->click();
    EXPECT_EQ(LabelText(kB.label), "Target Calorie(KCal)");
    EXPECT_TRUE(Control<QRadioButton>(kA.kinds[kDistanceGoal])->isChecked());
}

// RT7 and K9F hide the time kind, and a mission that had it chosen falls back to steps.
TEST_F(MissionPageTest, Rt7AndK9fOfferNoTimeGoal) {
    Open();
    Control<QRadioButton>(kB.kinds[kTimeGoal])->click();
    for (const char* model : {"RT7", "K9F"}) {
        SCOPED_TRACE(model);
        ctx.watch.ModelCode = model; // found after the page opened
        page->OnPageMessage(PageMessage::Refresh);

        EXPECT_FALSE(Shown(kA.kinds[kTimeGoal]));
        EXPECT_FALSE(Shown(kB.kinds[kTimeGoal]));
        EXPECT_TRUE(Shown(kA.kinds[kCalorieGoal]));
        EXPECT_EQ(page->ChosenKind(MissionId::B), kStepsGoal) << "not a hidden choice";
        EXPECT_EQ(LabelText(kB.label), "Target Steps");
    }
    ctx.watch.ModelCode = "K8A";
    page->OnPageMessage(PageMessage::Refresh);
    // Another model brings the time kind back.
    EXPECT_TRUE(Shown(kA.kinds[kTimeGoal]));
}

TEST_F(MissionPageTest, BarsAndRunningTimeLinesHaveTheirColoursAndFont) {
    Open();
    for (const Ids& ids : {kA, kB}) {
        CTextProgressCtrl* bar = Bar(ids);
        EXPECT_EQ(bar->Minimum(), 0);
        EXPECT_EQ(bar->Maximum(), 100);
        EXPECT_EQ(bar->BarColor(), QColor(0, 100, 0));
        auto* status = Control<CColorStatic>(ids.status);
        EXPECT_EQ(status->TextColor(), QColor(100, 100, 200));
        EXPECT_EQ(status->OwnFont().family(), "Arial");
        EXPECT_FALSE(status->OwnFont().bold());
        // The font's pixel size is two thirds of the label height in integer division, e.g. 16 for
        // a 24-pixel label.
        EXPECT_EQ(status->OwnFont().pixelSize(), status->height() * 2 / 3);
    }
}

TEST_F(MissionPageTest, TextsFitTheirControlsInEveryLanguage) {
    ctx.appSettings.UnitMode = 1;
    ctx.appSettings.MissionA = {kDistanceGoal, 1, 8, 0, 0, 0};
    ctx.appSettings.MissionB = {kCalorieGoal, 1, 250, 0, 0, 0};
    // A running time with two-digit days, hours and minutes, with both missions running in miles
    // and kcal, so the texts are measured near their widest.
    world.clock.ticks = 10 * kDayMs + 23 * kHourMs + 59 * kMinuteMs;
    Open();
    // A fixed page size, so the widths each language is measured against stay the same.
    page->resize(680, 440);
    for (int language = 0; language < 8; ++language) {
        ctx.appSettings.Language = language;
        page->OnPageMessage(PageMessage::Refresh);
        for (const Ids& ids : {kA, kB}) {
            for (int id : {ids.label, ids.status}) {
                auto* label = Control<CColorStatic>(id);
                EXPECT_LE(QFontMetrics(label->OwnFont()).horizontalAdvance(label->text()),
                          label->width())
                    << "language " << language << ": " << label->text().toStdString();
            }
            for (int id :
                 {ids.kinds[0], ids.kinds[1], ids.kinds[2], ids.kinds[3], ids.run, ids.stop}) {
                auto* button = Control<QAbstractButton>(id);
                EXPECT_LE(button->sizeHint().width(), button->width())
                    << "language " << language << ": " << button->text().toStdString();
            }
            auto* group = Control<QGroupBox>(ids.group);
            // Each group box must lie wholly inside the page's own rectangle.
            EXPECT_TRUE(page->rect().contains(group->geometry()));
        }
    }
}

} // namespace
