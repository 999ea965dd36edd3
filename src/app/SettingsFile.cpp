#include "app/SettingsFile.h"

#include "app/SettingsDocument.h"
#include "platform/DurableFile.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

} // namespace

int ParseSettingInt(std::string_view text) {
    bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    return static_cast<int>(value > INT_MAX ? INT_MAX : value);
}

std::string FormatReal(double value) {
    char text[400];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    return ec == std::errc() ? std::string(text, end) : std::string("0.000000");
}

std::string_view CutToCharacters(std::string_view text, std::size_t characters) {
    std::size_t pos = 0;
    for (std::size_t n = 0; n < characters && pos < text.size(); ++n) {
        ++pos;
        while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80)
            ++pos;
    }
    return text.substr(0, pos);
}

int SettingsFile::ReadInt(SettingKey key, int defaultValue) const {
    auto bytes = ReadFileBytes(path_);
    if (!bytes)
        return defaultValue;
    // The document owns the text the value points into: it must outlive the parse.
    const SettingsDocument doc = SettingsDocument::FromBytes(*bytes);
    auto value = doc.Find(key.Section, key.Key);
    return value ? ParseSettingInt(*value) : defaultValue;
}

std::string SettingsFile::ReadText(SettingKey key, std::string_view defaultValue,
                                   std::size_t capacity) const {
    std::string_view text = defaultValue;
    auto bytes = ReadFileBytes(path_);
    std::optional<std::string_view> value;
    SettingsDocument doc;
    if (bytes) {
        doc = SettingsDocument::FromBytes(*bytes);
        value = doc.Find(key.Section, key.Key);
        if (value)
            text = *value;
    }
    return std::string(CutToCharacters(text, capacity == 0 ? 0 : capacity - 1));
}

// Reads the file and lets `change` edit it. A file that is there but cannot be read is left
// alone: writing it now would drop every other key.
template <class Change>
bool Edit(const std::filesystem::path& path, Change change, std::string& out, FileError& error) {
    auto bytes = ReadFileBytes(path);
    std::error_code ec;
    if (!bytes && std::filesystem::exists(path, ec)) {
        error = {EIO, path};
        return false;
    }
    SettingsDocument doc = SettingsDocument::FromBytes(bytes ? *bytes : std::string());
    change(doc);
    out = doc.ToBytes();
    return true;
}

template <class Change> bool Rewrite(const std::filesystem::path& path, Change change) {
    std::string bytes;
    FileError error;
    return Edit(path, change, bytes, error) && WriteFileDurably(path, bytes);
}

bool SettingsFile::Prepare(const std::vector<std::pair<SettingKey, std::string>>& values,
                           std::string& bytes, FileError& error) const {
    return Edit(
        path_,
        [&](SettingsDocument& doc) {
            for (const auto& [key, value] : values)
                doc.Set(key.Section, key.Key, value);
        },
        bytes, error);
}

bool SettingsFile::WriteText(SettingKey key, std::string_view value) const {
    return Rewrite(path_, [&](SettingsDocument& doc) { doc.Set(key.Section, key.Key, value); });
}

bool SettingsFile::WriteInts(const std::vector<std::pair<SettingKey, int>>& values) const {
    return Rewrite(path_, [&](SettingsDocument& doc) {
        for (const auto& [key, value] : values)
            doc.Set(key.Section, key.Key, std::to_string(value));
    });
}

bool SettingsFile::WriteTexts(const std::vector<std::pair<SettingKey, std::string>>& values) const {
    return Rewrite(path_, [&](SettingsDocument& doc) {
        for (const auto& [key, value] : values)
            doc.Set(key.Section, key.Key, value);
    });
}

bool SettingsFile::WriteInt(SettingKey key, int value) const {
    return WriteText(key, std::to_string(value));
}

bool SettingsFile::WriteReal(SettingKey key, double value) const {
    return WriteText(key, FormatReal(value));
}
