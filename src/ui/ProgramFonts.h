#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// Chinese characters take different forms in Chinese and in Japanese, and a fallback font
// chosen by the system draws them the Chinese way (fontconfig prefers WenQuanYi even for
// Japanese). So the window's fonts name the families of the program's language to try first
// for the characters their own family lacks; Latin letters keep their own family.

// The families that draw a language's own forms, best first (none for a language the
// system's fallbacks already serve; language numbers 0..7).
QStringList LanguageFontFamilies(int language);

// Makes the application font, and with it every control without a font of its own, prefer
// the families of `language`.
void UseLanguageFonts(int language);

// A named face ("Arial", "Dotum", resolved through fontconfig) that prefers the same families
// as the application font for the characters the face lacks.
QFont NamedFont(const QString& family);
