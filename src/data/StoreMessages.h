#pragma once

#include "platform/DurableFile.h"

#include <string>
#include <string_view>
#include <vector>

struct Context;

// The user is told about the stored steps in the program's language: which file, the system's
// own reason, and what was kept safe.
void TellStoreProblem(Context& ctx, int message, const FileError& error);
// A message whose single placeholder takes a list of names, or a folder.
void TellNames(Context& ctx, int message, const std::vector<std::string>& names);
// "name, name, name"
std::u16string JoinNames(const std::vector<std::string>& names);
std::u16string PathText(const std::filesystem::path& path);
// The system's own words for an error number, or the program's for its own reasons.
std::u16string ReasonText(Context& ctx, int error);
