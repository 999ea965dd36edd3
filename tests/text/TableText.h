#pragma once

#include <span>
#include <string>
#include <vector>

// A message table as the program carries it, made from UTF-16 text for a test.
inline std::vector<unsigned char> TableBytes(std::u16string_view text) {
    std::vector<unsigned char> bytes;
    for (char16_t c : text) {
        bytes.push_back(static_cast<unsigned char>(c & 0xFF));
        bytes.push_back(static_cast<unsigned char>(c >> 8));
    }
    return bytes;
}

inline std::u16string TableText(std::span<const unsigned char> bytes) {
    std::u16string text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
    return text;
}
