#pragma once

// The English texts, built in: entries 0..167 are the first messages, then the newer ones
// (text/NewMessages.h).
inline constexpr int kEnglishMessageCount = 206;
extern const char16_t* const kEnglishMessages[kEnglishMessageCount];
