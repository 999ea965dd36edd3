/*
 * Draws the step curve in two layers. DrawBackground lays out the plot area and both scales from
 * the layer's size, then draws the frame, the dotted grid and the labels. AddSegment queues
 * segments that DrawAddedData later maps through those scales onto the plot layer, then clears.
 * Map reads area_, x_ and y_, which only DrawBackground sets, so Area and MapPoint call Prepare
 * first. Each setter stores its value and calls Invalidate, so setting anything after segments
 * were added discards them.
 */
#include "ui/charts/CCurveChart.h"

#include "ui/charts/ChartText.h"

#include <QPainter>

#include <algorithm>

namespace {

// Pixels `x`, `y0` to `y1` (both included) of `image`, where they lie inside it.
void FillColumn(QImage& image, int x, int y0, int y1, QRgb colour) {
    if (x < 0 || x >= image.width())
        return;
    // The ends may come in either order and may lie outside the image; e.g. y0 = 250, y1 = −5 in a
    // 200-row image fills rows 0 to 199.
    const int top = std::max(std::min(y0, y1), 0);
    const int bottom = std::min(std::max(y0, y1), image.height() - 1);
    if (top > bottom)
        return;
    // Pixels are written as whole QRgb words, so the image must hold 32 bits per pixel.
    const qsizetype stride = image.bytesPerLine();
    uchar* pixel = image.bits() + top * stride + x * static_cast<qsizetype>(sizeof(QRgb));
    for (int y = top; y <= bottom; ++y, pixel += stride)
        *reinterpret_cast<QRgb*>(pixel) = colour;
}

} // namespace

CCurveChart::CCurveChart(QWidget* parent) : ChartWidget(parent) {}

// The right range is only labelled; segments are mapped against yMin to yMax alone.
void CCurveChart::SetYRanges(double yMin, double yMax, double rightMin, double rightMax,
                             int yDecimals) {
    yMin_ = yMin;
    yMax_ = yMax;
    rightMin_ = rightMin;
    rightMax_ = rightMax;
    yDecimals_ = yDecimals;
    Invalidate();
}

void CCurveChart::SetXRange(double xMin, double xMax, int labelStyle) {
    xMin_ = xMin;
    xMax_ = xMax;
    xLabelStyle_ = labelStyle;
    Invalidate();
}

void CCurveChart::SetXTitle(const QString& title) {
    xTitle_ = title;
    Invalidate();
}

void CCurveChart::SetYTitles(const QString& left, const QString& right) {
    leftTitle_ = left;
    rightTitle_ = right;
    Invalidate();
}

void CCurveChart::SetFrameColour(const QColor& colour) {
    frameColour_ = colour;
    Invalidate();
}

// Without redraw, segments added afterwards still take the new colour, since each keeps the colour
// it was added with; the right title keeps the colour Restart last recorded.
void CCurveChart::SetCurveColour(const QColor& colour, bool redraw) {
    curveColour_ = colour;
    if (redraw)
        Invalidate();
}

void CCurveChart::SetBackgroundColour(const QColor& colour) {
    backgroundColour_ = colour;
    Invalidate();
}

void CCurveChart::SetDayNames(const QStringList& names) {
    dayNames_ = names;
    Invalidate();
}

PlotArea CCurveChart::Area() const {
    Prepare();
    return area_;
}

QPoint CCurveChart::MapPoint(double x, double y) const {
    Prepare();
    return Map(x, y);
}

// Rows grow downwards, hence Bottom minus the offset; e.g. y 0 to 100 over a plot 265 high maps 50
// to Bottom − 132.
QPoint CCurveChart::Map(double x, double y) const {
    return {area_.Left + x_.Offset(x), area_.Bottom - y_.Offset(y)};
}

void CCurveChart::AddSegment(double x0, double y0, double x1, double y1) {
    FitLayers();
    // The colour is taken now, so a later SetCurveColour does not recolour segments already
    // queued.
    added_.push_back({x0, y0, x1, y1, curveColour_.rgba()});
    DataAdded();
}

void CCurveChart::Restart() {
    added_.clear();
    // DrawLabels draws the right title in this colour.
    titleColour_ = curveColour_;
}

