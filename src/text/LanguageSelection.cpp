/*
 * Maps a three-letter language code to the program's language number through a fixed table
 * searched in order. It picks the start language by reading the stored setting, with the system
 * locale's mapped code as the default.
 */
#include "text/LanguageSelection.h"

#include "app/SettingKeys.h"
#include "platform/Locale.h"

#include <string>

namespace {

struct CodeRow {
    std::string_view Code;
    int Language;
};

// In the order the codes are tried; the first match decides.
// clang-format off
constexpr CodeRow kCodes[] = {
    {"CHS", 2},
    {"CHT", 1}, {"ZHH", 1}, {"ZHM", 1}, {"ZHI", 1},
    {"DEU", 3}, {"DEA", 3}, {"DEC", 3}, {"DEL", 3}, {"DES", 3},
    {"FRA", 4}, {"FRB", 4}, {"FRC", 4}, {"FRL", 4}, {"FRM", 4}, {"FRS", 4},
    {"ESP", 5}, {"ESB", 5}, {"ESS", 5}, {"ESC", 5}, {"ESD", 5}, {"ESE", 5}, {"ESF", 5}, {"ESG", 5},
    {"ESH", 5}, {"ESA", 5}, {"ESZ", 5}, {"ESR", 5}, {"ESU", 5}, {"ESN", 5}, {"EST", 5}, {"ESY", 5},
    {"JPN", 6},
    {"KOR", 7},
};
// clang-format on

} // namespace

// A linear scan in table order with exact comparison; a code that is absent, including the empty
// one, gives 0.
int LanguageFromCode(std::string_view code) {
    for (const CodeRow& row : kCodes)
        if (row.Code == code)
            return row.Language;
    return 0;
}

int ChooseStartLanguage(Locale& locale, const SettingsValues& settings) {
    int fromSystem = LanguageFromCode(locale.SystemLanguageCode());
    // The locale's number is only the default handed to ReadInt for the stored key.
    return settings.ReadInt(keys::Language, fromSystem);
}
