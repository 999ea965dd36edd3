/*
 * Paints a label's text itself in its own colour, font and optional background, wrapping or
 * shrinking it to fit. Setters store a value and call update() only when their redraw flag asks;
 * those that change the font also call updateGeometry so layouts ask sizeHint again. Each paint
 * rebuilds the font in OwnFont, lets DrawnFont scale it down for a wrapping label, and has LinesIn
 * break the text at that size. sizeHint measures the unscaled font on one line, and a set icon
 * replaces the text in painting.
 */
#include "ui/widgets/CColorStatic.h"

#include "ui/ProgramFonts.h"
#include "ui/TextRoom.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace {

constexpr int kFaceNameLength = 31;

// Rounds a × b ÷ c to the nearest whole number, halves away from zero.
int MulDiv(int a, int b, int c) {
    // Widened to 64 bits so points × dpi cannot overflow; 11 points at 96 dpi gives 1056, plus
    // half of 72 is 1092, and 1092 ÷ 72 = 15 pixels.
    long long product = static_cast<long long>(a) * b;
    long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

} // namespace

CColorStatic::CColorStatic(QWidget* parent) : CColorStatic(false, QString(), parent) {}

CColorStatic::CColorStatic(const QString& text, QWidget* parent)
    : CColorStatic(false, text, parent) {}

// The text colour is copied from the palette's button text at construction, so later palette
// changes do not reach it.
CColorStatic::CColorStatic(bool alwaysOpaque, const QString& text, QWidget* parent)
    : QLabel(text, parent), alwaysOpaque_(alwaysOpaque),
      textColour_(palette().color(QPalette::ButtonText)) {
    // A plain label wraps from the top; callers centre it vertically to make it one line.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// Lets a caller make several changes with redraw false and repaint once.
void CColorStatic::Redraw(bool redraw) {
    if (redraw)
        update();
}

void CColorStatic::SetTextColor(const QColor& colour, bool redraw) {
    textColour_ = colour;
    Redraw(redraw);
}

void CColorStatic::SetBackgroundColor(const QColor& colour, bool redraw) {
    background_ = colour;
    Redraw(redraw);
}

bool CColorStatic::IsOpaque() const {
    // Only the RGB channels count, so black at any alpha stays transparent unless the label was
    // built always opaque.
    return alwaysOpaque_ || (background_.rgb() & 0xFFFFFF) != 0;
}

void CColorStatic::SetBold(bool bold, bool redraw) {
    bold_ = bold;
    // The size hint depends on the weight.
    updateGeometry();
    Redraw(redraw);
}

void CColorStatic::SetFont(const QString& faceName, int points, bool redraw) {
    faceName_ = faceName.left(kFaceNameLength);
    points_ = std::max(1, points);
    // Once a font is set, an unset weight becomes explicitly normal, so OwnFont stops keeping the
    // base font's weight.
    if (!bold_)
        bold_ = false;
    updateGeometry();
    Redraw(redraw);
}

QFont CColorStatic::OwnFont() const {
    QFont own = faceName_.isEmpty() ? font() : NamedFont(faceName_);
    // Converted with the widget's logical dpi, at least 1 pixel.
    if (points_ > 0)
        own.setPixelSize(std::max(1, MulDiv(points_, logicalDpiY(), 72)));
    if (bold_)
        own.setWeight(*bold_ ? QFont::Bold : QFont::Normal);
    return own;
}

int CColorStatic::TextFlags() const {
    int flags = Qt::AlignLeft;
    if (alignment() & Qt::AlignHCenter)
        flags = Qt::AlignHCenter;
    else if (alignment() & Qt::AlignRight)
        flags = Qt::AlignRight;
    // A wrapping label's lines are broken by LinesIn, between words only.
    flags |= Wraps() ? Qt::AlignTop : (Qt::AlignVCenter | Qt::TextSingleLine);
    return flags;
}

void CColorStatic::SetShrinkToFit(int smallestPoints) {
    // Negative values become 0, which turns shrinking off.
    smallestPoints_ = std::max(0, smallestPoints);
    update();
}

QStringList CColorStatic::LinesIn(const QFont& font) const {
    return BreakLines(text(), QFontMetrics(font), contentsRect().width() - std::abs(offsetX_));
}

QFont CColorStatic::DrawnFont() const {
    QFont font = OwnFont();
    if (!Wraps() || smallestPoints_ <= 0 || text().isEmpty())
        return font;
    const int room = contentsRect().width() - std::abs(offsetX_);
    // With no size set, shrinking starts from the base font's point size, or from 1 when that font
    // is sized in pixels and reports -1.
    const int from = points_ > 0 ? points_ : std::max(1, font.pointSize());
    // Steps down a point at a time and keeps the first size where every line fits across and all
    // lines fit down; if none fits, the font ends at smallestPoints_, and if the start is already
    // below it, the font is left as it was.
    for (int points = from; points >= smallestPoints_; --points) {
        font.setPixelSize(std::max(1, MulDiv(points, logicalDpiY(), 72)));
        const QFontMetrics metrics(font);
        const QStringList lines = LinesIn(font);
        bool fits = static_cast<int>(lines.size()) * metrics.height() <=
                    contentsRect().height() - std::abs(offsetY_);
        for (const QString& line : lines)
            fits = fits && metrics.horizontalAdvance(line) <= room;
        if (fits)
            break;
    }
    return font;
}

QStringList CColorStatic::DrawnLines() const {
    return Wraps() ? LinesIn(DrawnFont()) : QStringList{text()};
}

QSize CColorStatic::sizeHint() const {
    if (!icon_.isNull() || text().isEmpty())
        return QLabel::sizeHint();
    const QFontMetrics metrics(OwnFont());
    // Unwrapped: a wrapping label needs this much to keep its text on one line.
    const QRect needed = metrics.boundingRect(QRect(), TextFlags() & ~Qt::TextWordWrap, text());
    const QMargins margins = contentsMargins();
    // Text 80 × 15 with offset (-3, 2) and margins of 2 all round gives 87 × 21.
    return QSize(needed.width() + std::abs(offsetX_) + margins.left() + margins.right(),
                 needed.height() + std::abs(offsetY_) + margins.top() + margins.bottom());
}

QSize CColorStatic::minimumSizeHint() const {
    // Same as sizeHint, so a layout never squeezes the label below one line of its text.
    return sizeHint();
}

void CColorStatic::SetTextOffset(int x, int y) {
    offsetX_ = x;
    offsetY_ = y;
    update();
}

void CColorStatic::SetIcon(const QIcon& icon) {
    icon_ = icon;
    update();
}

void CColorStatic::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!icon_.isNull()) {
        // The icon is drawn at the style's large-icon size, centred on the whole widget rect,
        // ignoring margins and offset.
        int side = style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, this);
        QRect where(0, 0, side, side);
        where.moveCenter(rect().center());
        icon_.paint(&painter, where);
        return;
    }
    const QFont font = DrawnFont();
    painter.setFont(font);
    painter.setPen(textColour_);
    // Opaque mode fills behind the glyphs with background_ as drawText runs; otherwise only the
    // glyphs are painted.
    if (IsOpaque()) {
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(background_);
    }
    // Joined with newlines so drawText keeps exactly the breaks LinesIn chose with the same font.
    const QString shown = Wraps() ? LinesIn(font).join(QLatin1Char('\n')) : text();
    painter.drawText(contentsRect().translated(offsetX_, offsetY_), TextFlags(), shown);
}
