#pragma once

#include <cstddef>
#include <span>

// The message table of a translated language, in the form it is carried: UTF-16LE text with
// byte-order mark, a declaration, then _T("...") entries in index order.
struct TextTable {
    const char* Name;
    std::span<const unsigned char> Bytes;
};

// Languages 1..7 (traditional Chinese .. Korean); an empty table for any other number.
TextTable TranslatedTable(int language);
