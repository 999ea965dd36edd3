// Any bytes as a month file: decoding takes no more than a month, two bytes a cell low byte
// first, and leaves every cell the bytes do not reach at 0; a whole month encodes back to
// exactly its bytes.

#include "data/MonthStore.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

// On a little-endian machine the cells' own bytes are the file's: the expectation needs no loop
// of its own (a loop over every cell would cost more than the code under test).
static_assert(std::endian::native == std::endian::little);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MonthStepArray cells, expected;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    cells.fill(0xBEEF);
    DecodeMonth(bytes, cells);
    expected.fill(0);
    std::memcpy(expected.data(), data, std::min(size, kMonthFileBytes));
    if (cells != expected)
        std::abort();

    // The input repeated to a whole month (itself when it is one).
    if (size == 0)
        return 0;
    static std::string month;
    month.reserve(kMonthFileBytes);
    month.assign(bytes.substr(0, kMonthFileBytes));
    while (month.size() < kMonthFileBytes)
        month.append(month, 0, kMonthFileBytes - month.size());
    DecodeMonth(month, cells);
    if (EncodeMonth(cells) != month)
        std::abort();
    return 0;
}
