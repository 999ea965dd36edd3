#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// One line of a mountinfo table: which block device (or anonymous device, major 0) is mounted
// where, and which folder of that device the mount shows ("/" for the whole volume, a
// subfolder for a bind mount of it).
struct MountEntry {
    dev_t DeviceNumber = 0;
    std::string Root;
    std::filesystem::path MountPoint;
};

// The mounts of a mountinfo file in its order, which is the order they were mounted. Lines
// that cannot be parsed are skipped; nullopt when the file cannot be read at all.
std::optional<std::vector<MountEntry>> ReadMountTable(const std::filesystem::path& mountInfo);
