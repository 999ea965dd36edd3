/*
 * Fills the two charts from analysis results. Every setter runs before any data is added, because
 * each setter discards data already queued. ShowReportChart takes its scales, titles and label
 * style from the working set's frame and message texts, then turns the series into segments.
 * ShowSleepChart copies the night's set-up, converting its UTF-16 texts, then adds each point in
 * order.
 */
#include "ui/charts/ChartSetup.h"

#include "analysis/ReportView.h"
#include "analysis/SleepReport.h"
#include "app/Context.h"
#include "ui/charts/CCurveChart.h"
#include "ui/charts/CSleepChart.h"
#include "ui/pages/PageControls.h"

#include <QStringList>

namespace {

constexpr int kMsgSunday = 27; // to 33 "Sat"

const QColor kPageBackground{0, 0, 64};
const QColor kPageFrame{192, 192, 255};
const QColor kReportCurve{200, 50, 50};

} // namespace

void ShowReportChart(CCurveChart& chart, Context& ctx, const ReportWorkingSet& set) {
    const ChartFrame& frame = set.Frame();
    QStringList days;
    // The seven day names are consecutive messages, starting with Sunday.
    for (int day = 0; day < 7; ++day)
        days << Msg(ctx, kMsgSunday + day);
    chart.SetDayNames(days);
    // Steps are drawn against the left scale; calories only label the right one. Both scales start
    // at 0, and the left one shows no decimals.
    chart.SetYRanges(0.0, set.StepScaleMax(), 0.0, set.CalorieScaleMax(), 0);
    chart.SetXRange(frame.XFrom, frame.XTo, frame.XLabelStyle);
    chart.SetYTitles(Msg(ctx, frame.LeftTitleMessage), Msg(ctx, frame.RightTitleMessage));
    chart.SetXTitle(Msg(ctx, frame.XTitleMessage));
    chart.SetBackgroundColour(kPageBackground);
    chart.SetFrameColour(kPageFrame);
    // Set last with redraw, so the background is drawn anew with the right title in this colour.
    chart.SetCurveColour(kReportCurve, true);

    const auto series = set.Series();
    const int points = static_cast<int>(series.size());
    for (int i = 0; i < points; ++i) {
        // A bar runs straight down to 0, so it is vertical and opaque and takes the chart's direct
        // column write. Line mode needs at least two points to draw anything.
        if (frame.Bars)
            chart.AddSegment(frame.PointX(i), series[i], frame.PointX(i), 0.0);
        else if (i > 0)
            chart.AddSegment(frame.PointX(i - 1), series[i - 1], frame.PointX(i), series[i]);
    }
}

void ShowSleepChart(CSleepChart& chart, const SleepResult& result) {
    const SleepChartSetup& setup = result.Chart;
    chart.SetYRange(setup.YMin, setup.YMax, setup.YDecimals);
    chart.SetXRange(setup.XMin, setup.XMax);
    chart.SetYTitle(QString::fromStdU16String(setup.YTitle));
    chart.SetXTitle(QString::fromStdU16String(setup.XTitle));
    chart.SetBandTexts(QString::fromStdU16String(setup.AwakeText),
                       QString::fromStdU16String(setup.SleepText),
                       QString::fromStdU16String(setup.DeepSleepText));
    chart.SetDateLabels(QString::fromStdU16String(setup.StartDateLabel),
                        QString::fromStdU16String(setup.EndDateLabel));
    chart.SetAxisColour(kPageFrame);
    chart.SetBackgroundColour(kPageBackground);
    // Points are added in order, since a minute's bar may cover the dot of the minute before.
    for (const SleepPoint& point : result.Night.Points)
        chart.AddPoint(point.X, point.Y);
}
