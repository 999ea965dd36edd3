#include "ui/charts/ChartText.h"

#include "ui/ProgramFonts.h"

#include <QFontMetrics>
#include <QPainter>

QFont ChartFont(const QString& family) {
    QFont font = NamedFont(family);
    font.setPixelSize(14);
    font.setWeight(QFont::Light);
    return font;
}

void DrawChartText(QPainter& painter, QPoint at, const QString& text, TextAlign align,
                   TextBase base) {
    const QFontMetrics metrics(painter.font());
    const int width = metrics.horizontalAdvance(text);
    int x = at.x();
    if (align == TextAlign::Centre)
        x -= width / 2;
    else if (align == TextAlign::Right)
        x -= width;
    const int baseline = base == TextBase::Top ? at.y() + metrics.ascent() : at.y();
    painter.drawText(QPoint(x, baseline), text);
}

void DrawVerticalText(QPainter& painter, QPoint centre, const QString& text) {
    const QFontMetrics metrics(painter.font());
    painter.save();
    painter.translate(centre);
    painter.rotate(-90.0);
    // After the turn x runs up the widget and y to its right.
    const int width = metrics.horizontalAdvance(text);
    painter.drawText(QPoint(-width / 2, (metrics.ascent() - metrics.descent()) / 2), text);
    painter.restore();
}
