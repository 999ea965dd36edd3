#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text of a sectioned settings file ("[Section]" lines, "Key=Value" lines, ";" comments),
// as a Windows program may have left it: UTF-8 with or without byte-order mark, or UTF-16LE with
// byte-order mark, CR LF or LF line ends. Section and key names match ignoring letter case; the
// first match wins. A change replaces one value or adds one line and keeps every other byte.
class SettingsDocument {
public:
    static SettingsDocument FromBytes(std::string_view bytes);

    // The value of the key with the blanks around it removed; nothing when the key is missing.
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;
    // Sets the key, adding the section and the key when missing. Line breaks and zero bytes in
    // the value are dropped so that a value cannot add lines of its own.
    void Set(std::string_view section, std::string_view key, std::string_view value);
    // The file's bytes, in the encoding it was read in.
    std::string ToBytes() const;

private:
    enum class Encoding { Utf8, Utf8WithMark, Utf16LeWithMark };

    std::string_view NewLine() const;

    Encoding encoding_ = Encoding::Utf8;
    std::string text_;    // UTF-8 (or the file's own bytes when they are not UTF-16)
    std::string oddByte_; // a UTF-16 file of odd length keeps its last byte
};
