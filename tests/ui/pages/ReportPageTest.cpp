/*
 * Checks the report page against the report core. The fixture saves one month of per-minute step
 * counts for a walker and selects a date. Each test builds a CReportPage on that context, drives
 * it through page messages, clicks or direct calls, then compares the list with the rows
 * ReportWorkingSet computes for the same view. The saved month files are shared by the page and
 * the test: the page reads them, Walk and Save change them, and Stored reads back what a delete
 * left. A mode written to the settings file before a page is constructed decides its starting
 * view, so the order is: write the mode, then build the page.
 */
#include "analysis/ReportCalendar.h"
#include "analysis/ReportView.h"
#include "app/SettingKeys.h"
#include "data/MonthStore.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"
#include "text/Utf.h"
#include "ui/QtApp.h"
#include "ui/dialogs/CSleepDlg.h"
#include "ui/pages/CReportPage.h"
#include "ui/widgets/CSortListCtrl.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

// Values compared with ViewKind() and written under keys::ReportMode; the stored-mode test also
// uses 1 without a name.
constexpr int kMonthView = 0;
constexpr int kDayView = 2;

// A walker whose March 2017 has walks on the 7th and the 8th, and the report page.
class ReportPageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    // The walks are on the 7th at 8:30 for 20 minutes at 100 steps and at 18:00 for 45 minutes at
    // 120, and on the 8th at 12:00 for 10 minutes at 90; the delete tests rely on these exact
    // cells.
    ReportPageTest() {
        ctx.appSettings.StepSize = 70;
        ctx.appSettings.Weight_g = 60000;
        march_->fill(0);
        Walk(7, 8, 30, 20, 100);
        Walk(7, 18, 0, 45, 120);
        Walk(8, 12, 0, 10, 90);
        Save();
        Select(2017, 3, 7);
    }

    // Writes count into the given number of consecutive cells from the start, so a walk may run
    // past the hour: Walk(7, 18, 0, 45, 120) fills 18:00 to 18:44. A count of 0 erases those
    // cells.
    void Walk(int day, int hour, int minute, int minutes, int count) {
        for (int i = 0; i < minutes; ++i)
            (*march_)[CellIndex(day, hour, minute) + i] = static_cast<std::uint16_t>(count);
    }
    // A failing ASSERT in a helper returns only from the helper, so the calling test goes on after
    // a failed save, with that failure recorded.
    void Save() { ASSERT_TRUE(SaveMonth(ctx.work, 2017, 3, MonthKind::Pedo, *march_)); }
    // Reloads the month from disk into stored_ on every call, so the result shows what the page
    // last wrote rather than what march_ holds.
    MonthStepArray& Stored() {
        LoadMonth(ctx.work, 2017, 3, MonthKind::Pedo, *stored_);
        return *stored_;
    }
    // The weekday is derived from the date, so the selection stays consistent with the calendar;
    // the fields run year, month, weekday, day.
    void Select(int year, int month, int day) {
        ctx.selectedDate = {year, month, DayOfWeek({year, month, day}), day};
    }
    // What the core computes for a view of the selected date.
    std::vector<ReportRow> CoreRows(int viewKind) {
        // Computed without any page, so a page that failed to reread files or switch its view
        // disagrees with this result.
        ReportWorkingSet set;
        set.Compute(ctx, viewKind);
        return set.Rows();
    }
    // The count is asserted first, so the loop never indexes past rows; then every text of every
    // column is compared.
    static void ExpectListShows(const CSortListCtrl& list, const std::vector<ReportRow>& rows) {
        ASSERT_EQ(list.ItemCount(), static_cast<int>(rows.size()));
        for (int row = 0; row < list.ItemCount(); ++row)
            for (int column = 0; column < kReportColumns; ++column)
                EXPECT_EQ(list.ItemText(row, column).toStdString(),
                          rows[static_cast<size_t>(row)].Cells[static_cast<size_t>(column)])
                    << "row " << row << " column " << column;
    }
    // Column 1 holds the period text, so a prefix such as "2017/03/07 18:" finds the evening
    // walk's row in the day view; returns the first match or -1.
    int RowOf(const CSortListCtrl& list, const QString& hoursStart) {
        for (int row = 0; row < list.ItemCount(); ++row)
            if (list.ItemText(row, 1).startsWith(hoursStart))
                return row;
        return -1;
    }
    // Controls are found by object name, which is the decimal id; a null result means no child
    // carries that name.
    template <typename T> T* Control(CReportPage& page, int id) {
        return page.findChild<T*>(QString::number(id));
    }

    TestWorld world;
    // A reference into world, which must be declared first so it exists when this binds.
    Context& ctx = world.ctx;
    std::unique_ptr<MonthStepArray> march_ = std::make_unique<MonthStepArray>();
    // march_ is what the test writes; stored_ receives what Stored reads back.
    std::unique_ptr<MonthStepArray> stored_ = std::make_unique<MonthStepArray>();
};

