#pragma once

#include "ui/charts/ChartGeometry.h"
#include "ui/charts/ChartWidget.h"

#include <vector>

// The sleep dialog's chart: a legend of the three sleep bands, hour and date labels, and one
// bar per minute in the colour of its band, topped by a white dot at the minute's depth.
// Every setting erases the bars (the background is drawn anew when next shown).
class CSleepChart : public ChartWidget {
    Q_OBJECT
public:
    static inline const QColor kAwakeColour{255, 160, 80};
    static inline const QColor kSleepColour{120, 250, 120};
    static inline const QColor kDeepSleepColour{100, 150, 250};
    static inline const QColor kDotColour{255, 255, 255};

    explicit CSleepChart(QWidget* parent = nullptr);

    void SetYRange(double yMin, double yMax, int decimals);
    void SetXRange(double xMinHours, double xMaxHours);
    void SetXTitle(const QString& title);
    void SetYTitle(const QString& title);
    void SetBandTexts(const QString& awake, const QString& sleep, const QString& deepSleep);
    void SetDateLabels(const QString& start, const QString& end);
    void SetAxisColour(const QColor& colour);
    void SetBackgroundColour(const QColor& colour);
    // The curve chart's counterpart; the bars have fixed colours, so it changes nothing.
    void SetCurveColour(const QColor& colour, bool redraw);

    // One minute ending at `xHours`, as deep as `depth`.
    void AddPoint(double xHours, double depth);

    PlotArea Area() const;
    static QColor BandColour(double depth);

protected:
    void DrawBackground(QImage& layer) override;
    void DrawAddedData(QImage& plot, const QImage& background) override;
    void Restart() override;

private:
    struct Minute {
        double XHours;
        double Depth;
    };

    void DrawMinute(QImage& plot, const QImage& background, const Minute& minute) const;
    void DrawLegend(QPainter& painter, int width);
    void DrawLabels(QPainter& painter);

    double yMin_ = 0.0, yMax_ = 100.0;
    int yDecimals_ = 3;
    double xMin_ = 0.0, xMax_ = 24.0;
    QColor axisColour_{0, 255, 255};
    QString xTitle_;
    QString yTitle_ = QStringLiteral("SLEEP DEPTH");
    QString awakeText_ = QStringLiteral("Awake");
    QString sleepText_ = QStringLiteral("Sleep");
    QString deepSleepText_ = QStringLiteral("Deep Sleep");
    QString startDate_ = QStringLiteral("00/00");
    QString endDate_ = QStringLiteral("00/00");

    PlotArea area_;
    AxisScale x_;
    AxisScale y_;
    std::vector<Minute> added_;
};
