#include "ui/charts/ChartSetup.h"
#include "analysis/ReportCalendar.h"
#include "analysis/ReportView.h"
#include "analysis/SleepReport.h"
#include "data/MonthStore.h"
#include "support/TestWorld.h"
#include "ui/QtApp.h"
#include "ui/charts/CCurveChart.h"
#include "ui/charts/CSleepChart.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const QColor kPageBackground{0, 0, 64};
const QColor kPageFrame{192, 192, 255};
const QColor kReportCurve{200, 50, 50};

QRgb Over(const QColor& plot, const QColor& under) {
    return plot.rgb() | under.rgb();
}

// A walker of 70 cm steps with 1,000 steps between 08:00 and 08:10 of 7 March 2017.
class ChartSetupTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    ChartSetupTest() {
        ctx.appSettings.StepSize = 70;
        ctx.appSettings.Weight_g = 60000;
        auto march = std::make_unique<MonthStepArray>();
        march->fill(0);
        for (int minute = 0; minute < 10; ++minute)
            (*march)[CellIndex(7, 8, minute)] = 100;
        EXPECT_TRUE(SaveMonth(ctx.work, 2017, 3, MonthKind::Pedo, *march));
        ctx.selectedDate = {2017, 3, DayOfWeek({2017, 3, 7}), 7};
        chart.Create(QRect(0, 0, 600, 260));
    }

    TestWorld world;
    Context& ctx = world.ctx;
    ReportWorkingSet set;
    CCurveChart chart;
};

TEST_F(ChartSetupTest, DayViewIsALineThroughTheHourlySums) {
    ASSERT_TRUE(set.Compute(ctx, 2));
    ASSERT_EQ(set.StepScaleMax(), 1000);
    ShowReportChart(chart, ctx, set);

    EXPECT_EQ(chart.Area().Left, 6 * 7) << "1000 steps without decimals: 7 columns";
    EXPECT_EQ(chart.Area().Right, 600 - 8 * 7);
    const QImage shown = chart.Rendered();
    EXPECT_EQ(shown.pixel(chart.Area().Left, 100), kPageFrame.rgb());
    const QPoint peak = chart.MapPoint(8, 1000);
    EXPECT_EQ(peak.y(), chart.Area().Top);
    EXPECT_EQ(shown.pixel(peak), Over(kReportCurve, kPageFrame)) << "the peak meets the frame";
    const QPoint before = chart.MapPoint(7, 0);
    EXPECT_EQ(shown.pixel(before), Over(kReportCurve, kPageBackground));
    const QPoint quiet = chart.MapPoint(3.5, 0);
    EXPECT_EQ(shown.pixel(quiet), Over(kReportCurve, kPageBackground)) << "zeros lie on the floor";
    EXPECT_EQ(shown.pixel(quiet.x(), quiet.y() - 5), kPageBackground.rgb());
}

TEST_F(ChartSetupTest, BarsWhenTheWatchGivesMinutes) {
    ctx.appSettings.DisplayMode = 1;
    ASSERT_TRUE(set.Compute(ctx, 0));
    ASSERT_TRUE(set.Frame().Bars);
    ShowReportChart(chart, ctx, set);

    const int point = (7 - 1) * 24 + 8;
    const QPoint top = chart.MapPoint(set.Frame().PointX(point), set.Series()[point]);
    const int floor = chart.Area().Bottom;
    const QImage shown = chart.Rendered();
    for (int row : {top.y(), (top.y() + floor) / 2, floor})
        EXPECT_EQ(shown.pixel(top.x(), row) | kPageFrame.rgb(), Over(kReportCurve, kPageFrame))
            << "the bar runs down to 0, row " << row;
    const int beside = chart.MapPoint(set.Frame().PointX(point + 1), 0).x() + 1;
    EXPECT_EQ(shown.pixel(beside, floor - 7), kPageBackground.rgb());
}

TEST_F(ChartSetupTest, AMissingMonthIsAFlatLineOnAHundredStepScale) {
    ctx.selectedDate = {2016, 3, DayOfWeek({2016, 3, 7}), 7};
    set.Compute(ctx, 0);
    ShowReportChart(chart, ctx, set);
    EXPECT_EQ(chart.Area().Left, 36);
    const QPoint floor = chart.MapPoint(15, 0);
    EXPECT_EQ(chart.Rendered().pixel(floor), Over(kReportCurve, kPageBackground));
}

TEST_F(ChartSetupTest, SleepChartShowsTheNight) {
    auto counts = std::make_unique<MonthStepArray>();
    counts->fill(0);
    for (int minute = 0; minute < 60; ++minute)
        (*counts)[CellIndex(10, 21, minute)] = 25; // up and about from 21:00 to 22:00
    const SleepResult result = AnalyseSleep(ctx, *counts, {2017, 10, 10, 20, 33}, 7u);
    CSleepChart sleep;
    sleep.Create(QRect(0, 0, 810, 255));
    ShowSleepChart(sleep, result);

    EXPECT_EQ(sleep.Area().Left, 24) << "-50 to 100 without decimals";
    const QImage shown = sleep.Rendered();
    EXPECT_EQ(shown.pixel(24, 100), kPageFrame.rgb());
    EXPECT_EQ(shown.pixel(81 + 40, 28), Over(CSleepChart::kAwakeColour, kPageBackground));

    // 21:30, awake: a bar in the awake colour up to its depth with a white dot on top.
    const SleepPoint& awake = result.Night.Points[90];
    ASSERT_GE(awake.Y, 50);
    const int column = 24 + 90;
    const int dot = 220 - (awake.Y + 50);
    EXPECT_EQ(shown.pixel(column, dot), QColor(Qt::white).rgb());
    EXPECT_EQ(shown.pixel(column, dot + 1), Over(CSleepChart::kAwakeColour, kPageBackground));
    // The last minute, long after the walk: not worn, the one-pixel deep-sleep bar.
    const int last = 24 + 780;
    EXPECT_EQ(result.Night.Points.back().Y, -50);
    EXPECT_EQ(shown.pixel(last, 220), QColor(Qt::white).rgb());
    EXPECT_EQ(shown.pixel(last, 219), Over(CSleepChart::kDeepSleepColour, kPageBackground));
}

} // namespace
