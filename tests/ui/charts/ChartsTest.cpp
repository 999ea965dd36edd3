#include "ui/QtApp.h"
#include "ui/charts/CCurveChart.h"
#include "ui/charts/CSleepChart.h"
#include "ui/charts/ChartGeometry.h"

#include <QCoreApplication>
#include <QPainter>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

const QColor kBackground{0, 0, 64};
const QColor kFrame{192, 192, 255};
const QColor kCurve{200, 50, 50};

// What the screen shows where a plot pixel of `plot` lies over a background pixel of `under`.
QRgb Over(const QColor& plot, const QColor& under) {
    return plot.rgb() | under.rgb();
}

std::vector<int> Values(const std::vector<AxisLabel>& labels) {
    std::vector<int> values;
    for (const AxisLabel& label : labels)
        values.push_back(label.Value);
    return values;
}

// True when some pixel of `box` differs from `colour`: something is written there.
bool Marked(const QImage& image, const QRect& box, const QColor& colour) {
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (image.pixel(x, y) != colour.rgb())
                return true;
    return false;
}

// The texts a chart drew and where, to compare two charts by.
std::vector<std::pair<QString, QRect>> LabelsOf(const ChartWidget& chart) {
    std::vector<std::pair<QString, QRect>> labels;
    for (const ChartWidget::Label& label : chart.Labels())
        labels.emplace_back(label.Text, label.Box);
    return labels;
}

class ChartsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }
};

// 564 × 235 with a scale of 0 to 100 and no decimals: plot 36..516 × 10..210, so 24 hours
// give 20 pixels an hour and 100 steps 200 pixels.
class CurveChartTest : public ChartsTest {
protected:
    CurveChartTest() {
        chart.Create(QRect(0, 0, 564, 235));
        chart.SetYRanges(0, 100, 0, 50, 0);
        chart.SetXRange(0, 24, 0);
        chart.SetBackgroundColour(kBackground);
        chart.SetFrameColour(kFrame);
        chart.SetCurveColour(kCurve, true);
    }
    CCurveChart chart;
};

struct ColumnsCase {
    double yMin, yMax;
    int decimals;
    int columns;
};

TEST(ChartGeometry, LabelColumnsFollowTheDigitsOfTheLargerLimitAndTheDecimals) {
    const ColumnsCase cases[] = {
        {0, 100, 0, 6},           {0, 100, 3, 9},      {-50, 100, 0, 6}, {0, 99, 0, 5},
        {0, 12345, 0, 8},         {-100000, 5, 1, 10}, {0, 0, 0, 4},     {0, 0.001, 3, 10},
        {0, 1e300 * 1e300, 0, 4}, // no limit at all counts as nothing
    };
    for (const ColumnsCase& c : cases)
        EXPECT_EQ(ScaleLabelColumns(c.yMin, c.yMax, c.decimals), c.columns)
            << c.yMin << ".." << c.yMax << " with " << c.decimals << " decimals";
}

TEST_F(CurveChartTest, HundredStepsWithoutDecimalsLeaveSixColumnsOfMargin) {
    const PlotArea area = chart.Area();
    EXPECT_EQ(area.Left, 36);
    EXPECT_EQ(area.Right, 564 - 48);
    EXPECT_EQ(area.Top, 10);
    EXPECT_EQ(area.Bottom, 235 - 25);

    const QImage shown = chart.Rendered();
    const int row = 60; // clear of the grid rows (60 is not one of 85, 110, 135)
    EXPECT_EQ(shown.pixel(35, row), kBackground.rgb());
    EXPECT_EQ(shown.pixel(36, row), kFrame.rgb());
    EXPECT_EQ(shown.pixel(37, row), kBackground.rgb());
    EXPECT_EQ(shown.pixel(517, row), kFrame.rgb()) << "the frame runs one pixel right of the plot";
    EXPECT_EQ(shown.pixel(100, 211), kFrame.rgb()) << "and one below it";
    EXPECT_EQ(shown.pixel(100, 10), kFrame.rgb());
}

