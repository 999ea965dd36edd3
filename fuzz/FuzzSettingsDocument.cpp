// Any bytes as a settings file: reading never fails, a file only read gives back every byte, and
// a value just written is the value read.

#include "app/SettingsDocument.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t split = input.empty() ? 0 : static_cast<unsigned char>(input[0]) % 32;
    std::string_view value = input.substr(0, std::min(split, input.size()));
    std::string_view file = input.substr(value.size());
    SettingsDocument doc = SettingsDocument::FromBytes(file);
    doc.Find("Advance", "Language");
    if (doc.ToBytes() != file)
        std::abort();
    doc.Set("Advance", "Language", value);
    SettingsDocument again = SettingsDocument::FromBytes(doc.ToBytes());
    std::string kept;
    for (char c : value)
        if (c != '\r' && c != '\n' && c != '\0')
            kept += c;
    // Values are text: stray bytes become U+FFFD, whatever the file's form.
    std::string clean = CleanUtf8(kept);
    while (!clean.empty() && (clean.front() == ' ' || clean.front() == '\t'))
        clean.erase(0, 1);
    while (!clean.empty() && (clean.back() == ' ' || clean.back() == '\t'))
        clean.pop_back();
    auto found = again.Find("advance", "LANGUAGE");
    if (!found || *found != clean)
        std::abort();
    return 0;
}
