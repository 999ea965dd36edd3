/*
 * Simulates the machine's drives with a letter-to-drive map, a list of device paths without a
 * mounted volume, and a queue of changes. The plug and unplug calls edit these and append a
 * change. The Drives queries read the map and list, and TakeChanges hands the queue over and
 * empties it.
 */
#include "sim/SimDrives.h"

#include <algorithm>
#include <utility>

// An occupied letter gets its drive replaced and still queues a change.
void SimDrives::Plug(char letter, Drive drive) {
    drives_[letter] = std::move(drive);
    changes_.push_back({LetterBit(letter), 0});
}

void SimDrives::Unplug(char letter) {
    // Only a letter that was present queues a change, with its bit as the second value.
    if (drives_.erase(letter))
        changes_.push_back({0, LetterBit(letter)});
}

void SimDrives::PlugDevice(const std::string& devicePath) {
    bareDevices_.push_back(devicePath);
    // A bare device queues an empty change; plugging the same path twice keeps two entries.
    changes_.push_back({});
}

void SimDrives::UnplugDevice(const std::string& devicePath) {
    auto it = std::find(bareDevices_.begin(), bareDevices_.end(), devicePath);
    if (it == bareDevices_.end())
        return;
    // Only the first matching entry goes.
    bareDevices_.erase(it);
    changes_.push_back({});
}

DriveMask SimDrives::LogicalDrives() {
    DriveMask mask = 0;
    for (const auto& [letter, drive] : drives_)
        mask |= LetterBit(letter);
    return mask;
}

DriveType SimDrives::TypeOf(char letter) {
    auto it = drives_.find(letter);
    return it == drives_.end() ? DriveType::None : it->second.Type;
}

std::filesystem::path SimDrives::RootOf(char letter) {
    auto it = drives_.find(letter);
    return it == drives_.end() ? std::filesystem::path() : it->second.Root;
}

std::string SimDrives::DeviceOf(char letter) {
    auto it = drives_.find(letter);
    return it == drives_.end() ? std::string() : it->second.Device;
}

std::vector<std::string> SimDrives::DiskDevicePaths() {
    std::vector<std::string> paths;
    // Removable drives with a device come first, in letter order, then bare devices in plug order.
    for (const auto& [letter, drive] : drives_)
        if (!drive.Device.empty() && drive.Type == DriveType::Removable)
            paths.push_back(drive.Device);
    paths.insert(paths.end(), bareDevices_.begin(), bareDevices_.end());
    return paths;
}

bool SimDrives::HasNoRootFolder(const std::string& devicePath) {
    return std::find(bareDevices_.begin(), bareDevices_.end(), devicePath) != bareDevices_.end();
}

std::vector<DriveChange> SimDrives::TakeChanges() {
    return std::exchange(changes_, {});
}
