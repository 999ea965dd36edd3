#pragma once

// The least a durable collection can do on this disk, written with plain system calls: the
// floor the program's collections are measured against. It does what the program's commit
// does, in the same order and with the same flushes, and nothing else.

#include <filesystem>
#include <string>
#include <vector>

struct FloorMonth {
    std::filesystem::path Target; // the month file to replace
    std::string Bytes;            // its new contents
};

struct FloorCollection {
    std::filesystem::path Work;    // the working folder (settings file, journal)
    std::filesystem::path Backups; // where each day file is copied as it came
    std::filesystem::path Watch;   // the watch's disk, whose day files are removed
    std::vector<std::string> DayFiles;
    std::string Settings; // the settings file's new bytes
};

// Reads each day file and copies it to the backups; `merge` folds its bytes into the months.
// Then: months and settings written beside their targets and flushed, their folders flushed, a
// journal put in place, the files renamed, their folders flushed, the journal rewritten, the
// day files removed, the watch's disk flushed, the journal removed. Throws on any failure.
template <class Merge> void RunFloorCollection(const FloorCollection& c, Merge merge);

// The system calls themselves.
namespace floor_io {
std::string Read(const std::filesystem::path& path);
void WriteNew(const std::filesystem::path& path, const std::string& bytes);
std::filesystem::path WriteFlushed(const std::filesystem::path& target, const std::string& bytes);
void FlushFolder(const std::filesystem::path& folder);
void Rename(const std::filesystem::path& from, const std::filesystem::path& to);
void Remove(const std::filesystem::path& path);
void FlushDisk(const std::filesystem::path& path);
} // namespace floor_io

template <class Merge> void RunFloorCollection(const FloorCollection& c, Merge merge) {
    using namespace floor_io;
    for (const std::string& name : c.DayFiles) {
        const std::string bytes = Read(c.Watch / name);
        WriteNew(c.Backups / (name + "-001"), bytes);
        merge(name, bytes);
    }
    std::vector<FloorMonth> months = merge.Months();
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> staged;
    for (const FloorMonth& m : months)
        staged.emplace_back(WriteFlushed(m.Target, m.Bytes), m.Target);
    months.clear();
    const auto settings = c.Work / "Walkabout2.INI";
    staged.emplace_back(WriteFlushed(settings, c.Settings), settings);
    const auto monthFolder = staged.front().second.parent_path();
    FlushFolder(c.Work);
    FlushFolder(monthFolder);

    // A journal the size of the program's: one line for each staged file and day file.
    std::string journal;
    for (const auto& [temporary, target] : staged)
        journal += temporary.string() + " " + target.string() + "\n";
    for (const std::string& name : c.DayFiles)
        journal += name + "\n";
    const auto journalPath = c.Work / "Walkabout2.JNL";
    Rename(WriteFlushed(journalPath, journal), journalPath);
    FlushFolder(c.Work);
    for (const auto& [temporary, target] : staged)
        Rename(temporary, target);
    FlushFolder(c.Work);
    FlushFolder(monthFolder);
    Rename(WriteFlushed(journalPath, journal), journalPath);
    FlushFolder(c.Work);
    for (const std::string& name : c.DayFiles)
        Remove(c.Watch / name);
    FlushDisk(c.Watch);
    Remove(journalPath);
    FlushFolder(c.Work);
}
