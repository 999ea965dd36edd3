/*
 * Breaks a scenario line into its trimmed text without the comment and its blank-separated words,
 * then checks single words as bounded integers, clock times, fixed or today-relative dates,
 * run-length minute counts, names, root file names and one-character signatures. SplitLine comes
 * first and the other parsers take its words. Text and every token are views into the raw string,
 * so that string must outlive the Line. Each integer goes through ParseInt, which needs the whole
 * word to be a number.
 */
#include "sim/ScenarioText.h"

#include "sim/SimTime.h"

#include <algorithm>
#include <charconv>

namespace scenariotext {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// from_chars refuses a leading '+', so one is dropped unless a '-' follows, which keeps "+-5"
// failing. An out-of-range value, trailing characters as in "12a", or an empty word return false.
bool ParseInt(std::string_view s, long long& out) {
    if (s.size() > 1 && s.front() == '+' && s[1] != '-')
        s.remove_prefix(1);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

} // namespace

Line SplitLine(int number, std::string_view raw) {
    // '#' starts a comment only at the line's start or after a blank, so "a#b" stays one word
    // while "a #b" keeps only "a".
    for (std::size_t i = 0; i < raw.size(); ++i)
        if (raw[i] == '#' && (i == 0 || IsBlank(raw[i - 1]))) {
            raw = raw.substr(0, i);
            break;
        }
    Line line{number, Trim(raw), {}};
    std::string_view rest = line.Text;
    // Text is trimmed, so each pass starts on a non-blank character; the word runs to the next
    // blank and Trim skips the blanks after it.
    while (!rest.empty()) {
        std::size_t end = 0;
        while (end < rest.size() && !IsBlank(rest[end]))
            ++end;
        line.Tokens.push_back(rest.substr(0, end));
        rest = Trim(rest.substr(end));
    }
    return line;
}

// Finds word n's offset inside Text by pointer difference: for Text "say hello  world" and n 1 the
// result is "hello  world".
std::string_view RestAfter(const Line& line, std::size_t n) {
    if (n >= line.Tokens.size())
        return {};
    return line.Text.substr(static_cast<std::size_t>(line.Tokens[n].data() - line.Text.data()));
}

bool ParseIntIn(std::string_view s, long long low, long long high, long long& out) {
    return ParseInt(s, out) && out >= low && out <= high;
}

// Without seconds, everything after the first colon must be the minutes, so "12:30:15" fails.
// "07:05" gives 7, 5 and 0. The outputs are written only on success.
bool ParseClockTime(std::string_view s, bool withSeconds, int& h, int& m, int& sec) {
    std::size_t colon = s.find(':');
    if (colon == std::string_view::npos)
        return false;
    std::string_view rest = s.substr(colon + 1);
    std::string_view secText = "0";
    if (withSeconds) {
        std::size_t second = rest.find(':');
        if (second == std::string_view::npos)
            return false;
        secText = rest.substr(second + 1);
        rest = rest.substr(0, second);
    }
    long long hh = 0, mm = 0, ss = 0;
    if (!ParseIntIn(s.substr(0, colon), 0, 23, hh) || !ParseIntIn(rest, 0, 59, mm) ||
        !ParseIntIn(secText, 0, 59, ss))
        return false;
    h = static_cast<int>(hh);
    m = static_cast<int>(mm);
    sec = static_cast<int>(ss);
    return true;
}

// The date is reset first, so a relative result leaves Year, Month and Day at their defaults;
// "2024-02-30" passes the shape checks but fails IsValidDate.
bool ParseDate(std::string_view s, ScenarioDate& date) {
    date = {};
    if (s == "today") {
        date.Relative = true;
        return true;
    }
    if (s.starts_with("today-")) {
        long long back = 0;
        date.Relative = true;
        if (!ParseIntIn(s.substr(6), 0, 100000, back))
            return false;
        date.DaysBack = static_cast<int>(back);
        return true;
    }
    long long y = 0, m = 0, d = 0;
    if (s.size() != 10 || s[4] != '-' || s[7] != '-' ||
        !ParseIntIn(s.substr(0, 4), 2000, 2255, y) || !ParseIntIn(s.substr(5, 2), 1, 12, m) ||
        !ParseIntIn(s.substr(8, 2), 1, 31, d) || !simtime::IsValidDate(int(y), int(m), int(d)))
        return false;
    date.Year = int(y);
    date.Month = int(m);
    date.Day = int(d);
    return true;
}

// Appends, so the 1440 cap counts entries already present: "120x3" adds 120 three times, "45" adds
// it once, and "x5" fails on its empty step part. A failure can leave earlier words appended.
bool ParseCounts(const std::vector<std::string_view>& tokens, std::size_t first,
                 std::vector<std::uint32_t>& counts) {
    for (std::size_t i = first; i < tokens.size(); ++i) {
        std::string_view token = tokens[i];
        long long steps = 0, times = 1;
        std::size_t x = token.find('x');
        if (!ParseIntIn(token.substr(0, x), 0, 0xFFFFFF, steps))
            return false;
        if (x != std::string_view::npos && !ParseIntIn(token.substr(x + 1), 1, 1440, times))
            return false;
        if (counts.size() + static_cast<std::size_t>(times) > 1440)
            return false;
        counts.insert(counts.end(), static_cast<std::size_t>(times),
                      static_cast<std::uint32_t>(steps));
    }
    return !counts.empty();
}

bool IsName(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.';
    });
}

bool IsFileName(std::string_view s) {
    return !s.empty() && s != "." && s != ".." && s.find_first_of("/\\") == std::string_view::npos;
}

// Bytes from 0x7F up are refused whether char is signed or not.
bool IsSignatureChar(std::string_view s) {
    return s.size() == 1 && s[0] > ' ' && s[0] < 0x7F;
}

} // namespace scenariotext
