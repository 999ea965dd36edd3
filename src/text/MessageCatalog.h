#pragma once

#include <array>
#include <span>

// The texts of the program in eight languages, addressed by message index (text/NewMessages.h).
// English texts are built in and returned as stored. A translated text is read from its
// language's table on every lookup into the next of ten result buffers, so it stays valid
// until ten more translated lookups have been made; callers use a text at once or copy it.
class MessageCatalog {
public:
    static constexpr int kResultBuffers = 10;
    static constexpr int kResultChars = 512;
    static constexpr int kNarrowBytes = 512;

    // Language 1..7 reads that language's table; any other number gives English. Indices that
    // no table holds give an empty text.
    const char16_t* GetMsg(int language, int index);

    // The low byte of each UTF-16 character, cut to 511 bytes and zero-terminated, into the
    // destination (512 bytes) or, without one, into the catalog's own buffer, which the next
    // such call overwrites.
    char* NarrowCopy(const char16_t* source, char* destination);

private:
    std::array<std::array<char16_t, kResultChars>, kResultBuffers> results_{};
    int nextResult_ = 0;
    std::array<char, kNarrowBytes> narrow_{};
};

// The longest text a table entry yields; longer entries are cut.
inline constexpr int kTableEntryMaxChars = 255;

// Reads entry `index` of a table into `out` (kResultChars characters, cleared first): the text
// between the (2 index + 1)th and the next quotation mark, at most 255 characters, with "\n"
// turned into CR LF and "\t" into a blank and a tab. False when the table ends first.
bool ReadTableEntry(std::span<const unsigned char> table, int index, char16_t* out);

// The character that opens or closes a text in a table: the plain quotation mark (U+0022)
// alone. Typographic quotation marks (« » “ ” „) are ordinary characters of a text, so a
// translation can quote the way its language does without shifting every later entry.
bool IsTableQuote(char16_t c);
