// walkabout-cli: the watch manager without a window, for scripts and headless machines.

#include "app/CommandLine.h"
#include "app/Context.h"
#include "cli/CommandTable.h"
#include "cli/StreamHost.h"
#include "data/StoreSession.h"
#include "platform/linux/LinuxClock.h"
#include "platform/linux/LinuxLocale.h"
#include "sim/DevicePorts.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// "help", "help COMMAND" and "COMMAND --help" print to standard output and end the run.
std::optional<int> Help(const std::vector<std::string>& rest) {
    // Looks for "--help" only after the command word, so "scan --help" counts.
    const bool asked =
        !rest.empty() && std::find(rest.begin() + 1, rest.end(), "--help") != rest.end();
    // Without either help form this returns nothing, and main goes on to run the command.
    if (rest.empty() || (rest[0] != "help" && !asked))
        return std::nullopt;
    if (rest[0] == "help" && rest.size() == 1) {
        std::fputs(ProgramHelp().c_str(), stdout);
        return 0;
    }
    // "help a b" is an error that names the first extra word and returns 2.
    if (rest[0] == "help" && rest.size() > 2) {
        std::fprintf(stderr, "walkabout-cli help: %s: unexpected argument, expected one command\n",
                     rest[2].c_str());
        return 2;
    }
    // The name is the word after "help", or in "COMMAND --help" the command itself.
    const std::string& name = rest[0] == "help" ? rest[1] : rest[0];
    const CliCommand* command = FindCliCommand(name);
    if (!command) {
        std::fprintf(stderr, "walkabout-cli: %s: not a command, expected one of:", name.c_str());
        for (const CliCommand& c : CliCommands())
            std::fprintf(stderr, " %s", c.Name);
        std::fputs("\n", stderr);
        return 2;
    }
    std::fputs(CommandHelp(*command).c_str(), stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C"); // files and reports always use a decimal point

    GlobalOptions options = ParseGlobalOptions(std::vector<std::string>(argv + 1, argv + argc));
    const char* tryHelp = "Try 'walkabout-cli --help' for more information.\n";
    if (!options.Error.empty()) {
        std::fprintf(stderr, "walkabout-cli: %s\n%s", options.Error.c_str(), tryHelp);
        return 2;
    }
    if (options.Version) {
        std::printf("walkabout-cli %s\n", WALKABOUT_VERSION);
        return 0;
    }
    // With a known command, global --help prints that command's help; otherwise it prints the
    // program help.
    if (options.Help) {
        const CliCommand* command =
            options.Rest.empty() ? nullptr : FindCliCommand(options.Rest[0]);
        std::fputs(command ? CommandHelp(*command).c_str() : ProgramHelp().c_str(), stdout);
        return 0;
    }
    if (options.Rest.empty()) {
        std::fprintf(stderr, "walkabout-cli: a command is needed\n%s", tryHelp);
        return 2;
    }
    if (auto code = Help(options.Rest))
        return *code;
    const CliCommand* command = FindCliCommand(options.Rest[0]);
    if (!command) {
        std::fprintf(stderr, "walkabout-cli: %s: not a command\n%s", options.Rest[0].c_str(),
                     tryHelp);
        return 2;
    }
    std::string error;
    std::filesystem::path workDir = ResolveWorkDir(options, error);
    // An empty path signals failure, and error then holds the reason.
    if (workDir.empty()) {
        std::fprintf(stderr, "walkabout-cli: %s\n", error.c_str());
        return 2;
    }

    LinuxClock clock;
    LinuxLocale locale;
    // NeedsWatch tells the device opener whether this command needs the watch.
    auto devices = DevicePorts::Open(options, clock, error, command->NeedsWatch);
    if (!devices) {
        std::fprintf(stderr, "walkabout-cli: %s\n", error.c_str());
        return 2;
    }
    StreamHost host;
    // Questions are answered yes by default, and collect --no turns this off.
    host.answerYes = true;
    // Each time the host pumps messages, the devices are advanced, so they keep moving during long
    // loops.
    host.onPump = [&] { devices->Advance(); };
    Context ctx(WorkFolder(workDir),
                Ports{clock, locale, devices->drives(), devices->scsi(), host});
    // A run from cron waits for the window (or another run) to finish storing steps.
    ctx.waitForStore = true;
    OpenWorkFolderAtStart(ctx);
    // --model is applied after the work folder is opened, so the command sees that model code.
    if (!options.Model.empty())
        ctx.watch.ModelCode = options.Model;
    // The command receives only the words after its own name.
    return command->Run(ctx,
                        std::vector<std::string>(options.Rest.begin() + 1, options.Rest.end()));
}
