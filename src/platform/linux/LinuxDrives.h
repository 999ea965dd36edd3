#pragma once

#include "platform/Drives.h"
#include "platform/linux/BlockDevices.h"
#include "platform/linux/DriveLetters.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class DeviceChangeMonitor;

// The machine's drives: every mounted volume of a removable disk (the disk's removable flag,
// or a disk on the USB bus) gets a letter D..Z in mount order and keeps it while mounted; a
// volume mounted in several places is one drive, rooted at its first mount of the whole volume.
// Folders given as drives (--drive E=/some/folder) hold their letters for good, are present
// while the folder exists and have no device.
//
// Every query reads the mount table afresh, so answers are the machine's state now.
// ChangeDescriptor() is an epoll descriptor (mount-table monitor, udev block events and a merge
// timer; see DeviceChangeMonitor): when it becomes readable, call TakeChanges(). A notification
// is raised once changes have settled for 200 ms; its masks compare the letters with those the
// caller last learned of, so a caller that only polls TakeChanges() gets correct masks as well
// (changes still settling are held back until a later call).
class LinuxDrives : public Drives {
public:
    struct Options {
        std::filesystem::path MountInfoPath = "/proc/self/mountinfo";
        // Drives that are folders, by letter (A..Z).
        std::map<char, std::filesystem::path> FolderDrives;
        // For tests on machines without a removable disk: a loop mount counts as removable.
        bool LoopDevicesAreRemovable = false;
        // Monitors and the change descriptor; off for tests that feed their own mount table.
        bool WatchForChanges = true;
        // Block device queries; null for the machine's own (udev).
        std::shared_ptr<BlockDeviceInfo> Devices;
    };

    LinuxDrives();
    explicit LinuxDrives(Options options);
    ~LinuxDrives() override;
    LinuxDrives(const LinuxDrives&) = delete;
    LinuxDrives& operator=(const LinuxDrives&) = delete;

    DriveMask LogicalDrives() override;
    DriveType TypeOf(char letter) override;
    std::filesystem::path RootOf(char letter) override;
    std::string DeviceOf(char letter) override;
    std::vector<std::string> DiskDevicePaths() override;
    bool HasNoRootFolder(const std::string& devicePath) override;
    int ChangeDescriptor() override;
    std::vector<DriveChange> TakeChanges() override;

private:
    struct Drive {
        std::filesystem::path Root;
        std::string Device;
    };

    bool CountsAsRemovable(const BlockDisk& disk) const;
    void Rescan();

    Options options_;
    DriveMask folderLetters_ = 0;
    std::unique_ptr<DeviceChangeMonitor> monitor_;
    // As of the last scan.
    LetterMap letters_;
    std::map<char, Drive> drives_;
    std::set<std::string> disksWithMounts_;
    // The letters the caller last learned of.
    LetterMap reported_;
};
