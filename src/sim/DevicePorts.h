#pragma once

#include "app/CommandLine.h"

#include <memory>
#include <string>

class Clock;
class Drives;
class ScsiTransport;
class Simulation;

// The drives and the command transport a program runs with: the machine's own, with the
// folders of --drive added, or a simulation's when --simulate names a scenario file.
class DevicePorts {
public:
    // Null with `error` set when the scenario cannot be used. Without `lookForWatch` the
    // machine's devices are not enumerated at all: there are no drives and no commands.
    static std::unique_ptr<DevicePorts> Open(const GlobalOptions& options, Clock& clock,
                                             std::string& error, bool lookForWatch = true);
    // The drives of a simulation made by the program itself (the demo).
    static std::unique_ptr<DevicePorts> Simulated(std::unique_ptr<Simulation> simulation);
    ~DevicePorts();

    Drives& drives() { return *drives_; }
    ScsiTransport& scsi() { return *scsi_; }
    // Lets a simulation's timeline plug and unplug what is due; nothing for real drives.
    void Advance();
    Simulation* simulation() { return simulation_.get(); }

private:
    DevicePorts() = default;

    std::unique_ptr<Drives> ownDrives_;
    std::unique_ptr<ScsiTransport> ownScsi_;
    std::unique_ptr<Simulation> simulation_;
    Drives* drives_ = nullptr;
    ScsiTransport* scsi_ = nullptr;
};
