// Any bytes as a message table: every entry reads without touching memory outside the table or
// the result buffer, and the result is always terminated.

#include "text/MessageCatalog.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    char16_t out[MessageCatalog::kResultChars];
    for (int index : {0, 1, 2, 7, 167, 178, 500, -1}) {
        ReadTableEntry({data, size}, index, out);
        int length = 0;
        while (out[length] != u'\0')
            ++length;
        if (length > kTableEntryMaxChars)
            std::abort();
    }
    return 0;
}