TEST_F(CurveChartTest, GridDotsEveryFourPixelsOnThreeRows) {
    const QImage shown = chart.Rendered();
    for (int row : {60, 110, 160}) { // the middle row and a quarter of the plot above and below
        EXPECT_EQ(shown.pixel(40, row), kFrame.rgb()) << row;
        EXPECT_EQ(shown.pixel(41, row), kBackground.rgb()) << row;
        EXPECT_EQ(shown.pixel(44, row), kFrame.rgb()) << row;
    }
    EXPECT_EQ(shown.pixel(40, 111), kBackground.rgb());
}

// Every pixel of the three grid rows, for plots whose width leaves 0 to 3 pixels after the last
// dot: a dot every fourth pixel from the frame to the plot's right end, and nothing between
// the rows.
TEST_F(CurveChartTest, GridDotsRunTheWholeWidthOfThePlot) {
    for (int width : {564, 565, 566, 567}) {
        chart.resize(width, 235);
        const QImage shown = chart.Rendered();
        const PlotArea area = chart.Area();
        ASSERT_EQ(area.Right, width - 48);
        for (int row = area.Top + 1; row < area.Bottom; ++row) {
            const bool gridRow = row == 60 || row == 110 || row == 160;
            for (int x = area.Left + 1; x <= area.Right; ++x) {
                const bool dot = gridRow && (x - area.Left) % 4 == 0;
                ASSERT_EQ(shown.pixel(x, row), dot ? kFrame.rgb() : kBackground.rgb())
                    << "width " << width << " at " << x << "," << row;
            }
        }
    }
}

TEST_F(CurveChartTest, DefaultsUntilSet) {
    CCurveChart fresh;
    fresh.Create(QRect(0, 0, 600, 300));
    EXPECT_EQ(fresh.Area().Left, 54) << "0 to 100 with 3 decimals";
    const QImage shown = fresh.Rendered();
    EXPECT_EQ(shown.pixel(54, 100), QColor(0, 255, 255).rgb());
    EXPECT_EQ(shown.pixel(100, 100), QColor(Qt::black).rgb());
}

TEST_F(CurveChartTest, SegmentEndsWhereTheScalesPutThem) {
    chart.AddSegment(3, 10, 21, 80);
    EXPECT_EQ(chart.MapPoint(3, 10), QPoint(96, 190));
    EXPECT_EQ(chart.MapPoint(21, 80), QPoint(456, 50));
    EXPECT_EQ(chart.MapPoint(0.99, 0.99), QPoint(55, 209)) << "pixels are truncated";

    const QImage shown = chart.Rendered();
    EXPECT_EQ(shown.pixel(96, 190), Over(kCurve, kBackground));
    EXPECT_EQ(shown.pixel(456, 50), Over(kCurve, kBackground));
    EXPECT_EQ(shown.pixel(276, 120), Over(kCurve, kBackground)) << "halfway";
    EXPECT_EQ(shown.pixel(95, 191), kBackground.rgb());
    EXPECT_EQ(shown.pixel(457, 49), kBackground.rgb());
}

struct PaintedSegment {
    double x0, y0, x1, y1;
    QColor colour;
};

// What a chart showing `segments` must look like: its look without data, with each segment
// painted on its own onto an empty plot, OR-ed over it where the plot holds data.
QImage PaintedOneByOne(const CCurveChart& chart, const QImage& withoutData,
                       const std::vector<PaintedSegment>& segments) {
    QImage plot(withoutData.size(), QImage::Format_RGB32);
    plot.fill(kBackground);
    for (const PaintedSegment& s : segments) {
        QPainter painter(&plot);
        painter.setPen(s.colour);
        painter.drawLine(chart.MapPoint(s.x0, s.y0), chart.MapPoint(s.x1, s.y1));
    }
    QImage shown = withoutData;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (plot.pixel(x, y) != kBackground.rgb())
                shown.setPixel(x, y, shown.pixel(x, y) | plot.pixel(x, y));
    return shown;
}

