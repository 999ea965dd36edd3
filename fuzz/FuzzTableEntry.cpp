// Any bytes as a message table: every entry reads without touching memory outside the table or
// the result buffer, the result is always terminated, and the entries found in one pass give
// exactly the texts of the counting read, for every entry and beyond the last.

#include "text/MessageCatalog.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const unsigned char> table(data, size);
    const TableEntries entries(table);
    char16_t out[MessageCatalog::kResultChars];
    auto check = [&](int index) {
        const bool found = ReadTableEntry(table, index, out);
        const char16_t* end = std::find(out, out + MessageCatalog::kResultChars, u'\0');
        if (end - out > kTableEntryMaxChars)
            std::abort();
        const char16_t* text = entries.Text(index);
        const std::u16string_view indexed = entries.View(index);
        if (found != (text != nullptr) || indexed.size() > kTableEntryMaxChars)
            std::abort();
        if (text && (text != indexed.data() || text[indexed.size()] != u'\0'))
            std::abort();
        if (!std::equal(indexed.begin(), indexed.end(), out) ||
            !std::all_of(out + indexed.size(), out + MessageCatalog::kResultChars,
                         [](char16_t c) { return c == u'\0'; }))
            std::abort();
    };
    for (int index = -2; index <= entries.Count() + 2; ++index)
        check(index);
    for (int index : {167, 500, INT_MAX, INT_MIN})
        check(index);
    return 0;
}
