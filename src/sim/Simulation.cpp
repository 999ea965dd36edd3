/*
 * Builds the simulated world from a parsed scenario by giving each watch a device, an optional
 * folder standing in for its disk, and its recorded steps, then plays the scenario's plug and
 * unplug events as the clock's tick count passes them. Create builds every watch in scenario
 * order, checks that each event names a watch that exists, and records the starting tick count. It
 * then calls Advance once, so events due at 0 ms are applied at once. Plugging attaches a watch to
 * the simulated SCSI transport and to the simulated drives, and unplugging takes it off both. The
 * destructor deletes every scratch folder the simulation made.
 */
#include "sim/Simulation.h"

#include "sim/SimTime.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A fresh folder under the system's temporary folder for a watch whose scenario names none.
fs::path MakeScratchFolder(const std::string& name, std::uint32_t salt, std::string& error) {
    // The error_code overloads are used throughout, so filesystem failures come back as messages
    // in `error` and are never thrown.
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) {
        error = "no temporary folder for watch '" + name + "': " + ec.message();
        return {};
    }
    // The folder is named from the watch name plus salt+attempt, so a salt of 5000 tries
    // "walkabout-sim-NAME-5000", then 5001, and so on. create_directory returns false without an
    // error when the name is already taken, which moves on to the next number, while a real error
    // stops the search at once.
    for (std::uint32_t attempt = 0; attempt < 1000; ++attempt) {
        fs::path folder = base / ("walkabout-sim-" + name + "-" + std::to_string(salt + attempt));
        if (fs::create_directory(folder, ec))
            return folder;
        if (ec)
            break;
    }
    error = "cannot make a temporary folder for watch '" + name + "'" +
            (ec ? ": " + ec.message() : std::string());
    return {};
}

} // namespace

Simulation::Simulation(Clock& clock) : clock_(clock) {}

// Only scratch folders are removed; a folder named by the scenario stays. Errors are ignored so
// that destruction cannot fail.
Simulation::~Simulation() {
    for (Unit& unit : units_)
        if (unit.Scratch) {
            std::error_code ec;
            fs::remove_all(unit.Root, ec);
        }
}

std::unique_ptr<Simulation> Simulation::Load(const fs::path& file, Clock& clock,
                                             std::string& error) {
    std::optional<Scenario> scenario = LoadScenario(file, error);
    if (!scenario)
        return nullptr;
    // Only a failure in Create gets the scenario file's path in front of its message; a failure in
    // LoadScenario returns the message as it was set.
    std::unique_ptr<Simulation> simulation = Create(*scenario, clock, error);
    if (!simulation)
        error = file.string() + ": " + error;
    return simulation;
}

std::unique_ptr<Simulation> Simulation::Create(const Scenario& scenario, Clock& clock,
                                               std::string& error) {
    std::unique_ptr<Simulation> simulation(new Simulation(clock));
    for (const ScenarioWatch& watch : scenario.Watches)
        if (!simulation->Build(watch, error))
            return nullptr;
    // Each event's Watch is an index into units_, which holds one unit per scenario watch in
    // order, so an index at or past the number of watches is rejected before any event is applied.
    simulation->events_ = scenario.Events;
    for (const ScenarioEvent& event : simulation->events_)
        if (event.Watch >= simulation->units_.size()) {
            error = "line " + std::to_string(event.Line) + ": the event names no watch";
            return nullptr;
        }
    // The start tick is taken only after every watch has been built, so event times count from the
    // moment the simulation became ready.
    simulation->startTicks_ = clock.TickCount();
    simulation->Advance();
    return simulation;
}

