/*
 * Gives dialog controls the room their texts need and breaks texts into lines. A control's first
 * geometry is kept as a dynamic property, its designed rect, so every later fit starts from it and
 * a shorter text shrinks the control back. FitTextAt grows that rect by the size hint, PlaceInRow
 * chains fitted controls left to right, and BreakLines and WidestUnbreakable share one cutting of
 * text into unbreakable pieces.
 */
#include "ui/TextRoom.h"

#include "ui/widgets/CColorStatic.h"

#include <QFontMetrics>
#include <QLabel>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {

// Name of the dynamic property holding the designed rect as a QRect.
constexpr const char* kDesigned = "designedRect";

// Marks after which a line of Chinese or Japanese may end: they close a phrase.
bool EndsPhrase(QChar c) {
    static const QString kMarks = QStringLiteral("、。，．！？：；）」』】〕〉》");
    return kMarks.contains(c);
}

// The text cut into pieces that are never broken, each with what follows it ("" for a
// phrase mark, " " for blanks, "\n" for a line feed).
struct Piece {
    QString text;
    QChar after;
};

// Cuts after each blank, line feed and phrase mark. "a b" gives "a" then " ", then "b" with
// nothing after; two blanks in a row give an empty piece, and the last piece is always added, even
// when empty.
std::vector<Piece> Pieces(const QString& text) {
    std::vector<Piece> pieces;
    QString current;
    for (QChar c : text) {
        if (c == QLatin1Char('\n') || c.isSpace()) {
            pieces.push_back({current, c == QLatin1Char('\n') ? c : QLatin1Char(' ')});
            current.clear();
        } else {
            current += c;
            if (EndsPhrase(c)) {
                pieces.push_back({current, QChar()});
                current.clear();
            }
        }
    }
    pieces.push_back({current, QChar()});
    return pieces;
}

} // namespace

// Falls back to the current geometry until a designed rect has been stored.
QRect DesignedRect(const QWidget& control) {
    const QVariant designed = control.property(kDesigned);
    return designed.isValid() ? designed.toRect() : control.geometry();
}

void SetDesignedRect(QWidget& control, const QRect& rect) {
    control.setProperty(kDesigned, rect);
}

void FitText(QWidget& control) {
    FitTextAt(control, DesignedRect(control));
}

void FitTextAt(QWidget& control, const QRect& place) {
    // Stores the designed rect before changing geometry, so the first call records the untouched
    // layout and later calls never build on a grown one.
    SetDesignedRect(control, DesignedRect(control));
    // A wrapping label keeps its box: its size hint is the unwrapped line.
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        const auto* own = qobject_cast<const CColorStatic*>(label);
        // Both the standard word wrap and the program's own wrapping label count.
        if (label->wordWrap() || (own && own->Wraps())) {
            control.setGeometry(place);
            return;
        }
    }
    const QSize need = control.sizeHint();
    QRect fitted = place;
    // Grows the height evenly around the row: place height 20, need 25 moves the top up 2 and
    // leaves 3 below.
    if (need.height() > place.height()) {
        fitted.setTop(place.top() - (need.height() - place.height()) / 2);
        fitted.setHeight(need.height());
    }
    if (need.width() > place.width()) {
        Qt::Alignment align = Qt::AlignLeft;
        if (const auto* label = qobject_cast<const QLabel*>(&control))
            align = label->alignment();
        // Only labels can change the direction; any other control grows to the right. A centred
        // one with 5 more pixels moves 2 left and 3 right; a right-aligned one keeps its right
        // edge.
        const int more = need.width() - place.width();
        if (align & Qt::AlignRight)
            fitted.setLeft(place.left() - more);
        else if (align & Qt::AlignHCenter)
            fitted.adjust(-more / 2, 0, more - more / 2, 0);
        else
            fitted.setWidth(need.width());
    }
    control.setGeometry(fitted);
}

int PlaceInRow(std::initializer_list<QWidget*> controls, int gap) {
    int next = 0;
    bool first = true;
    for (QWidget* control : controls) {
        QRect place = DesignedRect(*control);
        // A later control moves right only when the previous one reaches past its designed left;
        // moveLeft keeps its width. If the previous right is 99 and the gap 4, the next starts at
        // 104 at the earliest.
        if (!first)
            place.moveLeft(std::max(place.left(), next));
        FitTextAt(*control, place);
        next = control->geometry().right() + 1 + gap;
        first = false;
    }
    // Takes back the gap added after the last control, leaving its right edge plus one.
    return next - gap;
}

QStringList BreakLines(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList lines;
    QString line;
    // A null character means nothing is inserted, as after a phrase mark.
    QChar pending; // what separates `line` from the next piece
    for (const Piece& piece : Pieces(text)) {
        const QString joined =
            line.isEmpty() ? piece.text
                           : line + (pending.isNull() ? QString() : QString(pending)) + piece.text;
        // A piece that does not fit starts a new line, but the first piece of a line is always
        // taken, so an overlong word sits alone. With 10-pixel letters and width 50, "ab cd ef"
        // gives "ab cd" and "ef".
        if (!line.isEmpty() && metrics.horizontalAdvance(joined) > width) {
            lines << line;
            line = piece.text;
        } else {
            line = joined;
        }
        pending = piece.after;
        // A line feed ends the line even when it is empty, so blank lines survive; blanks at a
        // line's start are dropped because an empty line takes no separator.
        if (pending == QLatin1Char('\n')) {
            lines << line;
            line.clear();
            pending = QChar();
        }
    }
    // Empty text still gives one empty line, while a trailing line feed adds no further empty
    // line.
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

// Separators are not measured, so this is the narrowest width at which BreakLines never lets a
// line overflow.
int WidestUnbreakable(const QString& text, const QFontMetrics& metrics) {
    int widest = 0;
    for (const Piece& piece : Pieces(text))
        widest = std::max(widest, metrics.horizontalAdvance(piece.text));
    return widest;
}
