/*
 * Paints the button as one unscaled pixmap at its top-left, chosen by state in the order disabled,
 * pressed, focused, normal; a null picture for the active state falls through to the next.
 */
#include "ui/widgets/CHoverButton.h"

#include <QPainter>

CHoverButton::CHoverButton(QWidget* parent) : QAbstractButton(parent) {}

void CHoverButton::SetPictures(const QPixmap& normal, const QPixmap& pressed,
                               const QPixmap& focused, const QPixmap& disabled) {
    normal_ = normal;
    pressed_ = pressed;
    focused_ = focused;
    disabled_ = disabled;
    // The size hint follows the normal picture.
    updateGeometry();
    update();
}

const QPixmap& CHoverButton::CurrentPicture() const {
    if (!isEnabled() && !disabled_.isNull())
        return disabled_;
    if (isDown() && !pressed_.isNull())
        return pressed_;
    if (hasFocus() && !focused_.isNull())
        return focused_;
    return normal_;
}

QSize CHoverButton::sizeHint() const {
    return normal_.isNull() ? QSize(16, 16) : normal_.deviceIndependentSize().toSize();
}

void CHoverButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, CurrentPicture());
}