// Upright segments are written into the plot directly, the others painted: together they show
// what a painter shows, at the chart's edges and beyond them too, and in a colour seen through.
TEST_F(CurveChartTest, SegmentsShowWhatAPainterDrawsOneByOne) {
    const QImage withoutData = chart.Rendered();
    const QColor seeThrough(255, 255, 255, 128);
    const std::vector<PaintedSegment> segments = {
        {3, 10, 3, 80, kCurve},        {4, 80, 4, 10, kCurve},         {5, 50, 5, 50, kCurve},
        {6, -20, 6, 150, kCurve},      {7, 500, 7, 300, kCurve},       {-1.8, 0, -1.8, 50, kCurve},
        {-1.86, 0, -1.86, 50, kCurve}, {26.41, 0, 26.41, 50, kCurve},  {-5, 0, -5, 50, kCurve},
        {30, 0, 30, 50, kCurve},       {23.99, 0, 23.99, 100, kCurve}, {8, 20, 9, 70, kCurve},
        {9, 70, 9.02, 20, kCurve},     {0, 100, 24, 0, kCurve},        {12, 5, 12, 95, seeThrough},
        {13, 5, 14, 95, seeThrough},   {14, 40, 14, 60, Qt::green},    {3, 30, 3, 60, Qt::green},
    };
    for (const PaintedSegment& s : segments) {
        chart.SetCurveColour(s.colour, false);
        chart.AddSegment(s.x0, s.y0, s.x1, s.y1);
    }
    EXPECT_TRUE(chart.Rendered() == PaintedOneByOne(chart, withoutData, segments));
}

TEST_F(CurveChartTest, DataOverTheFrameShowsBothColoursOred) {
    chart.AddSegment(0, 100, 24, 100); // along the frame's top
    chart.AddSegment(0, 50, 24, 50);   // across the grid's middle row
    const QImage shown = chart.Rendered();
    EXPECT_EQ(shown.pixel(200, 10), Over(kCurve, kFrame));
    EXPECT_EQ(shown.pixel(200, 10), qRgb(200, 242, 255));
    EXPECT_EQ(shown.pixel(200, 110), Over(kCurve, kFrame)) << "a grid dot under the curve";
    EXPECT_EQ(shown.pixel(201, 110), Over(kCurve, kBackground));
}

TEST_F(CurveChartTest, EverySettingErasesTheDataButACurveColourWithoutRedraw) {
    chart.AddSegment(0, 50, 24, 50);
    chart.SetCurveColour(Qt::white, false);
    EXPECT_EQ(chart.Rendered().pixel(201, 110), Over(kCurve, kBackground));
    chart.AddSegment(0, 40, 24, 40);
    EXPECT_EQ(chart.Rendered().pixel(201, 130), QColor(Qt::white).rgb());

    chart.SetXTitle("Hours");
    EXPECT_EQ(chart.Rendered().pixel(201, 110), kBackground.rgb());
    EXPECT_EQ(chart.Rendered().pixel(201, 130), kBackground.rgb());
}

TEST_F(CurveChartTest, DataSurvivesShowingAndIsErasedByANewSize) {
    QWidget page;
    page.resize(700, 400);
    CCurveChart placed(&page);
    placed.Create(QRect(10, 10, 564, 235));
    placed.SetYRanges(0, 100, 0, 50, 0);
    placed.AddSegment(0, 50, 24, 50);
    page.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(placed.Rendered().pixel(201, 110), QColor(Qt::white).rgb());

    placed.resize(600, 300);
    QCoreApplication::processEvents();
    const QImage shown = placed.Rendered();
    EXPECT_EQ(shown.size(), QSize(600, 300));
    EXPECT_EQ(placed.Area().Right, 600 - 48);
    EXPECT_NE(shown.pixel(201, 110), QColor(Qt::white).rgb());
}

// A chart set up in one go draws its background once and all its data with one painter; shown
// after every step it draws them piece by piece. Each setting in turn comes last, so one that
// failed to mark the background for drawing anew would show its old value in the piecewise
// chart, and data added before a setting must be gone either way.
template <typename Chart> struct Setting {
    const char* what;
    std::function<void(Chart&)> apply;
};

