// The report list of a whole month: its columns fit the list at the window's size in every
// language, and a click on a heading sorts numbers as numbers and dates by the calendar.

#include "analysis/ReportCalendar.h"
#include "data/MonthStore.h"
#include "support/TestWorld.h"
#include "ui/QtApp.h"
#include "ui/pages/CReportPage.h"
#include "ui/widgets/CSortListCtrl.h"

#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Column indexes of the report list, in display order.
constexpr int kNumber = 0, kHours = 1, kSteps = 2, kRate = 3, kDistance = 4, kSpeed = 5,
              kCalories = 6;
// The view index passed to ChooseView for the list of periods within one day.
constexpr int kDayView = 2;
constexpr int kDays = 31; // October 2017

// The steps of each day of October; the first three days are the ones the old list sorted as
// texts (10550 before 9456), the others walk more, and their distances cross 10 km.
int StepsOn(int day) {
    switch (day) {
    case 1:
        return 13561;
    case 2:
        return 9456;
    case 3:
        return 10550;
    default:
        return 14000 + day * 97;
    }
}

class ReportListTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    // Step size and weight feed the distance and calorie columns.
    ReportListTest() {
        ctx.appSettings.StepSize = 70;
        ctx.appSettings.Weight_g = 60000;
        auto october = std::make_unique<MonthStepArray>();
        // Starts from all zero so only the two walks of each day hold steps.
        october->fill(0);
        for (int day = 1; day <= kDays; ++day) {
            // A morning walk at a cadence of its own, and a short evening one.
            const int cadence = 80 + day;
            // The evening walk takes 500 steps and the morning walk the rest: one cadence per
            // minute from 7:00, the last minute the remainder. Day 2: cadence 82, 8956 steps, 109
            // full minutes and then 18 steps.
            int left = StepsOn(day) - 500;
            for (int minute = 0; left > 0; ++minute, left -= cadence)
                (*october)[CellIndex(day, 7, 0) + minute] =
                    static_cast<std::uint16_t>(std::min(left, cadence));
            // Five minutes of 100 from 19:30 make the evening's 500, so each day totals
            // StepsOn(day).
            for (int minute = 0; minute < 5; ++minute)
                (*october)[CellIndex(day, 19, 30) + minute] = 100;
        }
        // Stores the month as the pedometer data for October 2017; a failed save marks the test
        // failed.
        EXPECT_TRUE(SaveMonth(ctx.work, 2017, 10, MonthKind::Pedo, *october));
        // Selects 30 October with its weekday, so the report page opens on that month.
        ctx.selectedDate = {2017, 10, DayOfWeek({2017, 10, 30}), 30};
    }

    // The page at its place in the window, shown.
    std::unique_ptr<CReportPage> ShowPage() {
        // Shown with its events processed, so the columns are laid out to the page's size before
        // any width is measured.
        auto page = std::make_unique<CReportPage>(ctx);
        page->resize(681, 456);
        page->show();
        QApplication::processEvents();
        return page;
    }

    static QStringList Column(const CSortListCtrl& list, int column) {
        QStringList texts;
        // Trimmed so padding around a cell's text does not affect comparisons.
        for (int row = 0; row < list.ItemCount(); ++row)
            texts << list.ItemText(row, column).trimmed();
        return texts;
    }

    // A real mouse click on the heading.
    static void ClickHeading(CSortListCtrl& list, int column) {
        QHeaderView* header = list.horizontalHeader();
        // The click point is in the header viewport's coordinates: the middle of the section,
        // scrolling included through sectionViewportPosition, at half the header's height.
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        const QPointF global = header->viewport()->mapToGlobal(QPointF(at));
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        // QHeaderView handles mouse input on its viewport, so both events go there.
        QApplication::sendEvent(header->viewport(), &press);
        QApplication::sendEvent(header->viewport(), &release);
    }

    // Every cell shows its whole text, every heading shows whole or cut with an ellipsis and
    // whole as its tooltip, and the columns take the list's width without a horizontal bar.
    static void ExpectColumnsFit(const CSortListCtrl& list, const std::string& what) {
        EXPECT_FALSE(list.horizontalScrollBar()->isVisible()) << what;
        int total = 0;
        for (int column = 0; column < list.columnCount(); ++column)
            total += list.columnWidth(column);
        // The column widths must add up to exactly the viewport's width.
        EXPECT_EQ(total, list.viewport()->width()) << what;

        // The space the style leaves beside the cell text on each side.
        const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
        const QFontMetrics cells(list.font());
        for (int column = 0; column < list.columnCount(); ++column) {
            // A column of width zero is hidden and not checked.
            if (list.columnWidth(column) == 0)
                continue;
            for (int row = 0; row < list.ItemCount(); ++row) {
                const QString text = list.ItemText(row, column);
                // The grid line takes a pixel of the cell.
                EXPECT_LE(cells.horizontalAdvance(text) + 2 * margin, list.columnWidth(column) - 1)
                    << what << ": \"" << text.toStdString() << "\" in column " << column;
            }
            const QTableWidgetItem* heading = list.horizontalHeaderItem(column);
            // What the heading actually draws, possibly cut short to fit.
            const QString shown = list.ShownHeading(column);
            // A heading cut short ends in the ellipsis U+2026 and carries its full text as
            // tooltip; a whole heading has no tooltip.
            if (shown != heading->text()) {
                EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << what << ": " << shown.toStdString();
                EXPECT_EQ(heading->toolTip(), heading->text()) << what;
            } else {
                EXPECT_EQ(heading->toolTip(), QString()) << what;
            }
            QStyleOptionHeader option;
            option.initFrom(list.horizontalHeader());
            // Asks the style for the label area of a heading as wide as the column; the drawn
            // heading must be narrower than that area.
            option.rect = QRect(0, 0, list.columnWidth(column), list.horizontalHeader()->height());
            const QRect label = list.style()->subElementRect(QStyle::SE_HeaderLabel, &option,
                                                             list.horizontalHeader());
            EXPECT_LT(list.horizontalHeader()->fontMetrics().horizontalAdvance(shown),
                      label.width())
                << what << ": heading \"" << shown.toStdString() << "\"";
        }
    }

    TestWorld world;
    Context& ctx = world.ctx;
};

