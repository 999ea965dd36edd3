// Build-time tool: turns a message table kept as UTF-8 text into the form the program carries,
// UTF-16LE with byte-order mark and CR LF line ends, as a byte array in a C++ source file.
// Usage: embed-table INPUT.tbl NAME OUTPUT.cpp

#include "text/Utf.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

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
