#include "ui/charts/ChartWidget.h"

#include <QPainter>

ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartWidget::Create(const QRect& rect) {
    setGeometry(rect);
    Rebuild();
}

QSize ChartWidget::LayerSize() const {
    return size().expandedTo(QSize(1, 1));
}

void ChartWidget::Rebuild() {
    const QSize layerSize = LayerSize();
    background_ = QImage(layerSize, QImage::Format_RGB32);
    background_.fill(backgroundColour_);
    labels_.clear();
    DrawBackground(background_);
    plot_ = QImage(layerSize, QImage::Format_RGB32);
    plot_.fill(backgroundColour_);
    update();
}

void ChartWidget::FitLayers() {
    if (background_.size() != LayerSize())
        Rebuild();
}

QImage ChartWidget::Rendered() const {
    QImage combined = background_.copy();
    const QRgb empty = backgroundColour_.rgb() & 0xFFFFFFu;
    for (int y = 0; y < combined.height() && y < plot_.height(); ++y) {
        auto* shown = reinterpret_cast<QRgb*>(combined.scanLine(y));
        const auto* data = reinterpret_cast<const QRgb*>(plot_.constScanLine(y));
        for (int x = 0; x < combined.width() && x < plot_.width(); ++x)
            if ((data[x] & 0xFFFFFFu) != empty)
                shown[x] |= data[x];
    }
    return combined;
}

void ChartWidget::Text(QPainter& painter, QPoint at, const QString& text, TextAlign align,
                       TextBase base) {
    labels_.push_back({text, DrawChartText(painter, at, text, align, base)});
}

void ChartWidget::VerticalText(QPainter& painter, QPoint centre, const QString& text) {
    labels_.push_back({text, DrawVerticalText(painter, centre, text)});
}

void ChartWidget::paintEvent(QPaintEvent*) {
    // Combined off screen first: the window's own surface need not know raster operations.
    QPainter painter(this);
    painter.drawImage(0, 0, Rendered());
}

void ChartWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitLayers();
}

void SetPixelInside(QImage& image, int x, int y, QRgb colour) {
    if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
        image.setPixel(x, y, colour);
}
