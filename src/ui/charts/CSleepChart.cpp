/*
 * Draws the sleep chart in two layers. DrawBackground lays out the plot area and scales from the
 * layer's size, then draws the legend, the two axes and the hour, date and title labels. AddPoint
 * queues minutes, and DrawAddedData writes each one as a bar and a dot onto the plot layer.
 * DrawMinute reads area_, x_ and y_ as DrawBackground last set them, and reads the background
 * layer to decide which columns get a bar. Every setter but SetCurveColour calls Invalidate, so
 * setting anything after minutes were added discards them.
 */
#include "ui/charts/CSleepChart.h"

#include "analysis/SleepAnalysis.h"
#include "ui/charts/ChartText.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

CSleepChart::CSleepChart(QWidget* parent) : ChartWidget(parent) {}

void CSleepChart::SetYRange(double yMin, double yMax, int decimals) {
    yMin_ = yMin;
    yMax_ = yMax;
    yDecimals_ = decimals;
    Invalidate();
}

void CSleepChart::SetXRange(double xMinHours, double xMaxHours) {
    xMin_ = xMinHours;
    xMax_ = xMaxHours;
    Invalidate();
}

void CSleepChart::SetXTitle(const QString& title) {
    xTitle_ = title;
    Invalidate();
}

void CSleepChart::SetYTitle(const QString& title) {
    yTitle_ = title;
    Invalidate();
}

void CSleepChart::SetBandTexts(const QString& awake, const QString& sleep,
                               const QString& deepSleep) {
    awakeText_ = awake;
    sleepText_ = sleep;
    deepSleepText_ = deepSleep;
    Invalidate();
}

void CSleepChart::SetDateLabels(const QString& start, const QString& end) {
    startDate_ = start;
    endDate_ = end;
    Invalidate();
}

void CSleepChart::SetAxisColour(const QColor& colour) {
    axisColour_ = colour;
    Invalidate();
}

void CSleepChart::SetBackgroundColour(const QColor& colour) {
    backgroundColour_ = colour;
    Invalidate();
}

void CSleepChart::SetCurveColour(const QColor&, bool) {}

QColor CSleepChart::BandColour(double depth) {
    // Thresholds are checked from the top: at or above kAwakeFrom is awake, at or above
    // kDeepSleepBelow is sleep, anything lower is deep sleep.
    if (depth >= kAwakeFrom)
        return kAwakeColour;
    if (depth >= kDeepSleepBelow)
        return kSleepColour;
    return kDeepSleepColour;
}

PlotArea CSleepChart::Area() const {
    Prepare();
    return area_;
}

void CSleepChart::AddPoint(double xHours, double depth) {
    FitLayers();
    added_.push_back({xHours, depth});
    DataAdded();
}

void CSleepChart::Restart() {
    added_.clear();
}

void CSleepChart::DrawAddedData(QImage& plot, const QImage& background) {
    // In the order added: a bar may cover the dot of the minute before.
    for (const Minute& minute : added_)
        DrawMinute(plot, background, minute);
    // Cleared once drawn, so each minute reaches the layer once.
    added_.clear();
}

void CSleepChart::DrawMinute(QImage& plot, const QImage& background, const Minute& minute) const {
    const double xHours = minute.XHours;
    const double depth = minute.Depth;
    // A minute spans from one sixtieth of an hour before xHours to xHours. E.g. Left 40 and 50
    // pixels an hour from 0: xHours 2.0 covers columns 139 to 140.
    const int first = std::max(area_.Left, area_.Left + x_.Offset(xHours - 1.0 / 60.0));
    const int last = std::min(area_.Left + x_.Offset(xHours), plot.width() - 1);
    // The dot's row: Bottom less the depth's offset.
    const int height = area_.Bottom - y_.Offset(depth);
    const QRgb band = BandColour(depth).rgb();
    const int bottom = area_.Bottom;
    const int rows = plot.height();
    // Only where the background row just above the axis shows something.
    const QRgb* axisRow = bottom >= 0 && bottom < background.height()
                              ? reinterpret_cast<const QRgb*>(background.constScanLine(bottom))
                              : nullptr;
    // The bar runs from just above the axis towards the point's height, leaving that row for
    // the dot.
    const int runEnd = std::clamp(height, -1, background.height());
    const int nearAxis = bottom - 1;
    // E.g. Bottom 200 and a dot at row 135: the bar fills rows 136 to 199. A dot at or below row
    // 199 leaves the bar starting at row 199.
    const int barTop = std::max(runEnd < nearAxis ? runEnd + 1 : nearAxis, 0);
    const int barBottom = std::min(runEnd < nearAxis ? nearAxis : runEnd - 1, rows - 1);
    // Written straight into the layer: a night is some fifty thousand pixels.
    uchar* const bits = plot.bits();
    const qsizetype stride = plot.bytesPerLine();
    // Writes whole QRgb words, so the layer must hold 32 bits per pixel.
    const auto pixel = [&](int column, int row) {
        return reinterpret_cast<QRgb*>(bits + row * stride) + column;
    };
    for (int column = std::max(first, 0); column <= last; ++column) {
        // A column is skipped when the background pixel there has zero colour bits, whatever its
        // alpha, or when that row lies outside the background.
        if (axisRow == nullptr || (axisRow[column] & 0xFFFFFFu) == 0)
            continue;
        for (int row = barTop; row <= barBottom; ++row)
            *pixel(column, row) = band;
    }
    // The dot covers every column of the minute, after the bar, and only when its row lies inside
    // the layer.
    if (height >= 0 && height < rows)
        for (int column = std::max(first, 0); column <= last; ++column)
            *pixel(column, height) = kDotColour.rgb();
}

