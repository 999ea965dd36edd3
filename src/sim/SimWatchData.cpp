/*
 * Keeps step counts per minute and per day in ordered maps keyed by minute number and day number,
 * and writes them out as hour records, half-day stream blocks and day-total records. Each read
 * recomputes the pending hours or half days in ascending order from the minute map, so which hours
 * a block number or stream position holds depends on what is still stored. Every record written
 * also notes its minute counts in handedOut_, and EndDataRead subtracts exactly those from
 * minutes_. PowerUp drops the notes instead, so the same counts are written again. The stream
 * position lives in streamCursor_, which EndDataRead, PowerUp and Clear reset to the first half
 * day.
 */
#include "sim/SimWatchData.h"

#include "sim/SimTime.h"
#include "sim/SimWatchLayout.h"

#include <algorithm>

using namespace simlayout;

namespace {

// Minute number / 720 gives a half-day index: even indexes start at midnight, odd ones at noon.
constexpr int kHalfDayMinutes = 720;
constexpr std::uint32_t kMaxCount = 0xFFFF;
// Day totals go out in three bytes, so they saturate at 2^24 - 1.
constexpr std::uint32_t kMaxDayTotal = 0xFFFFFF;

// The date bytes hold year - 2000 in one byte, so only 2000..2255 can be written out.
bool InWatchYears(int year, int month, int day) {
    return year >= 2000 && year <= 2255 && simtime::IsValidDate(year, month, day);
}

// Writes year - 2000, month and day into out[0..2]; callers pass at least three bytes.
void PutDate(std::int64_t dayNumber, std::span<std::uint8_t> out) {
    LocalTime date = simtime::DateOfDay(dayNumber);
    out[0] = static_cast<std::uint8_t>(date.Year - 2000);
    out[1] = static_cast<std::uint8_t>(date.Month);
    out[2] = static_cast<std::uint8_t>(date.Day);
}

// Rounds toward negative infinity where / truncates: FloorDiv(-1, 60) is -1, while -1 / 60 is 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

} // namespace

