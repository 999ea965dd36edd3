#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Bit i stands for drive letter 'A' + i.
using DriveMask = std::uint32_t;

constexpr DriveMask LetterBit(char letter) {
    return letter >= 'A' && letter <= 'Z' ? DriveMask(1) << (letter - 'A') : 0;
}

enum class DriveType { None, Removable, Fixed };

// One change of the machine's drives, as the window is told of it: letters that arrived,
// letters that went away (either may be empty), and always the general notification.
struct DriveChange {
    DriveMask Arrived = 0;
    DriveMask Removed = 0;
};

// The machine's drives as the watch manager sees them: removable volumes have letters (D..Z,
// handed out in mount order and kept while mounted), a letter's root is where its files are,
// and removable whole disks are also reachable by device path for commands.
class Drives {
public:
    virtual ~Drives() = default;

    // The letters present now.
    virtual DriveMask LogicalDrives() = 0;
    virtual DriveType TypeOf(char letter) = 0;
    // The folder holding the drive's files; empty for a letter not present.
    virtual std::filesystem::path RootOf(char letter) = 0;
    // The device that takes commands for the drive (its whole disk, such as /dev/sdb); empty
    // when the drive has none (a folder standing for a drive).
    virtual std::string DeviceOf(char letter) = 0;
    // Device paths of the removable whole disks present now, in a stable order.
    virtual std::vector<std::string> DiskDevicePaths() = 0;
    // True for a device path none of whose volumes is mounted (a disk reachable only by
    // commands); false for anything that has a root folder.
    virtual bool HasNoRootFolder(const std::string& devicePath) = 0;

    // A descriptor that becomes readable when a change is waiting (-1: changes come only
    // from TakeChanges polling, as in tests).
    virtual int ChangeDescriptor() = 0;
    // The changes gathered since the last call, oldest first; changes that came within
    // 200 ms of each other arrive merged into one.
    virtual std::vector<DriveChange> TakeChanges() = 0;
};
