#pragma once

#include <QFont>
#include <QPoint>
#include <QString>

class QPainter;

enum class TextAlign { Left, Centre, Right };
// Whether the given y is the top of the text or its baseline.
enum class TextBase { Top, Baseline };

// The charts' lettering: `family`, 14 pixels high, light (weight 300).
QFont ChartFont(const QString& family);

// Text in the painter's pen and font, anchored at `at` as told.
void DrawChartText(QPainter& painter, QPoint at, const QString& text, TextAlign align,
                   TextBase base);
// Text turned by 90 degrees to read upwards, centred on `centre` both ways.
void DrawVerticalText(QPainter& painter, QPoint centre, const QString& text);