TEST_F(ReportPageTest, ShowsTheMonthRowsWithTheirColumnsAndColours) {
    CReportPage page(ctx);
    page.show();

    const CSortListCtrl& list = *page.List();
    ExpectListShows(list, CoreRows(kMonthView));
    EXPECT_GE(list.ItemCount(), 2);
    // The columns share the list's width in the proportions of their specified widths.
    const int widths[] = {45, 170, 80, 80, 95, 100, 90};
    // The specified widths add up to 660, so each column gets its share of the viewport: with 660
    // pixels every column keeps its specified width, with 330 the second column gets 170 × 330 /
    // 660 = 85.
    const int room = list.viewport()->width();
    int total = 0;
    for (int column = 0; column < kReportColumns; ++column) {
        EXPECT_NEAR(list.columnWidth(column), widths[column] * room / 660.0, 1.0) << column;
        total += list.columnWidth(column);
    }
    // Each column may be up to one pixel off its share, but together they must fill the viewport
    // exactly, so rounding leaves no gap.
    EXPECT_EQ(total, room);
    EXPECT_EQ(list.horizontalHeaderItem(0)->text(), " No.");
    EXPECT_EQ(list.horizontalHeaderItem(2)->text(), "Steps");
    EXPECT_EQ(list.CellBackground(0, 3), QColor(220, 200, 255));
    EXPECT_EQ(list.CellBackground(1, 3), QColor(220, 255, 200));
    EXPECT_TRUE(Control<QRadioButton>(page, 1284)->isChecked());
    EXPECT_FALSE(Control<QRadioButton>(page, 1285)->isVisible()) << "the week button is hidden";
    EXPECT_FALSE(Control<QRadioButton>(page, 1285)->isEnabled());
    EXPECT_TRUE(Control<QRadioButton>(page, 1286)->isVisible());
}

TEST_F(ReportPageTest, RefreshInGermanNamesTheFirstColumnNr) {
    CReportPage page(ctx);
    // The language changes after the page is built, so only the Refresh message can bring the new
    // heading into the list, while the rows stay those of the core.
    ctx.appSettings.Language = 3;
    page.OnPageMessage(PageMessage::Refresh);
    EXPECT_EQ(page.List()->horizontalHeaderItem(0)->text(), " Nr.");
    EXPECT_EQ(page.List()->columnCount(), kReportColumns);
    ExpectListShows(*page.List(), CoreRows(kMonthView));
}

TEST_F(ReportPageTest, ChoosingTheDayViewShowsItsRowsAndStoresTheMode) {
    CReportPage page(ctx);
    page.show();
    // Kept so the check after the click proves the list was rebuilt.
    const QString monthFirstRow = page.List()->ItemText(0, 1);

    Control<QRadioButton>(page, 1286)->click();

    EXPECT_EQ(page.ViewKind(), kDayView);
    // Read back with -1 as the default, so a value that was never written fails the check.
    EXPECT_EQ(ctx.settingsFile.ReadInt(keys::ReportMode, -1), kDayView);
    ExpectListShows(*page.List(), CoreRows(kDayView));
    EXPECT_NE(page.List()->ItemText(0, 1), monthFirstRow);

    CReportPage reopened(ctx);
    reopened.show();
    EXPECT_EQ(reopened.ViewKind(), kDayView) << "the stored mode is read at start";
    EXPECT_TRUE(Control<QRadioButton>(reopened, 1286)->isChecked());
}

TEST_F(ReportPageTest, StoredWeekModeShowsTheWeekAlthoughItsButtonIsHidden) {
    // Written before construction; Update then makes the page compute with the stored mode.
    ASSERT_TRUE(ctx.settingsFile.WriteInt(keys::ReportMode, 1));
    CReportPage page(ctx);
    page.OnPageMessage(PageMessage::Update);
    EXPECT_EQ(page.ViewKind(), 1);
    ExpectListShows(*page.List(), CoreRows(1));
}

