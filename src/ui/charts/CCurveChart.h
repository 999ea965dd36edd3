#pragma once

#include "ui/charts/ChartGeometry.h"
#include "ui/charts/ChartWidget.h"

#include <QStringList>

#include <vector>

// The report page's step curve: a left scale the data is drawn against, a right scale that is
// only labelled, an x scale of numbers or day names, and segments drawn in the curve colour.
// Every setting erases the data (the background is drawn anew when next shown), so owners set
// everything first.
class CCurveChart : public ChartWidget {
    Q_OBJECT
public:
    explicit CCurveChart(QWidget* parent = nullptr);

    void SetYRanges(double yMin, double yMax, double rightMin, double rightMax, int yDecimals);
    // Style 1 labels the days of a week, any other style numbers.
    void SetXRange(double xMin, double xMax, int labelStyle);
    void SetXTitle(const QString& title);
    void SetYTitles(const QString& left, const QString& right);
    void SetFrameColour(const QColor& colour);
    // The background is drawn anew (with the right title in the new colour) only when `redraw`.
    void SetCurveColour(const QColor& colour, bool redraw);
    void SetBackgroundColour(const QColor& colour);
    // The labels of the week style, Sunday first ("Sun" to "Sat" until set).
    void SetDayNames(const QStringList& names);

    // A straight line in the curve colour on the plot layer; nothing else is drawn anew.
    void AddSegment(double x0, double y0, double x1, double y1);

    PlotArea Area() const;
    // The pixel of a point of the data.
    QPoint MapPoint(double x, double y) const;

protected:
    void DrawBackground(QImage& layer) override;
    void DrawAddedData(QImage& plot, const QImage& background) override;
    void Restart() override;

private:
    struct Segment {
        double X0, Y0, X1, Y1;
        QRgb Colour; // the curve colour when it was added, with its alpha
    };

    QPoint Map(double x, double y) const;
    void DrawLabels(QPainter& painter, int width);

    double yMin_ = 0.0, yMax_ = 100.0;
    int yDecimals_ = 3;
    double rightMin_ = 0.0, rightMax_ = 100.0;
    double xMin_ = 0.0, xMax_ = 24.0;
    int xLabelStyle_ = 0;
    QString xTitle_ = QStringLiteral("Samples");
    QString leftTitle_ = QStringLiteral("Y units");
    QString rightTitle_ = QStringLiteral("Y units");
    QColor frameColour_{0, 255, 255};
    QColor curveColour_{255, 255, 255};
    // The right title's: the curve colour when the background was last asked for.
    QColor titleColour_{255, 255, 255};
    QColor rightLabelColour_{200, 100, 100};
    QStringList dayNames_{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

    PlotArea area_;
    AxisScale x_;
    AxisScale y_;
    std::vector<Segment> added_;
};
