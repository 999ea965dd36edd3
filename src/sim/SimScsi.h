#pragma once

#include "platform/ScsiTransport.h"

#include <map>
#include <vector>

// Something that answers SCSI commands as a watch's disk does.
class SimDevice {
public:
    virtual ~SimDevice() = default;
    // Same results as ScsiTransport::Send.
    virtual int Execute(const CommandBlock& block, DataDirection direction,
                        std::span<std::uint8_t> buffer, unsigned timeoutSeconds) = 0;
};

// A transport whose devices are simulated, keyed by device path. It records every command
// sent (block, direction, transfer length, the bytes written to the device) so that tests can
// check what went out, not only what came back.
class SimScsi : public ScsiTransport {
public:
    struct Sent {
        std::string Device;
        CommandBlock Block{};
        DataDirection Direction = DataDirection::None;
        std::size_t Length = 0;
        unsigned TimeoutSeconds = 0;
        std::vector<std::uint8_t> Written; // for ToDevice: the bytes sent
        int Result = 0;
    };

    void Attach(const std::string& devicePath, SimDevice& device);
    void Detach(const std::string& devicePath);
    // Opening this device fails with this operating-system error (EACCES, say); 0 clears it.
    void RefuseOpen(const std::string& devicePath, int error);
    // The way this device's commands take, as the machine would describe it; a device without
    // one is reached through its generic node.
    void SetRoute(const std::string& devicePath, const CommandRoute& route);

    int Open(const std::string& devicePath, CommandRoute* route = nullptr) override;
    CommandRoute RouteOf(int handle) override;
    void Close(int handle) override;
    int Send(int handle, const CommandBlock& block, DataDirection direction,
             std::span<std::uint8_t> buffer, unsigned timeoutSeconds) override;
    int Unlock(int handle) override;

    std::vector<Sent> sent;
    int openHandles = 0;

private:
    std::map<std::string, SimDevice*> devices_;
    std::map<std::string, int> refusals_;
    std::map<std::string, CommandRoute> routes_;
    std::map<int, std::string> handles_;
    int nextHandle_ = 3;
};
