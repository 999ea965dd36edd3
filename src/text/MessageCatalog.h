#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The entries of one message table, found in a single pass over it and decoded once, so that a
// lookup is an array access instead of a count of quotation marks from the table's start. Each
// text reads exactly as ReadTableEntry reads it.
class TableEntries {
public:
    explicit TableEntries(std::span<const unsigned char> table);

    int Count() const { return static_cast<int>(starts_.size()); }

    // The zero-terminated text of entry `index`, or null when the table has no such entry. It
    // stays valid as long as this object, and moves with it.
    const char16_t* Text(int index) const {
        return static_cast<unsigned>(index) < starts_.size() ? texts_.data() + starts_[index]
                                                             : nullptr;
    }

    // The same text with its length: a character U+0000 read from a damaged table is part of it.
    std::u16string_view View(int index) const;

private:
    std::vector<char16_t> texts_;     // every text, each followed by a zero
    std::vector<std::size_t> starts_; // where each entry's text begins in texts_
};

// The texts of the program in eight languages, addressed by message index (text/NewMessages.h).
// English texts are built in and returned as stored. A translated language's table is decoded
// on its first lookup (an English-only run never reads one); every text stays valid as long as
// the catalog, whatever is looked up after it, so a caller may keep the pointer.
class MessageCatalog {
public:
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
    std::array<std::optional<TableEntries>, 7> translated_; // languages 1..7, read on first use
    std::array<char, kNarrowBytes> narrow_{};
};

// The longest text a table entry yields; longer entries are cut.
inline constexpr int kTableEntryMaxChars = 255;

// Reads entry `index` of a table into `out` (kResultChars characters, cleared first): the text
// between the (2 index + 1)th and the next quotation mark, at most 255 characters, with "\n"
// turned into CR LF and "\t" into a blank and a tab. False when the table ends first. It counts
// from the table's start on every call; TableEntries gives the same texts at once.
bool ReadTableEntry(std::span<const unsigned char> table, int index, char16_t* out);

// The character that opens or closes a text in a table: the plain quotation mark (U+0022)
// alone. Typographic quotation marks (« » “ ” „) are ordinary characters of a text, so a
// translation can quote the way its language does without shifting every later entry.
bool IsTableQuote(char16_t c);
