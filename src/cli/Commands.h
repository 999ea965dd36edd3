#pragma once

#include <string>
#include <vector>

struct Context;

// One command of walkabout-cli: its arguments after the command name; returns the exit code.
int RunMessagesCommand(Context& ctx, const std::vector<std::string>& args);
