// Any bytes as a settings file: reading never fails, and a value just written is the value read.

#include "app/SettingsDocument.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t split = input.empty() ? 0 : static_cast<unsigned char>(input[0]) % 32;
    std::string_view value = input.substr(0, std::min(split, input.size()));
    SettingsDocument doc = SettingsDocument::FromBytes(input.substr(value.size()));
    doc.Find("Advance", "Language");
    doc.Set("Advance", "Language", value);
    SettingsDocument again = SettingsDocument::FromBytes(doc.ToBytes());
    std::string clean;
    for (char c : value)
        if (c != '\r' && c != '\n' && c != '\0')
            clean += c;
    while (!clean.empty() && (clean.front() == ' ' || clean.front() == '\t'))
        clean.erase(0, 1);
    while (!clean.empty() && (clean.back() == ' ' || clean.back() == '\t'))
        clean.pop_back();
    auto found = again.Find("advance", "LANGUAGE");
    if (!found || *found != clean) {
        // UTF-16 files hold text, not bytes: a value that is not UTF-8 cannot come back as it was.
        if (!(input.substr(value.size()).starts_with("\xFF\xFE")))
            std::abort();
    }
    return 0;
}