// `addData(chart, afterEach)` adds the data, calling afterEach after each piece; `addStray`
// adds a piece the next setting erases.
template <typename Chart>
void ExpectOneGoDrawsWhatStepsDraw(
    const QRect& place, const std::vector<Setting<Chart>>& settings,
    const std::function<void(Chart&)>& addStray,
    const std::function<void(Chart&, std::function<void()>)>& addData) {
    Chart whole;
    whole.Create(place);
    for (const Setting<Chart>& setting : settings)
        setting.apply(whole);
    addData(whole, [] {});
    const QImage expected = whole.Rendered();

    for (size_t last = 0; last < settings.size(); ++last) {
        Chart stepwise;
        stepwise.Create(place);
        for (size_t i = 0; i < settings.size(); ++i)
            if (i != last) {
                settings[i].apply(stepwise);
                stepwise.Rendered();
            }
        // Gone with the last setting, whether drawn already or not.
        addStray(stepwise);
        stepwise.Rendered();
        addStray(stepwise);
        settings[last].apply(stepwise);
        stepwise.Rendered();
        addData(stepwise, [&] { stepwise.Rendered(); });

        EXPECT_TRUE(stepwise.Rendered() == expected) << settings[last].what << " last";
        EXPECT_EQ(LabelsOf(stepwise), LabelsOf(whole)) << settings[last].what << " last";
    }
}

TEST_F(ChartsTest, ACurveSetUpInOneGoShowsWhatItShowsDrawnStepByStep) {
    const std::vector<Setting<CCurveChart>> settings = {
        {"y ranges", [](CCurveChart& c) { c.SetYRanges(0, 8000, 0, 420.5, 0); }},
        {"x range", [](CCurveChart& c) { c.SetXRange(1.0, 31.99, 2); }},
        {"x title", [](CCurveChart& c) { c.SetXTitle("Days"); }},
        {"y titles", [](CCurveChart& c) { c.SetYTitles("Steps", "Calorie"); }},
        {"frame colour", [](CCurveChart& c) { c.SetFrameColour(kFrame); }},
        {"curve colour", [](CCurveChart& c) { c.SetCurveColour(kCurve, true); }},
        {"background", [](CCurveChart& c) { c.SetBackgroundColour(kBackground); }},
        {"day names",
         [](CCurveChart& c) {
             c.SetDayNames({"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"});
         }},
    };
    // A month of hours as the report draws it, with steps beyond the scale, a stretch in another
    // colour set without drawing the background anew, and a bar as the bar display draws them.
    const auto month = [](CCurveChart& chart, const std::function<void()>& afterEach) {
        double last = 0;
        for (int i = 1; i < 31 * 24; ++i) {
            const double steps = i % 24 < 7 ? 0 : std::fmod(i * 2654.435, 9000.0);
            if (i == 400)
                chart.SetCurveColour(Qt::yellow, false);
            if (i == 500)
                chart.SetCurveColour(kCurve, false);
            chart.AddSegment(1.0 + (i - 1) / 24.0, last, 1.0 + i / 24.0, steps);
            afterEach();
            last = steps;
        }
        chart.AddSegment(20.5, 3000, 20.5, 0);
        afterEach();
    };
    ExpectOneGoDrawsWhatStepsDraw<CCurveChart>(
        QRect(0, 0, 660, 214), settings, [](CCurveChart& c) { c.AddSegment(3, 0, 9, 8000); },
        month);
}

TEST_F(ChartsTest, ASleepChartSetUpInOneGoShowsWhatItShowsDrawnStepByStep) {
    const std::vector<Setting<CSleepChart>> settings = {
        {"y range", [](CSleepChart& c) { c.SetYRange(-50, 100, 0); }},
        {"x range", [](CSleepChart& c) { c.SetXRange(20, 27); }},
        {"x title", [](CSleepChart& c) { c.SetXTitle("Hours"); }},
        {"y title", [](CSleepChart& c) { c.SetYTitle("Tiefe"); }},
        {"band texts", [](CSleepChart& c) { c.SetBandTexts("Wach", "Schlaf", "Tiefschlaf"); }},
        {"dates", [](CSleepChart& c) { c.SetDateLabels("10/31", "11/ 1"); }},
        {"axis colour", [](CSleepChart& c) { c.SetAxisColour(kFrame); }},
        {"background", [](CSleepChart& c) { c.SetBackgroundColour(kBackground); }},
    };
    // Seven hours of minutes through all three bands, nearly two pixels each, so that a bar
    // runs over the dot of the minute before where the two share a column.
    const auto night = [](CSleepChart& chart, const std::function<void()>& afterEach) {
        for (int minute = 1; minute <= 7 * 60; ++minute) {
            const double depth = minute % 90 < 10 ? -50 : std::fmod(minute * 37.0, 150.0) - 50;
            chart.AddPoint(20 + minute / 60.0, depth);
            afterEach();
        }
    };
    ExpectOneGoDrawsWhatStepsDraw<CSleepChart>(
        QRect(0, 0, 810, 255), settings, [](CSleepChart& c) { c.AddPoint(22.5, 60); }, night);
}

