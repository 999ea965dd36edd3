#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

// The program's pictures, by the resource numbers the windows have always used them by
// (199 page background, 165 watch, 175 career, ...). Drawn from SVG at the size asked for, so
// they stay sharp at any scale; an unknown number gives an empty pixmap.
QPixmap Picture(int resourceNumber, QSize size);
// The picture at its own size.
QPixmap Picture(int resourceNumber);
QIcon ProgramIcon();
