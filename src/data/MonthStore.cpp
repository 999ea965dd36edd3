/*
 * Reads and writes the month files: fixed arrays of 44,640 two-byte little-endian cells in the
 * Data folder. LoadMonth reads through DecodeMonth, which accepts short files. Saving goes through
 * MonthSaveBatch, which stages every file in one DurableWrite before committing it; SaveMonth is a
 * batch of one month. ClearMinutes loads a Pedo month, zeroes a range and saves it, while
 * DeleteAllPedoFiles removes Pedo files by name.
 */
#include "data/MonthStore.h"

#include "platform/DurableFile.h"
#include "platform/FileRead.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <system_error>

namespace {

// Indexed by the MonthKind value, so its order must follow the enum: Pedo, then Step.
constexpr std::string_view kKindPrefix[] = {"Pedo", "Step"};
constexpr std::string_view kFileSuffix = ".BIN";

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // Characters go through unsigned char, because std::tolower is undefined for
               // negative values.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           StartsWithIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

} // namespace

bool EnsureMonthFolder(const WorkFolder& work, const std::filesystem::path& folder) {
    std::error_code ec;
    // The folder is created only when is_directory says no, whether because it is missing or
    // because of an error; it is made under its last path component's name.
    return std::filesystem::is_directory(folder, ec) ||
           work.CreateWorkFolder(folder.filename().string());
}

std::string MonthFileName(int year, int month, MonthKind kind) {
    char name[32];
    // %.4s takes at most four characters of the prefix. Year 2017, month 12 of Pedo gives
    // "Pedo201712.BIN"; a year with more than four digits just makes the name longer, well within
    // 32 bytes.
    std::snprintf(name, sizeof name, "%.4s%04d%02d.BIN", kKindPrefix[static_cast<int>(kind)].data(),
                  year, month);
    return name;
}

std::filesystem::path MonthFolder(const WorkFolder& work) {
    return work.FolderIgnoringCase("Data");
}

std::string EncodeMonth(const MonthStepArray& cells) {
    std::string bytes(kMonthFileBytes, '\0');
    for (int i = 0; i < kMonthCells; ++i) {
        // Low byte first: a cell of 0x1234 becomes the bytes 0x34, 0x12.
        bytes[kCellBytes * i] = static_cast<char>(cells[i] & 0xFF);
        bytes[kCellBytes * i + 1] = static_cast<char>(cells[i] >> 8);
    }
    return bytes;
}

void DecodeMonth(std::string_view bytes, MonthStepArray& cells) {
    cells.fill(0);
    // Cutting longer input to the file size keeps every index below kMonthCells.
    bytes = bytes.substr(0, kMonthFileBytes);
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const std::size_t whole = bytes.size() / kCellBytes;
    for (std::size_t i = 0; i < whole; ++i)
        cells[i] = static_cast<std::uint16_t>(byte(2 * i) | byte(2 * i + 1) << 8);
    // With 5 bytes, cells 0 and 1 are filled whole and cell 2 takes byte 4 as its low byte, with
    // its high byte 0.
    if (bytes.size() % kCellBytes)
        cells[whole] = byte(bytes.size() - 1); // half a cell: its low byte
}

MonthFile LoadMonth(const WorkFolder& work, int year, int month, MonthKind kind,
                    MonthStepArray& cells, FileError* why) {
    cells.fill(0);
    std::filesystem::path path = MonthFolder(work) / MonthFileName(year, month, kind);
    // Only the cells are read of a longer file; a FIFO or a device is never waited on.
    FileRead read = ReadRegularFile(path, {kMonthFileBytes, true, true});
    // Missing returns the all-zero cells without touching why.
    if (read.Result == FileRead::Status::Missing)
        return MonthFile::Missing;
    if (!read.Ok()) {
        if (why)
            *why = ErrorOf(read, path);
        return MonthFile::Unreadable;
    }
    DecodeMonth(read.Bytes, cells);
    return MonthFile::Loaded;
}

bool SaveMonth(const WorkFolder& work, int year, int month, MonthKind kind,
               const MonthStepArray& cells) {
    MonthSaveBatch batch(work);
    batch.Add(year, month, kind, cells);
    return batch.Commit();
}

void MonthSaveBatch::Add(int year, int month, MonthKind kind, const MonthStepArray& cells) {
    std::string name = MonthFileName(year, month, kind);
    // Adding the same month again replaces its bytes, so the last Add wins and each file is
    // written once.
    auto same = [&](const Entry& e) { return e.Name == name; };
    auto it = std::find_if(entries_.begin(), entries_.end(), same);
    if (it != entries_.end())
        it->Bytes = EncodeMonth(cells);
    else
        entries_.push_back({std::move(name), EncodeMonth(cells)});
}

bool MonthSaveBatch::Commit() {
    std::filesystem::path folder = MonthFolder(work_);
    if (!EnsureMonthFolder(work_, folder))
        return false;
    DurableWrite write;
    for (const Entry& e : entries_)
        if (!write.Stage(folder / e.Name, e.Bytes))
            return false;
    // Cleared before the commit, so a failed Commit leaves nothing in the batch.
    entries_.clear();
    return write.Commit();
}

bool ClearMinutes(const WorkFolder& work, int year, int month, int day, int fromHour,
                  int fromMinute, int toHour, int toMinute) {
    auto valid = [](int hour, int minute) {
        return hour >= 0 && hour < 24 && minute >= 0 && minute < 60;
    };
    if (day < 1 || day > kMonthDays || !valid(fromHour, fromMinute) || !valid(toHour, toMinute))
        return false;
    // Day 2 at 10:05 gives 1440 + 605 = 2045.
    int from = CellIndex(day, fromHour, fromMinute);
    int to = CellIndex(day, toHour, toMinute);
    // The range cannot run past midnight: an end before its start is refused, not wrapped.
    if (from > to)
        return false;
    MonthStepArray cells;
    switch (LoadMonth(work, year, month, MonthKind::Pedo, cells)) {
    case MonthFile::Missing:
        return true;
    case MonthFile::Unreadable:
        return false;
    case MonthFile::Loaded:
        break;
    }
    // The + 1 makes the range include its last minute.
    std::fill(cells.begin() + from, cells.begin() + to + 1, 0);
    return SaveMonth(work, year, month, MonthKind::Pedo, cells);
}

bool DeleteAllPedoFiles(const WorkFolder& work) {
    std::error_code ec;
    std::vector<std::filesystem::path> doomed;
    // Iteration stops quietly at the first error; a missing folder deletes nothing and returns
    // true.
    for (std::filesystem::directory_iterator it(MonthFolder(work), ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code typeError;
        // When the entry's type cannot be read, it is treated as not a folder and is deleted with
        // the rest.
        if (StartsWithIgnoringCase(name, kKindPrefix[0]) &&
            EndsWithIgnoringCase(name, kFileSuffix) && !it->is_directory(typeError))
            doomed.push_back(it->path());
    }
    bool ok = true;
    // Paths are collected first, so the folder is not changed while it is being listed. Every
    // removal is tried, and one failure makes the result false.
    for (const auto& path : doomed)
        ok = std::filesystem::remove(path, ec) && ok;
    return ok;
}
