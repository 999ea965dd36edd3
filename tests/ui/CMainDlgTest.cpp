/*
 * Drives the main window against a TestWorld whose folder, clock, drives and system locale are
 * fakes. Most tests write an INI file into the temporary folder if needed, then call
 * LoadSettingsAtStart before building CMainDlg, because the window reads the loaded Context as it
 * is built. The checks cover the caption, tab texts, layout, the start page, language switching,
 * the status line, the calendar and the timer that looks for a plugged-in watch. GetMsg(ctx, n)
 * gives catalog text n in the current language, and catalog.GetMsg(language, n) gives it in a
 * chosen one.
 */
#include "ui/CMainDlg.h"
#include "support/TestWorld.h"
#include "ui/QtApp.h"
#include "ui/dialogs/CYesNoDlg.h"

#include "data/MonthStore.h"
#include "ui/pages/CReportPage.h"
#include "ui/pages/PageControls.h"
#include "ui/widgets/CPageTabCtrl.h"
#include "ui/widgets/CSortListCtrl.h"
#include <QApplication>
#include <QCalendarWidget>
#include <QEventLoop>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class CMainDlgTest : public ::testing::Test {
protected:
    // TestApplication runs once for the whole suite, before any fixture builds a widget.
    static void SetUpTestSuite() { TestApplication(); }

    // Every test starts with the same fake system locale, so a test with no stored language opens
    // in that locale's language.
    void SetUp() override { world.locale.system = "DES"; }

    TestWorld world;
    // These references point into world, so they must be declared after it; members are
    // initialized in declaration order.
    TempFolder& dir = world.dir;
    Context& ctx = world.ctx;
};

TEST_F(CMainDlgTest, OpensInTheSystemLanguageWithCaptionAndTabs) {
    LoadSettingsAtStart(ctx);
    CMainDlg window(ctx);
    EXPECT_EQ(window.windowTitle(), QString("Kx serial %1, Ver 5.113 (QLN)\t  2017/06/12")
                                        .arg(QString::fromUtf16(GetMsg(ctx, 0))));
    ASSERT_EQ(window.Tabs()->Count(), 6);
    EXPECT_EQ(window.Tabs()->TabBar()->tabText(0), QString::fromUtf16(GetMsg(ctx, 23)));
    EXPECT_NE(window.Tabs()->TabBar()->tabText(0), "Report") << "German, from the system's locale";
    EXPECT_EQ(window.Tabs()->TabBar()->tabText(5), QString::fromUtf16(GetMsg(ctx, 99)));
    // 998 / 665 is about 1.5 across, and 520 / 320 is 1.625 down.
    EXPECT_EQ(window.size(), QSize(998, 520)) << "665 x 320 dialog units";
}

TEST_F(CMainDlgTest, StoredLanguageWins) {
    // A stored Language=0 overrides the system locale set in SetUp.
    WriteBytes(dir / "Walkabout2.INI", "[Advance]\r\nLanguage=0\r\n");
    LoadSettingsAtStart(ctx);
    CMainDlg window(ctx);
    EXPECT_EQ(window.Tabs()->TabBar()->tabText(0), "Report");
    EXPECT_EQ(window.Tabs()->TabBar()->tabText(4), "Maintain");
}

