#include "platform/linux/LinuxLocale.h"

#include "platform/linux/LocaleCodes.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

LinuxLocale::LinuxLocale()
    : LinuxLocale({"/etc/default/locale", "/etc/locale.conf"},
                  [](const char* name) { return std::getenv(name); }) {}

LinuxLocale::LinuxLocale(std::vector<std::filesystem::path> configFiles, Environment environment)
    : configFiles_(std::move(configFiles)), environment_(std::move(environment)) {}

std::string LinuxLocale::SystemLanguageCode() {
    for (const auto& file : configFiles_) {
        std::ifstream in(file, std::ios::binary);
        if (!in)
            continue;
        std::stringstream text;
        text << in.rdbuf();
        std::string lang = LangFromLocaleConfig(text.str());
        if (!lang.empty())
            return LanguageCodeForLocale(lang);
    }
    const char* lang = environment_("LANG");
    return lang && *lang ? LanguageCodeForLocale(lang) : std::string();
}

std::string LinuxLocale::UserLanguageCode() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = environment_(name);
        if (value && *value)
            return LanguageCodeForLocale(value);
    }
    return {};
}
