/*
 * Loads its picture once per SetPicture, waiting until the label is shown or painted. drawn_
 * starts true so nothing loads before a number is set; SetPicture clears it and loads at once only
 * while visible.
 */
#include "ui/widgets/CPictureLabel.h"

#include "ui/Pictures.h"

CPictureLabel::CPictureLabel(QWidget* parent) : QLabel(parent) {}

void CPictureLabel::SetPicture(int resourceNumber) {
    resourceNumber_ = resourceNumber;
    drawn_ = false;
    clear();
    if (isVisible())
        DrawPicture();
}

void CPictureLabel::showEvent(QShowEvent* event) {
    DrawPicture();
    QLabel::showEvent(event);
}

// A page rendered without being shown paints its labels all the same.
void CPictureLabel::paintEvent(QPaintEvent* event) {
    DrawPicture();
    QLabel::paintEvent(event);
}

void CPictureLabel::DrawPicture() {
    if (drawn_)
        return;
    drawn_ = true;
    setPixmap(Picture(resourceNumber_));
}
