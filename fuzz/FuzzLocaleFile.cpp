// Any bytes as /etc/default/locale or /etc/locale.conf, and as a locale name: the LANG found
// is one line, and the language code is a known three-letter code or none.

#include "platform/linux/LocaleCodes.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void CheckCode(const std::string& code) {
    if (code.empty())
        return;
    if (code.size() != 3)
        std::abort();
    for (char c : code)
        if (c < 'A' || c > 'Z')
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string lang = LangFromLocaleConfig(text);
    if (lang.find('\n') != std::string::npos || lang.size() > size)
        std::abort();
    CheckCode(LanguageCodeForLocale(lang));
    CheckCode(LanguageCodeForLocale(text));
    return 0;
}
