/*
 * Turns a Journal into sealed text and back. EncodeJournal writes the header line, one "stage"
 * line per staged file and one "delete" line per deletion, with space-separated fields escaped by
 * EscapeField, then seals the text. DecodeJournal unseals it, checks the header, and parses every
 * line with the same field counts and number forms. Any line it cannot parse rejects the whole
 * journal, so a damaged journal or one of an unknown form never yields part of its entries.
 */
#include "data/Journal.h"

#include "data/SealedText.h"

#include <charconv>
#include <cstdint>

namespace {

// Every journal starts with this line; a later form of the journal gets a new number.
constexpr std::string_view kHeader = "walkabout journal 1";
// The first field of each line, naming its kind.
constexpr std::string_view kStage = "stage";
constexpr std::string_view kDelete = "delete";
constexpr std::size_t kDigestChars = 64;

// Exactly 64 lower-case hex digits, as DigestOf prints them; upper case is rejected.
bool IsDigest(std::string_view text) {
    return text.size() == kDigestChars &&
           text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Digits as EncodeJournal writes them: no sign, no leading zero (but "0" itself).
bool ParseNumber(std::string_view text, std::uint64_t& value) {
    // "0" is accepted but "007" is not, so each number has only the one spelling that
    // std::to_string writes.
    if (text.empty() || (text.size() > 1 && text[0] == '0'))
        return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars fails past 2^64 - 1, and all of the text must be used, so "12x" fails.
    return ec == std::errc() && end == text.data() + text.size();
}

// A time may lie before 1970: an optional minus sign, then digits.
bool ParseTime(std::string_view text, std::int64_t& value) {
    const bool negative = text.starts_with('-');
    std::uint64_t magnitude = 0;
    // "-0" is rejected, because std::to_string never writes it.
    if (!ParseNumber(negative ? text.substr(1) : text, magnitude) ||
        magnitude > static_cast<std::uint64_t>(INT64_MAX) || (negative && magnitude == 0))
        return false;
    value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

bool ParseStage(const std::vector<std::string_view>& f, JournalStage& stage) {
    // The fields are the keyword, the temporary path, the digest and the target path; a path that
    // is empty after unescaping fails.
    if (f.size() != 4 || !IsDigest(f[2]))
        return false;
    auto temporary = UnescapeField(f[1]);
    auto target = UnescapeField(f[3]);
    if (!temporary || !target || temporary->empty() || target->empty())
        return false;
    stage = {std::move(*temporary), std::string(f[2]), std::move(*target)};
    return true;
}

bool ParseDeletion(const std::vector<std::string_view>& f, JournalDeletion& deletion) {
    // The field order is the one EncodeJournal writes: keyword, watch, name, size, modified time,
    // digest, backup.
    if (f.size() != 7 || !IsDigest(f[5]))
        return false;
    auto watch = UnescapeField(f[1]);
    auto name = UnescapeField(f[2]);
    auto backup = UnescapeField(f[6]);
    if (!watch || !name || !backup || watch->empty() || name->empty() || backup->empty())
        return false;
    deletion.Watch = std::move(*watch);
    deletion.Name = std::move(*name);
    deletion.Backup = std::move(*backup);
    deletion.Digest = std::string(f[5]);
    // On false the deletion may be partly filled in; DecodeJournal then discards the whole
    // journal.
    return ParseNumber(f[3], deletion.SizeBytes) && ParseTime(f[4], deletion.ModifiedNs);
}

} // namespace

std::string EncodeJournal(const Journal& journal) {
    std::string text(kHeader);
    text += '\n';
    for (const JournalStage& s : journal.Stages)
        text += std::string(kStage) + ' ' + EscapeField(s.Temporary) + ' ' + s.Digest + ' ' +
                EscapeField(s.Target) + '\n';
    for (const JournalDeletion& d : journal.Deletions)
        text += std::string(kDelete) + ' ' + EscapeField(d.Watch) + ' ' + EscapeField(d.Name) +
                ' ' + std::to_string(d.SizeBytes) + ' ' + std::to_string(d.ModifiedNs) + ' ' +
                d.Digest + ' ' + EscapeField(d.Backup) + '\n';
    // Seal adds the checksum that Unseal checks in DecodeJournal.
    return Seal(std::move(text));
}

std::optional<Journal> DecodeJournal(std::string_view bytes) {
    const auto body = Unseal(bytes);
    if (!body || !body->starts_with(std::string(kHeader) + '\n'))
        return std::nullopt;
    Journal journal;
    // Parsing starts after the header line and its newline.
    for (std::size_t pos = kHeader.size() + 1; pos < body->size();) {
        const std::size_t end = body->find('\n', pos);
        const auto fields = FieldsOf(body->substr(pos, end - pos));
        pos = end + 1;
        // Only the two keywords are known; any other line rejects the journal.
        if (fields[0] == kStage) {
            JournalStage stage;
            if (!ParseStage(fields, stage))
                return std::nullopt;
            journal.Stages.push_back(std::move(stage));
        } else if (fields[0] == kDelete) {
            JournalDeletion deletion;
            if (!ParseDeletion(fields, deletion))
                return std::nullopt;
            journal.Deletions.push_back(std::move(deletion));
        } else {
            return std::nullopt;
        }
    }
    return journal;
}
