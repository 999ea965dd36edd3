/*
 * Describes whole block disks through libudev for the drive list. DiskOf resolves one device
 * number, climbing from a partition to its disk. PresentDisks enumerates every block device of
 * type disk and leaves out detached loop devices. Both build their entries with Describe and
 * release each udev device they obtain. Without a udev context, both return nothing.
 */
#include "platform/linux/BlockDevices.h"

#include <cstring>
#include <libudev.h>

namespace {

// A null text never matches, so a missing attribute or property counts as not equal.
bool Equals(const char* text, const char* expected) {
    return text && std::strcmp(text, expected) == 0;
}

std::optional<BlockDisk> Describe(udev_device* disk) {
    // A disk without a device node cannot be opened, so it is not described at all.
    const char* node = udev_device_get_devnode(disk);
    if (!node)
        return std::nullopt;
    BlockDisk result;
    result.Node = node;
    result.Removable = Equals(udev_device_get_sysattr_value(disk, "removable"), "1");
    // Either test suffices: the bus property when udev's database has it, else a usb_device
    // ancestor in the device tree.
    result.OnUsb = Equals(udev_device_get_property_value(disk, "ID_BUS"), "usb") ||
                   udev_device_get_parent_with_subsystem_devtype(disk, "usb", "usb_device");
    const char* name = udev_device_get_sysname(disk);
    // Matches the kernel name's prefix, such as loop0.
    result.IsLoop = name && std::strncmp(name, "loop", 4) == 0;
    return result;
}

// An unattached loop device and an empty card reader both report size 0; only the loop device
// is left out, since a reader is a disk the user can still see.
bool IsDetachedLoop(udev_device* disk, const BlockDisk& described) {
    return described.IsLoop && Equals(udev_device_get_sysattr_value(disk, "size"), "0");
}

} // namespace

UdevBlockDevices::UdevBlockDevices() : udev_(udev_new()) {}

UdevBlockDevices::~UdevBlockDevices() {
    if (udev_)
        udev_unref(udev_);
}

std::optional<BlockDisk> UdevBlockDevices::DiskOf(dev_t number) {
    if (!udev_)
        return std::nullopt;
    udev_device* device = udev_device_new_from_devnum(udev_, 'b', number);
    if (!device)
        return std::nullopt;
    udev_device* disk = device;
    if (Equals(udev_device_get_devtype(device), "partition"))
        disk = udev_device_get_parent_with_subsystem_devtype(device, "block", "disk");
    // A partition without a disk parent gives nullopt.
    std::optional<BlockDisk> result = disk ? Describe(disk) : std::nullopt;
    udev_device_unref(device);
    return result;
}

std::vector<BlockDisk> UdevBlockDevices::PresentDisks() {
    std::vector<BlockDisk> disks;
    if (!udev_)
        return disks;
    udev_enumerate* list = udev_enumerate_new(udev_);
    if (!list)
        return disks;
    udev_enumerate_add_match_subsystem(list, "block");
    udev_enumerate_add_match_property(list, "DEVTYPE", "disk");
    // A failed scan leaves the list empty; the enumerator is still released.
    if (udev_enumerate_scan_devices(list) == 0) {
        udev_list_entry* entry;
        udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(list)) {
            udev_device* disk =
                udev_device_new_from_syspath(udev_, udev_list_entry_get_name(entry));
            if (!disk)
                continue;
            if (auto described = Describe(disk); described && !IsDetachedLoop(disk, *described))
                disks.push_back(*described);
            udev_device_unref(disk);
        }
    }
    udev_enumerate_unref(list);
    return disks;
}
