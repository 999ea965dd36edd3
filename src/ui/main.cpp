// walkabout: the desktop program of the watch manager.

#include "app/CommandLine.h"
#include "app/Context.h"
#include "data/CollectionWorkflow.h"
#include "data/StoreSession.h"
#include "platform/linux/LinuxClock.h"
#include "platform/linux/LinuxLocale.h"
#include "sim/Demo.h"
#include "sim/DevicePorts.h"
#include "sim/Simulation.h"
#include "ui/CMainDlg.h"
#include "ui/QtHost.h"

#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "usage: walkabout [--workdir DIR] [--drive L=PATH]... [--simulate FILE] [--demo]\n";

} // namespace

int main(int argc, char** argv) {
    // Help and version need no display, so they are answered before the toolkit starts.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--")
            break;
        if (arg == "--help" || arg == "-h") {
            std::printf("%s\nThe desktop program of the watch manager.\n\n"
                        "  --workdir DIR      keep the settings, Data/ and Report/ in DIR\n"
                        "  --drive L=PATH     take the folder PATH for drive letter L\n"
                        "  --simulate FILE    use the simulated watches of a scenario file\n"
                        "  --demo             a fresh folder and a simulated watch to try\n"
                        "  -h, --help         print this help\n"
                        "  --version          print the program's version\n",
                        kUsage);
            return 0;
        }
        if (arg == "--version") {
            std::printf("walkabout %s\n", WALKABOUT_VERSION);
            return 0;
        }
    }
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // Qt takes the user's locale; files always use a decimal point

    std::vector<std::string> args;
    for (const QString& arg : app.arguments().mid(1))
        args.push_back(arg.toStdString());
    GlobalOptions options = ParseGlobalOptions(args);
    std::string error = options.Error;
    if (error.empty() && !options.Rest.empty())
        error = "unexpected argument " + options.Rest[0];
    std::filesystem::path workDir;
    LinuxClock clock;
    std::unique_ptr<DevicePorts> devices;
    if (error.empty() && options.Demo) {
        // A fresh working folder, so the demo never touches the user's own data.
        std::string folder = (std::filesystem::temp_directory_path() / "walkabout-demo-XXXXXX");
        if (::mkdtemp(folder.data())) {
            workDir = folder;
            std::printf("%s\n", folder.c_str());
            std::fflush(stdout);
            if (auto demo = MakeDemoSimulation(clock, workDir, error))
                devices = DevicePorts::Simulated(std::move(demo));
        } else {
            error = "no temporary folder for the demo";
        }
    } else if (error.empty()) {
        workDir = ResolveWorkDir(options, error);
        if (error.empty())
            devices = DevicePorts::Open(options, clock, error);
    }
    if (!error.empty()) {
        std::fprintf(stderr, "walkabout: %s\n%s", error.c_str(), kUsage);
        return 2;
    }

    LinuxLocale locale;
    QtHost host;
    Context ctx(WorkFolder(workDir),
                Ports{clock, locale, devices->drives(), devices->scsi(), host});
    OpenWorkFolderAtStart(ctx);
    // A collection shows the busy cursor while it runs; a nested call returns at once.
    ctx.collectFromWatch = [&ctx] {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        CollectFromWatch(ctx);
        QApplication::restoreOverrideCursor();
    };
    CMainDlg window(ctx);
    host.Attach(&window);
    window.SetTick([&] { devices->Advance(); });
    window.show();
    window.exec();
    return 0;
}
