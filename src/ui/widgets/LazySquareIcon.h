#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>

#include <functional>

// An icon of square pictures in fixed sides, each made the first time it is asked for. What is
// made goes into an ordinary icon, which then scales and shades exactly as one holding every
// side would, since it always holds the side that one would choose: the smallest that covers
// the asked area, else the largest.
QIcon LazySquareIcon(QString key, QList<int> sides, std::function<QPixmap(int side)> make);
