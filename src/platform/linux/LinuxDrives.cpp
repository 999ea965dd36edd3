/*
 * Keeps the drive table for LinuxDrives. Each query rescans the mount table, maps every mounted
 * volume of a removable disk to a letter through AssignLetters, adds folder drives whose folder
 * exists, and replaces letters_, drives_ and disksWithMounts_ together. TakeChanges compares
 * reported_ with a fresh scan once the monitor says changes have settled.
 */
#include "platform/linux/LinuxDrives.h"

#include "platform/linux/DeviceChangeMonitor.h"
#include "platform/linux/MountTable.h"

#include <algorithm>
#include <cctype>
#include <sys/sysmacros.h>

LinuxDrives::LinuxDrives() : LinuxDrives(Options{}) {}

LinuxDrives::LinuxDrives(Options options) : options_(std::move(options)) {
    if (!options_.Devices)
        options_.Devices = std::make_shared<UdevBlockDevices>();
    std::map<char, std::filesystem::path> folders;
    for (auto& [letter, folder] : options_.FolderDrives) {
        char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
        // Letters are upper-cased, and a letter for which LetterBit gives no bit is dropped;
        // folder letters are then reserved from volumes on every scan.
        if (LetterBit(upper)) {
            folders[upper] = folder;
            folderLetters_ |= LetterBit(upper);
        }
    }
    options_.FolderDrives = std::move(folders);
    if (options_.WatchForChanges)
        monitor_ = std::make_unique<DeviceChangeMonitor>();
    // What is there at start is no arrival: the first search finds it.
    Rescan();
    // Starting reported_ equal to the first scan keeps TakeChanges from announcing drives that
    // were already there.
    reported_ = letters_;
}

LinuxDrives::~LinuxDrives() = default;

bool LinuxDrives::CountsAsRemovable(const BlockDisk& disk) const {
    return disk.Removable || disk.OnUsb || (disk.IsLoop && options_.LoopDevicesAreRemovable);
}

void LinuxDrives::Rescan() {
    auto mounts = ReadMountTable(options_.MountInfoPath);
    // An unreadable table says nothing about the drives; dropping them all would report every
    // drive as removed.
    if (!mounts)
        return;

    struct Volume {
        LetterHolder Number;
        MountEntry Mount;
        std::string Disk;
    };
    std::vector<Volume> volumes;
    std::set<std::string> disksWithMounts;
    for (const MountEntry& mount : *mounts) {
        if (major(mount.DeviceNumber) == 0)
            continue; // tmpfs, proc, overlay and the like
        auto disk = options_.Devices->DiskOf(mount.DeviceNumber);
        if (!disk)
            continue;
        // Every disk with any mount is recorded, removable or not, so HasNoRootFolder can tell an
        // unmounted disk from a mounted one.
        disksWithMounts.insert(disk->Node);
        if (!CountsAsRemovable(*disk))
            continue;
        auto same = std::find_if(volumes.begin(), volumes.end(), [&](const Volume& volume) {
            return volume.Number == mount.DeviceNumber;
        });
        // A volume mounted first as a bind of a folder and then whole is one drive, rooted at the
        // whole mount but keeping its first-seen place in the order.
        if (same == volumes.end())
            volumes.push_back({mount.DeviceNumber, mount, disk->Node});
        else if (same->Mount.Root != "/" && mount.Root == "/")
            same->Mount = mount; // the whole volume rather than a bind mount of a folder in it
    }

    std::vector<LetterHolder> order;
    for (const Volume& volume : volumes)
        order.push_back(volume.Number);
    // Folder letters are passed as reserved, so a volume never takes one, even while the folder is
    // absent.
    LetterMap letters = AssignLetters(letters_, order, folderLetters_);

    std::map<char, Drive> drives;
    for (const auto& entry : letters) {
        const LetterHolder number = entry.second;
        // The find always succeeds, because AssignLetters only hands out holders taken from order.
        const Volume& volume = *std::find_if(volumes.begin(), volumes.end(),
                                             [&](const Volume& v) { return v.Number == number; });
        drives[entry.first] = {volume.Mount.MountPoint, volume.Disk};
    }
    for (const auto& [letter, folder] : options_.FolderDrives) {
        std::error_code error;
        if (std::filesystem::is_directory(folder, error)) {
            // A folder drive exists only while its folder does, so a deleted folder shows up as a
            // removed letter at the next comparison.
            letters[letter] = FolderHolder;
            drives[letter] = {folder, {}};
        }
    }
    letters_ = std::move(letters);
    drives_ = std::move(drives);
    disksWithMounts_ = std::move(disksWithMounts);
}

DriveMask LinuxDrives::LogicalDrives() {
    Rescan();
    DriveMask mask = 0;
    for (const auto& [letter, holder] : letters_)
        mask |= LetterBit(letter);
    return mask;
}

DriveType LinuxDrives::TypeOf(char letter) {
    Rescan();
    return drives_.count(letter) ? DriveType::Removable : DriveType::None;
}

std::filesystem::path LinuxDrives::RootOf(char letter) {
    Rescan();
    auto it = drives_.find(letter);
    return it == drives_.end() ? std::filesystem::path() : it->second.Root;
}

std::string LinuxDrives::DeviceOf(char letter) {
    Rescan();
    auto it = drives_.find(letter);
    return it == drives_.end() ? std::string() : it->second.Device;
}

std::vector<std::string> LinuxDrives::DiskDevicePaths() {
    std::vector<std::string> paths;
    for (const BlockDisk& disk : options_.Devices->PresentDisks())
        if (CountsAsRemovable(disk))
            paths.push_back(disk.Node);
    // The list is sorted and deduplicated so HasNoRootFolder can binary_search it.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

bool LinuxDrives::HasNoRootFolder(const std::string& devicePath) {
    auto present = DiskDevicePaths();
    if (!std::binary_search(present.begin(), present.end(), devicePath))
        return false;
    Rescan();
    // True only for a present removable disk none of whose volumes is mounted anywhere.
    return !disksWithMounts_.count(devicePath);
}

int LinuxDrives::ChangeDescriptor() {
    return monitor_ ? monitor_->Descriptor() : -1;
}

std::vector<DriveChange> LinuxDrives::TakeChanges() {
    bool notified = false;
    if (monitor_) {
        switch (monitor_->Collect()) {
        case DeviceChangeMonitor::State::Settling:
            // While events are still settling, nothing is scanned and reported_ is kept, so the
            // changes come out whole on a later call.
            return {};
        case DeviceChangeMonitor::State::Due:
            notified = true;
            break;
        case DeviceChangeMonitor::State::Quiet:
            break;
        }
    }
    Rescan();
    DriveChange change = CompareLetters(reported_, letters_);
    // reported_ catches up on every call that scans, so each difference is returned once; a
    // settled notification yields one change even when its masks are empty.
    reported_ = letters_;
    if (!notified && !change.Arrived && !change.Removed)
        return {};
    return {change};
}