TEST_F(ReportPageTest, CalendarPickRecomputesOnlyForAnotherDate) {
    ASSERT_TRUE(ctx.settingsFile.WriteInt(keys::ReportMode, kDayView));
    CReportPage page(ctx);
    page.show();
    // A sentinel text: if the page recomputes, the core's text replaces it.
    page.List()->SetItemText(0, 1, "marked");

    // The selected date is still the 7th, the date the page was built for.
    page.OnPageMessage(PageMessage::CalendarPick);
    EXPECT_EQ(page.List()->ItemText(0, 1), "marked") << "same date: nothing computed";

    Select(2017, 3, 8);
    page.OnPageMessage(PageMessage::CalendarPick);
    ExpectListShows(*page.List(), CoreRows(kDayView));
}

TEST_F(ReportPageTest, UpdateReadsTheMonthFilesAgain) {
    CReportPage page(ctx);
    page.show();
    // The saved month changes without the page being told.
    Walk(9, 10, 0, 30, 100);
    Save();

    page.OnPageMessage(PageMessage::CalendarPick);
    EXPECT_EQ(RowOf(*page.List(), "2017/03/09"), -1) << "the cache still holds the old month";
    page.OnPageMessage(PageMessage::Update);
    EXPECT_NE(RowOf(*page.List(), "2017/03/09"), -1);
    ExpectListShows(*page.List(), CoreRows(kMonthView));
}

TEST_F(ReportPageTest, MarkStaleMakesTheNextPickReadTheFiles) {
    CReportPage page(ctx);
    page.show();
    Walk(9, 10, 0, 30, 100);
    Save();
    // MarkStale changes nothing on screen; it makes the next pick reread the files, here for the
    // 9th, which had no walk when the page first read them.
    page.MarkStale();
    Select(2017, 3, 9);
    page.OnPageMessage(PageMessage::CalendarPick);
    EXPECT_NE(RowOf(*page.List(), "2017/03/09"), -1);
}

struct UpdateCase {
    // Label printed with each failure.
    const char* what;
    // The change made to march_ before the page is updated.
    std::function<void()> change;
};

// An update after a collection shows the page as a page opened afresh on the same months shows
// it, whatever the list looked like before (sorted, a row selected, scrolled down): the same
// cells with the same texts, colours and row numbers for Delete, no sort, no selection, the
// first row at the top, the same column widths and the same pixels.
TEST_F(ReportPageTest, AnUpdateShowsWhatAFreshPageShows) {
    // Each change applies to the 26-day month the loop builds, not to the fixture's walks, since
    // the loop starts from zero.
    const UpdateCase cases[] = {
        {"nothing changed", [] {}},
        {"more steps on a day", [this] { Walk(8, 20, 0, 15, 130); }},
        {"a day between the others", [this] { Walk(16, 9, 0, 20, 80); }},
        {"a day after the others", [this] { Walk(30, 9, 0, 20, 80); }},
        {"a day erased", [this] { Walk(7, 0, 0, 1440, 0); }},
        {"every day erased", [this] { march_->fill(0); }},
    };
    for (const UpdateCase& c : cases) {
        march_->fill(0);
        // Day d walks d + 15 minutes from (7 + d % 9):d at 70 + d steps, e.g. day 3 for 18 minutes
        // from 10:03 at 73; 14 + 12 = 26 days give 26 rows.
        for (int day = 1; day <= 28; day += day == 14 ? 3 : 1) // the 15th and 16th rest
            Walk(day, 7 + day % 9, day, 15 + day, 70 + day);
        Save();
        CReportPage page(ctx);
        // Both pages get the same size, so column widths and grabbed images can match pixel for
        // pixel.
        page.resize(680, 440);
        page.show();
        // Lets showing and layout finish before the list is touched, so column widths and the
        // scroll range exist.
        QApplication::processEvents();
        CSortListCtrl& list = *page.List();
        // Sort, selection and scroll position are the state the update must discard.
        list.SortByColumn(2);
        list.selectRow(3);
        list.scrollToBottom();
        QApplication::processEvents();
        // Guards the precondition: if the list did not scroll, the later check for a scroll value
        // of 0 would prove nothing.
        ASSERT_GT(list.verticalScrollBar()->value(), 0) << c.what;

        c.change();
        Save();
        // Both calls are made, so the page rereads the saved month after the change.
        page.MarkStale();
        page.OnPageMessage(PageMessage::Update);
        QApplication::processEvents();

        CReportPage fresh(ctx);
        fresh.resize(680, 440);
        fresh.show();
        QApplication::processEvents();
        const CSortListCtrl& expected = *fresh.List();
        // First against the core, then against the fresh page with itemData, which compares every
        // role of a cell and not only its text.
        ExpectListShows(list, CoreRows(kMonthView));
        ASSERT_EQ(list.ItemCount(), expected.ItemCount()) << c.what;
        for (int row = 0; row < list.ItemCount(); ++row)
            for (int column = 0; column < kReportColumns; ++column)
                EXPECT_EQ(list.model()->itemData(list.model()->index(row, column)),
                          expected.model()->itemData(expected.model()->index(row, column)))
                    << c.what << ": row " << row << " column " << column;
        EXPECT_EQ(list.SortColumn(), -1) << c.what;
        EXPECT_TRUE(list.SelectedItems().empty()) << c.what;
        EXPECT_FALSE(list.currentIndex().isValid()) << c.what;
        EXPECT_EQ(list.verticalScrollBar()->value(), 0) << c.what;
        for (int column = 0; column < kReportColumns; ++column)
            EXPECT_EQ(list.columnWidth(column), expected.columnWidth(column)) << c.what;
        // Equal images also cover what the item roles leave out, such as the header and the scroll
        // bar.
        EXPECT_TRUE(page.grab().toImage() == fresh.grab().toImage()) << c.what;
    }
}

