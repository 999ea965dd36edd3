#pragma once

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

// What every command of walkabout-cli does with its arguments.

// The whole text as a decimal number of type T; nothing when any of it is not.
template <class T> std::optional<T> WholeNumber(std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Says what was wrong and how the command is used; returns the usage exit code 2.
inline int Usage(const char* command, const std::string& problem, const char* usage) {
    std::fprintf(stderr, "walkabout-cli %s: %s\nusage: walkabout-cli [OPTIONS] %s\n", command,
                 problem.c_str(), usage);
    return 2;
}
