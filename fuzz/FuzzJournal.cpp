// Any bytes as the collection's journal or as the record of what a capture stored, with or
// without the checksum that lets them past the first check: either they are refused, or what
// they say survives being written again; nothing else is ever acted on.

#include "data/CaptureLedger.h"
#include "data/Digest.h"
#include "data/Journal.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool SameJournal(const Journal& a, const Journal& b) {
    return EncodeJournal(a) == EncodeJournal(b);
}

void Check(std::string_view bytes) {
    if (auto journal = DecodeJournal(bytes)) {
        auto again = DecodeJournal(EncodeJournal(*journal));
        if (!again || !SameJournal(*journal, *again))
            std::abort();
    }
    if (auto ledger = DecodeLedger(bytes)) {
        for (const auto& [watch, records] : ledger->Watches)
            for (const auto& [record, counts] : records)
                if (counts.size() != (record.Kind == 'H' ? 30u : 144u))
                    std::abort();
        auto again = DecodeLedger(EncodeLedger(*ledger));
        if (!again || EncodeLedger(*again) != EncodeLedger(*ledger))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    Check(body);
    // A checksum no random input would hit: the lines behind it are what the parsers must face.
    Check(body + "sum " + DigestOf(body) + "\n");
    return 0;
}
