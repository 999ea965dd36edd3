#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

// One value for a format text: a whole number, a real, a character, a wide (UTF-16) or a
// narrow (8-bit) text.
using FormatArg = std::variant<long long, double, char16_t, std::u16string_view, std::string_view>;

// Fills a format text of the catalog the way the program's wide printf always did: %d %i %u
// %x %X %c %f %e %g, %s for a wide text and %S for a narrow one, "%%" for a percent sign, with
// flags (- + blank 0 #), width and precision. A placeholder without its value, or with a value
// of another kind, is filled as well as it can be; it never reads past the values given.
std::u16string FormatText(std::u16string_view format, std::initializer_list<FormatArg> args);

// Shorthands for the arguments.
inline FormatArg Arg(int value) {
    return static_cast<long long>(value);
}
inline FormatArg Arg(double value) {
    return value;
}
inline FormatArg Arg(char value) {
    return static_cast<char16_t>(static_cast<unsigned char>(value));
}
inline FormatArg Arg(const char16_t* text) {
    return std::u16string_view(text ? text : u"");
}
inline FormatArg Arg(const std::u16string& text) {
    return std::u16string_view(text);
}
inline FormatArg Narrow(std::string_view text) {
    return text;
}
