#pragma once

#include <filesystem>
#include <memory>
#include <string>

class Clock;
class Simulation;

// What `walkabout --demo` plays: a disk watch holding the last two weeks of plausible day
// files (walks by day, small movements at night), plugged in a second after the start. Its
// disk is a folder inside `folder`.
std::unique_ptr<Simulation> MakeDemoSimulation(Clock& clock, const std::filesystem::path& folder,
                                               std::string& error);

// Starts the demo's fresh working folder with the personal values of a plausible walker
// (170 cm, 65 kg, steps of 70 cm), so that its reports show distances, speeds and calories
// rather than zeros, and the window opens on the report as a user's would. False, with the
// path and the reason in `error`, when the settings file cannot be written.
bool StartDemoWorkFolder(const std::filesystem::path& folder, std::string& error);

// The text of one plausible day file for the day `daysBack` days before today: a few walks of
// a few hundred to a few thousand steps, and a handful of small movements in the night.
std::string DemoDayFile(unsigned seed);
