#pragma once

#include <QColor>
#include <QLocale>
#include <QRect>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QLabel;
struct Context;

// The catalog text of the current language.
QString Msg(Context& ctx, int index);

// A control of a page, found again by its resource id (its object name) and placed in pixels
// (DialogRect converts the dialog's units).
template <typename Control> Control* MakeControl(QWidget* parent, int id, QRect where) {
    auto* control = new Control(parent);
    control->setObjectName(QString::number(id));
    control->setGeometry(where);
    return control;
}

QLabel* MakeLabel(QWidget* parent, int id, const QString& text, QRect where,
                  Qt::Alignment align = Qt::AlignLeft);

// Texts on controls over a page picture are replaced hidden, so no stale text shows through;
// the control keeps whether it was shown, and gets the room its new text needs (FitText).
void Relabel(QAbstractButton* button, const QString& text);
void Relabel(QLabel* label, const QString& text);

// The text colour and weight of a label.
void Paint(QLabel* label, const QColor& colour, bool bold);

// The locale of a program language (0..7; English for any other number), so that Qt's own
// month and day names follow the program's language rather than the system's.
QLocale ProgramLocale(int language);

// The control with that resource id on a page, or null.
template <typename Control> Control* FindControl(const QWidget& page, int id) {
    return page.findChild<Control*>(QString::number(id));
}
