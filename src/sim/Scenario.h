#pragma once

#include "sim/SimulatedWatch.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A scenario: the watches of a simulation and when each is plugged in and pulled out. Its text
// form is described in docs/simulator.md; this is what a parsed file holds.

// A day given absolutely or as "today" minus some days (the PC's date when the simulation
// starts).
struct ScenarioDate {
    bool Relative = false;
    int DaysBack = 0;
    int Year = 0, Month = 0, Day = 0;
};

// Steps a command-channel watch has recorded: minute counts from a start minute, or one day
// total without minute detail.
struct ScenarioSteps {
    enum class Kind { Minutes, DayTotal };
    Kind StepKind = Kind::Minutes;
    ScenarioDate Date;
    int Hour = 0, Minute = 0;
    std::vector<std::uint32_t> Counts; // one per minute; a day total has one
    int Line = 0;
};

// How the machine lets this user reach a watch's commands.
enum class SimAccess {
    Open,          // through its generic node, opened read-write
    Refused,       // its generic node and its disk node are refused (no udev rule)
    NoGenericNode, // the sg module is not loaded; the disk node opens, but the kernel
                   // refuses vendor commands on it (no CAP_SYS_RAWIO)
};

struct ScenarioWatch {
    std::string Name;
    bool CommandChannel = false; // declared with "command" rather than "disk"
    int Line = 0;                // of its declaration
    char Letter = 0;             // 0: reachable only by its device path
    std::string DevicePath;
    std::filesystem::path Folder;                // empty: a scratch folder, removed at the end
    std::vector<std::filesystem::path> CopyFrom; // folders whose files are copied onto the disk
    std::vector<std::pair<std::string, std::string>> Files; // name, content, in order of mention
    SimWatchIdentity Identity;
    bool ModelGiven = false;
    std::optional<SimDataFormat> Format;
    SimWatchData::BlockArea Blocks = SimWatchData::BlockArea::Low;
    std::int64_t ClockOffsetSeconds = 0;
    std::optional<LocalTime> LastSet;       // absolute
    std::optional<std::int64_t> LastSetAgo; // seconds before the start
    std::optional<int> FineTune;            // stored settings before any write
    std::optional<bool> HourMode12;
    std::vector<ScenarioSteps> Steps;
    SimFault AllCommandsFault = SimFault::None;
    std::vector<std::pair<WatchCommand, SimFault>> CommandFaults;
    int GoneAfter = -1;
    bool StreamNeverEnds = false;
    SimAccess Access = SimAccess::Open;
};

struct ScenarioEvent {
    std::uint32_t AtMilliseconds = 0;
    std::size_t Watch = 0; // index into Scenario::Watches
    bool Plug = true;
    int Line = 0;
};

struct Scenario {
    std::vector<ScenarioWatch> Watches;
    std::vector<ScenarioEvent> Events; // by time; equal times in the order written
};

// Parses scenario text; relative folders are taken relative to `folder`. On a bad line returns
// nothing and sets `error` to "line N: what is wrong".
std::optional<Scenario> ParseScenario(std::string_view text, const std::filesystem::path& folder,
                                      std::string& error);
// Reads and parses a scenario file; `error` then begins with the file's name.
std::optional<Scenario> LoadScenario(const std::filesystem::path& file, std::string& error);
