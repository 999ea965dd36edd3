#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// A whole disk as the drive list needs it.
struct BlockDisk {
    std::string Node;       // such as /dev/sdb
    bool Removable = false; // the disk's own removable flag (card readers, many sticks)
    bool OnUsb = false;     // attached through USB (sticks and watches that claim a fixed disk)
    bool IsLoop = false;    // a loop device (a file standing for a disk)
};

// What the drive list asks about block devices; the machine answers through udev, tests
// through a table of their own.
class BlockDeviceInfo {
public:
    virtual ~BlockDeviceInfo() = default;
    // The whole disk holding block device `number` (the disk itself for a whole disk);
    // nullopt for a number that is no block device.
    virtual std::optional<BlockDisk> DiskOf(dev_t number) = 0;
    // The whole disks present now (a loop device counts only while a file is attached).
    virtual std::vector<BlockDisk> PresentDisks() = 0;
};

struct udev;

// Reads sysfs through libudev; works without a running udev daemon, in which case only the
// properties its database would add (ID_BUS) are missing and the USB parent is found by the
// device tree instead.
class UdevBlockDevices : public BlockDeviceInfo {
public:
    UdevBlockDevices();
    ~UdevBlockDevices() override;
    UdevBlockDevices(const UdevBlockDevices&) = delete;
    UdevBlockDevices& operator=(const UdevBlockDevices&) = delete;

    std::optional<BlockDisk> DiskOf(dev_t number) override;
    std::vector<BlockDisk> PresentDisks() override;

private:
    struct udev* udev_ = nullptr;
};
