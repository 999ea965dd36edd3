#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include "ui/charts/ChartText.h"

#include <vector>

// A chart of two layers of the widget's size: the background (scales, labels, titles), drawn
// anew on every setting, and the plot, which collects the data drawn since. Where the plot holds
// data its pixel values are OR-ed over the background's, so the data never hides a grid dot or a
// label and vice versa; elsewhere the background shows as drawn (OR-ing the plot's empty
// background colour over smoothed lettering would tint it: white turned lavender).
class ChartWidget : public QWidget {
    Q_OBJECT
public:
    // Places the chart over `rect` of its parent and draws its background.
    void Create(const QRect& rect);
    // What the chart shows: the background, with the plot's data OR-ed over it.
    QImage Rendered() const;

    // A text of the background and the box it fills, for checking that each fits the chart.
    struct Label {
        QString Text;
        QRect Box;
    };
    const std::vector<Label>& Labels() const { return labels_; }

protected:
    explicit ChartWidget(QWidget* parent);

    // Draws the whole background onto `layer` (filled by the caller with the background colour).
    virtual void DrawBackground(QImage& layer) = 0;
    // Draws the background anew and clears the plot layer: drawn data is gone.
    void Rebuild();
    // Rebuilds when the widget's size has changed since the layers were made.
    void FitLayers();
    const QImage& BackgroundLayer() const { return background_; }
    // Draws a text of the background (ChartText.h) and remembers where.
    void Text(QPainter& painter, QPoint at, const QString& text, TextAlign align, TextBase base);
    void VerticalText(QPainter& painter, QPoint centre, const QString& text);
    QImage& PlotLayer() { return plot_; }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    QColor backgroundColour_{Qt::black};

private:
    QSize LayerSize() const;

    QImage background_;
    QImage plot_;
    std::vector<Label> labels_;
};

// Sets one pixel of `image` when it lies inside.
void SetPixelInside(QImage& image, int x, int y, QRgb colour);
