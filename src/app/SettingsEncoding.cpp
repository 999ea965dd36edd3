/*
 * Detects which of six forms a settings file's bytes are in, turns them into UTF-8 text, and turns
 * text back into bytes of a given form. Detection checks byte-order marks first, then the
 * zero-byte pattern of unmarked UTF-16LE, then whether the bytes are valid UTF-8, leaving 8-bit as
 * the remaining case. DecodeText strips the mark and EncodeText writes it back, so a file read and
 * written again keeps its mark. The last byte of an odd-length UTF-16 file is carried aside in
 * OddByte and appended again on encoding.
 */
#include "app/SettingsEncoding.h"

#include "text/Utf.h"

#include <algorithm>

namespace {

struct Mark {
    TextEncoding Encoding;
    std::string_view Bytes;
};

constexpr Mark kMarks[] = {
    {TextEncoding::Utf8WithMark, "\xEF\xBB\xBF"},
    {TextEncoding::Utf16LeWithMark, "\xFF\xFE"},
    {TextEncoding::Utf16BeWithMark, "\xFE\xFF"},
};

// The unmarked forms get an empty view, so callers may strip or prepend it for any form.
std::string_view MarkOf(TextEncoding encoding) {
    for (const Mark& mark : kMarks)
        if (mark.Encoding == encoding)
            return mark.Bytes;
    return {};
}

// Names, numbers and line ends are ASCII, so most units of such a file have a zero high byte;
// text in UTF-8 or 8 bits has hardly any zero bytes at all.
bool LooksLikeUtf16Le(std::string_view bytes) {
    // A trailing odd byte is left out of the count. Example: "A=1" CR LF in UTF-16LE is 10 bytes,
    // 5 units, all with a zero high byte, so 5*2 > 5 and 5 > 0 give true. Empty input gives 0 > 0,
    // false.
    const std::size_t units = bytes.size() / 2;
    std::size_t zeroHigh = 0, zeroLow = 0;
    for (std::size_t i = 0; i < units; ++i) {
        zeroLow += bytes[2 * i] == '\0';
        zeroHigh += bytes[2 * i + 1] == '\0';
    }
    return zeroHigh * 2 > units && zeroHigh > zeroLow;
}

bool IsUtf8(std::string_view bytes) {
    if (std::all_of(bytes.begin(), bytes.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return true;
    // Any byte that is not part of a UTF-8 character becomes U+FFFD in the round trip, so the
    // result differs from the input.
    return CleanUtf8(bytes) == bytes;
}

std::u16string Utf16Units(std::string_view bytes, bool bigEndian) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    // An odd last byte is skipped here; DecodeText keeps it in OddByte.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        units += static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
    }
    return units;
}

std::string Latin1ToUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x80) {
            text += c;
        } else {
            // Each byte at or above 0x80 becomes two UTF-8 bytes. Example: 0xE9 gives 0xC0|3 =
            // 0xC3 and 0x80|0x29 = 0xA9.
            text += static_cast<char>(0xC0 | code >> 6);
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return text;
}

} // namespace

std::string CleanUtf8(std::string_view text) {
    return ToUtf8(FromUtf8(text));
}

TextEncoding DetectEncoding(std::string_view bytes) {
    for (const Mark& mark : kMarks)
        if (bytes.starts_with(mark.Bytes))
            return mark.Encoding;
    if (LooksLikeUtf16Le(bytes))
        return TextEncoding::Utf16Le;
    return IsUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Latin1;
}

DecodedText DecodeText(std::string_view bytes) {
    DecodedText decoded;
    decoded.Encoding = DetectEncoding(bytes);
    // Only the marked forms lose bytes here.
    bytes.remove_prefix(MarkOf(decoded.Encoding).size());
    switch (decoded.Encoding) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8WithMark:
        // A marked UTF-8 file is taken as it stands, without the UTF-8 check that decides unmarked
        // UTF-8.
        decoded.Text = bytes;
        break;
    case TextEncoding::Utf16LeWithMark:
    case TextEncoding::Utf16BeWithMark:
    case TextEncoding::Utf16Le:
        decoded.Text = ToUtf8(Utf16Units(bytes, decoded.Encoding == TextEncoding::Utf16BeWithMark));
        if (bytes.size() % 2)
            decoded.OddByte = bytes.substr(bytes.size() - 1);
        break;
    case TextEncoding::Latin1:
        decoded.Text = Latin1ToUtf8(bytes);
        break;
    }
    return decoded;
}

bool EncodeText(const DecodedText& text, std::string& bytes) {
    // Assigning the mark first also clears whatever the caller's string held.
    bytes = MarkOf(text.Encoding);
    switch (text.Encoding) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8WithMark:
        bytes += text.Text;
        return true;
    case TextEncoding::Utf16LeWithMark:
    case TextEncoding::Utf16BeWithMark:
    case TextEncoding::Utf16Le: {
        const bool bigEndian = text.Encoding == TextEncoding::Utf16BeWithMark;
        const std::u16string units = FromUtf8(text.Text);
        bytes.reserve(bytes.size() + units.size() * 2 + text.OddByte.size());
        for (char16_t unit : units) {
            const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
            bytes += bigEndian ? high : low;
            bytes += bigEndian ? low : high;
        }
        bytes += text.OddByte;
        return true;
    }
    case TextEncoding::Latin1:
        for (char16_t unit : FromUtf8(text.Text)) {
            // On failure the bytes hold a partial encoding; SettingsDocument::ToBytes then encodes
            // again in a marked form.
            if (unit > 0xFF)
                return false;
            bytes += static_cast<char>(unit);
        }
        return true;
    }
    // Reached only for a value outside the enumerators.
    return false;
}