void CCurveChart::DrawAddedData(QImage& plot, const QImage&) {
    std::vector<QLine> lines;
    lines.reserve(added_.size());
    // A run of segments in one colour at a time, in the order they were added. An upright
    // segment in an opaque colour is the column of pixels between its ends, as the painter draws
    // it, and is written straight into the layer: half the month's hours, and every bar.
    for (size_t first = 0; first < added_.size();) {
        const QRgb colour = added_[first].Colour;
        const bool opaque = qAlpha(colour) == 255;
        lines.clear();
        size_t next = first;
        // Runs are consecutive only: colours A, B, A make three runs, so later segments stay drawn
        // over earlier ones.
        for (; next < added_.size() && added_[next].Colour == colour; ++next) {
            const Segment& s = added_[next];
            const QPoint from = Map(s.X0, s.Y0);
            const QPoint to = Map(s.X1, s.Y1);
            // Only opaque colours take the direct write, because it replaces pixels outright where
            // the painter would blend a translucent pen.
            if (opaque && from.x() == to.x())
                FillColumn(plot, from.x(), from.y(), to.y(), colour);
            else
                lines.emplace_back(from, to);
        }
        // A run made only of columns needs no painter.
        if (!lines.empty()) {
            QPainter painter(&plot);
            painter.setPen(QColor::fromRgba(colour));
            painter.drawLines(lines.data(), static_cast<int>(lines.size()));
        }
        first = next;
    }
    // Cleared once drawn, so each segment reaches the layer once.
    added_.clear();
}

void CCurveChart::DrawBackground(QImage& layer) {
    const int width = layer.width();
    // E.g. a 640 × 300 layer with y 0 to 10000 and 0 decimals gives 8 columns, so left 48, top 10,
    // right 576, bottom 275.
    area_ = CurvePlotArea(width, layer.height(), ScaleLabelColumns(yMin_, yMax_, yDecimals_));
    x_ = AxisScale::Of(xMin_, xMax_, area_.Width());
    y_ = AxisScale::Of(yMin_, yMax_, area_.Height());

    QPainter painter(&layer);
    painter.setPen(frameColour_);
    // The frame closes one pixel past Right and Bottom, as PlotArea lays down.
    const QPoint frame[] = {{area_.Left, area_.Top},
                            {area_.Right + 1, area_.Top},
                            {area_.Right + 1, area_.Bottom + 1},
                            {area_.Left, area_.Bottom + 1},
                            {area_.Left, area_.Top}};
    painter.drawPolyline(frame, 5);

    // For top 10 and bottom 275: middle 142 and quarter 66, so dotted rows at 76, 142 and 208,
    // with a dot every 4 pixels.
    const int middle = (area_.Top + area_.Bottom) / 2;
    const int quarter = area_.Height() / 4;
    std::vector<QPoint> grid;
    // A layer narrower than the margins gives Right < Left, and the count would be negative.
    if (area_.Right >= area_.Left)
        grid.reserve(3 * static_cast<size_t>((area_.Right - area_.Left) / 4 + 1));
    for (int row : {middle - quarter, middle, middle + quarter})
        for (int x = area_.Left; x <= area_.Right; x += 4)
            grid.emplace_back(x, row);
    painter.drawPoints(grid.data(), static_cast<int>(grid.size()));

    DrawLabels(painter, width);
}

void CCurveChart::DrawLabels(QPainter& painter, int width) {
    painter.setFont(ChartFont(QStringLiteral("Arial")));
    const int decimals = BoundedDecimals(yDecimals_);
    const int leftOfPlot = area_.Left - 4;
    // The top label hangs from Top and the bottom one sits on Bottom, so both stay within the
    // plot's height.
    Text(painter, {leftOfPlot, area_.Top}, QString::asprintf("%.*f", decimals, yMax_),
         TextAlign::Right, TextBase::Top);
    Text(painter, {leftOfPlot, area_.Bottom}, QString::asprintf("%.*f", decimals, yMin_),
         TextAlign::Right, TextBase::Baseline);

    for (const AxisLabel& label : CurveXLabels(xMin_, xMax_, xLabelStyle_, dayNames_))
        Text(painter, {area_.Left + x_.Offset(label.Value), area_.Bottom + 4}, label.Text,
             TextAlign::Centre, TextBase::Top);
    // The title keeps its place right of the plot; a long one is drawn smaller to fit.
    const QFont labels = painter.font();
    const int titleLeft = area_.Right + 10;
    // The room runs from the title's left edge to one pixel short of the widget's right edge.
    painter.setFont(FittedFont(labels, xTitle_, width - titleLeft - 1));
    Text(painter, {titleLeft, area_.Bottom + 4}, xTitle_, TextAlign::Left, TextBase::Top);
    // The labels' font is restored for the right scale and the titles.
    painter.setFont(labels);

    painter.setPen(rightLabelColour_);
    // The right scale always shows one decimal, whatever yDecimals_ is.
    Text(painter, {area_.Right + 4, area_.Top}, QString::asprintf("%.1f", rightMax_),
         TextAlign::Left, TextBase::Top);
    Text(painter, {area_.Right + 4, area_.Bottom}, QString::asprintf("%.1f", rightMin_),
         TextAlign::Left, TextBase::Baseline);

    const int middle = (area_.Top + area_.Bottom) / 2;
    painter.setPen(frameColour_);
    // The left title is centred in the left margin, the right one between the plot's right edge
    // and the widget's.
    VerticalText(painter, {area_.Left / 2, middle}, leftTitle_);
    painter.setPen(titleColour_);
    VerticalText(painter, {(area_.Right + width) / 2, middle}, rightTitle_);
}
