// walkabout-cli: the watch manager without a window, for scripts and headless machines.

#include "app/CommandLine.h"
#include "app/Context.h"
#include "cli/Commands.h"
#include "platform/linux/LinuxClock.h"
#include "platform/linux/LinuxLocale.h"

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage = "usage: walkabout-cli [--workdir DIR] COMMAND [ARGS]\n"
                               "\n"
                               "commands:\n"
                               "  messages [--lang N]   print every message text of language N\n";

} // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C"); // files and reports always use a decimal point

    GlobalOptions options = ParseGlobalOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.Error.empty()) {
        std::fprintf(stderr, "walkabout-cli: %s\n%s", options.Error.c_str(), kUsage);
        return 2;
    }
    if (options.Rest.empty() || options.Rest[0] == "help" || options.Rest[0] == "--help") {
        std::fputs(kUsage, options.Rest.empty() ? stderr : stdout);
        return options.Rest.empty() ? 2 : 0;
    }
    std::string error;
    std::filesystem::path workDir = ResolveWorkDir(options, error);
    if (workDir.empty()) {
        std::fprintf(stderr, "walkabout-cli: %s\n", error.c_str());
        return 2;
    }

    LinuxClock clock;
    LinuxLocale locale;
    Context ctx(WorkFolder(workDir), clock, locale);
    const std::string& command = options.Rest[0];
    std::vector<std::string> args(options.Rest.begin() + 1, options.Rest.end());
    if (command == "messages")
        return RunMessagesCommand(ctx, args);
    std::fprintf(stderr, "walkabout-cli: unknown command '%s'\n%s", command.c_str(), kUsage);
    return 2;
}
