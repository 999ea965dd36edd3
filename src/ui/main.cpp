// walkabout: the desktop program of the watch manager.

#include "app/CommandLine.h"
#include "app/Context.h"
#include "data/CollectionWorkflow.h"
#include "platform/linux/LinuxClock.h"
#include "platform/linux/LinuxLocale.h"
#include "sim/DevicePorts.h"
#include "ui/CMainDlg.h"
#include "ui/QtHost.h"

#include <QApplication>
#include <clocale>
#include <cstdio>

int main(int argc, char** argv) {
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
    if (error.empty())
        workDir = ResolveWorkDir(options, error);
    LinuxClock clock;
    std::unique_ptr<DevicePorts> devices;
    if (error.empty())
        devices = DevicePorts::Open(options, clock, error);
    if (!error.empty()) {
        std::fprintf(stderr,
                     "walkabout: %s\nusage: walkabout [--workdir DIR] [--drive L=PATH]... "
                     "[--simulate FILE]\n",
                     error.c_str());
        return 2;
    }

    LinuxLocale locale;
    QtHost host;
    Context ctx(WorkFolder(workDir),
                Ports{clock, locale, devices->drives(), devices->scsi(), host});
    LoadSettingsAtStart(ctx);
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
