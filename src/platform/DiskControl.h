#pragma once

#include <filesystem>
#include <string>

// Sets the hidden attribute of a file where its file system has one (FAT); elsewhere does
// nothing. False only when the file system has the attribute and refused it.
bool SetHiddenAttribute(const std::filesystem::path& file);

// Writes everything cached for the file system holding `path` to its disk, so that a disk
// pulled out afterwards loses nothing. False when the flush failed.
bool FlushFileSystem(const std::filesystem::path& path);

// 0 when files can be created and removed in the folder (a watch's disk root), else the error
// that stops it: EROFS for a disk mounted read-only, or what creating or removing a probe file
// met.
int CheckWritable(const std::filesystem::path& folder);

// What tells one watch's disk from another across plug-ins: the file system's identity for the
// root of a mounted volume, else the folder's own path (a folder standing for a drive).
std::string VolumeIdentity(const std::filesystem::path& root);
