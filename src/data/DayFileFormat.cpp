/*
 * Turns a disk watch's day files into data: the first eight digits of a name give the date, a
 * binary file gives 1440 big-endian minute counts, and a text file gives walking intervals.
 * ParseTextDayFile cuts the bytes into pieces and hands each to ParseDayLine, which uses a
 * PieceScanner to read the numbers and separators in order, as a scanf of "%d:%d~%d:%d %d" would.
 */
#include "data/DayFileFormat.h"

#include <climits>
#include <string>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The blanks a scanned number may follow: those of the C locale.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads the text of a piece the way a scanner of "%d" and literal characters does.
class PieceScanner {
public:
    // Only the text before the first zero byte is scanned, the way a C string scan stops there.
    explicit PieceScanner(std::string_view piece) : text_(piece.substr(0, piece.find('\0'))) {}

    // A decimal number after any blanks; none when there is no digit. A number beyond int is
    // given as LLONG_MAX (or its negative), which no field accepts.
    std::optional<long long> Number() {
        SkipBlanks();
        bool negative = false;
        if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-'))
            negative = text_[pos_++] == '-';
        if (pos_ >= text_.size() || !IsDigit(text_[pos_]))
            return std::nullopt;
        long long value = 0;
        // Once the value passes INT_MAX it stops growing, but the remaining digits are still
        // consumed; this keeps a long run of digits from overflowing long long. For example,
        // "3000000000" ends above INT_MAX and is returned as LLONG_MAX.
        for (; pos_ < text_.size() && IsDigit(text_[pos_]); ++pos_)
            value = value > INT_MAX ? value : value * 10 + (text_[pos_] - '0');
        if (value > INT_MAX)
            value = LLONG_MAX;
        return negative ? -value : value;
    }
    bool Literal(char c) {
        if (pos_ >= text_.size() || text_[pos_] != c)
            return false;
        ++pos_;
        return true;
    }
    void SkipBlanks() {
        while (pos_ < text_.size() && IsBlank(text_[pos_]))
            ++pos_;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

bool InRange(long long value, int low, int high) {
    return value >= low && value <= high;
}

} // namespace

std::optional<DayFileDate> DateOfDayFileName(std::string_view name) {
    if (name.size() < 8)
        return std::nullopt;
    int digits[8];
    for (int i = 0; i < 8; ++i) {
        if (!IsDigit(name[i]))
            return std::nullopt;
        digits[i] = name[i] - '0';
    }
    // For example, "20171031.txt" gives year 2017, month 10, day 31; "20171399" is also accepted,
    // since nothing here checks the range.
    return DayFileDate{digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3],
                       digits[4] * 10 + digits[5], digits[6] * 10 + digits[7]};
}

bool InMonthFile(const DayFileDate& date) {
    return date.Month >= 1 && date.Month <= 12 && date.Day >= 1 && date.Day <= 31;
}

std::optional<DayInterval> ParseDayLine(std::string_view piece) {
    PieceScanner scan(piece);
    auto startHour = scan.Number();
    if (!startHour || !scan.Literal(':'))
        return std::nullopt;
    auto startMinute = scan.Number();
    if (!startMinute || !scan.Literal('~'))
        return std::nullopt;
    auto endHour = scan.Number();
    if (!endHour || !scan.Literal(':'))
        return std::nullopt;
    auto endMinute = scan.Number();
    if (!endMinute)
        return std::nullopt;
    scan.SkipBlanks();
    auto steps = scan.Number();
    if (!steps || !InRange(*startHour, 0, 23) || !InRange(*startMinute, 0, 59) ||
        !InRange(*endHour, 0, 23) || !InRange(*endMinute, 0, 59) || !InRange(*steps, 1, INT_MAX))
        return std::nullopt;
    // The end minute is counted as part of the interval. "9:00~9:04 120" gives start 540, end 545
    // and a length of 5; "9:05~9:04" gives a length of 0 and is kept; "9:06~9:04" gives a length
    // of -1 and is dropped by the caller.
    return DayInterval{static_cast<int>(*startHour * 60 + *startMinute),
                       static_cast<int>(*endHour * 60 + *endMinute + 1), static_cast<int>(*steps)};
}

std::optional<DayCounts> ReadBinaryDayFile(std::string_view bytes) {
    if (bytes.size() < kBinaryDayFileBytes)
        return std::nullopt;
    DayCounts counts{};
    for (int hour = 0; hour < 24; ++hour) {
        for (int minute = 0; minute < 60; ++minute) {
            // For example, hour 5, minute 2 sits in block 1 at 512 + 120 + 4 = 636, and the bytes
            // 0x01 0x2C there read as 300.
            const std::size_t at = BinaryCountOffset(hour, minute);
            counts[hour * 60 + minute] =
                static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) << 8 |
                                           static_cast<unsigned char>(bytes[at + 1]));
        }
    }
    return counts;
}

std::vector<DayInterval> ParseTextDayFile(std::string_view bytes) {
    std::vector<DayInterval> intervals;
    std::size_t pos = 0;
    std::string piece;
    // Pieces as a text-mode read of at most 79 characters gives them: CR LF is one line feed.
    for (;;) {
        piece.clear();
        bool reachedEnd = false;
        // A line longer than 79 characters is split into several pieces, and each piece is parsed
        // on its own.
        while (piece.size() < kTextPieceChars) {
            if (pos >= bytes.size()) {
                reachedEnd = true;
                break;
            }
            char c = bytes[pos++];
            // CR LF becomes a single LF. A lone CR stays in the piece, and a CR as the very last
            // byte marks the end of the file.
            if (c == '\r') {
                if (pos < bytes.size() && bytes[pos] == '\n')
                    c = bytes[pos++];
                else if (pos >= bytes.size())
                    reachedEnd = true;
            }
            piece.push_back(c);
            if (c == '\n')
                break;
        }
        // A piece that runs into the end of the bytes is dropped, even if it is complete, so the
        // last line counts only when it ends in a line feed.
        if (piece.empty() || reachedEnd)
            return intervals;
        auto interval = ParseDayLine(piece);
        if (interval && interval->Length() >= 0)
            intervals.push_back(*interval);
    }
}
