#include "ui/charts/ChartWidget.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// A layer of `size` to draw over: the one there when no copy handed out still shares it (a new
// one each time costs the system fresh pages to clear).
void Reuse(QImage& layer, QSize size) {
    if (layer.size() != size || !layer.isDetached())
        layer = QImage(size, QImage::Format_RGB32);
}

// One row of what the chart shows: the background, OR-ed with the plot where it holds data.
// Four pixels a step, without branches, so the compiler can use the processor's vector unit.
void CombineRow(const QRgb* background, const QRgb* plot, QRgb* shown, int width, QRgb empty) {
    using Four = std::uint32_t __attribute__((vector_size(16)));
    static_assert(sizeof(QRgb) == sizeof(std::uint32_t));
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        Four data, under;
        std::memcpy(&data, plot + x, sizeof data);
        std::memcpy(&under, background + x, sizeof data);
        const Four held = reinterpret_cast<Four>((data & 0xFFFFFFu) != empty);
        const Four out = under | (data & held);
        std::memcpy(shown + x, &out, sizeof out);
    }
    for (; x < width; ++x) {
        const QRgb data = plot[x];
        shown[x] = background[x] | ((data & 0xFFFFFFu) != empty ? data : 0u);
    }
}

} // namespace

ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartWidget::Create(const QRect& rect) {
    setGeometry(rect);
    Invalidate();
}

QSize ChartWidget::LayerSize() const {
    return size().expandedTo(QSize(1, 1));
}

void ChartWidget::Invalidate() {
    backgroundDue_ = true;
    dataDue_ = false;
    Restart();
    update();
}

void ChartWidget::FitLayers() {
    if (size_ == LayerSize())
        return;
    size_ = LayerSize();
    backgroundDue_ = true;
    dataDue_ = false;
    Restart();
}

void ChartWidget::DataAdded() {
    if (!dataDue_)
        update();
    dataDue_ = true;
}

void ChartWidget::Prepare() const {
    // The layers only cache what the settings and the data added describe: drawing them leaves
    // what the chart shows as it was.
    const_cast<ChartWidget*>(this)->Draw();
}

void ChartWidget::Draw() {
    FitLayers();
    if (backgroundDue_) {
        Reuse(background_, size_);
        background_.fill(backgroundColour_);
        labels_.clear();
        DrawBackground(background_);
        Reuse(plot_, size_);
        plot_.fill(backgroundColour_);
        backgroundDue_ = false;
        shownDue_ = true;
    }
    if (dataDue_) {
        DrawAddedData(plot_, background_);
        dataDue_ = false;
        shownDue_ = true;
    }
}

const QImage& ChartWidget::Shown() {
    Draw();
    if (!shownDue_)
        return shown_;
    Reuse(shown_, size_);
    const QRgb empty = backgroundColour_.rgb() & 0xFFFFFFu;
    const int width = background_.width();
    for (int y = 0; y < background_.height(); ++y)
        CombineRow(reinterpret_cast<const QRgb*>(background_.constScanLine(y)),
                   reinterpret_cast<const QRgb*>(plot_.constScanLine(y)),
                   reinterpret_cast<QRgb*>(shown_.scanLine(y)), width, empty);
    shownDue_ = false;
    return shown_;
}

QImage ChartWidget::Rendered() const {
    return const_cast<ChartWidget*>(this)->Shown();
}

const std::vector<ChartWidget::Label>& ChartWidget::Labels() const {
    Prepare();
    return labels_;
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
    const QImage& shown = Shown();
    QPainter painter(this);
    painter.drawImage(0, 0, shown);
}

void ChartWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitLayers();
}