TEST_F(CMainDlgTest, WatchAlreadyPluggedInIsFoundHalfASecondAfterOpening) {
    std::filesystem::create_directory(dir / "watch");
    WriteBytes(dir / "watch" / "20171031.TXT", "10:00~10:05 100\r\n");
    world.drives.Plug('E', {dir / "watch", "", DriveType::Removable});
    // TakeChanges drains the plug notice, so the window can learn of the drive only by asking the
    // drives itself.
    world.drives.TakeChanges(); // plugged before the program started
    LoadSettingsAtStart(ctx);
    CMainDlg window(ctx);
    // No watch is known right after construction, because the search runs on a timer and not in
    // the constructor.
    EXPECT_EQ(ctx.watch.DriveLetter, 0);
    QEventLoop loop;
    // Timers fire only while an event loop runs, so the test waits 700 ms, longer than the half
    // second, inside a local loop.
    QTimer::singleShot(700, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(ctx.watch.DriveLetter, 'E');

    world.drives.Unplug('E');
    QTimer::singleShot(700, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(ctx.watch.DriveLetter, 0) << "the drives are asked on every tick";
}

TEST_F(CMainDlgTest, ControlsStandAtTheirDialogUnitPositions) {
    LoadSettingsAtStart(ctx);
    CMainDlg window(ctx);
    EXPECT_EQ(window.Tabs()->geometry(), QRect(21, 8, 684, 484));
    EXPECT_EQ(window.StatusLine()->geometry(), QRect(21, 502, 684, 13));
    EXPECT_EQ(window.DiskLabel()->geometry(), QRect(704, 11, 291, 28));
    EXPECT_EQ(window.Calendar()->geometry(), QRect(714, 278, 275, 192));
    EXPECT_EQ(window.ClockLabel()->geometry(), QRect(714, 471, 275, 21));
}

TEST_F(CMainDlgTest, OpensOnThePersonalTabUntilHeightWeightAndStepLengthAreKnown) {
    LoadSettingsAtStart(ctx);
    // Each CMainDlg here is a temporary. Without Height, Weight_g and StepSize the window starts
    // on page 3; after all three are written and reloaded, it starts on page 0.
    EXPECT_EQ(CMainDlg(ctx).Tabs()->ShownPage(), 3);
    WriteBytes(dir / "Walkabout2.INI",
               "[Personal]\r\nHeight=170\r\nWeight_g=65000\r\nStepSize=70\r\n");
    LoadSettingsAtStart(ctx);
    EXPECT_EQ(CMainDlg(ctx).Tabs()->ShownPage(), 0);
}

TEST_F(CMainDlgTest, SelectingKoreanRelabelsTheWindowAndStoresTheChoiceLast) {
    LoadSettingsAtStart(ctx);
    CMainDlg window(ctx);
    window.SelectLanguage(7);
    EXPECT_EQ(window.Calendar()->locale().language(), QLocale::Korean) << "month and day names";
    EXPECT_EQ(window.Tabs()->TabBar()->tabText(0), QString::fromUtf16(ctx.catalog.GetMsg(7, 23)));
    EXPECT_EQ(window.Tabs()->TabBar()->tabText(5), QString::fromUtf16(ctx.catalog.GetMsg(7, 99)));
    EXPECT_EQ(window.DiskLabel()->text(), QString::fromUtf16(ctx.catalog.GetMsg(7, 77)));
    // The default of -1 makes a missing key fail the check instead of passing as some stored
    // number.
    EXPECT_EQ(ctx.settingsFile.ReadInt({"Advance", "Language"}, -1), 7);
}

TEST_F(CMainDlgTest, AStatusLongerThanItsLineEndsInAnEllipsisAndIsWholeOnHover) {
    // Only the status line is used, so no settings are loaded.
    CMainDlg window(ctx);
    const QString advice = "Cannot open /dev/sdb for the watch's commands. Its generic node "
                           "/dev/sg2 may not be opened (permission denied): install the udev "
                           "rule 70-walkabout.rules, then plug the watch in again.";
    window.SetStatusText(advice);
    // QChar 0x2026 is the Unicode horizontal ellipsis; a text too long for the line is cut to fit
    // and marked with it.
    EXPECT_TRUE(window.StatusLine()->text().endsWith(QChar(0x2026)))
        << window.StatusLine()->text().toStdString();
    // With the ellipsis dropped, what remains must be a prefix of the advice, so only the end is
    // cut.
    EXPECT_TRUE(advice.startsWith(window.StatusLine()->text().chopped(1)));
    EXPECT_EQ(window.StatusLine()->toolTip(), advice);

    // A text that fits is shown unchanged and clears the tooltip left by the long one.
    window.SetStatusText(" Lock E: Complete");
    EXPECT_EQ(window.StatusLine()->text(), " Lock E: Complete");
    EXPECT_EQ(window.StatusLine()->toolTip(), "");
}

// Qt's own buttons and dialogs follow the program's language wherever the system has Qt's
// translation of it, and go back to English.
TEST_F(CMainDlgTest, ToolkitTextsFollowTheProgramsLanguage) {
    LoadSettingsAtStart(ctx);
    CMainDlg window(ctx);
    // Qt's own "Cancel" changes only when SelectLanguage installs Qt's translation for that
    // language.
    auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    const struct {
        int language;
        const char* cancel;
    } cases[] = {
        {3, "Abbrechen"}, {4, "Annuler"}, {6, "\u30ad\u30e3\u30f3\u30bb\u30eb"}, {0, "Cancel"}};
    for (const auto& c : cases) {
        window.SelectLanguage(c.language);
        EXPECT_EQ(cancel(), QString::fromUtf8(c.cancel)) << c.language;
    }
}

// The cell highlighted in the calendar: its day and the weekday heading its column.
std::pair<std::string, std::string> HighlightedCell(QCalendarWidget* calendar) {
    // This is the object name Qt gives the calendar's inner table. An empty pair, returned when
    // the table is missing or the selection is not exactly one cell, makes the comparisons fail
    // instead of reading nothing.
    auto* view = calendar->findChild<QTableView*>("qt_calendar_calendarview");
    if (!view || view->selectionModel()->selectedIndexes().size() != 1)
        return {};
    QModelIndex cell = view->selectionModel()->selectedIndexes().front();
    QAbstractItemModel* model = view->model();
    return {model->data(cell).toString().toStdString(),
            model->data(model->index(0, cell.column())).toString().toStdString()};
}

TEST_F(CMainDlgTest, CalendarHighlightsTheSelectedDayAfterEveryLanguageSwitch) {
    LoadSettingsAtStart(ctx);
    CMainDlg window(ctx);
    window.show();
    window.Calendar()->setSelectedDate(QDate(2015, 3, 7)); // a Saturday
    // Language 0 appears twice, so switching back to English is checked from two different
    // languages.
    for (int language : {3, 0, 4, 5, 0}) {
        window.SelectLanguage(language);
        QLocale locale = window.Calendar()->locale();
        auto [day, weekday] = HighlightedCell(window.Calendar());
        EXPECT_EQ(day, "7") << language;
        // The expected heading comes from the calendar's own locale, so one check holds in every
        // language.
        EXPECT_EQ(weekday, locale.dayName(Qt::Saturday, QLocale::ShortFormat).toStdString())
            << language;
        EXPECT_EQ(window.Calendar()->selectedDate(), QDate(2015, 3, 7));
        EXPECT_EQ(ctx.selectedDate.Day, 7);
    }
}

TEST_F(CMainDlgTest, CalendarOpensOnTheClocksDayAndAPickShowsThatMonthsReport) {
    auto april = std::make_unique<MonthStepArray>();
    april->fill(0);
    // Twenty cells of 100 steps each; the report later shows their sum, 20 × 100 = 2000.
    for (int minute = 0; minute < 20; ++minute)
        (*april)[CellIndex(1, 9, minute)] = 100;
    ASSERT_TRUE(SaveMonth(ctx.work, 2015, 4, MonthKind::Pedo, *april));
    // With the personal data known, the window starts on the report page, page 0.
    WriteBytes(dir / "Walkabout2.INI",
               "[Personal]\r\nHeight=170\r\nWeight_g=65000\r\nStepSize=70\r\n");
    LoadSettingsAtStart(ctx);
    CMainDlg window(ctx);
    window.show();
    EXPECT_EQ(window.Calendar()->selectedDate(), QDate(2017, 10, 31)) << "the clock's today";
    auto* report = qobject_cast<CReportPage*>(window.Tabs()->Page(0));
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->List()->ItemCount(), 0) << "October 2017 holds no steps";

    // The calendar's selection change must update ctx.selectedDate and reload the report, which
    // the following checks rely on.
    window.Calendar()->setSelectedDate(QDate(2015, 4, 1));
    EXPECT_EQ(ctx.selectedDate.Year, 2015);
    EXPECT_EQ(ctx.selectedDate.Month, 4);
    EXPECT_EQ(ctx.selectedDate.Day, 1);
    EXPECT_EQ(ctx.selectedDate.DayOfWeek, 3) << "a Wednesday";
    ASSERT_EQ(report->List()->ItemCount(), 1);
    EXPECT_EQ(report->List()->ItemText(0, 2).trimmed(), "2000");
}

TEST_F(CMainDlgTest, OpensWithTheLastSentHourModeAndNoWatch) {
    WriteBytes(dir / "Walkabout2.INI", "[LastChange]\r\nHourMode=1\r\nFineTune=7\r\n");
    LoadSettingsAtStart(ctx);
    // A stale alarm and drive letter are set before the window is built; the constructor must
    // clear both.
    ctx.watchSettings.Alarms[0].On = true; // left over from before
    ctx.watch.DriveLetter = 'E';
    CMainDlg window(ctx);
    EXPECT_EQ(ctx.watch.DriveLetter, 0);
    EXPECT_FALSE(ctx.watchSettings.Alarms[0].On);
    EXPECT_EQ(ctx.watchSettings.HourMode, 1);
    // FindControl looks the radio button up by its numeric id on page 4. A null result means the
    // page lacks it, hence the ASSERT.
    auto* twelveHour = FindControl<QRadioButton>(*window.Tabs()->Page(4), 1395);
    ASSERT_NE(twelveHour, nullptr);
    EXPECT_TRUE(twelveHour->isChecked()) << "12-hour, as last sent";
}

} // namespace
