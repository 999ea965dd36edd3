#pragma once

#include <filesystem>
#include <string>

// What sysfs says about a disk's SCSI generic node.
struct GenericNodeInfo {
    bool Known = false;       // sysfs knows the disk as a SCSI device
    std::string Node;         // /dev/sgN; empty when the kernel offers none
    bool ClaimsWatch = false; // the device's vendor or model attribute contains "Watch"
};

// Looks up the disk named by `diskPath` (/dev/sdb, or a link to it) under `sysRoot`
// (/sys/block/sdb/device/...) and names its generic node under `devRoot`.
GenericNodeInfo FindGenericNode(const std::string& diskPath,
                                const std::filesystem::path& sysRoot = "/sys",
                                const std::filesystem::path& devRoot = "/dev");
