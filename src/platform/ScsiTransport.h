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

// What kept a disk's commands from its SCSI generic node, the node that takes every command
// from whoever may open it read-write.
enum class GenericNodeProblem {
    None,       // commands go to the generic node
    NotOffered, // the kernel offers the disk none (the sg module is not loaded)
    Missing,    // the kernel names one that /dev does not hold
    Refused,    // this user may not open it read and write
    Failed,     // it could not be opened for another reason
};

// How commands reach one disk, so that a refusal can say what the user can do about it.
struct CommandRoute {
    std::string Node; // the generic node (/dev/sg2), when the kernel names one
    GenericNodeProblem Problem = GenericNodeProblem::None;
    int NodeError = 0;        // why the generic node could not be opened
    bool ThroughDisk = false; // commands go to the disk's own node instead, where the
                              // kernel lets only CAP_SYS_RAWIO send vendor commands
    bool ClaimsWatch = false; // the device's vendor or model names itself a watch
    bool Described = false;   // the system could say all of the above for this device
    int Error = 0;            // when nothing could be opened: the last reason
};

// Carries 16-byte SCSI command blocks to a disk device. A handle is a small non-negative
// number; -1 is no handle.
class ScsiTransport {
public:
    virtual ~ScsiTransport() = default;

    // Opens the disk for commands; -1 when it cannot be opened. `route` (when given) gets
    // the way the commands take, or the reasons none could be opened.
    virtual int Open(const std::string& devicePath, CommandRoute* route = nullptr) = 0;
    // The way an open handle's commands take.
    virtual CommandRoute RouteOf(int handle) = 0;
    virtual void Close(int handle) = 0;
    // Sends one command and waits for it at most `timeoutSeconds`. The buffer is read from
    // (ToDevice) or written into (FromDevice); its size is the transfer length.
    virtual int Send(int handle, const CommandBlock& block, DataDirection direction,
                     std::span<std::uint8_t> buffer, unsigned timeoutSeconds) = 0;
    // Releases a volume lock on the device; 0 or an operating-system error code.
    virtual int Unlock(int handle) = 0;
};
