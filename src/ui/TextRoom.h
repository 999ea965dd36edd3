#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <initializer_list>

class QFontMetrics;
class QWidget;

// The dialogs place their controls in dialog units, which fix a control's room whatever the
// font and language. These give a control more room when its text needs it.

// The rect the dialog gives `control`: its geometry when first fitted, unless set here.
QRect DesignedRect(const QWidget& control);
void SetDesignedRect(QWidget& control, const QRect& rect);

// Gives `control` the room its size hint asks for (text, indicator and margins) around its
// designed rect: taller evenly above and below, so it stays on its row; wider to the right, or
// to the left for a right-aligned label and both ways for a centred one. Never smaller than
// designed, so a shorter text in another language gives the room back.
void FitText(QWidget& control);
// The same around `place`: the designed rect as its page has moved or widened it.
void FitTextAt(QWidget& control, const QRect& place);

// Places `controls` left to right on their designed rows: each at its designed left, or `gap`
// after the one before when that one reaches further, with the room its text needs (FitTextAt).
// Returns the right edge of the last, plus one.
int PlaceInRow(std::initializer_list<QWidget*> controls, int gap);

// Lines of `text` no wider than `width` where possible, broken only at blanks, at line feeds
// and after the marks that end a Chinese or Japanese phrase (、。！？ and the like), never
// inside a word. A word wider than `width` stays whole on a line of its own.
QStringList BreakLines(const QString& text, const QFontMetrics& metrics, int width);
// The width of the widest piece of `text` that BreakLines never breaks.
int WidestUnbreakable(const QString& text, const QFontMetrics& metrics);
