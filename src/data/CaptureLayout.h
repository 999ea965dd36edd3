#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The records a command-channel watch hands out its steps in, as the capture reads them.
namespace CaptureLayout {

// Data blocks of hour records, read by number: eight records of 64 bytes to a block.
inline constexpr std::size_t kHourRecordBytes = 64;
inline constexpr std::size_t kHourRecordsPerBlock = 8;
inline constexpr std::size_t kHourYear = 0; // year - 2000
inline constexpr std::size_t kHourMonth = 1;
inline constexpr std::size_t kHourDay = 2;
inline constexpr std::size_t kHourHour = 3;
inline constexpr std::size_t kHourCounts = 4; // 30 counts, high byte first
inline constexpr int kHourCountCount = 30;    // count k: minutes 2k and 2k + 1
// Years 2001..2099: a narrower range would turn away records of later years as the end of
// the data, which the watch then discards.
inline constexpr int kHourFirstYear = 1;
inline constexpr int kHourLastYear = 99;

// The block numbers, in reading order: the second area is read only when the first held no
// record at all.
inline constexpr std::array<int, 4> kFirstBlocks{8, 10, 12, 14};
inline constexpr std::array<int, 15> kSecondBlocks{96,  98,  100, 102, 104, 106, 108, 110,
                                                   112, 114, 116, 118, 120, 122, 124};

// Stream blocks (K8A): twelve hours from the start hour in five-minute counts.
inline constexpr std::size_t kStreamBufferBytes = 582; // the read fills the first 512
inline constexpr std::size_t kStreamYear = 0;          // year - 2000
inline constexpr std::size_t kStreamMonth = 1;
inline constexpr std::size_t kStreamDay = 2;
inline constexpr std::size_t kStreamHour = 3;
inline constexpr std::size_t kStreamCounts = 4; // 144 counts, low byte first
inline constexpr int kStreamCountCount = 144;
inline constexpr int kStreamCountMinutes = 5;
inline constexpr std::size_t kStreamEndMarker = 292;
inline constexpr std::uint8_t kStreamEnd = 0x0F;
// A stream that has not ended by then never will.
inline constexpr int kStreamAttempts = 100;

// Day totals: thirty records of six bytes.
inline constexpr std::size_t kDayTotalRecordBytes = 6;
inline constexpr std::size_t kDayTotalRecords = 30;
inline constexpr std::size_t kDayTotalYear = 0; // year - 2000
inline constexpr std::size_t kDayTotalMonth = 1;
inline constexpr std::size_t kDayTotalDay = 2;
inline constexpr std::size_t kDayTotalSteps = 3; // 24 bits, low byte first
// A day total is laid over the day from midnight, this many steps a minute.
inline constexpr unsigned kDayTotalStepsPerMinute = 60;

} // namespace CaptureLayout
