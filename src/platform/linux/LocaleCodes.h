#pragma once

#include <string>
#include <string_view>

// The Windows-style three-letter language code of a POSIX locale name: "de_CH.UTF-8" gives
// "DES", "zh_TW" gives "CHT", "fr" gives "FRA". Empty for a name we do not know.
std::string LanguageCodeForLocale(std::string_view localeName);

// The value of LANG in the text of /etc/default/locale or /etc/locale.conf; empty if unset.
std::string LangFromLocaleConfig(std::string_view text);
