#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

using CommandBlock = std::array<std::uint8_t, 16>;

enum class DataDirection { None, ToDevice, FromDevice };

// Result of one command: 0 good; minus the device's SCSI status byte when it answered with
// another status (-2 CHECK CONDITION); -1 when the target cannot be opened; a positive
// operating-system error code when the request itself failed.
inline constexpr int kScsiCannotOpen = -1;

// Carries 16-byte SCSI command blocks to a disk device. A handle is a small non-negative
// number; -1 is no handle.
class ScsiTransport {
public:
    virtual ~ScsiTransport() = default;

    // Opens the device for commands; -1 when it cannot be opened. `error` (when given) gets
    // the operating system's reason, for a message the user can act on.
    virtual int Open(const std::string& devicePath, int* error = nullptr) = 0;
    virtual void Close(int handle) = 0;
    // Sends one command and waits for it at most `timeoutSeconds`. The buffer is read from
    // (ToDevice) or written into (FromDevice); its size is the transfer length.
    virtual int Send(int handle, const CommandBlock& block, DataDirection direction,
                     std::span<std::uint8_t> buffer, unsigned timeoutSeconds) = 0;
    // Releases a volume lock on the device; 0 or an operating-system error code.
    virtual int Unlock(int handle) = 0;
};
