#pragma once

#include <filesystem>

// Sets the hidden attribute of a file where its file system has one (FAT); elsewhere does
// nothing. False only when the file system has the attribute and refused it.
bool SetHiddenAttribute(const std::filesystem::path& file);

// Writes everything cached for the file system holding `path` to its disk, so that a disk
// pulled out afterwards loses nothing. False when the flush failed.
bool FlushFileSystem(const std::filesystem::path& path);
