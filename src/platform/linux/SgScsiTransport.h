#pragma once

#include "platform/ScsiTransport.h"

#include <filesystem>
#include <map>

// Command blocks carried by sg3_utils' pass-through to the disk's SCSI generic node (/dev/sgN,
// found through sysfs), opened read and write: there the kernel applies no command filter, so
// whoever may open the node may send the vendor opcodes. When that node is missing or refused,
// the whole-disk node (/dev/sdX) is the fallback, where the kernel lets only CAP_SYS_RAWIO
// send vendor opcodes and answers EPERM to everyone else.
class SgScsiTransport : public ScsiTransport {
public:
    // The roots are the machine's own except in tests.
    explicit SgScsiTransport(std::filesystem::path sysRoot = "/sys",
                             std::filesystem::path devRoot = "/dev")
        : sysRoot_(std::move(sysRoot)), devRoot_(std::move(devRoot)) {}

    int Open(const std::string& devicePath, CommandRoute* route = nullptr) override;
    CommandRoute RouteOf(int handle) override;
    void Close(int handle) override;
    int Send(int handle, const CommandBlock& block, DataDirection direction,
             std::span<std::uint8_t> buffer, unsigned timeoutSeconds) override;
    // Linux does not lock volumes for these commands: nothing to release.
    int Unlock(int handle) override;

private:
    std::filesystem::path sysRoot_;
    std::filesystem::path devRoot_;
    std::map<int, CommandRoute> routes_;
};

// The result of one command from sg3_utils' outcome: 0 good, minus the SCSI status, or a
// positive operating-system error code.
int ScsiResult(int doResult, int category, int status, int osError);
