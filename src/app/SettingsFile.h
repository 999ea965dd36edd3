#pragma once

#include "app/SettingsDocument.h"
#include "platform/DurableFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct SettingKey {
    std::string_view Section;
    std::string_view Key;
};

// Keys with their values as the file will hold them, for writes of several keys at once.
using SettingValues = std::vector<std::pair<SettingKey, std::string>>;

// The settings file, read and written one key at a time. Every read goes to the file; every
// write replaces the file at once (atomically), so there is nothing to flush or save later.
class SettingsFile {
public:
    explicit SettingsFile(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path& Path() const { return path_; }

    // True when the file is missing or can be read; else false with the path and the reason
    // (not a regular file, larger than any settings file, no permission, an I/O error). Such a
    // file is never rewritten: every write returns false and Prepare gives the same reason.
    // Its reads give their defaults, so a caller that must not lose a value asks first.
    bool Readable(FileError& why) const;

    // The default when the file, section or key is missing; else the value read as a signed
    // decimal (optional minus, digits up to the first other character; no number gives 0).
    int ReadInt(SettingKey key, int defaultValue) const;
    // The value cut to capacity - 1 characters, or the default when the key is missing.
    std::string ReadText(SettingKey key, std::string_view defaultValue, std::size_t capacity) const;

    // False when the file could not be written; the old file then stays as it was.
    bool WriteText(SettingKey key, std::string_view value) const;
    bool WriteInt(SettingKey key, int value) const;     // "%d"
    bool WriteReal(SettingKey key, double value) const; // "%f"
    // Several keys in one replacement of the file: all of them are written or none.
    bool WriteInts(const std::vector<std::pair<SettingKey, int>>& values) const;
    // Several keys of any form (already formatted) in one replacement: all or none.
    bool WriteTexts(const SettingValues& values) const;
    // The bytes the file would hold after WriteTexts, without writing anything, for a change
    // that stores the settings together with other files. False, with the reason, when the
    // file is there but cannot be read (it must then never be rewritten).
    bool Prepare(const SettingValues& values, std::string& bytes, FileError& error) const;

private:
    std::filesystem::path path_;
};

// The settings file's keys as one read found them: a start, or a store that needs several
// keys, reads the file once, not once for every key. Missing or unreadable, every key gives its
// default. Made from a SettingsFile, it reads that file now.
class SettingsValues {
public:
    SettingsValues(const SettingsFile& file); // NOLINT: a file stands for its values read now

    // As SettingsFile::ReadInt and ReadText, from this one read.
    int ReadInt(SettingKey key, int defaultValue) const;
    std::string ReadText(SettingKey key, std::string_view defaultValue, std::size_t capacity) const;
    // The value as the file holds it (blanks around it removed); nothing when it is missing.
    std::optional<std::string_view> Find(SettingKey key) const;

private:
    std::optional<SettingsDocument> doc_;
};

// The settings rule for numbers: "-12abc" is -12, "abc" is 0; values beyond int are clamped.
int ParseSettingInt(std::string_view text);
// A real as "%f" writes it, whatever the process's locale.
std::string FormatReal(double value);
// The text cut to at most `characters` UTF-8 characters, never inside a character.
std::string_view CutToCharacters(std::string_view text, std::size_t characters);
