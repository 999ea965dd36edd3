#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The folder that holds everything the program stores: the settings file, the log, the month
// files, the backups of day files and the exports. Fixed at start; names below are relative.
class WorkFolder {
public:
    explicit WorkFolder(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path SettingsPath() const { return root_ / "Walkabout2.INI"; }
    std::filesystem::path LogPath() const { return root_ / "Walkabout2.LOG"; }

    // Creates the folder; an existing folder is fine. False only when it cannot be made.
    bool CreateWorkFolder(std::string_view name) const;
    // Opens a file in binary mode, for writing (create or truncate) or for reading.
    FilePtr OpenWorkFile(std::string_view name, bool write) const;
    // The existing folder whose name matches ignoring letter case ("Data", "data", "DATA"),
    // preferring the exact spelling; the name as given when there is none.
    std::filesystem::path FolderIgnoringCase(std::string_view name) const;

private:
    std::filesystem::path root_;
};

// The current directory as an absolute path, however long it is; empty if it cannot be read.
std::filesystem::path CurrentDirectory();