TEST_F(ReportPageTest, DeleteWithAutoConfirmClearsThatDayOnly) {
    // With AutoConfirm set, no question reaches the host.
    ctx.appSettings.AutoConfirm = 1;
    CReportPage page(ctx);
    page.show();
    const int row = RowOf(*page.List(), "2017/03/07");
    ASSERT_NE(row, -1);
    page.List()->selectRow(row);

    Control<QPushButton>(page, 112)->click();

    EXPECT_TRUE(world.host.questions.empty());
    const MonthStepArray& stored = Stored();
    // Every minute of the 7th must be zero, as read back from disk.
    for (int minute = 0; minute < 1440; ++minute)
        ASSERT_EQ(stored[CellIndex(7, 0, 0) + minute], 0) << minute;
    EXPECT_EQ(stored[CellIndex(8, 12, 0)], 90) << "the next day stays";
    EXPECT_EQ(RowOf(*page.List(), "2017/03/07"), -1) << "the view is read again";
}

TEST_F(ReportPageTest, DeleteOfASortedDayRowClearsThatRowsPeriod) {
    ctx.appSettings.AutoConfirm = 1;
    ASSERT_TRUE(ctx.settingsFile.WriteInt(keys::ReportMode, kDayView));
    CReportPage page(ctx);
    page.show();
    CSortListCtrl& list = *page.List();
    ASSERT_GE(list.ItemCount(), 2);
    list.SortByColumn(1);
    list.SortByColumn(1); // descending: the rows no longer stand in the order computed
    const int row = RowOf(list, "2017/03/07 18:");
    ASSERT_NE(row, -1);
    list.selectRow(row);

    // Called directly; the cleared period must be that of the row selected in sorted order, 18:00
    // to 18:44, not that of the row computed at that index.
    page.DeleteSelectedRow();

    const MonthStepArray& stored = Stored();
    EXPECT_EQ(stored[CellIndex(7, 18, 0)], 0);
    EXPECT_EQ(stored[CellIndex(7, 18, 44)], 0);
    EXPECT_EQ(stored[CellIndex(7, 8, 30)], 100) << "the morning walk stays";
}

TEST_F(ReportPageTest, DeleteAnsweredNoChangesNothing) {
    // The host answers false to any question.
    world.host.answer = false;
    CReportPage page(ctx);
    page.show();
    page.List()->selectRow(0);

    page.DeleteSelectedRow();

    ASSERT_EQ(world.host.questions.size(), 1u);
    // The first row is named Item-1 in the question; the text before the bar is not checked.
    EXPECT_TRUE(world.host.questions[0].ends_with(u"|Item-1, Confirm DELETE ?(Y/N)"));
    // The file on disk still equals march_ as the fixture saved it.
    EXPECT_EQ(Stored(), *march_);
}

