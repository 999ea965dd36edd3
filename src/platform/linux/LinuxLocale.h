#pragma once

#include "platform/Locale.h"

#include <filesystem>
#include <functional>
#include <vector>

// The system's language comes from LANG in the system locale configuration (Debian's
// /etc/default/locale, systemd's /etc/locale.conf), else from LANG in the environment; the
// user's from LC_ALL, LC_MESSAGES, LANG. The files and the environment can be replaced by tests.
class LinuxLocale : public Locale {
public:
    using Environment = std::function<const char*(const char*)>;

    LinuxLocale();
    LinuxLocale(std::vector<std::filesystem::path> configFiles, Environment environment);

    std::string SystemLanguageCode() override;
    std::string UserLanguageCode() override;

private:
    std::vector<std::filesystem::path> configFiles_;
    Environment environment_;
};
