#pragma once

#include <QRect>

// Dialog layouts are given in dialog units. They convert with fixed base units (one horizontal
// unit 1.5 px, one vertical unit 1.625 px at 96 dpi) so the layout does not move with whatever
// font stands in for the original one; Qt scales logical pixels to the screen.
int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);
QRect DialogRect(int x, int y, int width, int height);
