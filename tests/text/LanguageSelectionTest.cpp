/*
 * Checks how the starting language is chosen. A three-letter system locale code maps to a language
 * number, and a Language value already in the settings file overrides it without the file being
 * written or made.
 */
#include "text/LanguageSelection.h"
#include "app/SettingsFile.h"
#include "sim/SimLocale.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

TEST(LanguageSelectionTest, CodeTableGivesTheLanguageNumber) {
    struct Case {
        const char* code;
        int language;
    } cases[] = {
        {"CHS", 2}, {"CHT", 1}, {"ZHH", 1}, {"ZHM", 1}, {"ZHI", 1}, {"DEU", 3},  {"DEA", 3},
        {"DEC", 3}, {"DEL", 3}, {"DES", 3}, {"FRA", 4}, {"FRB", 4}, {"FRC", 4},  {"FRL", 4},
        {"FRM", 4}, {"FRS", 4}, {"ESP", 5}, {"ESB", 5}, {"ESS", 5}, {"ESC", 5},  {"ESD", 5},
        {"ESE", 5}, {"ESF", 5}, {"ESG", 5}, {"ESH", 5}, {"ESA", 5}, {"ESZ", 5},  {"ESR", 5},
        {"ESU", 5}, {"ESN", 5}, {"EST", 5}, {"ESY", 5}, {"JPN", 6}, {"KOR", 7},  {"ENU", 0},
        {"ENG", 0}, {"ESM", 0}, {"ITA", 0}, {"", 0},    {"deu", 0}, {"DEUX", 0}, {"DE", 0},
    };
    // Matching is exact: lowercase, two- or four-letter and unlisted codes all give 0, as does
    // ENU.
    for (const Case& c : cases)
        EXPECT_EQ(LanguageFromCode(c.code), c.language) << "'" << c.code << "'";
}

TEST(LanguageSelectionTest, StoredLanguageWinsOverTheSystemAndNothingIsWritten) {
    struct Case {
        const char* systemCode;
        std::optional<std::string> stored;
        int language;
    } cases[] = {
        {"DES", std::nullopt, 3}, {"DES", "0", 0},
        {"ZHI", std::nullopt, 1}, {"CHS", std::nullopt, 2},
        {"ENU", std::nullopt, 0}, {"QQQ", std::nullopt, 0},
        {"", std::nullopt, 0},    {"", "7", 7},
        {"JPN", "12", 12},        {"KOR", "-1", -1},
    };
    // Each case gets a fresh folder, so a settings file from one case cannot reach the next.
    for (const Case& c : cases) {
        TempFolder dir;
        SettingsFile settings(dir / "Walkabout2.INI");
        if (c.stored)
            WriteBytes(settings.Path(), "[Advance]\r\nLanguage=" + *c.stored + "\r\n");
        std::string before = c.stored ? ReadBytes(settings.Path()) : "";
        // The user locale is KOR, which would give 7, so the cases with an empty system code
        // giving 0 show that it is not consulted.
        SimLocale locale(c.systemCode, "KOR");
        // Stored values come back as they stand: 0 beats DES, and 12 or -1 are returned even
        // though no code maps to them.
        EXPECT_EQ(ChooseStartLanguage(locale, settings), c.language) << c.systemCode;
        EXPECT_EQ(std::filesystem::exists(settings.Path()), c.stored.has_value());
        if (c.stored) {
            EXPECT_EQ(ReadBytes(settings.Path()), before);
        }
    }
}

TEST(LanguageSelectionTest, UserLocaleDoesNotDecide) {
    TempFolder dir;
    SettingsFile settings(dir / "Walkabout2.INI");
    SimLocale locale("ENU", "DEU");
    EXPECT_EQ(ChooseStartLanguage(locale, settings), 0);
}

} // namespace