struct XLabelCase {
    const char* view;
    double xMin, xMax;
    int style;
    std::vector<int> values;
};

TEST(ChartGeometry, XLabelsOfTheThreeViews) {
    const QStringList days{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const XLabelCase cases[] = {
        {"month", 1.0, 31.99, 2, {1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31}},
        {"day", 0.0, 24.0, 0, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24}},
        {"week", 0.0, 6.99, 1, {0, 1, 2, 3, 4, 5, 6}},
        {"narrow", 0.0, 5.0, 0, {0, 1, 2, 3, 4, 5}},
        {"backwards", 24.0, 0.0, 0, {}},
        {"endless", 0.0, 1e300 * 1e300, 0, {}},
    };
    for (const XLabelCase& c : cases)
        EXPECT_EQ(Values(CurveXLabels(c.xMin, c.xMax, c.style, days)), c.values) << c.view;

    const auto month = CurveXLabels(1.0, 31.99, 2, days);
    EXPECT_EQ(month.back().Text, "31");
    const auto week = CurveXLabels(0.0, 6.99, 1, days);
    EXPECT_EQ(week.front().Text, "Sun");
    EXPECT_EQ(week.back().Text, "Sat");
}

TEST_F(CurveChartTest, MonthLabelsAreWrittenUnderTheirDaysOnly) {
    chart.SetXRange(1.0, 31.99, 2);
    const QImage shown = chart.Rendered();
    const int top = chart.Area().Bottom + 4;
    for (int day = 1; day <= 31; day += 3) {
        const int x = chart.MapPoint(day, 0).x();
        EXPECT_TRUE(Marked(shown, QRect(x - 6, top, 13, 14), kBackground)) << day;
        if (day < 31) {
            const int between = chart.MapPoint(day + 1.5, 0).x();
            EXPECT_FALSE(Marked(shown, QRect(between - 4, top, 9, 14), kBackground)) << day;
        }
    }
}

TEST_F(CurveChartTest, WeekLabelsNameTheDays) {
    chart.SetDayNames({"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"});
    chart.SetXRange(0.0, 6.99, 1);
    const QImage shown = chart.Rendered();
    const int top = chart.Area().Bottom + 4;
    for (int day = 0; day < 7; ++day) {
        const int x = chart.MapPoint(day, 0).x();
        EXPECT_TRUE(Marked(shown, QRect(x - 6, top, 13, 14), kBackground)) << day;
    }
    const int pastSaturday = chart.MapPoint(6.6, 0).x();
    EXPECT_FALSE(Marked(shown, QRect(pastSaturday - 3, top, 7, 14), kBackground));
}

struct HourLabelCase {
    double from, to;
    std::vector<int> values;
    std::vector<QString> texts;
};

TEST(ChartGeometry, SleepHoursEverySecondOneBeyondADayAndWrappedAtMidnight) {
    const HourLabelCase cases[] = {
        {20, 26, {20, 21, 22, 23, 24, 25, 26}, {"20", "21", "22", "23", "0", "1", "2"}},
        {20,
         44,
         {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32,
          33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44},
         {}}, // exactly a day: every hour
        {20,
         46,
         {20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 46},
         {"20", "22", "0", "2", "4", "6", "8", "10", "12", "14", "16", "18", "20", "22"}},
        {-2, 1, {-2, -1, 0, 1}, {"22", "23", "0", "1"}},
    };
    for (const HourLabelCase& c : cases) {
        const auto labels = SleepHourLabels(c.from, c.to);
        EXPECT_EQ(Values(labels), c.values) << c.from << ".." << c.to;
        if (!c.texts.empty()) {
            std::vector<QString> texts;
            for (const AxisLabel& label : labels)
                texts.push_back(label.Text);
            EXPECT_EQ(texts, c.texts) << c.from << ".." << c.to;
        }
    }
}

