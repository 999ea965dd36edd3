#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The files a disk watch leaves on its disk, one per day, named by their date: "20171031.txt"
// holds lines of walking intervals, "20171031.PDO" the count of every minute of the day.

inline constexpr std::size_t kDayFileNameChars = 12;
inline constexpr std::string_view kTextDayFileSuffix = ".txt";
inline constexpr std::string_view kBinaryDayFileSuffix = ".PDO";

struct DayFileDate {
    int Year = 0, Month = 0, Day = 0;
};

// The date of the first eight characters of the name (YYYYMMDD, digits only); none when they
// are not digits. The date is not checked.
std::optional<DayFileDate> DateOfDayFileName(std::string_view name);
// Month 1..12 and day 1..31: a date whose minutes lie inside a month file.
bool InMonthFile(const DayFileDate& date);
// What a text day file must also meet to be collected at all.
inline constexpr int kFirstTextDayFileYear = 2012;
inline constexpr int kLastTextDayFileYear = 2099;

// Binary day file: six blocks of 512 bytes, each holding four hours of 60 counts (two bytes,
// high byte first) and 32 unused bytes. Bytes past the six blocks are ignored.
inline constexpr std::size_t kBinaryDayFileBytes = 3072;
inline constexpr std::size_t kBinaryBlockBytes = 512;
inline constexpr int kBinaryHoursPerBlock = 4;
inline constexpr std::size_t kBinaryHourBytes = 120;
inline constexpr std::size_t kBinaryCountBytes = 2;

constexpr std::size_t BinaryCountOffset(int hour, int minute) {
    return static_cast<std::size_t>(hour / kBinaryHoursPerBlock) * kBinaryBlockBytes +
           static_cast<std::size_t>(hour % kBinaryHoursPerBlock) * kBinaryHourBytes +
           static_cast<std::size_t>(minute) * kBinaryCountBytes;
}
static_assert(BinaryCountOffset(23, 59) + kBinaryCountBytes <= kBinaryDayFileBytes);

// The most a day file may hold: a binary file is exactly its six blocks; a text file of a day's
// walks is a few kilobytes, and anything near this is no day file at all.
inline constexpr std::size_t kTextDayFileLimitBytes = 256 * 1024;
inline constexpr std::size_t kBinaryDayFileLimitBytes = kBinaryDayFileBytes;

// The 1440 minute counts of a binary day file, which must hold all six blocks.
using DayCounts = std::array<std::uint16_t, 24 * 60>;
std::optional<DayCounts> ReadBinaryDayFile(std::string_view bytes);

// Text day file: lines "H:M~H:M steps" (end minute included), read in pieces of at most 79
// characters as the watch's files have always been read; each piece is parsed on its own.
inline constexpr std::size_t kTextPieceChars = 79;

// One walking interval of a text line, in minutes of its day.
struct DayInterval {
    int StartMinute = 0; // hour × 60 + minute
    int EndMinute = 0;   // one past the end minute
    int Steps = 0;
    int Length() const { return EndMinute - StartMinute; }
};

// The interval of a piece read as "%d:%d~%d:%d %d" does (blanks before each number, an
// optional sign, anything after the steps ignored, the piece ending at a zero byte); none
// unless all five numbers are there and in range (hours 0..23, minutes 0..59, steps 1 and up).
std::optional<DayInterval> ParseDayLine(std::string_view piece);
// Every walk of a text day file, in file order: each piece that parses, except a last line
// without line break (the watch may still have been writing it) and intervals ending more than
// a minute before they start.
std::vector<DayInterval> ParseTextDayFile(std::string_view bytes);
