/*
 * Paints the bar itself: the filled and empty parts meet at FilledWidth, which comes from the
 * position's fraction of the range, and the text is drawn twice, each time clipped to one part.
 * SetPos repaints at once only when the filled width in pixels differs from drawnWidth_, the width
 * last drawn. SetRange and resizeEvent set drawnWidth_ to -1, so the next SetPos always repaints.
 * The colour and text setters only schedule a paint with update().
 */
#include "ui/widgets/CTextProgressCtrl.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>

CTextProgressCtrl::CTextProgressCtrl(QWidget* parent)
    : QWidget(parent), barColour_(palette().color(QPalette::Highlight)),
      backgroundColour_(palette().color(QPalette::Base)),
      textColour_(palette().color(QPalette::Highlight)),
      textOverBarColour_(palette().color(QPalette::Base)) {}

double CTextProgressCtrl::Fraction() const {
    if (minimum_ >= maximum_)
        return 0.0;
    return (static_cast<double>(position_) - minimum_) / (static_cast<double>(maximum_) - minimum_);
}

int CTextProgressCtrl::FilledWidth() const {
    // The cast truncates: 0.3 of a 250-pixel bar is 75 pixels, and 0.333 of a 100-pixel bar is 33.
    return static_cast<int>(Fraction() * width());
}

int CTextProgressCtrl::SetPos(int position) {
    const int previous = position_;
    // Like the platform's progress bar, the position stays inside the range.
    position_ = minimum_ < maximum_ ? std::clamp(position, minimum_, maximum_) : position;
    const int filled = FilledWidth();
    // With range 0..1000 on a 100-pixel bar, positions 500 to 509 all fill 50 pixels, so only the
    // first of them repaints; repaint() paints before it returns, unlike update().
    if (filled != drawnWidth_) {
        drawnWidth_ = filled;
        repaint();
    }
    return previous;
}

void CTextProgressCtrl::SetRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    if (minimum_ < maximum_)
        position_ = std::clamp(position_, minimum_, maximum_);
    // -1 matches no real width, so the next SetPos repaints even when its width equals the one
    // drawn last.
    drawnWidth_ = -1;
    update();
}

void CTextProgressCtrl::ShowText(bool show) {
    if (show == showText_)
        return;
    showText_ = show;
    update();
}

void CTextProgressCtrl::SetBarColor(const QColor& colour) {
    barColour_ = colour;
    update();
}

void CTextProgressCtrl::SetBackgroundColor(const QColor& colour) {
    backgroundColour_ = colour;
    update();
}

void CTextProgressCtrl::SetTextColor(const QColor& colour) {
    textColour_ = colour;
    update();
}

void CTextProgressCtrl::SetTextOverBarColor(const QColor& colour) {
    textOverBarColour_ = colour;
    update();
}

void CTextProgressCtrl::SetText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    update();
}

QString CTextProgressCtrl::ShownText() const {
    if (!text_.isEmpty())
        return text_;
    // The percentage is truncated: 0.999 shows "99%", and an empty range shows "0%".
    return QString("%1%").arg(static_cast<int>(Fraction() * 100));
}

void CTextProgressCtrl::resizeEvent(QResizeEvent*) {
    // The stored width described the old size, so -1 makes the next SetPos repaint.
    drawnWidth_ = -1;
}

void CTextProgressCtrl::paintEvent(QPaintEvent*) {
    ++paintCount_;
    // An empty or inverted range leaves the widget unpainted, background included.
    if (minimum_ >= maximum_)
        return;
    const QRect client = rect();
    const int split = client.left() + FilledWidth();
    const QRect filled(client.left(), client.top(), split - client.left(), client.height());
    // QRect::right() is left + width - 1, hence the + 1: on a 100-pixel bar that is 30 pixels
    // full, the empty part starts at 30 and is 70 wide.
    const QRect empty(split, client.top(), client.right() + 1 - split, client.height());

    // Drawn off screen and copied in one step, so the bar never flickers.
    QPixmap buffer(size() * devicePixelRatio());
    // The buffer is sized in device pixels, and setting the ratio lets the painter keep working in
    // logical pixels: a 100x20 bar at ratio 2 gets a 200x40 pixmap.
    buffer.setDevicePixelRatio(devicePixelRatio());
    {
        // The painter lives in this block so that it has finished with the buffer before the
        // buffer is copied to the widget.
        QPainter painter(&buffer);
        painter.fillRect(filled, barColour_);
        painter.fillRect(empty, backgroundColour_);
        if (showText_) {
            const QString text = ShownText();
            const int flags = Qt::AlignCenter | Qt::TextSingleLine;
            painter.setFont(font());
            // Both passes draw over the whole client rectangle and differ only in the clip, so a
            // letter that crosses the split changes colour partway through.
            painter.setClipRect(filled);
            painter.setPen(textOverBarColour_);
            painter.drawText(client, flags, text);
            painter.setClipRect(empty);
            painter.setPen(textColour_);
            painter.drawText(client, flags, text);
        }
    }
    QPainter(this).drawPixmap(0, 0, buffer);
}
