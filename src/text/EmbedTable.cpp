// Build-time tool: turns a message table kept as UTF-8 text into the form the program carries,
// UTF-16LE with byte-order mark and CR LF line ends, as a byte array in a C++ source file.
// Usage: embed-table INPUT.tbl NAME OUTPUT.cpp

#include "text/Utf.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

namespace {

// The reader counts plain quotation marks, so one that stands anywhere but around a text would
// shift every later entry. Each must open a text right after "_T(" or close one right before
// ")". Returns the line of the first that does not (0 when all do).
int LineOfStrayQuote(std::string_view source) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    bool inText = false;
    int line = 1;
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source[i] == '\n')
            ++line;
        if (source[i] != '"')
            continue;
        if (!inText) {
            std::size_t before = i;
            while (before > 0 && blank(source[before - 1]))
                --before;
            if (!source.substr(0, before).ends_with("_T("))
                return line;
        } else {
            std::size_t after = i + 1;
            while (after < source.size() && blank(source[after]))
                ++after;
            if (after == source.size() || source[after] != ')')
                return line;
        }
        inText = !inText;
    }
    return inText ? line : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: embed-table INPUT NAME OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "embed-table: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream source;
    source << in.rdbuf();
    if (int line = LineOfStrayQuote(source.str())) {
        std::cerr << argv[1] << ":" << line
                  << ": a quotation mark \" that does not enclose a text _T(\"...\"); inside a "
                     "text, quote with the language's own marks („“ « » “”)\n";
        return 1;
    }
    std::u16string text = u"\uFEFF";
    for (char16_t c : FromUtf8(source.str())) {
        if (c == u'\n' && (text.empty() || text.back() != u'\r'))
            text += u'\r';
        text += c;
    }

    std::ofstream out(argv[3], std::ios::binary);
    const std::string name = argv[2];
    out << "// Generated from " << name << ".tbl by embed-table; do not edit.\n"
        << "#include <cstddef>\n\nnamespace tables {\n\n"
        << "extern const unsigned char " << name << "[];\n"
        << "extern const std::size_t " << name << "Bytes;\n\n"
        << "const unsigned char " << name << "[] = {";
    std::size_t n = 0;
    for (char16_t c : text) {
        for (unsigned byte : {c & 0xFFu, unsigned(c) >> 8}) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X,", byte);
            out << (n++ % 16 == 0 ? "\n    " : " ") << hex;
        }
    }
    out << "\n};\nconst std::size_t " << name << "Bytes = " << n << ";\n\n} // namespace tables\n";
    return out ? 0 : 1;
}