// 810 × 255 from 20:00 to 09:00, depths -50 to 100: plot 24..804 × 70..220, one pixel a
// minute and one pixel a depth unit.
class SleepChartTest : public ChartsTest {
protected:
    SleepChartTest() {
        chart.Create(QRect(0, 0, 810, 255));
        chart.SetYRange(-50, 100, 0);
        chart.SetXRange(20, 33);
        chart.SetAxisColour(kFrame);
        chart.SetBackgroundColour(kBackground);
    }
    CSleepChart chart;
};

TEST_F(SleepChartTest, PlotAreaAndAxes) {
    const PlotArea area = chart.Area();
    EXPECT_EQ(area.Left, 24);
    EXPECT_EQ(area.Right, 810 - 6);
    EXPECT_EQ(area.Top, 70);
    EXPECT_EQ(area.Bottom, 220);
    const QImage shown = chart.Rendered();
    EXPECT_EQ(shown.pixel(24, 100), kFrame.rgb());
    EXPECT_EQ(shown.pixel(25, 100), kBackground.rgb());
    EXPECT_EQ(shown.pixel(400, 221), kFrame.rgb());
    EXPECT_EQ(shown.pixel(400, 220), kBackground.rgb());
}

// Smoothed white lettering over the dark background shows as white and mixes of the two only:
// OR-ing the plot's empty background over it made it lavender.
TEST_F(SleepChartTest, LegendTextsKeepTheirColour) {
    chart.SetBandTexts("Leichtschlaf", "Leichtschlaf", "Leichtschlaf");
    chart.AddPoint(21, 60); // data elsewhere still shows OR-ed
    const QImage shown = chart.Rendered();
    ASSERT_FALSE(chart.Labels().empty());
    const QRect box = chart.Labels().front().Box;
    int white = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            white += c == Qt::white ? 1 : 0;
            // A mix of white and (0, 0, 64): red and green equal, blue on the line between.
            EXPECT_EQ(c.red(), c.green()) << x << "," << y;
            EXPECT_NEAR(c.blue(), 64 + (255 - 64) * c.red() / 255.0, 2.0) << x << "," << y;
        }
    EXPECT_GT(white, 10) << "the letters are white where they are solid";
}

TEST_F(SleepChartTest, LegendBoxesInTheBandColours) {
    const QImage shown = chart.Rendered();
    EXPECT_EQ(shown.pixel(81 + 40, 28), Over(CSleepChart::kAwakeColour, kBackground));
    EXPECT_EQ(shown.pixel(4 * 81 + 40, 28), Over(CSleepChart::kSleepColour, kBackground));
    EXPECT_EQ(shown.pixel(7 * 81 + 40, 28), Over(CSleepChart::kDeepSleepColour, kBackground));
    EXPECT_EQ(shown.pixel(81 + 40, 19), kBackground.rgb());
    EXPECT_EQ(shown.pixel(81 + 40, 36), kBackground.rgb());
}

struct LegendCase {
    const char* what;
    int width;
    std::array<int, 3> texts;
    std::array<LegendEntry, 3> entries;
};

TEST(ChartGeometry, TheLegendKeepsItsPlacesWhileItsTextsFitAndSpreadsOtherwise) {
    const LegendCase cases[] = {
        {"short texts: boxes u wide at u, 4u and 7u",
         474,
         {40, 40, 70},
         {{{47, 47, 99}, {188, 47, 240}, {329, 47, 381}}}},
        {"a middle text running into the next box",
         474,
         {40, 100, 70},
         {{{27, 47, 79}, {146, 47, 198}, {325, 47, 377}}}},
        {"texts too long for whole boxes narrow them",
         474,
         {120, 120, 120},
         {{{8, 22, 35}, {163, 22, 190}, {318, 22, 345}}}},
    };
    for (const LegendCase& c : cases) {
        const auto entries = PlaceLegend(c.width, c.texts);
        EXPECT_EQ(entries, c.entries) << c.what;
        for (int i = 0; i < 3; ++i) {
            const int end = entries[i].TextLeft + c.texts[i];
            EXPECT_LE(end, i < 2 ? entries[i + 1].BoxLeft : c.width) << c.what << " entry " << i;
        }
    }
}

struct DepthCase {
    double depth;
    QColor band;
    int dotRow;
};