TEST_F(ReportPageTest, OutputWritesTheShownDayAsCsvAndSaysWhere) {
    ASSERT_TRUE(ctx.settingsFile.WriteInt(keys::ReportMode, kDayView));
    CReportPage page(ctx);
    page.show();

    Control<QPushButton>(page, 2045)->click();

    // The name carries the selected date as eight digits, in a Report folder under the work root.
    const std::filesystem::path file = ctx.work.Root() / "Report" / "DATA_20170307.csv";
    EXPECT_TRUE(std::filesystem::exists(file));
    const std::u16string where = u"Exported to " + FromUtf8(file.string());
    EXPECT_EQ(world.host.messages,
              (std::vector<std::u16string>{u"RAW data output completed !!!\n" + where}));
    ASSERT_FALSE(world.host.statuses.empty());
    EXPECT_EQ(world.host.statuses.back(), where) << "the place stays after the box is closed";
}

// As root may write anywhere, the click runs in a child process without root, which hands back
// what it told the user through a file.
TEST_F(ReportPageTest, OutputIntoAReadOnlyReportFolderSaysWhichFileAndWhyAndKeepsTheOldOne) {
    ASSERT_TRUE(ctx.settingsFile.WriteInt(keys::ReportMode, kDayView));
    const std::filesystem::path report = ctx.work.Root() / "Report";
    const std::filesystem::path file = report / "DATA_20170307.csv";
    std::filesystem::create_directory(report);
    // An earlier export of the same name that must survive the failed write.
    WriteBytes(file, "an earlier export");
    TempFolder told;
    // The child runs without root, so the folder that carries its report back must be writable by
    // everyone.
    std::filesystem::permissions(told.Path(), std::filesystem::perms::all);
    CReportPage page(ctx);
    page.show();

    // The host's messages are recorded in the child, so they are written to told/lines; the
    // lambda's true comes back as said.
    const bool said = RunWithFolderReadOnly(report, [&] {
        Control<QPushButton>(page, 2045)->click();
        std::string lines;
        for (const std::u16string& message : world.host.messages)
            lines += "message: " + ToUtf8(message) + "\n";
        for (const std::u16string& status : world.host.statuses)
            lines += "status: " + ToUtf8(status) + "\n";
        WriteBytes(told / "lines", lines);
        return true;
    });

    ASSERT_TRUE(said);
    // Exactly one line: a message naming the file and the system error, with no status line.
    EXPECT_EQ(ReadBytes(told / "lines"),
              "message: The export could not be written: " + file.string() +
                  ": Permission denied. No half-written file was left, and an earlier export of "
                  "that name stays as it was.\n");
    EXPECT_EQ(ReadBytes(file), "an earlier export");
    // The report folder holds only the earlier file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(report), {}), 1)
        << "no temporary file is left beside it";
}

TEST_F(ReportPageTest, Rt7WatchGetsTheMonthViewWithoutDayButtonOrRates) {
    ASSERT_TRUE(ctx.settingsFile.WriteInt(keys::ReportMode, kDayView));
    // The model code overrides the stored day mode for this page; the settings file keeps it.
    ctx.watch.ModelCode = "RT7";
    CReportPage page(ctx);
    page.show();

    EXPECT_EQ(page.ViewKind(), kMonthView);
    EXPECT_FALSE(Control<QRadioButton>(page, 1286)->isVisible());
    // Zero width hides columns 3 and 5.
    EXPECT_EQ(page.List()->columnWidth(3), 0);
    EXPECT_EQ(page.List()->columnWidth(5), 0);
    ExpectListShows(*page.List(), CoreRows(kMonthView));
    EXPECT_EQ(ctx.settingsFile.ReadInt(keys::ReportMode, -1), kDayView) << "memory only";
}

TEST_F(ReportPageTest, SleepAnalysisOpensTheNightOfTheSelectedDate) {
    CReportPage page(ctx);
    page.show();
    QString title;
    // Queued before the click, so it fires inside the modal dialog's event loop, reads the title
    // and rejects the dialog, letting the click return.
    QTimer::singleShot(0, &page, [&] {
        if (auto* dialog = qobject_cast<CSleepDlg*>(QApplication::activeModalWidget())) {
            title = dialog->windowTitle();
            dialog->reject();
        }
    });

    Control<QPushButton>(page, 2006)->click();

    // The date in the title is not zero-padded.
    EXPECT_TRUE(title.startsWith("2017-3-7 ")) << title.toStdString();
}

} // namespace
