#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;

enum class TextAlign { Left, Centre, Right };
// Whether the given y is the top of the text or its baseline.
enum class TextBase { Top, Baseline };

// The charts' lettering: `family`, 14 pixels high, light (weight 300).
QFont ChartFont(const QString& family);

// `font`, made smaller (down to 8 pixels) until `text` is at most `room` pixels long.
QFont FittedFont(QFont font, const QString& text, int room);

// Text in the painter's pen and font, anchored at `at` as told; returns the box its letters
// cover.
QRect DrawChartText(QPainter& painter, QPoint at, const QString& text, TextAlign align,
                    TextBase base);
// Text turned by 90 degrees to read upwards, centred on `centre` both ways; returns the box its
// letters cover.
QRect DrawVerticalText(QPainter& painter, QPoint centre, const QString& text);
