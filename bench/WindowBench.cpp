#include "ReportWorld.h"
#include "analysis/ReportView.h"
#include "analysis/SleepReport.h"
#include "ui/CMainDlg.h"
#include "ui/charts/CCurveChart.h"
#include "ui/charts/CSleepChart.h"
#include "ui/charts/ChartSetup.h"
#include "ui/pages/CReportPage.h"
#include "ui/widgets/CPageTabCtrl.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <memory>

// What the user waits for in the window: the month curve and a night's sleep chart drawn, the
// report page filled anew after a collection, and the whole main window opened with its six
// pages.

namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "walkabout-window-bench";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance())
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(argc, argv);
    return app;
}

} // namespace

static void BM_CurveChartMonth(benchmark::State& state) {
    App();
    ReportWorld world;
    world.ctx.selectedDate = {2015, 4, 3, 1};
    ReportWorkingSet set;
    set.Compute(world.ctx, static_cast<int>(state.range(0)));
    QWidget page;
    page.resize(680, 440);
    CCurveChart chart(&page);
    chart.Create(QRect(7, 8, 660, 214));
    for (auto _ : state) {
        ShowReportChart(chart, world.ctx, set);
        benchmark::DoNotOptimize(chart.Rendered().constBits());
    }
}
BENCHMARK(BM_CurveChartMonth)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

// The sleep dialog's chart of a night, 20:00 to 09:00: 780 minutes of bars and dots.
static void BM_SleepChartNight(benchmark::State& state) {
    App();
    ReportWorld world;
    auto counts = std::make_unique<MonthStepArray>(WalkerMonth(2015, 4, 2));
    // A restless night: now and then a turn, now and then a walk to the kitchen.
    for (int minute = 0; minute < 9 * 60; ++minute)
        (*counts)[CellIndex(10, 22, 0) + minute] =
            static_cast<std::uint16_t>(minute % 97 < 4    ? 60
                                       : minute % 13 == 0 ? 2
                                                          : 0);
    const SleepResult night = AnalyseSleep(world.ctx, *counts, {2015, 4, 10, 20, 33}, 7u);
    QWidget dialog;
    dialog.resize(495, 354);
    CSleepChart chart(&dialog);
    chart.Create(QRect(10, 11, 474, 244));
    for (auto _ : state) {
        ShowSleepChart(chart, night);
        benchmark::DoNotOptimize(chart.Rendered().constBits());
    }
}
BENCHMARK(BM_SleepChartNight)->Unit(benchmark::kMicrosecond);

// A collection ends with an update: the page reads its months again and shows the view.
static void BM_ReportPageUpdate(benchmark::State& state) {
    App();
    ReportWorld world;
    world.ctx.selectedDate = {2015, 4, 3, 1};
    CReportPage page(world.ctx);
    page.show();
    for (auto _ : state) {
        page.OnPageMessage(PageMessage::Update);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ReportPageUpdate)->Unit(benchmark::kMillisecond);

// The same after a collection that brought steps: one day of the month shown has more each
// time, so a row of the list, the chart's series and perhaps its scale change.
static void BM_ReportPageUpdateNewSteps(benchmark::State& state) {
    App();
    ReportWorld world;
    world.ctx.selectedDate = {2015, 4, 3, 1};
    CReportPage page(world.ctx);
    page.show();
    MonthStepArray april = WalkerMonth(2015, 4, 2);
    std::uint16_t extra = 0;
    for (auto _ : state) {
        state.PauseTiming();
        april[CellIndex(3, 23, 0)] = static_cast<std::uint16_t>(++extra % 200);
        SaveMonth(world.ctx.work, 2015, 4, MonthKind::Pedo, april);
        state.ResumeTiming();
        page.MarkStale();
        page.OnPageMessage(PageMessage::Update);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ReportPageUpdateNewSteps)->Unit(benchmark::kMillisecond);

static void BM_MainWindowOpens(benchmark::State& state) {
    App();
    ReportWorld world;
    world.ctx.appSettings.Height = 170;
    for (auto _ : state) {
        CMainDlg window(world.ctx);
        window.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_MainWindowOpens)->Unit(benchmark::kMillisecond);
