/*
 * Holds walkabout-cli's commands in one constant table and builds the program's help from it.
 * FindCliCommand looks a name up by a linear search. ProgramHelp and CommandHelp print each
 * entry's Usage and About, with the About text indented line by line by Indented. An entry added
 * to kCommands is both found and listed, and the order of the table is the order of the help.
 */
#include "cli/CommandTable.h"

#include "cli/Commands.h"

#include <algorithm>
#include <array>

namespace {

// The entries that pass true for NeedsWatch are scan, set-clock, clock-check and collect; the rest
// keep the default false.
constexpr std::array kCommands = {
    CliCommand{"messages", "messages [--lang N]", "print every message text of language N",
               RunMessagesCommand},
    CliCommand{"scan", "scan",
               "find the watch and print its letter, model, suffix, whether it answers\n"
               "commands, and whether it is collected over commands",
               RunScanCommand, true},
    CliCommand{"set-clock", "set-clock [--fine-tune N] [--hour-mode 12|24]",
               "set the watch's clock to this computer's", RunSetClockCommand, true},
    CliCommand{"clock-check", "clock-check",
               "compare a command-channel watch's clock with this computer's", RunClockCheckCommand,
               true},
    CliCommand{"collect", "collect [--no] [--progress]",
               "find the watch and collect its steps, answering the question Yes (or No)",
               RunCollectCommand, true},
    CliCommand{"report", "report month|week|day YYYY-MM-DD [--series]",
               "the rows of a report view (and its chart series)", RunReportCommand},
    CliCommand{"sleep", "sleep YYYY-MM-DD [--seed N]",
               "bed time, wake time, sleep time and efficiency of a night", RunSleepCommand},
    CliCommand{"export", "export month|day YYYY-MM-DD",
               "write the raw minute counts as CSV; prints the file", RunExportCommand},
    CliCommand{"career", "career [--reset]",
               "the career distance, time and calories (or reset them)", RunCareerCommand},
    CliCommand{"missions", "missions", "the two missions and their progress", RunMissionsCommand},
};

// Lines of `text`, each after `indent`.
std::string Indented(std::string_view text, std::string_view indent) {
    std::string out;
    while (!text.empty()) {
        // A last line without a line break is still ended with one: "a\nb" with indent "  " gives
        // "  a\n  b\n".
        const std::size_t end = std::min(text.find('\n'), text.size());
        out.append(indent).append(text.substr(0, end)).push_back('\n');
        // min keeps remove_prefix inside the view when no line break was found (end equals size).
        // A trailing "\n" leaves the view empty, so no extra blank line is added, while an empty
        // line in the middle is kept.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return out;
}

} // namespace

std::span<const CliCommand> CliCommands() {
    return kCommands;
}

const CliCommand* FindCliCommand(std::string_view name) {
    // Compares as string views, so names are matched by content. The first entry with the name is
    // returned, and nullptr for an unknown one.
    auto it = std::find_if(kCommands.begin(), kCommands.end(),
                           [&](const CliCommand& c) { return c.Name == name; });
    return it == kCommands.end() ? nullptr : &*it;
}

std::string ProgramHelp() {
    std::string help =
        "usage: walkabout-cli [OPTIONS] COMMAND [ARGS]\n"
        "\n"
        "The watch manager without a window, for scripts and headless machines.\n"
        "\n"
        "options:\n"
        "  --workdir DIR      keep the settings, Data/ and Report/ in DIR (default: the\n"
        "                     current folder)\n"
        "  --data-home        keep them in $XDG_DATA_HOME/walkabout (by default\n"
        "                     ~/.local/share/walkabout), as the program started from the\n"
        "                     desktop menu does; made when missing\n"
        "  --drive L=PATH     take the folder PATH for drive letter L, such as a copy of a\n"
        "                     watch's disk; may be given more than once\n"
        "  --simulate FILE    use the simulated watches of a scenario file instead of real\n"
        "                     ones\n"
        "  --model CODE       act as if a watch of that model were present\n"
        "  -h, --help         print this help, or with a command that command's help\n"
        "  --version          print the program's version\n"
        "\n"
        "commands:\n";
    for (const CliCommand& c : kCommands) {
        help += "  " + std::string(c.Usage) + "\n";
        // The About text gets a deeper indent than the usage line, so each description sits under
        // its command.
        help += Indented(c.About, "      ");
    }
    help += "\n'walkabout-cli help COMMAND' or 'walkabout-cli COMMAND --help' describes one.\n";
    return help;
}

std::string CommandHelp(const CliCommand& command) {
    return "usage: walkabout-cli [OPTIONS] " + std::string(command.Usage) + "\n\n" +
           Indented(command.About, "");
}