bool SimWatchData::AddMinuteSteps(int year, int month, int day, int hour, int minute,
                                  std::uint32_t steps) {
    if (!InWatchYears(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return false;
    std::int64_t dayNumber = simtime::DayNumber(year, month, day);
    // Minute counts add up without a cap; only the day total saturates.
    minutes_[simtime::MinuteNumber(dayNumber, hour, minute)] += steps;
    auto& total = dayTotals_[dayNumber];
    // Capping steps first keeps the addition below 2^25, so it cannot wrap before the outer min:
    // 0xFFFFF0 + 0x20 gives 0xFFFFFF.
    total = std::min(kMaxDayTotal, total + std::min(steps, kMaxDayTotal));
    return true;
}

bool SimWatchData::AddDayTotal(int year, int month, int day, std::uint32_t steps) {
    if (!InWatchYears(year, month, day))
        return false;
    auto& total = dayTotals_[simtime::DayNumber(year, month, day)];
    total = std::min(kMaxDayTotal, total + std::min(steps, kMaxDayTotal));
    return true;
}

std::vector<std::int64_t> SimWatchData::PendingHours() const {
    std::vector<std::int64_t> hours;
    // minutes_ is ordered, so minutes of one hour are adjacent and comparing with the last pushed
    // hour is enough to drop repeats.
    for (const auto& [minute, steps] : minutes_)
        if (hours.empty() || hours.back() != FloorDiv(minute, 60))
            hours.push_back(FloorDiv(minute, 60));
    return hours;
}

std::vector<std::int64_t> SimWatchData::PendingHalfDays() const {
    std::vector<std::int64_t> halves;
    for (const auto& [minute, steps] : minutes_)
        if (halves.empty() || halves.back() != FloorDiv(minute, kHalfDayMinutes))
            halves.push_back(FloorDiv(minute, kHalfDayMinutes));
    return halves;
}

// Covers [firstMinute, firstMinute + minutes). Each entry is capped before adding, so the running
// sum stays at most 0x1FFFE and saturates at 0xFFFF.
std::uint32_t SimWatchData::Sum(std::int64_t firstMinute, int minutes) const {
    std::uint32_t sum = 0;
    for (auto it = minutes_.lower_bound(firstMinute);
         it != minutes_.end() && it->first < firstMinute + minutes; ++it)
        sum = std::min<std::uint32_t>(kMaxCount, sum + std::min(it->second, kMaxCount));
    return sum;
}

// Overwrites an earlier note for the same minute, so EndDataRead subtracts only the count last
// written. Steps added after this call stay stored.
void SimWatchData::HandOut(std::int64_t firstMinute, int minutes) {
    for (auto it = minutes_.lower_bound(firstMinute);
         it != minutes_.end() && it->first < firstMinute + minutes; ++it)
        handedOut_[it->first] = it->second;
}

// Hour 25 covers minutes 1500..1559: the date is day 1 (1970-01-02), byte 3 is 1, and count k sums
// minutes 1500 + 2k and 1501 + 2k, high byte first.
void SimWatchData::FillHourRecord(std::int64_t hour, std::span<std::uint8_t> record) {
    std::int64_t firstMinute = hour * 60;
    PutDate(FloorDiv(firstMinute, 1440), record);
    record[3] = static_cast<std::uint8_t>(hour - FloorDiv(hour, 24) * 24);
    for (int k = 0; k < kHourRecCountCount; ++k) {
        std::uint32_t count = Sum(firstMinute + 2 * k, 2);
        record[kHourRecCounts + 2 * k] = static_cast<std::uint8_t>(count >> 8);
        record[kHourRecCounts + 2 * k + 1] = static_cast<std::uint8_t>(count);
    }
    HandOut(firstMinute, 60);
}

// The position of the block number in its area picks the slice of pending hours: block 12 in the
// low area is at index 2, so it takes pending hours 16..23.
void SimWatchData::FillDataBlock(int number, BlockArea area, std::span<std::uint8_t> block) {
    std::fill(block.begin(), block.end(), 0);
    std::span<const int> numbers = area == BlockArea::Low ? std::span<const int>(kLowBlocks)
                                                          : std::span<const int>(kHighBlocks);
    auto at = std::find(numbers.begin(), numbers.end(), number);
    if (at == numbers.end())
        return;
    std::vector<std::int64_t> hours = PendingHours();
    std::size_t first = static_cast<std::size_t>(at - numbers.begin()) * kHourRecordsPerBlock;
    for (std::size_t i = 0; i < kHourRecordsPerBlock && first + i < hours.size(); ++i) {
        std::size_t offset = i * kHourRecordBytes;
        // Only whole 64-byte records are written into a short buffer.
        if (offset + kHourRecordBytes > block.size())
            break;
        FillHourRecord(hours[first + i], block.subspan(offset, kHourRecordBytes));
    }
}

void SimWatchData::FillStreamBlock(std::int64_t halfDay, std::span<std::uint8_t> block) {
    std::int64_t firstMinute = halfDay * kHalfDayMinutes;
    PutDate(FloorDiv(firstMinute, 1440), block);
    // Half day 3 covers minutes 2160..2879: date 1970-01-02, and (3 - 2) * 12 puts 12 in byte 3.
    block[3] = static_cast<std::uint8_t>((halfDay - FloorDiv(halfDay, 2) * 2) * 12);
    for (int k = 0; k < kStreamCountCount; ++k) {
        std::uint32_t count = Sum(firstMinute + 5 * k, 5);
        block[kStreamCounts + 2 * k] = static_cast<std::uint8_t>(count);
        block[kStreamCounts + 2 * k + 1] = static_cast<std::uint8_t>(count >> 8);
    }
    HandOut(firstMinute, kHalfDayMinutes);
}

void SimWatchData::FillNextStreamBlock(std::span<std::uint8_t> block, bool neverEnds,
                                       std::int64_t todayNumber) {
    std::fill(block.begin(), block.end(), 0);
    if (block.size() < kBlockBytes)
        return;
    std::vector<std::int64_t> halves = PendingHalfDays();
    if (halves.empty()) {
        if (neverEnds)
            FillStreamBlock(todayNumber * 2, block);
        return;
    }
    // The pending list is rebuilt on every call, so the modulo keeps a cursor valid after the list
    // has shrunk.
    std::size_t index = streamCursor_ % halves.size();
    FillStreamBlock(halves[index], block);
    // After the marked last block the cursor goes back to 0, so the next call starts over at the
    // earliest half day.
    if (!neverEnds && index + 1 == halves.size()) {
        block[kStreamEndMarker] = kStreamEnd;
        streamCursor_ = 0;
    } else {
        streamCursor_ = index + 1;
    }
}

void SimWatchData::FillDayTotals(std::span<std::uint8_t> data) const {
    std::size_t bytes = std::min(data.size(), kDayTotalsBytes);
    std::fill(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(bytes), 0);
    auto from = dayTotals_.begin();
    // The map is ordered by day number, so skipping from the front keeps the 30 latest days,
    // oldest first.
    if (dayTotals_.size() > kDayTotalRecords)
        std::advance(from, dayTotals_.size() - kDayTotalRecords);
    std::size_t offset = 0;
    for (auto it = from; it != dayTotals_.end(); ++it, offset += kDayTotalRecordBytes) {
        if (offset + kDayTotalRecordBytes > bytes)
            break;
        std::span<std::uint8_t> record = data.subspan(offset, kDayTotalRecordBytes);
        // Each six-byte record is the three date bytes followed by the total, low byte first.
        PutDate(it->first, record);
        for (int i = 0; i < 3; ++i)
            record[kDayTotalSteps + i] = static_cast<std::uint8_t>(it->second >> (8 * i));
    }
}

void SimWatchData::EndDataRead() {
    for (const auto& [minute, steps] : handedOut_) {
        auto it = minutes_.find(minute);
        if (it == minutes_.end())
            continue;
        // A minute that gained steps after it was written keeps only the difference: stored 12,
        // written 10, leaves 2.
        if (it->second <= steps)
            minutes_.erase(it);
        else
            it->second -= steps;
    }
    handedOut_.clear();
    streamCursor_ = 0;
}

void SimWatchData::PowerUp() {
    // Nothing is subtracted, so the next read writes the same counts again.
    handedOut_.clear();
    streamCursor_ = 0;
}

// Unlike EndDataRead, this also drops the day totals.
void SimWatchData::Clear() {
    minutes_.clear();
    handedOut_.clear();
    dayTotals_.clear();
    streamCursor_ = 0;
}

std::uint32_t SimWatchData::StoredSteps() const {
    std::uint32_t sum = 0;
    for (const auto& [minute, steps] : minutes_)
        sum += steps;
    return sum;
}

// Gives 0 for a date outside the watch years, for a minute never stored and for a minute already
// confirmed.
std::uint32_t SimWatchData::StepsAt(int year, int month, int day, int hour, int minute) const {
    if (!InWatchYears(year, month, day))
        return 0;
    auto it =
        minutes_.find(simtime::MinuteNumber(simtime::DayNumber(year, month, day), hour, minute));
    return it == minutes_.end() ? 0 : it->second;
}

std::uint32_t SimWatchData::DayTotal(int year, int month, int day) const {
    if (!InWatchYears(year, month, day))
        return 0;
    auto it = dayTotals_.find(simtime::DayNumber(year, month, day));
    return it == dayTotals_.end() ? 0 : it->second;
}
