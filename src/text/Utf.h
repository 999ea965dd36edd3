#pragma once

#include <string>
#include <string_view>

// UTF-16 <-> UTF-8. Unpaired surrogates travel as their three-byte forms, so a text of any
// 16-bit units survives the round trip unchanged; bytes that are not UTF-8 become U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);