TEST_F(SleepChartTest, EachMinuteIsABarInItsBandToppedByAWhiteDot) {
    const DepthCase cases[] = {
        {50, CSleepChart::kAwakeColour, 120},      {49, CSleepChart::kSleepColour, 121},
        {4, CSleepChart::kSleepColour, 166},       {3, CSleepChart::kDeepSleepColour, 167},
        {-49, CSleepChart::kDeepSleepColour, 219},
    };
    int minute = 60;
    for (const DepthCase& c : cases) {
        minute += 30;
        const int column = 24 + minute;
        chart.AddPoint(20 + minute / 60.0, c.depth);
        const QImage shown = chart.Rendered();
        EXPECT_EQ(shown.pixel(column, c.dotRow), QColor(Qt::white).rgb()) << c.depth;
        EXPECT_EQ(shown.pixel(column, c.dotRow - 1), kBackground.rgb()) << c.depth;
        if (c.dotRow < 219) {
            EXPECT_EQ(shown.pixel(column, c.dotRow + 1), Over(c.band, kBackground)) << c.depth;
            EXPECT_EQ(shown.pixel(column, 219), Over(c.band, kBackground)) << c.depth;
        }
        EXPECT_EQ(shown.pixel(column, 221), kFrame.rgb()) << "the axis stays, " << c.depth;
    }
}

TEST_F(SleepChartTest, NotWornIsAOnePixelDeepSleepBarAtTheBottom) {
    chart.AddPoint(22.5, -50);
    const QImage shown = chart.Rendered();
    EXPECT_EQ(shown.pixel(174, 220), QColor(Qt::white).rgb());
    EXPECT_EQ(shown.pixel(174, 219), Over(CSleepChart::kDeepSleepColour, kBackground));
    EXPECT_EQ(shown.pixel(174, 218), kBackground.rgb());
    EXPECT_EQ(shown.pixel(174, 221), kFrame.rgb());
}

TEST_F(SleepChartTest, APointCoversTheColumnsOfItsMinute) {
    chart.SetXRange(20, 27);  // 780 / 7 pixels an hour, nearly two a minute
    chart.AddPoint(21.0, 60); // columns trunc(59 / 60 × 111.43) to trunc(111.43)
    const QImage shown = chart.Rendered();
    EXPECT_EQ(shown.pixel(24 + 108, 150), kBackground.rgb());
    for (int column : {24 + 109, 24 + 110, 24 + 111})
        EXPECT_EQ(shown.pixel(column, 150), Over(CSleepChart::kAwakeColour, kBackground));
    EXPECT_EQ(shown.pixel(24 + 112, 150), kBackground.rgb());

    chart.AddPoint(20.0, 60); // the first minute does not reach left of the axis
    EXPECT_EQ(chart.Rendered().pixel(23, 150), kBackground.rgb());
}

TEST_F(SleepChartTest, OnABlackBackgroundOnlyTheDotsAreDrawn) {
    chart.SetBackgroundColour(Qt::black);
    chart.AddPoint(22.5, 50);
    const QImage shown = chart.Rendered();
    EXPECT_EQ(shown.pixel(174, 120), QColor(Qt::white).rgb());
    EXPECT_EQ(shown.pixel(174, 150), QColor(Qt::black).rgb());
}

TEST_F(SleepChartTest, HourTicksEverySecondHourBeyondADay) {
    chart.SetXRange(20, 46); // 30 pixels an hour
    const QImage shown = chart.Rendered();
    for (int hour = 20; hour <= 46; ++hour) {
        const QRgb tick = shown.pixel(24 + (hour - 20) * 30, 223);
        if (hour % 2 == 0)
            EXPECT_EQ(tick, kFrame.rgb()) << hour;
        else
            EXPECT_EQ(tick, kBackground.rgb()) << hour;
    }
}

TEST_F(SleepChartTest, SettingsErasePointsAndAbsurdPointsAreHarmless) {
    chart.AddPoint(22.5, 50);
    chart.SetDateLabels("10/31", "11/ 1");
    EXPECT_EQ(chart.Rendered().pixel(174, 120), kBackground.rgb());

    chart.AddPoint(1e12, 1e12);
    chart.AddPoint(-1e12, -1e12);
    chart.AddPoint(std::numeric_limits<double>::quiet_NaN(), 50);
    chart.SetXRange(5, 5);
    chart.AddPoint(5, 50);
    EXPECT_EQ(chart.Rendered().size(), QSize(810, 255));
}

} // namespace
