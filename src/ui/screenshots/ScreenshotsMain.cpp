// walkabout-screenshots DIR [LANGUAGE...]: renders the main window with each tab, the sleep
// dialog, the factory setup, the yes/no box and the award box, with the demo's two weeks of data,
// into PNG files (offscreen), once for each language number given (default all eight).

#include "analysis/SleepCounts.h"
#include "app/Context.h"
#include "data/CollectionWorkflow.h"
#include "sim/Demo.h"
#include "sim/RecordingHost.h"
#include "sim/SimClock.h"
#include "sim/SimLocale.h"
#include "sim/Simulation.h"
#include "text/Format.h"
#include "ui/CMainDlg.h"
#include "ui/dialogs/CAwardDlg.h"
#include "ui/dialogs/CFactoryDlg.h"
#include "ui/dialogs/CSleepDlg.h"
#include "ui/dialogs/CYesNoDlg.h"
#include "ui/widgets/CPageTabCtrl.h"
#include "watch/Discovery.h"

#include <QApplication>
#include <QCalendarWidget>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

bool Save(QWidget& widget, const std::filesystem::path& dir, const QString& name, int language) {
    QApplication::processEvents();
    QString file =
        QString::fromStdString(dir.string()) + QString("/%1-lang%2.png").arg(name).arg(language);
    bool ok = widget.grab().save(file);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", file.toLocal8Bit().constData());
    return ok;
}

// A wake-up alarm, a one-time reminder and the sleep monitor, as a wearer would set them.
void ShowcaseSettings(WatchSettings& settings) {
    settings.Alarms[0] = {true, 1, 6, 45};
    settings.Alarms[1] = {true, 0, 12, 30};
    settings.RecorderOn = true;
    settings.RecorderStartHour = 22;
    settings.RecorderStartMinute = 30;
    settings.RecorderStopHour = 6;
    settings.RecorderStopMinute = 30;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    if (argc < 2) {
        std::fprintf(stderr, "usage: walkabout-screenshots DIR [LANGUAGE...]\n");
        return 2;
    }
    std::filesystem::path dir = std::filesystem::absolute(argv[1]);
    std::filesystem::create_directories(dir);
    std::vector<int> languages;
    for (int i = 2; i < argc; ++i)
        languages.push_back(std::atoi(argv[i]));
    if (languages.empty())
        languages = {0, 1, 2, 3, 4, 5, 6, 7};

    std::string work = (std::filesystem::temp_directory_path() / "walkabout-shots-XXXXXX");
    if (!::mkdtemp(work.data())) {
        std::fprintf(stderr, "walkabout-screenshots: no temporary folder\n");
        return 1;
    }
    SimClock clock;
    clock.now = {2017, 10, 31, 2, 20, 15, 0, 0};
    // The machine has run for four days and a bit; the missions started at boot and a day later.
    clock.ticks = ((4 * 24 + 5) * 60 + 17) * 60000u;
    SimLocale locale;
    RecordingHost host;
    std::string error;
    auto demo = MakeDemoSimulation(clock, work, error);
    if (!demo) {
        std::fprintf(stderr, "walkabout-screenshots: %s\n", error.c_str());
        return 1;
    }
    clock.ticks += 1000;
    demo->Advance();
    Context ctx(WorkFolder(work), Ports{clock, locale, demo->drives, demo->scsi, host});
    // Personal values, so the window opens on the report as a user's would.
    ctx.settingsFile.WriteInts({{{"Personal", "Height"}, 170},
                                {{"Personal", "Weight_g"}, 65000},
                                {{"Personal", "StepSize"}, 70},
                                {{"Mission", "A_Status"}, 1},
                                {{"Mission", "A_Mode"}, 0},
                                {{"Mission", "B_Status"}, 1},
                                {{"Mission", "B_Mode"}, 1},
                                {{"Mission", "A_StartTime"}, 0},
                                {{"Mission", "B_StartTime"}, 24 * 3600000}});
    // Goals the demo's fortnight does not reach yet: no award box waits for a click.
    ctx.settingsFile.WriteTexts(
        {{{"Mission", "A_Goes"}, "200000.000000"}, {{"Mission", "B_Goes"}, "150.000000"}});
    LoadSettingsAtStart(ctx);
    CollectWatchesWhenFound(ctx);
    ScanForWatch(ctx);

    bool ok = true;
    for (int language : languages) {
        ctx.appSettings.Language = language;
        CMainDlg window(ctx);
        // The new window forgot the watch: find it again (its day files are already in).
        ScanForWatch(ctx);
        ShowcaseSettings(ctx.watchSettings);
        window.SendToPages(PageMessage::Update);
        window.Calendar()->setSelectedDate(QDate(2017, 10, 30));
        window.SelectLanguage(language);
        window.RefreshWindow();
        window.show();
        for (int tab = 0; tab < window.Tabs()->Count(); ++tab) {
            window.Tabs()->ShowPage(tab);
            ok = Save(window, dir, QString("main-tab%1").arg(tab), language) && ok;
        }
        // The night after the 29th, with its counts read as the report page reads them.
        auto counts = std::make_unique<MonthStepArray>();
        LoadSleepCounts(ctx, 2017, 10, HeldMonthCounts{}, *counts);
        CSleepDlg sleep(ctx, *counts, 2017, 10, 29);
        sleep.show();
        ok = Save(sleep, dir, "sleep", language) && ok;
        CFactoryDlg factory(ctx, &window);
        factory.show();
        ok = Save(factory, dir, "factory", language) && ok;
        factory.hide();
        CYesNoDlg question(QString::fromUtf16(GetMsg(ctx, 21)),
                           QString::fromStdU16String(FormatText(GetMsg(ctx, 22), {Arg('E')})));
        question.show();
        ok = Save(question, dir, "question", language) && ok;
        CAwardDlg award(ctx, QString::fromStdU16String(FormatText(u"%s-A", {Arg(GetMsg(ctx, 57))})),
                        1);
        award.show();
        ok = Save(award, dir, "award", language) && ok;
    }
    std::filesystem::remove_all(work);
    return ok ? 0 : 1;
}
