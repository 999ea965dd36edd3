#pragma once

#include <filesystem>
#include <string_view>

// The watch's disk is a FAT volume whose names match ignoring letter case, and a FAT disk
// mounted on Linux often lists "CLOCK.TXT" as "clock.txt".

// True when two names are equal ignoring the case of ASCII letters.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

// The file `name` in `root`: an existing entry whose name matches ignoring case (an exact
// match first), else `root` / `name` as given, so a new file gets the name as specified.
std::filesystem::path PathOnWatchDisk(const std::filesystem::path& root, std::string_view name);
