#pragma once

#include <string>
#include <vector>

// The toolkit takes options of its own (-platform xcb, -style=Fusion, --reverse, ...); they are
// left to it, and the rest are the program's.
std::vector<std::string> ProgramArguments(const std::vector<std::string>& args);

// Whether the toolkit could find a display to show the window on: a platform named by option or
// by QT_QPA_PLATFORM, or an X11 or Wayland display in the environment.
bool HasDisplay(const std::vector<std::string>& args, const char* platform, const char* x11Display,
                const char* waylandDisplay);
