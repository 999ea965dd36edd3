#include "ui/charts/ChartText.h"

#include "ui/ProgramFonts.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>

#include <utility>
#include <vector>

namespace {

struct Measure {
    int Width = 0; // the advance
    QRect Ink;     // the letters' box, from the start of the baseline
};

// What `text` measures in `font`. A chart draws the same labels on every set-up, and each
// measuring shapes the text anew; so each text is measured once per font (the fonts differ by
// language, so a change of language measures anew; sized in pixels, they measure alike on
// every device).
Measure Measured(const QFont& font, const QString& text) {
    static QHash<QString, std::vector<std::pair<QFont, Measure>>> known;
    constexpr qsizetype kMostTexts = 512;
    auto& fonts = known[text];
    for (const auto& [measuredIn, measure] : fonts)
        if (measuredIn == font)
            return measure;
    if (known.size() > kMostTexts) {
        known.clear();
        return Measured(font, text);
    }
    const QFontMetrics metrics(font);
    const Measure measure{metrics.horizontalAdvance(text), metrics.tightBoundingRect(text)};
    fonts.emplace_back(font, measure);
    return measure;
}

} // namespace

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
    while (font.pixelSize() > kSmallest && Measured(font, text).Width > room)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

QRect DrawChartText(QPainter& painter, QPoint at, const QString& text, TextAlign align,
                    TextBase base) {
    const QFontMetrics metrics(painter.font());
    const Measure measure = Measured(painter.font(), text);
    int x = at.x();
    if (align == TextAlign::Centre)
        x -= measure.Width / 2;
    else if (align == TextAlign::Right)
        x -= measure.Width;
    const int baseline = base == TextBase::Top ? at.y() + metrics.ascent() : at.y();
    painter.drawText(QPoint(x, baseline), text);
    return measure.Ink.translated(x, baseline);
}

QRect DrawVerticalText(QPainter& painter, QPoint centre, const QString& text) {
    const QFontMetrics metrics(painter.font());
    const Measure measure = Measured(painter.font(), text);
    painter.save();
    painter.translate(centre);
    painter.rotate(-90.0);
    // After the turn x runs up the widget and y to its right.
    const int width = measure.Width;
    const int baseline = (metrics.ascent() - metrics.descent()) / 2;
    painter.drawText(QPoint(-width / 2, baseline), text);
    painter.restore();
    // Turned back: what runs right along the text runs up the widget, what lies below the
    // baseline lies right of it.
    const QRect ink = measure.Ink.translated(-width / 2, baseline);
    return QRect(centre.x() + ink.top(), centre.y() - ink.right(), ink.height(), ink.width());
}