bool Simulation::Build(const ScenarioWatch& config, std::string& error) {
    Unit unit;
    unit.Config = config;
    // A drive letter, a folder, folders to copy from, or files to write each mean the watch has a
    // disk; without any of them Root stays empty.
    bool hasDisk = config.Letter || !config.Folder.empty() || !config.CopyFrom.empty() ||
                   !config.Files.empty();
    if (hasDisk && !PrepareDisk(unit, error)) {
        // The unit is not in units_ yet, so the destructor would never see this scratch folder; it
        // has to be removed here.
        if (unit.Scratch) {
            std::error_code ec;
            fs::remove_all(unit.Root, ec);
        }
        return false;
    }
    auto watch = std::make_unique<SimulatedWatch>(clock_, config.Identity);
    watch->blockArea = config.Blocks;
    watch->formatOverride = config.Format;
    watch->SetClockOffset(config.ClockOffsetSeconds);
    // An absolute last-set time takes priority over LastSetAgo, which counts back that many
    // seconds from the clock's current time.
    if (config.LastSet)
        watch->SetLastSet(config.LastSet);
    else if (config.LastSetAgo)
        watch->SetLastSet(
            simtime::FromSeconds(simtime::ToSeconds(clock_.Now()) - *config.LastSetAgo));
    if (config.FineTune)
        watch->StoredRecord()[simlayout::kRecFineTune] =
            static_cast<std::uint8_t>(*config.FineTune);
    if (config.HourMode12)
        watch->StoredRecord()[simlayout::kRecHourMode] =
            *config.HourMode12 ? simlayout::kHour12 : simlayout::kHour24;
    watch->SetFault(config.AllCommandsFault);
    for (const auto& [command, fault] : config.CommandFaults)
        watch->SetFault(command, fault);
    watch->GoneAfter(config.GoneAfter);
    watch->SetStreamNeverEnds(config.StreamNeverEnds);
    unit.Device = std::move(watch);
    // The unit is stored before its steps are loaded. If LoadSteps then fails, Create drops the
    // whole simulation, and the destructor still removes this unit's scratch folder.
    units_.push_back(std::move(unit));
    return LoadSteps(units_.back(), error);
}