TEST_F(ReportListTest, AMonthOfRowsFitsTheListInEveryLanguage) {
    auto page = ShowPage();
    CSortListCtrl& list = *page->List();
    // Each of the eight languages is applied through Refresh and checked once events are
    // processed.
    for (int language = 0; language < 8; ++language) {
        ctx.appSettings.Language = language;
        page->OnPageMessage(PageMessage::Refresh);
        QApplication::processEvents();
        ASSERT_EQ(list.ItemCount(), kDays);
        // 31 rows overflow the list's height, so the vertical bar is shown and takes part of the
        // width the columns must fit into.
        EXPECT_TRUE(list.verticalScrollBar()->isVisible());
        ExpectColumnsFit(list, "language " + std::to_string(language));
    }
}

TEST_F(ReportListTest, LongPeriodsOfTheDayViewAndAWatchWithoutRatesFitToo) {
    auto page = ShowPage();
    // Switches to the day view, whose rows name periods of the day.
    page->ChooseView(kDayView);
    QApplication::processEvents();
    ASSERT_GT(page->List()->ItemCount(), 1);
    ExpectColumnsFit(*page->List(), "day view");

    // With model RT7 the rate and speed columns get width zero, and the remaining columns must
    // still fill the width.
    ctx.watch.ModelCode = "RT7";
    page->OnPageMessage(PageMessage::Refresh);
    QApplication::processEvents();
    EXPECT_EQ(page->List()->columnWidth(kRate), 0);
    EXPECT_EQ(page->List()->columnWidth(kSpeed), 0);
    ExpectColumnsFit(*page->List(), "RT7");
}

// One column to check after sorting, with a label for failure messages and its own ordering test.
struct OrderCase {
    int column;
    const char* what;
    // Whether `a` may come before `b` in ascending order.
    std::function<bool(const QString& a, const QString& b)> inOrder;
};

bool NumbersInOrder(const QString& a, const QString& b) {
    // Allows equal values, so ties pass in either direction; text that is no number reads as 0.
    return a.toDouble() <= b.toDouble();
}

bool DatesInOrder(const QString& a, const QString& b) {
    // Parses the text as year/month/day, so ordering follows the calendar and not the characters.
    return QDate::fromString(a, "yyyy/MM/dd") <= QDate::fromString(b, "yyyy/MM/dd");
}

TEST_F(ReportListTest, AHeadingClickSortsNumbersAsNumbersAndDatesByTheCalendar) {
    auto page = ShowPage();
    CSortListCtrl& list = *page->List();
    ASSERT_EQ(list.ItemCount(), kDays);

    // The first click sorts ascending: 9456 comes before 10550, which a text sort would reverse.
    ClickHeading(list, kSteps);
    EXPECT_EQ(Column(list, kSteps).mid(0, 3), (QStringList{"9456", "10550", "13561"}));
    // A second click on the same heading reverses the order.
    ClickHeading(list, kSteps);
    EXPECT_EQ(Column(list, kSteps).mid(kDays - 3), (QStringList{"13561", "10550", "9456"}));

    // From the order of the steps, which is neither.
    ClickHeading(list, kNumber);
    // Numbers sort numerically, so 10 to 12 follow 9 and not 1.
    EXPECT_EQ(Column(list, kNumber).mid(0, 4), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(Column(list, kNumber).mid(9, 3), (QStringList{"10", "11", "12"}));

    const OrderCase cases[] = {
        {kNumber, "No.", NumbersInOrder},    {kHours, "dates", DatesInOrder},
        {kSteps, "steps", NumbersInOrder},   {kRate, "steps per second", NumbersInOrder},
        {kDistance, "km", NumbersInOrder},   {kSpeed, "km/h", NumbersInOrder},
        {kCalories, "kcal", NumbersInOrder},
    };
    for (const OrderCase& c : cases) {
        // Clicking another heading first makes the next click on c.column a first click, which
        // must sort ascending; steps uses calories for this, since clicking steps itself would
        // toggle it.
        ClickHeading(list, c.column == kSteps ? kCalories : kSteps); // another order first
        for (bool ascending : {true, false}) {
            // The first pass sorts ascending and the second descending, as SortAscending must
            // report.
            ClickHeading(list, c.column);
            EXPECT_EQ(list.SortAscending(), ascending) << c.what;
            const QStringList texts = Column(list, c.column);
            for (int row = 1; row < texts.size(); ++row) {
                const QString& earlier = texts[row - 1];
                const QString& later = texts[row];
                // Each adjacent pair must be in order, and the pair is checked reversed for a
                // descending sort.
                EXPECT_TRUE(ascending ? c.inOrder(earlier, later) : c.inOrder(later, earlier))
                    << c.what << (ascending ? " ascending: " : " descending: ")
                    << earlier.toStdString() << " before " << later.toStdString();
            }
        }
    }
}

} // namespace
