#pragma once

#include "platform/Clock.h"
#include "sim/Scenario.h"
#include "sim/SimDrives.h"
#include "sim/SimScsi.h"
#include "sim/SimulatedWatch.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A scenario brought to life: its drives, the transport and the watches, with the plug and
// unplug events of its timeline applied as the clock's tick count passes them. The programs
// hand `drives` and `scsi` to the core in place of the real ones and call Advance from their
// timer (or before each query).
class Simulation {
public:
    // Null with `error` set when the file cannot be read or parsed, or a folder cannot be made.
    static std::unique_ptr<Simulation> Load(const std::filesystem::path& file, Clock& clock,
                                            std::string& error);
    static std::unique_ptr<Simulation> Create(const Scenario& scenario, Clock& clock,
                                              std::string& error);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // Applies every event due by now; how many were applied. Events at 0 ms were applied when
    // the simulation was made.
    int Advance();
    bool HasPendingEvents() const { return next_ < events_.size(); }
    // Milliseconds from the start to the next event; none when all have happened.
    std::optional<std::uint32_t> NextEventAt() const;

    SimulatedWatch* Watch(std::string_view name);
    // The folder that stands for the watch's disk; empty for a watch without one.
    std::filesystem::path FolderOf(std::string_view name) const;
    bool IsPlugged(std::string_view name) const;

    SimDrives drives;
    SimScsi scsi;

private:
    struct Unit {
        ScenarioWatch Config;
        std::unique_ptr<SimulatedWatch> Device;
        std::filesystem::path Root;
        bool Scratch = false; // Root is ours to remove
        bool Plugged = false;
    };

    explicit Simulation(Clock& clock);
    bool Build(const ScenarioWatch& config, std::string& error);
    bool PrepareDisk(Unit& unit, std::string& error);
    bool LoadSteps(Unit& unit, std::string& error);
    void ApplyAccess(const ScenarioWatch& config);
    void Apply(const ScenarioEvent& event);
    const Unit* Find(std::string_view name) const;

    Clock& clock_;
    std::uint32_t startTicks_ = 0;
    std::vector<Unit> units_;
    std::vector<ScenarioEvent> events_;
    std::size_t next_ = 0;
};
