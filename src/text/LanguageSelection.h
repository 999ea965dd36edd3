#pragma once

#include <string_view>

class Locale;
class SettingsValues;

// The language number of a three-letter language code ("DES" is German, 3); 0 for any code
// outside the table, the empty one included. Codes compare exactly, letter case included.
int LanguageFromCode(std::string_view code);

// The language the program starts in: the stored Advance/Language when there is one (used as
// it is, even outside 0..7), else the language of the system's default locale. Writes nothing.
int ChooseStartLanguage(Locale& locale, const SettingsValues& settings);
