/*
 * Reads and writes the settings file through SettingsDocument, one key or a batch of keys at a
 * time. SettingsValues reads the file once and answers many lookups. Each SettingsFile read method
 * makes a fresh SettingsValues, so it reads the file again for each key. Every write reads the
 * current file, sets the keys in the document and writes the whole file back. A file that exists
 * but cannot be read is never written, so its other keys are not dropped. A missing file reads as
 * empty, so its keys take their defaults and a write creates it.
 */
#include "app/SettingsFile.h"

#include "app/SettingsDocument.h"
#include "platform/DurableFile.h"
#include "platform/FileRead.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <optional>

namespace {

// Far beyond any settings file the program writes, small enough to hold in memory.
constexpr std::size_t kSettingsLimitBytes = 16 * 1024 * 1024;

// Why a file that is there cannot be read; 0 when it can, or when it is missing.
int WhyUnreadable(const FileRead& read, const std::filesystem::path& path) {
    switch (read.Result) {
    case FileRead::Status::Read:
    case FileRead::Status::Missing:
        return 0;
    // A read that reports no error code is still told apart: a directory gives EISDIR, anything
    // else EINVAL.
    case FileRead::Status::NotRegular: {
        if (read.Error)
            return read.Error;
        std::error_code ec;
        return std::filesystem::is_directory(path, ec) ? EISDIR : EINVAL;
    }
    // A file past the 16 MiB limit is reported with EFBIG.
    case FileRead::Status::TooLarge:
        return EFBIG;
    case FileRead::Status::Failed:
        break;
    }
    return read.Error ? read.Error : EIO;
}

// The file's bytes (none when it is missing), or nothing with the reason. The user may link the
// file elsewhere; a FIFO or a device never blocks the read.
std::optional<std::string> ReadSettingsBytes(const std::filesystem::path& path, FileError& why) {
    // The limit keeps an oversized file out of memory.
    FileRead read = ReadRegularFile(
        path, {.LimitBytes = kSettingsLimitBytes, .FollowLinks = true, .CutAtLimit = false});
    if (int error = WhyUnreadable(read, path)) {
        why = {error, path};
        return std::nullopt;
    }
    return std::move(read.Bytes);
}

std::optional<SettingsDocument> ReadDocument(const std::filesystem::path& path) {
    FileError why;
    std::optional<std::string> bytes = ReadSettingsBytes(path, why);
    // The reason is dropped here, so an unreadable file reads as no values and every lookup falls
    // back to its default.
    if (!bytes)
        return std::nullopt;
    return SettingsDocument::FromBytes(*bytes);
}

// Reads the file and lets `change` edit it. A file that is there but cannot be read is left
// alone: writing it now would drop every other key.
template <class Change>
bool Edit(const std::filesystem::path& path, Change change, std::string& out, FileError& error) {
    // Reading fails for an unreadable file, so Edit returns false before any change is made and
    // `out` is left untouched.
    std::optional<std::string> bytes = ReadSettingsBytes(path, error);
    if (!bytes)
        return false;
    SettingsDocument doc = SettingsDocument::FromBytes(*bytes);
    change(doc);
    out = doc.ToBytes();
    return true;
}

template <class Change> bool Rewrite(const std::filesystem::path& path, Change change) {
    std::string bytes;
    FileError error;
    // The write is reached only when Edit succeeded, so an unreadable file is never replaced.
    return Edit(path, change, bytes, error) && WriteFileDurably(path, bytes);
}

} // namespace

// Reads an optional leading minus and then digits up to the first other character. No digits give
// 0, and "+5" also gives 0. Example: "12abc" gives 12. Magnitudes are capped at INT_MAX+1 while
// reading, so "-99999999999" gives INT_MIN and "99999999999" gives INT_MAX.
int ParseSettingInt(std::string_view text) {
    bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        // Capping on every digit keeps the long long from overflowing on arbitrarily long digit
        // runs.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    return static_cast<int>(value > INT_MAX ? INT_MAX : value);
}

std::string FormatReal(double value) {
    // Fixed notation of the largest double needs a little over 300 digits plus six decimals, which
    // fits in 400 characters.
    char text[400];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    // Example: 1.5 becomes "1.500000".
    return ec == std::errc() ? std::string(text, end) : std::string("0.000000");
}

std::string_view CutToCharacters(std::string_view text, std::size_t characters) {
    std::size_t pos = 0;
    for (std::size_t n = 0; n < characters && pos < text.size(); ++n) {
        ++pos;
        // Skips the continuation bytes that follow a lead byte, so each step covers one whole
        // UTF-8 character. Example: "héllo" cut to 2 characters gives "hé", 3 bytes.
        while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80)
            ++pos;
    }
    return text.substr(0, pos);
}

bool SettingsFile::Readable(FileError& why) const {
    return ReadSettingsBytes(path_, why).has_value();
}

SettingsValues::SettingsValues(const SettingsFile& file) : doc_(ReadDocument(file.Path())) {}

std::optional<std::string_view> SettingsValues::Find(SettingKey key) const {
    if (!doc_)
        return std::nullopt;
    return doc_->Find(key.Section, key.Key);
}

int SettingsValues::ReadInt(SettingKey key, int defaultValue) const {
    std::optional<std::string_view> value = Find(key);
    return value ? ParseSettingInt(*value) : defaultValue;
}

std::string SettingsValues::ReadText(SettingKey key, std::string_view defaultValue,
                                     std::size_t capacity) const {
    std::optional<std::string_view> value = Find(key);
    // `capacity` counts a terminator, as a C buffer size would. Capacity 4 keeps at most 3
    // characters and capacity 0 keeps none, and the default is cut the same way.
    return std::string(
        CutToCharacters(value.value_or(defaultValue), capacity == 0 ? 0 : capacity - 1));
}

int SettingsFile::ReadInt(SettingKey key, int defaultValue) const {
    return SettingsValues(*this).ReadInt(key, defaultValue);
}

std::string SettingsFile::ReadText(SettingKey key, std::string_view defaultValue,
                                   std::size_t capacity) const {
    return SettingsValues(*this).ReadText(key, defaultValue, capacity);
}

// Gives the new bytes without writing them, for a caller that writes them itself.
bool SettingsFile::Prepare(const SettingValues& values, std::string& bytes,
                           FileError& error) const {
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

// All the values go into one rewrite, so the file is read and replaced once for the whole batch.
bool SettingsFile::WriteInts(const std::vector<std::pair<SettingKey, int>>& values) const {
    return Rewrite(path_, [&](SettingsDocument& doc) {
        for (const auto& [key, value] : values)
            doc.Set(key.Section, key.Key, std::to_string(value));
    });
}

// Keys are set in list order, so a key listed twice ends with its last value.
bool SettingsFile::WriteTexts(const SettingValues& values) const {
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
