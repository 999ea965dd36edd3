/*
 * Draws text as seven-segment characters with round-capped pen strokes on an off-screen buffer.
 * Each character maps to a bit pattern of segments, and the thickness t and segment length L come
 * from the height, so the digits scale with the control. Characters step 3t + L apart, a colon
 * only t + L.
 */
#include "ui/widgets/CLedDigits.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace {

// Bit 0x80 is segment a, 0x40 b, 0x20 c, 0x10 d, 0x08 e, 0x04 f, 0x02 g.
int SegmentPattern(QChar c) {
    // Indexed by the digit's value; '-' has one segment and any other character none, so it is
    // drawn blank yet still takes a digit's width.
    static constexpr int kDigits[] = {0xFC, 0x60, 0xDA, 0xF2, 0x66, 0xB6, 0xBE, 0xE0, 0xFE, 0xF6};
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return kDigits[c.unicode() - '0'];
    if (c == QLatin1Char('-'))
        return 0x02;
    return 0;
}

} // namespace

CLedDigits::CLedDigits(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CLedDigits::SetBackgroundColor(const QColor& colour) {
    background_ = colour.isValid() ? colour : palette().color(QPalette::Button);
    update();
}

void CLedDigits::SetSegmentColor(const QColor& colour) {
    segment_ = colour.isValid() ? colour : palette().color(QPalette::ButtonText);
    update();
}

void CLedDigits::SetText(const QString& text) {
    text_ = text;
    update();
}

int CLedDigits::Thickness(int height) {
    // Truncates toward zero: a height of 40 gives t = 2 (from 2.8) and L = 12.
    return std::max(1, static_cast<int>(height * 0.07));
}

int CLedDigits::SegmentLength(int height) {
    return std::max(1, static_cast<int>(height * 0.3));
}

int CLedDigits::StartX(int width, int height, int characters) {
    int t = Thickness(height);
    // Width 120, height 40 and five characters count 18 each, so the text starts at (120 − 90) ÷ 2
    // = 15.
    int L = SegmentLength(height);
    // A text wider than the control starts at its left edge rather than off it.
    return std::max(0, (width - characters * (3 * t + L)) / 2);
}

void CLedDigits::DrawCharacter(QPainter& painter, QChar c, int x, int y, int t, int L) const {
    if (c == QLatin1Char(':')) {
        // A colon is two strokes 2 pixels long at x + 2t, one starting at y + L and one at y + t +
        // 2L.
        painter.drawLine(x + 2 * t, y + L, x + 2 * t, y + L + 2);
        painter.drawLine(x + 2 * t, y + t + 2 * L, x + 2 * t, y + t + 2 * L + 2);
        return;
    }
    const int pattern = SegmentPattern(c);
    struct Segment {
        int bit, x1, y1, x2, y2;
    };
    // The rows are a at y + t, g at y + 3t + L and d at y + 5t + 2L; the verticals b, f and c, e
    // each span L between them.
    const Segment segments[] = {
        {0x80, x + 2 * t, y + t, x + L, y + t},                         // a
        {0x40, x + t + L, y + 2 * t, x + t + L, y + 2 * t + L},         // b
        {0x20, x + t + L, y + 4 * t + L, x + t + L, y + 4 * t + 2 * L}, // c
        {0x10, x + 2 * t, y + 5 * t + 2 * L, x + L, y + 5 * t + 2 * L}, // d
        {0x08, x + t, y + 4 * t + L, x + t, y + 4 * t + 2 * L},         // e
        {0x04, x + t, y + 2 * t, x + t, y + 2 * t + L},                 // f
        {0x02, x + 2 * t, y + 3 * t + L, x + L, y + 3 * t + L},         // g
    };
    for (const Segment& s : segments)
        if (pattern & s.bit)
            painter.drawLine(s.x1, s.y1, s.x2, s.y2);
}

void CLedDigits::paintEvent(QPaintEvent*) {
    // Drawn off screen first so a changing clock never flickers.
    QPixmap buffer(size() * devicePixelRatio());
    // Sized in device pixels so the buffer stays sharp on high-density screens.
    buffer.setDevicePixelRatio(devicePixelRatio());
    // Covers every pixel, as the WA_OpaquePaintEvent set in the constructor requires, since Qt
    // then skips erasing before the paint.
    buffer.fill(background_);
    {
        QPainter painter(&buffer);
        const int t = Thickness(height());
        const int L = SegmentLength(height());
        painter.setPen(QPen(segment_, t, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        int x = StartX(width(), height(), static_cast<int>(text_.size()));
        const int y = 1;
        for (QChar c : text_) {
            DrawCharacter(painter, c, x, y, t, L);
            x += c == QLatin1Char(':') ? t + L : 3 * t + L;
        }
    }
    QPainter(this).drawPixmap(0, 0, buffer);
}
