#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <string>
#include <vector>

class QWidget;

// Every text of a window that the window cuts: a label, button, radio, check box, group title,
// tab, list or bar text smaller than it needs (its size hint: indicator and margins included),
// a one-line text that would wrap, or a wrapped text broken inside a word or running out of its
// box. Controls hidden in the window are left out, and so are list headings, which are elided
// with the whole heading as tooltip. Each problem is one readable line.
std::vector<std::string> CutTexts(const QWidget& window);

// Every text a chart draws that leaves the chart or runs into another of its texts.
std::vector<std::string> CutChartTexts(const class ChartWidget& chart);

// Why `text`, word-wrapped with `font` into `box`, is cut: a line broken inside a word (only
// blanks, line feeds and the end of a Chinese or Japanese phrase may end a line), a line wider
// than the box, or more lines than its height holds. Empty when it fits.
QString WrapProblem(const QString& text, const QFont& font, QSize box);
