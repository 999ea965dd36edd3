/*
 * Expands printf-style placeholders in a UTF-16 format text into a new UTF-16 string. FormatText
 * scans the format once and copies plain characters as they are. For each placeholder it parses
 * the flags, width and precision into a Placeholder, then passes it with the next unused argument
 * to Number, Text or Character, which convert the value and pad it. Numbers are printed by
 * snprintf into narrow bytes and widened back one byte per character.
 */
#include "text/Format.h"

#include <cstdio>
#include <string>

namespace {

// Width and precision stay -1 when the placeholder gives none; flags keep their characters in the
// order written.
struct Placeholder {
    std::string flags;
    int width = -1;
    int precision = -1;
    char conversion = 0;
};

// Maps each byte to the code unit of the same value through unsigned char, so byte 0xE9 becomes
// U+00E9 rather than a sign-extended unit.
std::u16string Widen(std::string_view narrow) {
    std::u16string out;
    for (char c : narrow)
        out += static_cast<char16_t>(static_cast<unsigned char>(c));
    return out;
}

// Blanks fill up to the width, on the right with the '-' flag and on the left otherwise: "ab" at
// width 5 gives "   ab". Text that is already as wide is kept as it is.
std::u16string Pad(std::u16string text, const Placeholder& ph) {
    if (ph.width > 0 && static_cast<int>(text.size()) < ph.width) {
        std::u16string fill(static_cast<std::size_t>(ph.width) - text.size(), u' ');
        text = ph.flags.find('-') != std::string::npos ? text + fill : fill + text;
    }
    return text;
}

// Numbers go through the C library with a rebuilt format of known-safe characters only.
std::u16string Number(const Placeholder& ph, const FormatArg* arg) {
    char format[32];
    // Flags are cut to five, and width and precision have at most five digits each, so the rebuilt
    // format always fits the 32-byte buffer.
    std::string flags = ph.flags.substr(0, 5);
    bool real = ph.conversion == 'f' || ph.conversion == 'e' || ph.conversion == 'g' ||
                ph.conversion == 'E' || ph.conversion == 'G';
    std::snprintf(format, sizeof format, "%%%s%s%s%s%c", flags.c_str(),
                  ph.width >= 0 ? std::to_string(ph.width).c_str() : "",
                  ph.precision >= 0 ? "." : "",
                  ph.precision >= 0 ? std::to_string(ph.precision).c_str() : "",
                  real ? ph.conversion : (ph.conversion == 'i' ? 'd' : ph.conversion));
    // snprintf cuts a longer result to 511 characters.
    char out[512];
    if (real) {
        // A missing argument or a text prints as 0.
        double value = 0;
        if (arg && std::holds_alternative<double>(*arg))
            value = std::get<double>(*arg);
        else if (arg && std::holds_alternative<long long>(*arg))
            value = static_cast<double>(std::get<long long>(*arg));
        std::snprintf(out, sizeof out, format, value);
    } else {
        // A missing argument or a text prints as 0; a character prints as its code.
        long long value = 0;
        if (arg && std::holds_alternative<long long>(*arg))
            value = std::get<long long>(*arg);
        else if (arg && std::holds_alternative<double>(*arg))
            value = static_cast<long long>(std::get<double>(*arg));
        else if (arg && std::holds_alternative<char16_t>(*arg))
            value = std::get<char16_t>(*arg);
        std::string f(format);
        // The size letters go just before the conversion, so "%05d" becomes "%05lld" to match the
        // long long value.
        f.insert(f.size() - 1, "ll");
        std::snprintf(out, sizeof out, f.c_str(), value);
    }
    return Widen(out);
}

std::u16string Text(const Placeholder& ph, const FormatArg* arg) {
    std::u16string text;
    if (arg) {
        if (auto* wide = std::get_if<std::u16string_view>(arg))
            text = *wide;
        else if (auto* narrow = std::get_if<std::string_view>(arg))
            text = Widen(*narrow);
        else if (auto* c = std::get_if<char16_t>(arg))
            text = std::u16string(1, *c);
    }
    // Precision cuts the text before padding: "%.3s" with "abcdef" gives "abc", and "%.s" gives
    // empty text.
    if (ph.precision >= 0 && static_cast<int>(text.size()) > ph.precision)
        text.resize(static_cast<std::size_t>(ph.precision));
    return Pad(text, ph);
}

std::u16string Character(const Placeholder& ph, const FormatArg* arg) {
    char16_t c = 0;
    if (arg) {
        if (auto* ch = std::get_if<char16_t>(arg))
            c = *ch;
        else if (auto* n = std::get_if<long long>(arg))
            c = static_cast<char16_t>(*n);
    }
    // A zero or missing character gives empty text, padded like any other; a number keeps only its
    // low 16 bits.
    return Pad(c ? std::u16string(1, c) : std::u16string(), ph);
}

} // namespace

std::u16string FormatText(std::u16string_view format, std::initializer_list<FormatArg> args) {
    std::u16string out;
    const FormatArg* next = args.begin();
    // Hands out each argument once, in order; after the last it gives null, so surplus
    // placeholders never read past the list.
    auto take = [&]() -> const FormatArg* { return next != args.end() ? next++ : nullptr; };
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != u'%') {
            out += format[i];
            continue;
        }
        std::size_t start = i++;
        Placeholder ph;
        while (i < format.size() &&
               std::u16string_view(u"-+ 0#").find(format[i]) != std::u16string_view::npos)
            ph.flags += static_cast<char>(format[i++]);
        auto digits = [&](int& into) {
            into = 0;
            // Stops once the value reaches 10000, so at most five digits are read; a further digit
            // is then taken as the conversion and the placeholder is copied as written.
            while (i < format.size() && format[i] >= u'0' && format[i] <= u'9' && into < 10000)
                into = into * 10 + (format[i++] - u'0');
        };
        // A leading zero was already taken as a flag, so a width starts at a nonzero digit.
        if (i < format.size() && format[i] >= u'0' && format[i] <= u'9')
            digits(ph.width);
        if (i < format.size() && format[i] == u'.') {
            ++i;
            digits(ph.precision);
        }
        while (i < format.size() && (format[i] == u'l' || format[i] == u'h'))
            ++i; // sizes: every number is held as long long or double anyway
        // A placeholder cut off by the end of the format is copied from its percent sign on: "50%"
        // stays "50%".
        if (i >= format.size()) {
            out += format.substr(start);
            break;
        }
        ph.conversion = static_cast<char>(format[i]);
        switch (format[i]) {
        // A doubled percent sign uses no argument, even with flags or width between the signs.
        case u'%':
            out += u'%';
            break;
        case u'd':
        case u'i':
        case u'u':
        case u'x':
        case u'X':
        case u'o':
        case u'f':
        case u'e':
        case u'g':
        case u'E':
        case u'G':
            out += Number(ph, take());
            break;
        case u's':
        case u'S':
            out += Text(ph, take());
            break;
        case u'c':
        case u'C':
            out += Character(ph, take());
            break;
        default: // not a placeholder: keep it as written
            // No argument is used here, so the next placeholder still gets the value this one
            // would have taken.
            out += format.substr(start, i - start + 1);
        }
    }
    return out;
}
