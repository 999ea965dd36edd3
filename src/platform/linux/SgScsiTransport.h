#pragma once

#include "platform/ScsiTransport.h"

// Command blocks carried to the whole-disk node (/dev/sdX) by sg3_utils' pass-through. Anyone
// who may open the node may send INQUIRY; the kernel lets only CAP_SYS_RAWIO send vendor
// opcodes, and then answers EPERM, which the caller turns into a message.
class SgScsiTransport : public ScsiTransport {
public:
    int Open(const std::string& devicePath, int* error = nullptr) override;
    void Close(int handle) override;
    int Send(int handle, const CommandBlock& block, DataDirection direction,
             std::span<std::uint8_t> buffer, unsigned timeoutSeconds) override;
    // Linux does not lock volumes for these commands: nothing to release.
    int Unlock(int handle) override;
};

// The result of one command from sg3_utils' outcome: 0 good, minus the SCSI status, or a
// positive operating-system error code.
int ScsiResult(int doResult, int category, int status, int osError);
