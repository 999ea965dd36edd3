#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include "ui/charts/ChartText.h"

#include <vector>

// A chart of two layers of the widget's size: the background (scales, labels, titles) and the
// plot, which collects the data drawn since the last setting. Where the plot holds data its
// pixel values are OR-ed over the background's, so the data never hides a grid dot or a label
// and vice versa; elsewhere the background shows as drawn (OR-ing the plot's empty background
// colour over smoothed lettering would tint it: white turned lavender).
//
// A setting marks the background for drawing anew and erases the data; data added is kept
// until needed. Both are drawn when the chart is painted or asked what it shows, so a set-up of
// many settings and points draws the background once and all points with one painter.
class ChartWidget : public QWidget {
    Q_OBJECT
public:
    // Places the chart over `rect` of its parent.
    void Create(const QRect& rect);
    // What the chart shows: the background, with the plot's data OR-ed over it.
    QImage Rendered() const;

    // A text of the background and the box it fills, for checking that each fits the chart.
    struct Label {
        QString Text;
        QRect Box;
    };
    const std::vector<Label>& Labels() const;

protected:
    explicit ChartWidget(QWidget* parent);

    // Draws the whole background onto `layer` (filled by the caller with the background colour)
    // and places the plot area the data is mapped into.
    virtual void DrawBackground(QImage& layer) = 0;
    // Draws the data added since the last call onto `plot`, oldest first, and forgets it.
    virtual void DrawAddedData(QImage& plot, const QImage& background) = 0;
    // A setting or a new size restarts the chart: the data added is gone, and the background
    // is to show the settings as they are now.
    virtual void Restart() = 0;

    // A setting changed: the background is drawn anew when next needed, and drawn data is gone.
    void Invalidate();
    // Erases the data when the widget's size has changed since the layers were made.
    void FitLayers();
    // Data was added: the chart is painted again (once, however many points come before).
    void DataAdded();
    // Draws what is due: the background after a setting or a new size, then the data added.
    void Prepare() const;

    // Draws a text of the background (ChartText.h) and remembers where.
    void Text(QPainter& painter, QPoint at, const QString& text, TextAlign align, TextBase base);
    void VerticalText(QPainter& painter, QPoint centre, const QString& text);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    QColor backgroundColour_{Qt::black};

private:
    QSize LayerSize() const;
    void Draw();
    // The layers combined, drawn first where due.
    const QImage& Shown();

    QSize size_;                // the size the settings and the data are for
    bool backgroundDue_ = true; // a setting or a new size came since the background was drawn
    bool dataDue_ = false;      // data was added since the plot was drawn
    bool shownDue_ = true;      // a layer changed since they were combined
    QImage background_;
    QImage plot_;
    QImage shown_;
    std::vector<Label> labels_;
};
