#pragma once

#include <filesystem>
#include <string_view>

// USBWATCH.DAT tells the drive scan that a disk belongs to a watch even when it holds no day
// files. Nothing reads its content.
inline constexpr std::string_view kMarkerFileName = "USBWATCH.DAT";
inline constexpr std::size_t kMarkerFileBytes = 80;

// Writes the marker into the root folder `root` (reusing the case of an existing name) with
// `bytes` as its content and hides it; false when it could not be written.
bool WriteMarkerFile(const std::filesystem::path& root, std::string_view bytes);