bool Simulation::PrepareDisk(Unit& unit, std::string& error) {
    const ScenarioWatch& config = unit.Config;
    std::error_code ec;
    if (config.Folder.empty()) {
        // Adding the random seed to the tick count varies the salt, so two simulations started on
        // the same tick are likely to pick different names.
        unit.Root = MakeScratchFolder(config.Name, clock_.TickCount() + clock_.RandomSeed(), error);
        if (unit.Root.empty())
            return false;
        unit.Scratch = true;
    } else {
        unit.Root = config.Folder;
        // An existing folder is not an error here; the is_directory check that follows decides
        // whether a usable folder is there.
        fs::create_directories(unit.Root, ec);
        if (!fs::is_directory(unit.Root, ec)) {
            error = "watch '" + config.Name + "': cannot make the folder " + unit.Root.string();
            return false;
        }
    }
    // Only regular files at the top level of each source folder are copied, and they overwrite
    // files of the same name. Later sources therefore win over earlier ones, and the scenario's
    // own Files below win over all of them.
    for (const fs::path& source : config.CopyFrom) {
        fs::directory_iterator entries(source, ec);
        if (ec) {
            error = "watch '" + config.Name + "': cannot read the folder " + source.string() +
                    ": " + ec.message();
            return false;
        }
        for (const fs::directory_entry& entry : entries) {
            if (!entry.is_regular_file(ec))
                continue;
            fs::copy_file(entry.path(), unit.Root / entry.path().filename(),
                          fs::copy_options::overwrite_existing, ec);
            if (ec) {
                error = "watch '" + config.Name + "': cannot copy " + entry.path().string() + ": " +
                        ec.message();
                return false;
            }
        }
    }
    for (const auto& [name, bytes] : config.Files) {
        std::ofstream out(unit.Root / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        // Checking the stream after close also catches a write failure that only shows up when the
        // buffered data is flushed.
        if (!out) {
            error = "watch '" + config.Name + "': cannot write " + (unit.Root / name).string();
            return false;
        }
    }
    return true;
}

bool Simulation::LoadSteps(Unit& unit, std::string& error) {
    LocalTime now = clock_.Now();
    std::int64_t today = simtime::DayNumber(now.Year, now.Month, now.Day);
    for (const ScenarioSteps& steps : unit.Config.Steps) {
        // A relative date counts DaysBack days back from today's day number; 0 means today.
        LocalTime date = steps.Date.Relative
                             ? simtime::DateOfDay(today - steps.Date.DaysBack)
                             : LocalTime{steps.Date.Year, steps.Date.Month, steps.Date.Day};
        bool stored = true;
        // A day total uses only the first count.
        if (steps.StepKind == ScenarioSteps::Kind::DayTotal) {
            stored = unit.Device->AddDayTotal(date.Year, date.Month, date.Day, steps.Counts[0]);
        } else {
            // The loop stops at the first count the watch refuses, and that refusal is reported
            // with the scenario line.
            for (std::size_t i = 0; i < steps.Counts.size() && stored; ++i) {
                // A minute run places its counts on consecutive minutes from Hour:Minute, so Hour
                // 7, Minute 59 with two counts stores them at 7:59 and 8:00.
                int minuteOfDay = steps.Hour * 60 + steps.Minute + static_cast<int>(i);
                date.Hour = minuteOfDay / 60;
                date.Minute = minuteOfDay % 60;
                stored = unit.Device->AddMinuteSteps(date, steps.Counts[i]);
            }
        }
        if (!stored) {
            error = "line " + std::to_string(steps.Line) +
                    ": the watch keeps no steps for that date (years 2000..2255)";
            return false;
        }
    }
    return true;
}

int Simulation::Advance() {
    // Unsigned subtraction gives the right elapsed time even after the tick count wraps. Starting
    // at 0xFFFFFF00 and reading 0x100 gives 0x200, which is 512 ms.
    std::uint32_t elapsed = clock_.TickCount() - startTicks_; // wraps as the tick count does
    int applied = 0;
    // Events are applied in stored order, and the loop stops at the first one not yet due, so a
    // later event with an earlier time waits behind it.
    while (next_ < events_.size() && events_[next_].AtMilliseconds <= elapsed) {
        Apply(events_[next_++]);
        ++applied;
    }
    return applied;
}

std::optional<std::uint32_t> Simulation::NextEventAt() const {
    if (next_ >= events_.size())
        return std::nullopt;
    return events_[next_].AtMilliseconds;
}

void Simulation::Apply(const ScenarioEvent& event) {
    Unit& unit = units_[event.Watch];
    const ScenarioWatch& config = unit.Config;
    // A plug event for a watch that is already plugged, or an unplug for one already out, changes
    // nothing.
    if (event.Plug == unit.Plugged)
        return;
    unit.Plugged = event.Plug;
    // On plugging in, the device is powered up and attached, and its access route is set, before
    // the drive appears. On unplugging, the drive disappears before the device is detached, which
    // is the same sequence in reverse.
    if (event.Plug) {
        unit.Device->PowerUp();
        scsi.Attach(config.DevicePath, *unit.Device);
        ApplyAccess(config);
        if (config.Letter)
            drives.Plug(config.Letter, {unit.Root, config.DevicePath, DriveType::Removable});
        else
            drives.PlugDevice(config.DevicePath);
    } else {
        if (config.Letter)
            drives.Unplug(config.Letter);
        else
            drives.UnplugDevice(config.DevicePath);
        scsi.Detach(config.DevicePath);
    }
}

void Simulation::ApplyAccess(const ScenarioWatch& config) {
    CommandRoute route;
    route.Described = true;
    route.ClaimsWatch = true;
    switch (config.Access) {
    // An open watch gets no route at all, so the transport keeps whatever default it has for that
    // path.
    case SimAccess::Open:
        return;
    case SimAccess::Refused:
        // A refused watch gets a generic node named after its device path with "-sg" added, and
        // opening that node fails with EACCES.
        route.Node = config.DevicePath + "-sg";
        route.Problem = GenericNodeProblem::Refused;
        route.NodeError = EACCES;
        scsi.RefuseOpen(config.DevicePath, EACCES);
        break;
    case SimAccess::NoGenericNode:
        // With no generic node offered, the commands go through the disk's own node instead.
        route.Problem = GenericNodeProblem::NotOffered;
        route.ThroughDisk = true;
        break;
    }
    scsi.SetRoute(config.DevicePath, route);
}

const Simulation::Unit* Simulation::Find(std::string_view name) const {
    // A linear search that returns the first watch with the name, so with duplicate names only the
    // first can be reached. An unknown name gives null, and the three lookups below turn that into
    // null, an empty path or false.
    for (const Unit& unit : units_)
        if (unit.Config.Name == name)
            return &unit;
    return nullptr;
}

SimulatedWatch* Simulation::Watch(std::string_view name) {
    const Unit* unit = Find(name);
    return unit ? unit->Device.get() : nullptr;
}

fs::path Simulation::FolderOf(std::string_view name) const {
    const Unit* unit = Find(name);
    return unit ? unit->Root : fs::path();
}

bool Simulation::IsPlugged(std::string_view name) const {
    const Unit* unit = Find(name);
    return unit && unit->Plugged;
}
