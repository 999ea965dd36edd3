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
    QPainter painter(&combined);
    painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    painter.drawImage(0, 0, plot_);
    return combined;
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
