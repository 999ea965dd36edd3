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
#include "ui/ToolkitArguments.h"
#include "ui/widgets/ProgramStyle.h"

#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

constexpr const char* kUsage = "usage: walkabout [--data-home | --workdir DIR] [--drive L=PATH]... "
                               "[--simulate FILE] [--demo]\n";
constexpr const char* kHelp =
    "\nThe desktop program of the watch manager.\n\n"
    "  --data-home        keep the settings, Data/ and Report/ in $XDG_DATA_HOME/walkabout\n"
    "                     (by default ~/.local/share/walkabout); made when missing\n"
    "  --workdir DIR      keep them in DIR (default: the current folder)\n"
    "  --drive L=PATH     take the folder PATH for drive letter L\n"
    "  --simulate FILE    use the simulated watches of a scenario file\n"
    "  --demo             a fresh folder and a simulated watch to try\n"
    "  -h, --help         print this help\n"
    "  --version          print the program's version\n"
    "\nThe toolkit's own options (-platform NAME, -style NAME, ...) are passed on to it.\n"
    "Exit status: 0 when the window was closed, 1 when it could not be shown, 2 for a usage\n"
    "error.\n";

// The one name the desktop knows the program by: its menu entry, icon and software-centre
// entry share it.
constexpr const char* kApplicationId = "io.github.walkabout.Walkabout";

// While the toolkit starts, its messages are held back: when it cannot start at all the user
// reads one line, not the toolkit's page of advice and a core dump.
QtMessageHandler previousHandler = nullptr;
QList<std::pair<QtMsgType, QString>> heldMessages;

void HoldWhileStarting(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtFatalMsg) {
        heldMessages.append({type, text});
        return;
    }
    // The first thing the toolkit complained of is the cause ("could not connect to display
    // :1"); its last word is only advice.
    QString cause = heldMessages.isEmpty() ? text : heldMessages.front().second;
    std::fprintf(stderr, "walkabout: the window cannot be shown: %s\n",
                 qPrintable(cause.section('\n', 0, 0)));
    std::_Exit(1);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> all(argv + 1, argv + argc);
    GlobalOptions options = ParseGlobalOptions(ProgramArguments(all));
    // Help, version and usage errors need no display, so they are answered before the toolkit
    // starts.
    if (options.Help) {
        std::printf("%s%s", kUsage, kHelp);
        return 0;
    }
    if (options.Version) {
        std::printf("walkabout %s\n", WALKABOUT_VERSION);
        return 0;
    }
    std::string error = options.Error;
    if (error.empty() && !options.Rest.empty())
        error = options.Rest[0] + ": unexpected argument";
    if (!error.empty()) {
        std::fprintf(stderr, "walkabout: %s\n%sTry 'walkabout --help' for more information.\n",
                     error.c_str(), kUsage);
        return 2;
    }
    if (!HasDisplay(all, std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                    std::getenv("WAYLAND_DISPLAY"))) {
        std::fprintf(stderr, "walkabout: no display to show the window on (neither DISPLAY nor "
                             "WAYLAND_DISPLAY is set); walkabout-cli works without one\n");
        return 1;
    }

    QGuiApplication::setDesktopFileName(kApplicationId);
    previousHandler = qInstallMessageHandler(HoldWhileStarting);
    QApplication app(argc, argv);
    qInstallMessageHandler(previousHandler);
    for (const auto& [type, text] : heldMessages)
        qt_message_output(type, QMessageLogContext(), text);
    heldMessages.clear();
    QApplication::setApplicationVersion(WALKABOUT_VERSION);
    UseProgramStyle();
    std::setlocale(LC_NUMERIC, "C"); // Qt takes the user's locale; files always use a decimal point

    std::filesystem::path workDir;
    LinuxClock clock;
    std::unique_ptr<DevicePorts> devices;
    if (options.Demo) {
        // A fresh working folder, so the demo never touches the user's own data.
        std::string folder = (std::filesystem::temp_directory_path() / "walkabout-demo-XXXXXX");
        if (::mkdtemp(folder.data())) {
            workDir = folder;
            std::printf("%s\n", folder.c_str());
            std::fflush(stdout);
            // Personal values first, so the demo's report shows real figures.
            auto demo = StartDemoWorkFolder(workDir, error)
                            ? MakeDemoSimulation(clock, workDir, error)
                            : nullptr;
            if (demo)
                devices = DevicePorts::Simulated(std::move(demo));
        } else {
            error = "no temporary folder for the demo";
        }
    } else {
        workDir = ResolveWorkDir(options, error);
        if (error.empty())
            devices = DevicePorts::Open(options, clock, error);
    }
    if (!error.empty()) {
        std::fprintf(stderr, "walkabout: %s\n", error.c_str());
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
