#pragma once

#include "app/WorkFolder.h"
#include "platform/DurableFile.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

// What a capture over commands has stored of each record it read, per watch, kept until the
// watch has been told that the read is over. A watch tells nothing of what it handed out
// before: after a crash between storing and telling it, it hands the same records out again,
// and only what exceeds what was stored for a record is new.
struct CapturedRecord {
    char Kind = 'H'; // 'H' an hour record of 30 two-minute counts, 'S' a stream block of 144
    int Year = 0, Month = 0, Day = 0, Hour = 0;
    auto operator<=>(const CapturedRecord&) const = default;
};

struct CaptureLedger {
    // Watch identity (model code and signature characters) -> record -> the counts stored.
    std::map<std::string, std::map<CapturedRecord, std::vector<std::uint16_t>>> Watches;
};

inline constexpr std::string_view kLedgerName = "Walkabout2.CAP";

std::string EncodeLedger(const CaptureLedger& ledger);
// None when the bytes are not a whole ledger (a wrong checksum, an unknown line or field).
std::optional<CaptureLedger> DecodeLedger(std::string_view bytes);

std::filesystem::path LedgerPath(const WorkFolder& work);
// The ledger in the working folder (empty when there is none); none, with the reason, when it
// is there but cannot be read or is damaged: what was stored is then unknown.
std::optional<CaptureLedger> ReadLedger(const WorkFolder& work, FileError& error);

// The counts of a record delivered again that exceed what was stored of it (all of them for a
// record not seen before); `stored` becomes what is stored now.
std::vector<std::uint16_t> ExcessOver(std::vector<std::uint16_t>& stored,
                                      const std::vector<std::uint16_t>& counts);
