/*
 * Builds an always-opaque CColorStatic whose fill starts as the palette's button colour, set
 * without a repaint.
 */
#include "ui/widgets/CSolidStatic.h"

CSolidStatic::CSolidStatic(QWidget* parent) : CSolidStatic(QString(), parent) {}

CSolidStatic::CSolidStatic(const QString& text, QWidget* parent)
    : CColorStatic(true, text, parent) {
    SetBackgroundColor(palette().color(QPalette::Button), false);
}
