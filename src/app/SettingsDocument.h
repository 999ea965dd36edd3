#pragma once

#include "app/SettingsEncoding.h"

#include <optional>
#include <string>
#include <string_view>

// The text of a sectioned settings file ("[Section]" lines, "Key=Value" lines, ";" comments),
// in whatever form a Windows program or a user's editor left it: UTF-8 with or without
// byte-order mark, UTF-16 with mark or UTF-16LE without, or 8-bit; CR LF, LF or CR line ends.
// Section and key names match ignoring letter case; the first match wins. A change replaces one
// value or adds one line and keeps every other byte.
class SettingsDocument {
public:
    static SettingsDocument FromBytes(std::string_view bytes);

    // The value of the key in UTF-8 with the blanks around it removed; nothing when the key is
    // missing. The view points into this document.
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;
    // Sets the key (a UTF-8 value), adding the section and the key when missing, with the
    // file's own line ends. Line breaks and zero bytes in the value are dropped so that a value
    // cannot add lines of its own.
    void Set(std::string_view section, std::string_view key, std::string_view value);
    // The file's bytes in the form it was read in. A form that cannot hold the text as it now
    // is, or would read back as other text, gains a byte-order mark; 8-bit becomes UTF-16LE.
    std::string ToBytes() const;

private:
    std::string_view NewLine() const;

    DecodedText file_;
};
