// Any bytes as the settings file, then one key written through SettingsFile: the value reads
// back without its line breaks and zero bytes, without blanks around it and cut to the
// capacity asked for; every other key reads as it did; and the file was replaced whole.
//
// Input: key number, read capacity, value length, the value, then the file.

#include "FuzzScratch.h"

#include "app/SettingKeys.h"
#include "platform/DurableFile.h"
#include "text/Utf.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

namespace fs = std::filesystem;

// A key or two of every section, names that share a beginning ("Weight", "Weight_g") and the
// mission keys that differ only after their first letter.
constexpr std::array kKeys{
    keys::Language,       keys::AutoConfirm, keys::ExtraEXEFileName, keys::LastFetchTime,
    keys::UnitMode,       keys::OutputStep,  keys::TotalSteps,       keys::TotalPeriod,
    keys::Birthday,       keys::Weight_g,    keys::LegacyWeight,     keys::StartHour,
    keys::LastChangeDate, keys::PreCopyPath, keys::MissionA.Mode,    keys::MissionB.StartTime,
};
constexpr std::string_view kMissing = "\x01missing";
constexpr std::size_t kWholeValue = 1 << 20;

std::string Expected(std::string_view value, std::size_t capacity) {
    std::string clean;
    for (char c : value)
        if (c != '\r' && c != '\n' && c != '\0')
            clean += c;
    std::string_view trimmed = clean;
    while (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.front() == '\t'))
        trimmed.remove_prefix(1);
    while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\t'))
        trimmed.remove_suffix(1);
    return std::string(CutToCharacters(trimmed, capacity == 0 ? 0 : capacity - 1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const fs::path& folder = FuzzScratchFolder();
    const fs::path path = folder / "Walkabout2.INI";
    const std::size_t written = data[0] % kKeys.size();
    const std::size_t capacity = data[1];
    std::string_view rest(reinterpret_cast<const char*>(data) + 3, size - 3);
    const std::string_view value = rest.substr(0, data[2]);
    rest.remove_prefix(value.size());
    WriteFuzzFile(path, rest);

    const SettingsFile file(path);
    std::array<std::string, kKeys.size()> before;
    for (std::size_t k = 0; k < kKeys.size(); ++k)
        before[k] = file.ReadText(kKeys[k], kMissing, kWholeValue);

    if (!file.WriteText(kKeys[written], value))
        std::abort();

    for (std::size_t k = 0; k < kKeys.size(); ++k)
        if (k != written && file.ReadText(kKeys[k], kMissing, kWholeValue) != before[k])
            std::abort();
    // Text that is not UTF-8 cannot keep its bytes in a file that holds UTF-16.
    if (ToUtf8(FromUtf8(value)) == value &&
        file.ReadText(kKeys[written], kMissing, capacity) != Expected(value, capacity))
        std::abort();

    // Replaced whole: nothing but the file is left in the folder.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path() != path)
            std::abort();
    return 0;
}
