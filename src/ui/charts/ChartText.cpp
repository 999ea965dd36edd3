#include "ui/charts/ChartText.h"

#include "ui/ProgramFonts.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

QFont ChartFont(const QString& family) {
    QFont font = NamedFont(family);
    font.setPixelSize(14);
    font.setWeight(QFont::Light);
    // Arial and Dotum have no light face, so their letters were always regular. A stand-in
    // that has one (DejaVu's extra-light, which fontconfig calls light) draws strokes too thin
    // to show their colour: it gives its regular face too.
    const QString face = QFontInfo(font).styleName();
    if (face.contains(QLatin1String("Light"), Qt::CaseInsensitive) ||
        face.contains(QLatin1String("Thin"), Qt::CaseInsensitive))
        font.setWeight(QFont::Normal);
    return font;
}

QFont FittedFont(QFont font, const QString& text, int room) {
    constexpr int kSmallest = 8;
    while (font.pixelSize() > kSmallest && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

QRect DrawChartText(QPainter& painter, QPoint at, const QString& text, TextAlign align,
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
    return metrics.tightBoundingRect(text).translated(x, baseline);
}

QRect DrawVerticalText(QPainter& painter, QPoint centre, const QString& text) {
    const QFontMetrics metrics(painter.font());
    painter.save();
    painter.translate(centre);
    painter.rotate(-90.0);
    // After the turn x runs up the widget and y to its right.
    const int width = metrics.horizontalAdvance(text);
    const int baseline = (metrics.ascent() - metrics.descent()) / 2;
    painter.drawText(QPoint(-width / 2, baseline), text);
    painter.restore();
    // Turned back: what runs right along the text runs up the widget, what lies below the
    // baseline lies right of it.
    const QRect ink = metrics.tightBoundingRect(text).translated(-width / 2, baseline);
    return QRect(centre.x() + ink.top(), centre.y() - ink.right(), ink.height(), ink.width());
}
