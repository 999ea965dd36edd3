/*
 * Replaces the inherited painting with one picture of its own, clipped to drawSize_ or, while that
 * is invalid, to the whole widget; pictures given through SetPictures are never painted, though
 * the normal one still sets the size hint.
 */
#include "ui/widgets/CHoverButton2.h"

#include "ui/Pictures.h"

#include <QPainter>

CHoverButton2::CHoverButton2(QWidget* parent) : CHoverButton(parent) {}

void CHoverButton2::SetPicture(int resourceNumber) {
    SetPicture(::Picture(resourceNumber));
}

void CHoverButton2::SetPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void CHoverButton2::SetDrawSize(QSize size) {
    drawSize_ = size;
    update();
}

void CHoverButton2::paintEvent(QPaintEvent*) {
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.setClipRect(QRect(QPoint(0, 0), drawSize_.isValid() ? drawSize_ : size()));
    painter.drawPixmap(0, 0, picture_);
}
