#pragma once

#include "platform/ScsiTransport.h"

#include <string>

struct Context;

// The installed udev rule that opens a watch's generic node to its user; messages name it.
inline constexpr const char* kWatchRuleFile = "70-walkabout.rules";

// Whether a disk that could not be opened for commands is worth a word to the user: it names
// itself a watch, or the system refused a device it could not describe. A memory stick the
// user may not open is none of the user's business.
bool IsRefusalWorthTelling(const CommandRoute& route);

// A refusal the user may be able to lift (EACCES, EPERM), as opposed to a failure.
bool IsPermissionError(int error);

// The status line for a disk that could not be opened for commands, in the program's language:
// which node, why, and what the user can do (load sg, install the rule, join the group, plug the
// watch in again).
std::string OpenRefusalText(Context& ctx, const std::string& disk, const CommandRoute& route);

// The status line for a command the kernel refused (EPERM, EACCES) on an open handle.
std::string SendRefusalText(Context& ctx, const std::string& disk, const CommandRoute& route,
                            int error);
