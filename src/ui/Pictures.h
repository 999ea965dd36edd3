#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

// The program's pictures, by the resource numbers the windows have always used them by. Drawn
// from SVG at the size asked for, so they stay sharp at any scale; an unknown number gives an
// empty pixmap. A small picture (an icon size, a language name, a button) is drawn once and
// kept for the life of the program; a large one (a background) is drawn at every call, for the
// window that shows it to keep.
QPixmap Picture(int resourceNumber, QSize size);
// The picture at its own size.
QPixmap Picture(int resourceNumber);
// The program's icon in the six desktop sizes, each drawn when first asked for.
QIcon ProgramIcon();
// How many pictures have been drawn from SVG so far: what a window costs in drawing.
int PicturesDrawn();

namespace pictures {

inline constexpr int Icon = 128;               // 64 x 64, drawn at any icon size
inline constexpr int Watch = 165;              // 276 x 232, shown from its top-left corner
inline constexpr int Career = 175;             // 240 x 180, the career page's picture
inline constexpr int Trophy = 178;             // 96 x 96, award kind 1
inline constexpr int Rosette = 179;            // 96 x 96, award kind 2
inline constexpr int QuestionMark = 212;       // 48 x 48, the yes/no box
inline constexpr int MissionBackground = 199;  // backgrounds are 680 x 440
inline constexpr int MainBackground = 206;     // stretched over the whole main window
inline constexpr int PersonalBackground = 207; // personal information page
inline constexpr int CareerBackground = 208;   // career page
inline constexpr int PageBackground = 215;     // report, maintenance and user options pages
// 102 x 31: each language's name in its own language, by language number 0..7.
inline constexpr int LanguageName[8] = {200, 201, 202, 203, 204, 205, 214, 216};
// 32 x 24: the sleep dialog's buttons 2016, 2018, 2017, 2019, 2020, 2021.
inline constexpr int SleepStartEarlier = 220;
inline constexpr int SleepStartLater = 221;
inline constexpr int SleepEndEarlier = 222;
inline constexpr int SleepEndLater = 223;
inline constexpr int SleepPreviousDay = 224;
inline constexpr int SleepNextDay = 225;

} // namespace pictures
