#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct Context;

// One command of walkabout-cli: how it is called, what it does, and the code that runs it.
struct CliCommand {
    const char* Name;
    const char* Usage; // the command and its own arguments
    const char* About; // what it does, in one or more lines of at most 78 characters
    int (*Run)(Context&, const std::vector<std::string>&);
    // Whether it looks for a watch; the others never enumerate the machine's devices.
    bool NeedsWatch = false;
};

std::span<const CliCommand> CliCommands();
const CliCommand* FindCliCommand(std::string_view name);

// The whole program's help: its options and every command.
std::string ProgramHelp();
// One command's help, as `help COMMAND` and `COMMAND --help` print it.
std::string CommandHelp(const CliCommand& command);