void CSleepChart::DrawBackground(QImage& layer) {
    const int width = layer.width();
    // E.g. 600 × 400 with 7 columns gives left 28, top 70, right 593, bottom 365.
    area_ = SleepPlotArea(width, layer.height(), ScaleLabelColumns(yMin_, yMax_, yDecimals_));
    x_ = AxisScale::Of(xMin_, xMax_, area_.Width());
    y_ = AxisScale::Of(yMin_, yMax_, area_.Height());

    QPainter painter(&layer);
    DrawLegend(painter, width);

    painter.setPen(axisColour_);
    // The vertical axis runs on Left itself, while the horizontal one runs one row below Bottom.
    painter.drawLine(area_.Left, area_.Top, area_.Left, area_.Bottom);
    painter.drawLine(area_.Left, area_.Bottom + 1, area_.Right, area_.Bottom + 1);
    DrawLabels(painter);
}

void CSleepChart::DrawLegend(QPainter& painter, int width) {
    painter.setFont(ChartFont(QStringLiteral("Dotum")));
    painter.setPen(Qt::white);
    const QFontMetrics metrics(painter.font());
    const QColor colours[] = {kAwakeColour, kSleepColour, kDeepSleepColour};
    const QString* texts[] = {&awakeText_, &sleepText_, &deepSleepText_};
    std::array<int, 3> widths{};
    for (int i = 0; i < 3; ++i)
        widths[i] = metrics.horizontalAdvance(*texts[i]);
    // PlaceLegend works from the measured text widths, so long texts in any language still fit
    // across the chart.
    const std::array<LegendEntry, 3> entries = PlaceLegend(width, widths);
    for (int i = 0; i < 3; ++i) {
        // Boxes are 16 pixels high with their tops at row 20, level with the tops of their texts.
        painter.fillRect(QRect(entries[i].BoxLeft, 20, entries[i].BoxWidth, 16), colours[i]);
        Text(painter, {entries[i].TextLeft, 20}, *texts[i], TextAlign::Left, TextBase::Top);
    }
}

void CSleepChart::DrawLabels(QPainter& painter) {
    painter.setFont(ChartFont(QStringLiteral("Arial")));
    const int axis = area_.Bottom + 1;
    for (const AxisLabel& hour : SleepHourLabels(xMin_, xMax_)) {
        const int x = area_.Left + x_.Offset(hour.Value);
        // A tick three pixels long hangs below the axis row, and the hour label sits under it.
        painter.drawLine(x, axis + 1, x, axis + 3);
        Text(painter, {x, axis + 4}, hour.Text, TextAlign::Centre, TextBase::Top);
    }
    // Centred like the hour labels, so the end date stays inside the narrow right margin.
    Text(painter, {area_.Left + 5, axis + 16}, startDate_, TextAlign::Centre, TextBase::Top);
    Text(painter, {area_.Right - 15, axis + 16}, endDate_, TextAlign::Centre, TextBase::Top);
    Text(painter, {area_.Right + 10, area_.Bottom + 4}, xTitle_, TextAlign::Left, TextBase::Top);
    // The title is centred half a line height left of Left − 5, so its letters end about 5 pixels
    // short of the axis.
    const int titleHeight = QFontMetrics(painter.font()).height();
    VerticalText(painter, {area_.Left - 5 - titleHeight / 2, (area_.Top + area_.Bottom) / 2},
                 yTitle_);
}
