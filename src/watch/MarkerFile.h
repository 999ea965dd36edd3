#pragma once

#include <filesystem>
#include <string_view>

// USBWATCH.DAT tells the drive scan that a disk belongs to a watch even when it holds no day
// files. Nothing reads its content.
inline constexpr std::string_view kMarkerFileName = "USBWATCH.DAT";
inline constexpr std::size_t kMarkerFileBytes = 80;

// What stands under the marker's name, looked at without opening it. Anything but a folder is
// the marker, whatever it is: the watch only looks for the name, a link may lead off the disk,
// and a FIFO or a device would block an open.
enum class MarkerState {
    Missing,
    Present,
    Unusable /* a folder, or the name cannot be looked at */
};
MarkerState MarkerAt(const std::filesystem::path& path);

// Writes the marker into the root folder `root` (reusing the case of an existing name) with
// `bytes` as its content and hides it; false when it could not be written.
bool WriteMarkerFile(const std::filesystem::path& root, std::string_view bytes);
