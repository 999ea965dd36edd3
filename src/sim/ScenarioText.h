#pragma once

#include "sim/Scenario.h"

#include <cstdint>
#include <string_view>
#include <vector>

// The pieces a scenario line is made of: blank-separated words, comments, numbers, dates,
// times and minute counts.
namespace scenariotext {

struct Line {
    int Number = 0;
    std::string_view Text; // without comment, trimmed
    std::vector<std::string_view> Tokens;
};

// A comment starts with '#' at the line's start or after a blank.
Line SplitLine(int number, std::string_view raw);
// Everything after the first `n` words, blanks inside kept.
std::string_view RestAfter(const Line& line, std::size_t n);

bool ParseIntIn(std::string_view s, long long low, long long high, long long& out);
// "HH:MM" or, with seconds, "HH:MM:SS".
bool ParseClockTime(std::string_view s, bool withSeconds, int& h, int& m, int& sec);
// "YYYY-MM-DD" (years 2000..2255), "today" or "today-N".
bool ParseDate(std::string_view s, ScenarioDate& date);
// Minute counts from word `first` on: "N" for one minute, "NxK" for K minutes of N steps.
// At most a day of minutes.
bool ParseCounts(const std::vector<std::string_view>& tokens, std::size_t first,
                 std::vector<std::uint32_t>& counts);
// Letters, digits, '_', '-', '.'.
bool IsName(std::string_view s);
// A file name in the disk's root: no folder separators, not "." or "..".
bool IsFileName(std::string_view s);
// One printable character other than a blank.
bool IsSignatureChar(std::string_view s);

} // namespace scenariotext
