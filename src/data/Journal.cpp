#include "data/Journal.h"

#include "data/Digest.h"

#include <charconv>
#include <cstdint>

namespace {

// Every journal starts with this line; a later form of the journal gets a new number.
constexpr std::string_view kHeader = "walkabout journal 1";
constexpr std::string_view kStage = "stage";
constexpr std::string_view kDelete = "delete";
constexpr std::string_view kSum = "sum";
constexpr std::size_t kDigestChars = 64;

// Fields are separated by blanks: a blank, a line break, a percent sign or any byte outside
// printable ASCII in a name is written as %XX.
std::string Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F || c == '%') {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (text.size() - i < 3)
            return std::nullopt;
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    while (pos <= line.size()) {
        std::size_t blank = line.find(' ', pos);
        if (blank == std::string_view::npos)
            blank = line.size();
        fields.push_back(line.substr(pos, blank - pos));
        pos = blank + 1;
    }
    return fields;
}

bool IsDigest(std::string_view text) {
    return text.size() == kDigestChars &&
           text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Digits as EncodeJournal writes them: no sign, no leading zero (but "0" itself).
bool ParseNumber(std::string_view text, std::uint64_t& value) {
    if (text.empty() || (text.size() > 1 && text[0] == '0'))
        return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// A time may lie before 1970: an optional minus sign, then digits.
bool ParseTime(std::string_view text, std::int64_t& value) {
    const bool negative = text.starts_with('-');
    std::uint64_t magnitude = 0;
    if (!ParseNumber(negative ? text.substr(1) : text, magnitude) ||
        magnitude > static_cast<std::uint64_t>(INT64_MAX) || (negative && magnitude == 0))
        return false;
    value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

bool ParseStage(const std::vector<std::string_view>& f, JournalStage& stage) {
    if (f.size() != 4 || !IsDigest(f[2]))
        return false;
    auto temporary = Unescape(f[1]);
    auto target = Unescape(f[3]);
    if (!temporary || !target || temporary->empty() || target->empty())
        return false;
    stage = {std::move(*temporary), std::string(f[2]), std::move(*target)};
    return true;
}

bool ParseDeletion(const std::vector<std::string_view>& f, JournalDeletion& deletion) {
    if (f.size() != 7 || !IsDigest(f[5]))
        return false;
    auto watch = Unescape(f[1]);
    auto name = Unescape(f[2]);
    auto backup = Unescape(f[6]);
    if (!watch || !name || !backup || watch->empty() || name->empty() || backup->empty())
        return false;
    deletion.Watch = std::move(*watch);
    deletion.Name = std::move(*name);
    deletion.Backup = std::move(*backup);
    deletion.Digest = std::string(f[5]);
    return ParseNumber(f[3], deletion.SizeBytes) && ParseTime(f[4], deletion.ModifiedNs);
}

} // namespace

std::string EncodeJournal(const Journal& journal) {
    std::string text(kHeader);
    text += '\n';
    for (const JournalStage& s : journal.Stages)
        text += std::string(kStage) + ' ' + Escape(s.Temporary) + ' ' + s.Digest + ' ' +
                Escape(s.Target) + '\n';
    for (const JournalDeletion& d : journal.Deletions)
        text += std::string(kDelete) + ' ' + Escape(d.Watch) + ' ' + Escape(d.Name) + ' ' +
                std::to_string(d.SizeBytes) + ' ' + std::to_string(d.ModifiedNs) + ' ' + d.Digest +
                ' ' + Escape(d.Backup) + '\n';
    text += std::string(kSum) + ' ' + DigestOf(text) + '\n';
    return text;
}

std::optional<Journal> DecodeJournal(std::string_view bytes) {
    // The checksum line covers every byte before it.
    const std::size_t sumLength = kSum.size() + 1 + kDigestChars + 1;
    if (bytes.size() < sumLength || bytes.back() != '\n')
        return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - sumLength);
    const std::string_view sum = bytes.substr(body.size(), sumLength - 1);
    if (!sum.starts_with(kSum) || sum[kSum.size()] != ' ' ||
        sum.substr(kSum.size() + 1) != DigestOf(body))
        return std::nullopt;

    Journal journal;
    bool first = true;
    std::size_t pos = 0;
    while (pos < body.size()) {
        const std::size_t end = body.find('\n', pos);
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::string_view line = body.substr(pos, end - pos);
        pos = end + 1;
        if (first) {
            if (line != kHeader)
                return std::nullopt;
            first = false;
            continue;
        }
        const auto fields = Fields(line);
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
    if (first)
        return std::nullopt;
    return journal;
}
