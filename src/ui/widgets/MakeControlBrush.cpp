/*
 * Cuts from the page bitmap the rectangle that a control covers, placed at the control's origin in
 * page coordinates, and wraps it in a brush.
 */
#include "ui/widgets/MakeControlBrush.h"

#include <QWidget>

QBrush MakeControlBrush(const QWidget& page, const QWidget* control, const QPixmap& bitmap) {
    if (control == nullptr || bitmap.isNull() || !page.isAncestorOf(control))
        return QBrush(Qt::NoBrush);
    // With a control at (10,5) in a group box at (20,40) on the page, the rectangle starts at
    // (30,45).
    QRect where(control->mapTo(&page, QPoint(0, 0)), control->size());
    return QBrush(bitmap.copy(where));
}

QBrush MakeControlBrush(const QWidget& page, int controlId, const QPixmap& bitmap) {
    return MakeControlBrush(page, page.findChild<QWidget*>(QString::number(controlId)), bitmap);
}
