/*
 * Chooses and owns the drives and command transport for a run: a loaded scenario's simulated ones,
 * empty simulated ones, or the Linux drives and sg transport. drives_ and scsi_ point either into
 * simulation_ or at ownDrives_ and ownScsi_, so they stay valid as long as the DevicePorts does.
 */
#include "sim/DevicePorts.h"

#include "platform/linux/LinuxDrives.h"
#include "platform/linux/SgScsiTransport.h"
#include "sim/SimDrives.h"
#include "sim/SimScsi.h"
#include "sim/Simulation.h"

// Defined here, where Drives, ScsiTransport and Simulation are complete types, so the unique_ptr
// members can be destroyed.
DevicePorts::~DevicePorts() = default;

std::unique_ptr<DevicePorts> DevicePorts::Open(const GlobalOptions& options, Clock& clock,
                                               std::string& error, bool lookForWatch) {
    std::unique_ptr<DevicePorts> ports(new DevicePorts);
    if (!options.Scenario.empty()) {
        ports->simulation_ = Simulation::Load(options.Scenario, clock, error);
        if (!ports->simulation_)
            return nullptr;
        // --drive folders are plugged into the simulation as removable drives under their letters.
        for (const FolderDrive& d : options.FolderDrives)
            ports->simulation_->drives.Plug(d.Letter, {d.Folder, "", DriveType::Removable});
        ports->drives_ = &ports->simulation_->drives;
        ports->scsi_ = &ports->simulation_->scsi;
        return ports;
    }
    if (!lookForWatch) {
        // Nothing is plugged into these, so the program sees no drives and no watch.
        ports->ownDrives_ = std::make_unique<SimDrives>();
        ports->ownScsi_ = std::make_unique<SimScsi>();
        ports->drives_ = ports->ownDrives_.get();
        ports->scsi_ = ports->ownScsi_.get();
        return ports;
    }
    LinuxDrives::Options linux;
    for (const FolderDrive& d : options.FolderDrives)
        linux.FolderDrives[d.Letter] = std::filesystem::absolute(d.Folder);
    ports->ownDrives_ = std::make_unique<LinuxDrives>(std::move(linux));
    ports->ownScsi_ = std::make_unique<SgScsiTransport>();
    ports->drives_ = ports->ownDrives_.get();
    ports->scsi_ = ports->ownScsi_.get();
    return ports;
}

// The simulation must not be null: its drives and transport are taken at once.
std::unique_ptr<DevicePorts> DevicePorts::Simulated(std::unique_ptr<Simulation> simulation) {
    std::unique_ptr<DevicePorts> ports(new DevicePorts);
    ports->simulation_ = std::move(simulation);
    ports->drives_ = &ports->simulation_->drives;
    ports->scsi_ = &ports->simulation_->scsi;
    return ports;
}

void DevicePorts::Advance() {
    if (simulation_)
        simulation_->Advance();
}
