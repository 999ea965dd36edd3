// walkabout-cli: the watch manager without a window, for scripts and headless machines.

#include "app/CommandLine.h"
#include "app/Context.h"
#include "cli/Commands.h"
#include "cli/StreamHost.h"
#include "data/StoreSession.h"
#include "platform/linux/LinuxClock.h"
#include "platform/linux/LinuxLocale.h"
#include "sim/DevicePorts.h"

#include <clocale>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: walkabout-cli [--workdir DIR] [--drive L=PATH]... [--simulate FILE] [--model CODE]\n"
    "                     COMMAND [ARGS]\n"
    "\n"
    "commands:\n"
    "  messages [--lang N]    print every message text of language N\n"
    "  scan                   find the watch: letter, model, suffix, present, commands\n"
    "  set-clock [--fine-tune N] [--hour-mode 12|24]\n"
    "                         set the watch's clock to this computer's\n"
    "  clock-check            compare a command-channel watch's clock with this computer's\n"
    "  collect [--no] [--progress]\n"
    "                         find the watch and collect its steps, answering the question\n"
    "                         Yes (or No)\n"
    "  report month|week|day YYYY-MM-DD [--series]\n"
    "                         the rows of a report view (and its chart series)\n"
    "  sleep YYYY-MM-DD [--seed N]\n"
    "                         bed time, wake time, sleep time and efficiency of a night\n"
    "  export month|day YYYY-MM-DD\n"
    "                         write the raw minute counts as CSV; prints the file\n"
    "  career [--reset]       the career distance, time and calories (or reset them)\n"
    "  missions               the two missions and their progress\n";

using Command = int (*)(Context&, const std::vector<std::string>&);

const std::map<std::string, Command> kCommands = {
    {"messages", RunMessagesCommand},  {"scan", RunScanCommand},
    {"set-clock", RunSetClockCommand}, {"clock-check", RunClockCheckCommand},
    {"collect", RunCollectCommand},    {"report", RunReportCommand},
    {"sleep", RunSleepCommand},        {"export", RunExportCommand},
    {"career", RunCareerCommand},      {"missions", RunMissionsCommand},
};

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
    auto command = kCommands.find(options.Rest[0]);
    if (command == kCommands.end()) {
        std::fprintf(stderr, "walkabout-cli: unknown command '%s'\n%s", options.Rest[0].c_str(),
                     kUsage);
        return 2;
    }
    std::string error;
    std::filesystem::path workDir = ResolveWorkDir(options, error);
    if (workDir.empty()) {
        std::fprintf(stderr, "walkabout-cli: %s\n", error.c_str());
        return 2;
    }

    LinuxClock clock;
    LinuxLocale locale;
    auto devices = DevicePorts::Open(options, clock, error);
    if (!devices) {
        std::fprintf(stderr, "walkabout-cli: %s\n", error.c_str());
        return 2;
    }
    StreamHost host;
    host.answerYes = true;
    host.onPump = [&] { devices->Advance(); };
    Context ctx(WorkFolder(workDir),
                Ports{clock, locale, devices->drives(), devices->scsi(), host});
    // A run from cron waits for the window (or another run) to finish storing steps.
    ctx.waitForStore = true;
    OpenWorkFolderAtStart(ctx);
    if (!options.Model.empty())
        ctx.watch.ModelCode = options.Model;
    return command->second(ctx,
                           std::vector<std::string>(options.Rest.begin() + 1, options.Rest.end()));
}
