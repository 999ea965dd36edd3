#pragma once

#include <QBrush>
#include <QPixmap>

class QWidget;

// A brush of the part of `bitmap` that lies under `control` in `page`'s client coordinates,
// pixel for pixel (not scaled): given to a check box or radio button so it shows the page
// picture behind it. Qt::NoBrush when the control is missing or not on the page.
QBrush MakeControlBrush(const QWidget& page, const QWidget* control, const QPixmap& bitmap);
// The same for the control of that id (its object name is the number).
QBrush MakeControlBrush(const QWidget& page, int controlId, const QPixmap& bitmap);
