#include "platform/linux/LinuxLocale.h"

#include "platform/FileRead.h"
#include "platform/linux/LocaleCodes.h"

#include <cstdlib>

namespace {

// The system writes these files, so a link it made is followed; a FIFO, a device, a folder or a
// file far larger than any locale setting is passed over as if missing, never waited on.
constexpr ReadRules kLocaleFileRules{64 * 1024, true, false};

} // namespace

LinuxLocale::LinuxLocale()
    : LinuxLocale({"/etc/default/locale", "/etc/locale.conf"},
                  [](const char* name) { return std::getenv(name); }) {}

LinuxLocale::LinuxLocale(std::vector<std::filesystem::path> configFiles, Environment environment)
    : configFiles_(std::move(configFiles)), environment_(std::move(environment)) {}

std::string LinuxLocale::SystemLanguageCode() {
    for (const auto& file : configFiles_) {
        FileRead read = ReadRegularFile(file, kLocaleFileRules);
        if (!read.Ok())
            continue;
        std::string lang = LangFromLocaleConfig(read.Bytes);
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
