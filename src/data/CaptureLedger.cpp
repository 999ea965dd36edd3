/*
 * Saves and reloads the capture ledger as a sealed text file in the working folder. EncodeLedger
 * writes a header line, then a "watch NAME" line for each watch followed by one line per record:
 * the kind letter, year, month, day, hour and then its counts. DecodeLedger reverses this and
 * rejects the whole ledger if any line is malformed. ReadLedger treats a missing file as an empty
 * ledger. ExcessOver compares the counts of a record delivered again with what was stored, so only
 * new steps are merged.
 */
#include "data/CaptureLedger.h"

#include "data/SealedText.h"
#include "platform/FileRead.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr std::string_view kHeader = "walkabout captured records 1";
constexpr std::string_view kWatch = "watch";
constexpr std::size_t kHourCounts = 30;
constexpr std::size_t kStreamCounts = 144;
// A watch hands out at most some thousands of records between two reads.
constexpr std::size_t kLedgerLimitBytes = 64u << 20;

// An unknown kind yields 0 counts, which makes the decoder reject the line.
std::size_t CountsOf(char kind) {
    return kind == 'H' ? kHourCounts : kind == 'S' ? kStreamCounts : 0;
}

// Leading zeros such as "07" are refused, so each value has exactly one spelling.
bool Number(std::string_view text, int low, int high, int& value) {
    if (text.empty() || (text.size() > 1 && text[0] == '0'))
        return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole field must parse and lie in range, so "12x" or "13" as a month fails.
    return ec == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

} // namespace

std::string EncodeLedger(const CaptureLedger& ledger) {
    std::string text(kHeader);
    text += '\n';
    for (const auto& [watch, records] : ledger.Watches) {
        text += std::string(kWatch) + ' ' + EscapeField(watch) + '\n';
        for (const auto& [record, counts] : records) {
            text += record.Kind;
            for (int n : {record.Year, record.Month, record.Day, record.Hour})
                text += ' ' + std::to_string(n);
            for (std::uint16_t c : counts)
                text += ' ' + std::to_string(c);
            text += '\n';
        }
    }
    return Seal(std::move(text));
}

std::optional<CaptureLedger> DecodeLedger(std::string_view bytes) {
    const auto body = Unseal(bytes);
    if (!body || !body->starts_with(std::string(kHeader) + '\n'))
        return std::nullopt;
    CaptureLedger ledger;
    std::map<CapturedRecord, std::vector<std::uint16_t>>* records = nullptr;
    for (std::size_t pos = kHeader.size() + 1; pos < body->size();) {
        const std::size_t end = body->find('\n', pos);
        const auto f = FieldsOf(body->substr(pos, end - pos));
        pos = end + 1;
        // A watch line decides where the records after it go. An empty or repeated watch name
        // rejects the whole ledger.
        if (f[0] == kWatch) {
            auto watch = f.size() == 2 ? UnescapeField(f[1]) : std::nullopt;
            if (!watch || watch->empty() || ledger.Watches.count(*watch))
                return std::nullopt;
            records = &ledger.Watches[*watch];
            continue;
        }
        CapturedRecord record;
        // A record before any watch line is rejected, and so is a wrong field count: an 'H' line
        // needs 5 + 30 = 35 fields.
        if (!records || f[0].size() != 1 || CountsOf(f[0][0]) == 0 ||
            f.size() != 5 + CountsOf(f[0][0]))
            return std::nullopt;
        record.Kind = f[0][0];
        // Years 2000 to 2255 cover 2000 plus any one-byte year.
        if (!Number(f[1], 2000, 2255, record.Year) || !Number(f[2], 1, 12, record.Month) ||
            !Number(f[3], 1, 31, record.Day) || !Number(f[4], 0, 23, record.Hour))
            return std::nullopt;
        std::vector<std::uint16_t> counts;
        for (std::size_t i = 5; i < f.size(); ++i) {
            int count = 0;
            if (!Number(f[i], 0, 65535, count))
                return std::nullopt;
            counts.push_back(static_cast<std::uint16_t>(count));
        }
        // The same record twice under one watch rejects the ledger.
        if (!records->emplace(record, std::move(counts)).second)
            return std::nullopt;
    }
    return ledger;
}

std::filesystem::path LedgerPath(const WorkFolder& work) {
    return work.Root() / kLedgerName;
}

std::optional<CaptureLedger> ReadLedger(const WorkFolder& work, FileError& error) {
    const std::filesystem::path path = LedgerPath(work);
    FileRead read = ReadRegularFile(path, {kLedgerLimitBytes, true, false});
    // A missing ledger is an empty one: nothing was stored yet.
    if (read.Result == FileRead::Status::Missing)
        return CaptureLedger{};
    if (!read.Ok()) {
        error = ErrorOf(read, path);
        return std::nullopt;
    }
    auto ledger = DecodeLedger(read.Bytes);
    // A file that is present but cannot be decoded is reported as damaged, with its path.
    if (!ledger)
        error = {kDamagedFile, path};
    return ledger;
}

std::vector<std::uint16_t> ExcessOver(std::vector<std::uint16_t>& stored,
                                      const std::vector<std::uint16_t>& counts) {
    // stored is padded with zeros, so every count of a record not seen before is excess. For
    // example, stored {5,3} and counts {7,2} give excess {2,0}.
    stored.resize(counts.size(), 0);
    std::vector<std::uint16_t> excess(counts.size(), 0);
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] > stored[i])
            excess[i] = static_cast<std::uint16_t>(counts[i] - stored[i]);
        // Each stored count only ever rises; in the example above, stored becomes {7,3}.
        stored[i] = std::max(stored[i], counts[i]);
    }
    return excess;
}
