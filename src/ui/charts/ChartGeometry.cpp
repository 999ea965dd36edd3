/*
 * Layout arithmetic shared by both charts: the margins from the width of the scale labels, the
 * legend's placement, the mapping from data values to pixel offsets, and the lists of x labels.
 * Offsets and label bounds pass from double to int through TruncBounded. As a result, infinite,
 * NaN or huge inputs become values within ±1e6.
 */
#include "ui/charts/ChartGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Beyond this many pixels nothing can be seen; it keeps absurd values away from int overflow.
constexpr double kFarPixels = 1.0e6;
// Label lists stop here whatever the range.
constexpr std::size_t kMostLabels = 1000;

int WholeDigits(double limit) {
    // E.g. 10000 gives 4 and 999 gives 2; 0.005 gives 2, since trunc(log10) is −2.
    if (limit == 0.0 || !std::isfinite(limit))
        return 0;
    const double digits = std::fabs(std::trunc(std::log10(std::fabs(limit))));
    return static_cast<int>(std::min(digits, 400.0));
}

int TruncBounded(double value) {
    // NaN fails isfinite and is not above 0, so it maps to −1e6.
    if (!std::isfinite(value))
        return value > 0 ? static_cast<int>(kFarPixels) : -static_cast<int>(kFarPixels);
    return static_cast<int>(std::trunc(std::clamp(value, -kFarPixels, kFarPixels)));
}

} // namespace

int BoundedDecimals(int decimals) {
    return std::clamp(decimals, 0, 20);
}

int ScaleLabelColumns(double yMin, double yMax, int decimals) {
    // The limit of larger magnitude is chosen; e.g. −500 and 20 pick −500.
    const double larger = std::fabs(yMin) > std::fabs(yMax) ? yMin : yMax;
    return WholeDigits(larger) + BoundedDecimals(decimals) + 4;
}

PlotArea CurvePlotArea(int width, int height, int columns) {
    return {6 * columns, 10, width - 8 * columns, height - 25};
}

PlotArea SleepPlotArea(int width, int height, int columns) {
    return {4 * columns, 70, width - columns, height - 35};
}

std::array<LegendEntry, 3> PlaceLegend(int width, const std::array<int, 3>& textWidths) {
    constexpr int kTextGap = 5;   // between a box and its text
    constexpr int kClearance = 8; // between a text and the next box, or the chart's edge
    constexpr int kNarrowestBox = 12;
    // E.g. width 600 gives u = 60: boxes at 60, 240 and 420, with texts from 125, 305 and 485.
    // They fit when each text is at most 107 wide.
    const int u = width / 10;
    std::array<LegendEntry, 3> entries;
    bool fits = true;
    for (int i = 0; i < 3; ++i) {
        const int box = (1 + 3 * i) * u;
        entries[i] = {box, u, box + u + kTextGap};
        const int next = i < 2 ? (4 + 3 * i) * u : width;
        fits = fits && entries[i].TextLeft + textWidths[i] + kClearance <= next;
    }
    if (fits)
        return entries;

    // E.g. width 600 with texts 120, 40 and 90 wide: the texts take 265, the box width is min(101,
    // 60) = 60 and the space is 38. The boxes then land at 38, 261 and 404.
    int texts = 0;
    for (int textWidth : textWidths)
        texts += textWidth + kTextGap;
    // Four equal spaces: before, between and after the entries.
    const int boxRoom = (width - texts - 4 * kClearance) / 3;
    const int box = std::max(kNarrowestBox, std::min(boxRoom, u));
    const int space = std::max(0, (width - texts - 3 * box) / 4);
    int x = space;
    for (int i = 0; i < 3; ++i) {
        entries[i] = {x, box, x + box + kTextGap};
        x = entries[i].TextLeft + textWidths[i] + space;
    }
    return entries;
}

AxisScale AxisScale::Of(double min, double max, int pixels) {
    const double span = max - min;
    // A zero, infinite or NaN span gives 0 pixels per unit, so every value maps to offset 0. A
    // non-finite min becomes 0.
    if (!std::isfinite(min) || !std::isfinite(span) || span == 0.0)
        return {std::isfinite(min) ? min : 0.0, 0.0};
    return {min, pixels / span};
}

int AxisScale::Offset(double value) const {
    // E.g. min 0 at 48 pixels an hour maps 2.5 to 120. An infinite value times 0 pixels per unit
    // is NaN and maps to 0.
    const double offset = (value - Min) * PixelsPerUnit;
    return std::isnan(offset) ? 0 : TruncBounded(offset);
}

std::vector<AxisLabel> CurveXLabels(double xMin, double xMax, int style,
                                    const QStringList& dayNames) {
    std::vector<AxisLabel> labels;
    if (style == 1) {
        for (int day = 0; day < 7; ++day)
            labels.push_back({day, day < dayNames.size() ? dayNames[day] : QString()});
        return labels;
    }
    if (!std::isfinite(xMin) || !std::isfinite(xMax))
        return labels;
    const int first = TruncBounded(xMin);
    const int last = TruncBounded(xMax);
    // E.g. 0 to 24 gives step 2 and labels 0, 2 … 24. A range of 1 to 5 gives trunc(0.4) = 0,
    // raised to 1.
    const int step = std::max(1, TruncBounded((xMax - xMin) * 0.1));
    // last is at most 1e6, so u + step stays within int, and the count cap bounds wide ranges.
    for (int u = first; u <= last && labels.size() < kMostLabels; u += step)
        labels.push_back({u, QString::number(u)});
    return labels;
}

std::vector<AxisLabel> SleepHourLabels(double xMin, double xMax) {
    std::vector<AxisLabel> labels;
    if (!std::isfinite(xMin) || !std::isfinite(xMax))
        return labels;
    const int first = TruncBounded(xMin);
    const int last = TruncBounded(xMax);
    const int step = xMax - xMin > 24.0 ? 2 : 1;
    for (int h = first; h <= last && labels.size() < kMostLabels; h += step)
        labels.push_back({h, QString::number((h % 24 + 24) % 24)});
    return labels;
}
