#pragma once

// The English texts, built in: entries 0..167 are the messages, 168..182 one empty text.
inline constexpr int kEnglishMessageCount = 183;
extern const char16_t* const kEnglishMessages[kEnglishMessageCount];
