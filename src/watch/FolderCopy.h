#pragma once

#include <filesystem>
#include <string>

struct FolderCopyResult {
    bool Success = false;
    std::string Failure; // what stopped the copy, in words for the user; empty on success
    int FoldersMade = 0;
    int FilesCopied = 0;
};

// Copies the folder `source` with all its subfolders into the folder `destinationRoot` (a
// watch's disk): folders depth first, each one's files in name order (compared byte by byte),
// replacing files of the same name. Nothing is ever written outside `destinationRoot`, even
// through a symbolic link on either side. The first failure ends the copy; what was copied
// before it stays.
FolderCopyResult CopyFolderTree(const std::filesystem::path& source,
                                const std::filesystem::path& destinationRoot);
