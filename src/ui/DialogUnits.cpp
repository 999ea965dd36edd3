/*
 * Turns dialog units into pixels with fixed horizontal and vertical factors, rounding to the
 * nearest pixel.
 */
#include "ui/DialogUnits.h"

#include <cmath>

int DialogUnitsToPixelsX(int units) {
    return static_cast<int>(std::lround(units * 1.5));
}

int DialogUnitsToPixelsY(int units) {
    return static_cast<int>(std::lround(units * 1.625));
}

QRect DialogRect(int x, int y, int width, int height) {
    int left = DialogUnitsToPixelsX(x);
    int top = DialogUnitsToPixelsY(y);
    // Size comes from rounding both edges, so neighbouring rects meet without gaps: x 1, width 1
    // gives left 2, right 3, width 1.
    return QRect(left, top, DialogUnitsToPixelsX(x + width) - left,
                 DialogUnitsToPixelsY(y + height) - top);
}
