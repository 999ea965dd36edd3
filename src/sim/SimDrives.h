#pragma once

#include "platform/Drives.h"

#include <map>

// Drives made of folders: a test or a scenario plugs a folder in as a letter (optionally with a
// device path that takes commands) or a device without any mounted volume, and pulls it out
// again. Every plug and unplug is reported as a change, as the real drives do.
class SimDrives : public Drives {
public:
    struct Drive {
        std::filesystem::path Root;
        std::string Device; // the command target; empty for a plain folder
        DriveType Type = DriveType::Removable;
    };

    void Plug(char letter, Drive drive);
    void Unplug(char letter);
    // A disk reachable only by its device path (no volume mounted).
    void PlugDevice(const std::string& devicePath);
    void UnplugDevice(const std::string& devicePath);

    DriveMask LogicalDrives() override;
    DriveType TypeOf(char letter) override;
    std::filesystem::path RootOf(char letter) override;
    std::string DeviceOf(char letter) override;
    std::vector<std::string> DiskDevicePaths() override;
    bool HasNoRootFolder(const std::string& devicePath) override;
    int ChangeDescriptor() override { return -1; }
    std::vector<DriveChange> TakeChanges() override;

private:
    std::map<char, Drive> drives_;
    std::vector<std::string> bareDevices_;
    std::vector<DriveChange> changes_;
};
