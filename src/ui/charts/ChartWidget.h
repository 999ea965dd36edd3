#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// A chart of two layers of the widget's size: the background (scales, labels, titles), drawn
// anew on every setting, and the plot, which collects the data drawn since. They are combined
// by OR-ing the pixel values, so the data never hides a grid dot or a label and vice versa.
class ChartWidget : public QWidget {
    Q_OBJECT
public:
    // Places the chart over `rect` of its parent and draws its background.
    void Create(const QRect& rect);
    // What the chart shows: the background OR-ed with the plot.
    QImage Rendered() const;

protected:
    explicit ChartWidget(QWidget* parent);

    // Draws the whole background onto `layer` (filled by the caller with the background colour).
    virtual void DrawBackground(QImage& layer) = 0;
    // Draws the background anew and clears the plot layer: drawn data is gone.
    void Rebuild();
    // Rebuilds when the widget's size has changed since the layers were made.
    void FitLayers();
    const QImage& BackgroundLayer() const { return background_; }
    QImage& PlotLayer() { return plot_; }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    QColor backgroundColour_{Qt::black};

private:
    QSize LayerSize() const;

    QImage background_;
    QImage plot_;
};

// Sets one pixel of `image` when it lies inside.
void SetPixelInside(QImage& image, int x, int y, QRgb colour);
