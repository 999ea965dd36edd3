/*
 * Checks that locale names turn into three-letter language codes, and that LinuxLocale takes its
 * system language from a list of locale files before an environment lookup. The first test runs
 * LanguageCodeForLocale over names with and without a territory, a codeset or an "@" modifier. The
 * second gives LinuxLocale file paths and a lambda that looks names up in a map. The third runs
 * once per kOddFiles entry: an odd file comes first in the list, and the next file is expected to
 * be read instead, unless the odd file is a link to a host file.
 */
#include "platform/linux/LinuxLocale.h"
#include "platform/linux/LocaleCodes.h"
#include "support/OddFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <map>

namespace {

TEST(LinuxLocaleTest, LocaleNamesMapToWindowsLanguageCodes) {
    // Unknown names and the empty name give an empty code. A hyphen reads like an underscore
    // (de-CH gives DES). A modifier can change the code (es_ES@traditional gives ESP, not ESN),
    // while @euro leaves DEU unchanged.
    struct Case {
        const char* name;
        const char* code;
    } cases[] = {
        {"de_DE.UTF-8", "DEU"},
        {"de_CH.UTF-8", "DES"},
        {"de_AT", "DEA"},
        {"de", "DEU"},
        {"de_BE.UTF-8", "DEU"},
        {"fr_CA.UTF-8", "FRC"},
        {"fr_CH", "FRS"},
        {"zh_TW.UTF-8", "CHT"},
        {"zh_CN.GB18030", "CHS"},
        {"zh_HK", "ZHH"},
        {"zh_SG.UTF-8", "ZHI"},
        {"zh_MO", "ZHM"},
        {"ja_JP.UTF-8", "JPN"},
        {"ko_KR.EUC-KR", "KOR"},
        {"es_ES.UTF-8", "ESN"},
        {"es_ES@traditional", "ESP"},
        {"es_MX.UTF-8", "ESM"},
        {"es_AR", "ESS"},
        {"en_US.UTF-8", "ENU"},
        {"en_GB.UTF-8", "ENG"},
        {"C.UTF-8", "ENU"},
        {"POSIX", "ENU"},
        {"de-CH", "DES"},
        {"xx_YY", ""},
        {"", ""},
        {"de_DE.UTF-8@euro", "DEU"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageCodeForLocale(c.name), c.code) << c.name;
}

TEST(LinuxLocaleTest, SystemLanguageComesFromTheLocaleFileBeforeTheEnvironment) {
    TempFolder dir;
    std::map<std::string, std::string> env{{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "ko_KR.UTF-8"}};
    // Reads env on every call, so clearing env later changes what fromEnvironment reports without
    // building it again.
    auto getenv = [&](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    // The file holds a comment line, an export prefix, quotes and a LANGUAGE list, and only
    // LANG=de_CH must come through, as DES.
    WriteBytes(dir / "locale", "# generated\nexport LANG=\"de_CH.UTF-8\"\nLANGUAGE=de_CH:de\n");
    // The first path does not exist and is skipped. The user code still comes from the
    // environment, where LC_MESSAGES is taken ahead of LANG.
    LinuxLocale fromFile({dir / "missing", dir / "locale"}, getenv);
    EXPECT_EQ(fromFile.SystemLanguageCode(), "DES");
    EXPECT_EQ(fromFile.UserLanguageCode(), "KOR") << "LC_MESSAGES before LANG";

    // With no readable file, the system code comes from LANG (ja_JP, JPN), not from LC_MESSAGES.
    LinuxLocale fromEnvironment({dir / "missing"}, getenv);
    EXPECT_EQ(fromEnvironment.SystemLanguageCode(), "JPN");

    // With both variables gone, both codes are empty rather than a default.
    env.clear();
    EXPECT_EQ(fromEnvironment.SystemLanguageCode(), "");
    EXPECT_EQ(fromEnvironment.UserLanguageCode(), "");
}

class LocaleOddFileTest : public testing::TestWithParam<OddFile> {};

// The system makes these files and may make them links, so a link is followed (here to a file
// of this computer that names fr_FR); anything else odd is passed over for the next file.
TEST_P(LocaleOddFileTest, OddFileIsPassedOverWithoutWaiting) {
    HangWatchdog watchdog;
    TempFolder dir;
    HostFile host(dir / "host.txt");
    // Whatever the kind, the odd file's ja_JP never reaches the result: the code is either FRA,
    // from the host file the link leads to, or DEU, from locale.conf.
    MakeOddFile(GetParam(), dir / "default-locale", host, 64 * 1024, "LANG=ja_JP.UTF-8\n");
    WriteBytes(dir / "locale.conf", "LANG=de_DE.UTF-8\n");
    LinuxLocale locale({dir / "default-locale", dir / "locale.conf"},
                       [](const char*) -> const char* { return nullptr; });
    EXPECT_EQ(locale.SystemLanguageCode(), GetParam() == OddFile::LinkToHostFile ? "FRA" : "DEU");
}

INSTANTIATE_TEST_SUITE_P(OddFiles, LocaleOddFileTest, testing::ValuesIn(kOddFiles), OddFileName);

} // namespace
