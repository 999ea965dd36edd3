#pragma once

#include <filesystem>

// Starts the program file itself, with no shell and no arguments, and does not wait for it.
bool StartProgramDirectly(const std::filesystem::path& program);
