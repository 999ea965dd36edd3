#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

// The steps a simulated watch has recorded, kept per minute and per day, and handed out in the
// watch's own formats: hour records in numbered blocks, a stream of half-day blocks, day totals.
// What a read hands out stays stored until the reader confirms it with an end of data read;
// without one it is handed out again by the next capture.
class SimWatchData {
public:
    enum class BlockArea { Low, High }; // blocks 8..14 or 96..124

    // False (nothing stored) for a date that is not a real day of the years 2000..2255 or a
    // time outside the day.
    bool AddMinuteSteps(int year, int month, int day, int hour, int minute, std::uint32_t steps);
    // A day total the watch keeps without minute detail.
    bool AddDayTotal(int year, int month, int day, std::uint32_t steps);

    // The 512-byte data block `number`: eight hour records when the number belongs to the
    // area; zeros for any other number and where no records are left.
    void FillDataBlock(int number, BlockArea area, std::span<std::uint8_t> block);
    // The next 512-byte block of the stream; the last one carries the end marker and the one
    // after it starts the stream over. With no data the block is all zero, unless the stream
    // never ends: then it keeps going round with valid blocks (an empty half day of `today`
    // when there is nothing else) and never marks an end.
    void FillNextStreamBlock(std::span<std::uint8_t> block, bool neverEnds,
                             std::int64_t todayNumber);
    // The 30 latest day totals, oldest first, in 180 bytes; missing records are zero.
    void FillDayTotals(std::span<std::uint8_t> data) const;

    // Everything handed out since the last end of read is gone.
    void EndDataRead();
    // Unplugged and plugged again: nothing is confirmed, the stream starts over.
    void PowerUp();
    void Clear();

    std::uint32_t StoredSteps() const; // minute steps not yet confirmed
    std::uint32_t StepsAt(int year, int month, int day, int hour, int minute) const;
    std::uint32_t DayTotal(int year, int month, int day) const;
    std::size_t HourRecordCount() const { return PendingHours().size(); }

private:
    std::vector<std::int64_t> PendingHours() const;    // minute number / 60
    std::vector<std::int64_t> PendingHalfDays() const; // minute number / 720
    std::uint32_t Sum(std::int64_t firstMinute, int minutes) const;
    void HandOut(std::int64_t firstMinute, int minutes);
    void FillHourRecord(std::int64_t hour, std::span<std::uint8_t> record);
    void FillStreamBlock(std::int64_t halfDay, std::span<std::uint8_t> block);

    std::map<std::int64_t, std::uint32_t> minutes_;   // minute number -> steps
    std::map<std::int64_t, std::uint32_t> handedOut_; // minute number -> steps handed out
    std::map<std::int64_t, std::uint32_t> dayTotals_; // day number -> steps
    std::size_t streamCursor_ = 0;
};
