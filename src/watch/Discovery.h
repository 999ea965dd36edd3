#pragma once

#include "platform/Drives.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

struct Context;

// Where the vendor identification "Watch" stands in INQUIRY data, and what follows it.
namespace signature {
inline constexpr std::size_t kSearchFrom = 8; // the vendor identification
inline constexpr std::size_t kModel = 6;      // three characters
inline constexpr std::size_t kSuffixByLetter = 8;
inline constexpr std::size_t kSuffixByPath = 9;
inline constexpr std::size_t kRevision = 11;
inline constexpr std::size_t kCommandsFlag = 14;
} // namespace signature

struct WatchSignature {
    std::string ModelCode;
    char SuffixByLetter = 0;
    char SuffixByPath = 0;
    char Revision = 0;
    bool UsesCommands = false;
};

// Finds "Watch" from byte 8 of the INQUIRY data, stopping at the first zero byte; fields that
// would lie past the data read as 0.
std::optional<WatchSignature> FindSignature(std::span<const std::uint8_t> inquiry);

bool ProbeDrive(Context& ctx, char letter);
bool ProbeDevicePath(Context& ctx, const std::string& devicePath);
bool FindWatchByInterface(Context& ctx);
// Looks for a watch on D..Z, then by device path; collects from it when found.
void ScanForWatch(Context& ctx);

// A change of the machine's drives, as the main window hands it on: the removal and arrival of
// letters (not while the factory setup runs), then the general notification; in factory mode
// the factory setup is told instead of collecting.
void HandleDriveChange(Context& ctx, const DriveChange& change);
void HandleVolumeRemoval(Context& ctx, DriveMask removed);
void HandleVolumeArrival(Context& ctx, DriveMask arrived);
void HandleDeviceChangeNotification(Context& ctx);
