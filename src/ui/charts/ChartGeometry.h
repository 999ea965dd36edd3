#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// Where a chart's plot lies in its client area, in pixels. The frame or axes run one pixel
// right of Right and below Bottom.
struct PlotArea {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};

// The character columns (C) the scale labels get: the whole digits of the y limit of the larger
// magnitude, the decimals and 4. The plot's margins are multiples of it.
int ScaleLabelColumns(double yMin, double yMax, int decimals);
// Decimals as the charts format them: 0 to 20.
int BoundedDecimals(int decimals);

// Step curve: top 10, bottom H - 25, left 6 C, right W - 8 C.
PlotArea CurvePlotArea(int width, int height, int columns);
// Sleep chart: top 70, bottom H - 35, left 4 C, right W - C.
PlotArea SleepPlotArea(int width, int height, int columns);

// One entry of the sleep chart's legend: a box in the band's colour and its text after it.
struct LegendEntry {
    int BoxLeft = 0;
    int BoxWidth = 0;
    int TextLeft = 0;
    bool operator==(const LegendEntry&) const = default;
};
// The legend's three entries in a chart `width` wide, for texts `textWidths` wide: with u =
// width / 10, boxes u wide at u, 4u and 7u and each text 5 pixels after its box, when every text
// ends short of the next box and the last inside the chart; otherwise the entries spread evenly
// over the width, their boxes narrowed (to 12 pixels at least) when the texts need the room.
std::array<LegendEntry, 3> PlaceLegend(int width, const std::array<int, 3>& textWidths);

// One range laid over a run of pixels. A range without extent maps everything onto its start.
struct AxisScale {
    double Min = 0.0;
    double PixelsPerUnit = 0.0;

    static AxisScale Of(double min, double max, int pixels);
    // trunc((value - Min) × pixels per unit), kept within a range any painter can clip.
    int Offset(double value) const;
};

struct AxisLabel {
    int Value = 0;
    QString Text;
    bool operator==(const AxisLabel&) const = default;
};

// The step curve's x labels: with style 1 the seven day names for 0 to 6; otherwise every
// trunc((max - min) × 0.1)-th whole number (at least every one) from trunc(min) to trunc(max).
std::vector<AxisLabel> CurveXLabels(double xMin, double xMax, int style,
                                    const QStringList& dayNames);
// The sleep chart's hours from trunc(min) to trunc(max), every second one when the window is
// longer than a day, each shown as the hour of its day.
std::vector<AxisLabel> SleepHourLabels(double xMin, double xMax);
