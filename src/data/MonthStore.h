#pragma once

#include "app/WorkFolder.h"
#include "platform/DurableFile.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// One calendar month of steps, one count per minute: 31 days of 1440 minutes, days the month
// lacks staying 0. A month file is exactly these cells, two bytes each, low byte first.
inline constexpr int kMonthDays = 31;
inline constexpr int kDayMinutes = 1440;
inline constexpr int kMonthCells = kMonthDays * kDayMinutes; // 44,640
inline constexpr int kCellBytes = 2;
inline constexpr std::size_t kMonthFileBytes = kMonthCells * kCellBytes; // 89,280

using MonthStepArray = std::array<std::uint16_t, kMonthCells>;

// Pedo files hold the counts every report is built on; Step files hold the minute detail that
// some command-channel models deliver beside their day totals.
enum class MonthKind { Pedo, Step };

enum class MonthFile {
    Missing,    // no file: an all-zero month, the normal state of a month without data
    Loaded,     // read (a short file leaves the cells it does not reach at 0)
    Unreadable, // there but cannot be read: do not save over it
};

constexpr int CellIndex(int day, int hour, int minute) {
    return (day - 1) * kDayMinutes + hour * 60 + minute;
}

// Every merge adds in 16-bit arithmetic: a sum past 65,535 wraps around.
inline void AddSteps(std::uint16_t& cell, unsigned steps) {
    cell = static_cast<std::uint16_t>(cell + steps);
}

// "Pedo201712.BIN", "Step201712.BIN".
std::string MonthFileName(int year, int month, MonthKind kind);
// The folder of the month files: an existing "Data" folder spelled in any letter case, else
// "Data" under the working folder.
std::filesystem::path MonthFolder(const WorkFolder& work);
// Makes the folder of the month files when it is not there; false when it cannot be made.
bool EnsureMonthFolder(const WorkFolder& work, const std::filesystem::path& folder);

std::string EncodeMonth(const MonthStepArray& cells);
// Fills the cells from up to kMonthFileBytes bytes; cells the bytes do not reach become 0.
void DecodeMonth(std::string_view bytes, MonthStepArray& cells);

// `why`, when given, receives the file and the reason of an Unreadable month.
MonthFile LoadMonth(const WorkFolder& work, int year, int month, MonthKind kind,
                    MonthStepArray& cells, FileError* why = nullptr);
// Replaces the month's file atomically; true only when the data is on the disk.
bool SaveMonth(const WorkFolder& work, int year, int month, MonthKind kind,
               const MonthStepArray& cells);

// Several months stored as one change: every file is written and flushed first, then all are
// put in place, so a failure leaves every old file as it was.
class MonthSaveBatch {
public:
    explicit MonthSaveBatch(const WorkFolder& work) : work_(work) {}
    void Add(int year, int month, MonthKind kind, const MonthStepArray& cells);
    bool Commit();

private:
    struct Entry {
        std::string Name;
        std::string Bytes;
    };
    const WorkFolder& work_;
    std::vector<Entry> entries_;
};

// Sets the minutes from..to (inclusive, within one day) of the Pedo file to 0. A month without
// a file is left alone. False when the file could not be read or stored, or the range is not a
// valid one.
bool ClearMinutes(const WorkFolder& work, int year, int month, int day, int fromHour,
                  int fromMinute, int toHour, int toMinute);

// Deletes every Pedo month file (Step files stay). False when one of them could not be deleted.
bool DeleteAllPedoFiles(const WorkFolder& work);
