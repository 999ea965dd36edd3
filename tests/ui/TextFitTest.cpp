// Every text of the window and its dialogs fits its control in all eight languages, with the
// texts the tables hold when the test runs: no control smaller than its size hint, no one-line
// text wrapped, no word broken, no two controls on one another, no chart text outside its chart
// or on another one.

#include "ui/TextFit.h"
#include "support/CaseName.h"
#include "support/TestWorld.h"
#include "text/Format.h"
#include "ui/CMainDlg.h"
#include "ui/ProgramFonts.h"
#include "ui/QtApp.h"
#include "ui/charts/CCurveChart.h"
#include "ui/charts/CSleepChart.h"
#include "ui/dialogs/CAwardDlg.h"
#include "ui/dialogs/CFactoryDlg.h"
#include "ui/dialogs/CSleepDlg.h"
#include "ui/dialogs/CYesNoDlg.h"
#include "ui/pages/CReportPage.h"
#include "ui/pages/PageControls.h"
#include "ui/widgets/CLedDigits.h"
#include "ui/widgets/CPageTabCtrl.h"
#include "ui/widgets/CSolidStatic.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

// One test case: the name the parameterised case is given and the value written as the language
// setting.
struct Language {
    const char* name;
    int number;
};

// All eight languages, numbered 0 to 7 as the language setting takes them.
const Language kLanguages[] = {{"English", 0},
                               {"TraditionalChinese", 1},
                               {"SimplifiedChinese", 2},
                               {"German", 3},
                               {"French", 4},
                               {"Spanish", 5},
                               {"Japanese", 6},
                               {"Korean", 7}};

// The watches whose models change what the pages show: none, the K8A (recorder texts, its
// 24-hour box, the LED warning), the K6B (LED warnings on the other alarms) and a K9F (the day
// target, no active time).
const char* const kModels[] = {"", "K8A", "K6B", "K9F"};

// A long-time walker: large totals, both missions running for weeks, or waiting with the
// kinds whose targets have the longest names.
void LongTimeWalker(Context& ctx, int language, bool missionsRunning) {
    // The language is written among the settings that LoadSettingsAtStart reads later. Mission
    // status and mode take one pair of values while missions run and another while they wait.
    // TotalPeriod is 99 × 1440 + 23 × 60 + 59 = 143999.
    ctx.settingsFile.WriteInts({{{"Advance", "Language"}, language},
                                {{"Advance", "EnableRunExtraEXE"}, 1},
                                {{"Personal", "Height"}, 170},
                                {{"Personal", "Weight_g"}, 65000},
                                {{"Personal", "StepSize"}, 70},
                                {{"Summary", "TotalSteps"}, 99999999},
                                {{"Summary", "TotalPeriod"}, 99 * 1440 + 23 * 60 + 59},
                                {{"Mission", "A_Status"}, missionsRunning ? 1 : 0},
                                {{"Mission", "A_Mode"}, missionsRunning ? 0 : 2},
                                {{"Mission", "B_Status"}, missionsRunning ? 1 : 0},
                                {{"Mission", "B_Mode"}, missionsRunning ? 1 : 3},
                                {{"Mission", "A_StartTime"}, 0},
                                {{"Mission", "B_StartTime"}, 0}});
    // Both targets are written as text with six decimals.
    ctx.settingsFile.WriteTexts(
        {{{"Mission", "A_Goes"}, "200000.000000"}, {{"Mission", "B_Goes"}, "150.000000"}});
}

// Each finding becomes its own non-fatal failure tagged with where it was found, so one run lists
// every cut and goes on.
void Expect(const std::vector<std::string>& problems, const std::string& where) {
    for (const std::string& problem : problems)
        ADD_FAILURE() << where << ": " << problem;
}

class TextFitTest : public ::testing::TestWithParam<Language> {
protected:
    static void SetUpTestSuite() { TestApplication(); }
    // Fonts are set back to those of language 0 after each case, so the next case starts from
    // them.
    void TearDown() override { UseLanguageFonts(0); }

    static QString Text(Context& ctx, int message) {
        // GetMsg yields UTF-16 text, which is taken into a QString.
        return QString::fromUtf16(GetMsg(ctx, message));
    }
};

TEST_P(TextFitTest, NoTextOfTheWindowOrItsDialogsIsCut) {
    const int language = GetParam().number;
    // Each model gets a fresh world and window, so no setting or watch state carries over. The
    // scoped trace names the model in every failure.
    for (const char* model : kModels) {
        SCOPED_TRACE(std::string("watch ") + (*model ? model : "none"));
        TestWorld world;
        Context& ctx = world.ctx;
        world.clock.now = {2017, 10, 31, 2, 20, 15, 0, 0};
        // ((45 × 24 + 23) × 60 + 59) × 60000 = 3,974,340,000, which is above the int range, so the
        // unsigned literals keep the product in unsigned arithmetic.
        world.clock.ticks = ((45u * 24 + 23) * 60 + 59) * 60000u; // missions 45 days old
        // Missions are running only when a watch model is given.
        LongTimeWalker(ctx, language, *model != '\0');
        LoadSettingsAtStart(ctx);
        if (*model) {
            // The watch record is reset, then given a drive letter, model, revision and present
            // flag.
            ctx.watch = {};
            ctx.watch.DriveLetter = 'E';
            ctx.watch.ModelCode = model;
            ctx.watch.Revision = '1';
            ctx.watch.Present = true;
        }
        CMainDlg window(ctx);
        // Pages are refreshed and the status line gets message 107 with its drive placeholder
        // filled before the window is shown.
        window.SendToPages(PageMessage::Refresh);
        window.RefreshWindow();
        window.SetStatusText(Text(ctx, 107).replace("%c", "E"));
        window.show();
        for (int tab = 0; tab < window.Tabs()->Count(); ++tab) {
            // Events are processed after each page switch, so the new page is laid out and visible
            // before CutTexts looks at it.
            window.Tabs()->ShowPage(tab);
            QApplication::processEvents();
            Expect(CutTexts(window), "tab " + std::to_string(tab));
        }
        auto* report = dynamic_cast<CReportPage*>(window.Tabs()->Page(0));
        // The first page must be the report page; otherwise this case stops here.
        ASSERT_NE(report, nullptr);
        for (int view : {0, 1, 2}) {
            // Each of the three views is chosen in turn and the chart's labels are checked for it.
            report->ChooseView(view);
            Expect(CutChartTexts(*report->Chart()), "report chart, view " + std::to_string(view));
        }

        // The month's step counts are allocated and zero-filled, and the sleep dialog is dated to
        // match the clock.
        auto counts = std::make_unique<MonthStepArray>();
        counts->fill(0);
        CSleepDlg sleep(ctx, *counts, 2017, 10, 31);
        sleep.show();
        Expect(CutTexts(sleep), "sleep dialog");
        Expect(CutChartTexts(*sleep.findChild<CSleepChart*>()), "sleep chart");

        // A K8-family watch also shows the pre-copy row.
        ctx.watch.ModelCode = *model ? "K8B" : "";
        // Built after the model code is changed. Its status line is then tried with each of three
        // messages in turn.
        CFactoryDlg factory(ctx, &window);
        factory.show();
        for (int message : {106, 108, 109}) {
            factory.StatusLine()->setText(Text(ctx, message));
            Expect(CutTexts(factory), "factory dialog, message " + std::to_string(message));
        }
        // Hidden again before the question and award boxes are checked.
        factory.hide();

        // Three questions: message 22 filled with the drive letter, message 51 as it stands, and
        // an item line with the number 31 and message 80.
        const QString questions[] = {
            QString::fromStdU16String(FormatText(GetMsg(ctx, 22), {Arg('E')})), Text(ctx, 51),
            QString::fromStdU16String(FormatText(u"Item-%d, %s", {Arg(31), Arg(GetMsg(ctx, 80))}))};
        for (const QString& question : questions) {
            CYesNoDlg box(Text(ctx, 0), question);
            box.show();
            Expect(CutTexts(box), "question " + question.toStdString());
        }
        // award[3] is the letter after "%s-", so the two awards are given 1 and 2.
        for (const char16_t* award : {u"%s-A", u"%s-B"}) {
            CAwardDlg box(ctx, QString::fromStdU16String(FormatText(award, {Arg(GetMsg(ctx, 57))})),
                          award[3] == u'A' ? 1 : 2);
            box.show();
            Expect(CutTexts(box), "award");
        }
    }
}

// One instance per entry of kLanguages, named by CaseName.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, TextFitTest, ::testing::ValuesIn(kLanguages), CaseName());

// The checks themselves: each kind of cut they exist for is found when it is planted.
class TextFitCheckTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    // Every check test works on one 600 × 300 page; its controls are children of the page and are
    // deleted with it.
    TextFitCheckTest() { page.resize(600, 300); }

    // Showing the page and processing events first lays out the controls and makes them visible to
    // CutTexts.
    std::vector<std::string> Cuts() {
        page.show();
        QApplication::processEvents();
        return CutTexts(page);
    }

    QWidget page;
};

TEST_F(TextFitCheckTest, APlantedLongTextIsReportedAndAFittingOneIsNot) {
    auto* radio = new QRadioButton("Rapport mensuel", &page);
    radio->setGeometry(10, 10, radio->sizeHint().width(), radio->sizeHint().height());
    auto* button = new QPushButton("Exporter", &page);
    button->setGeometry(10, 60, button->sizeHint().width(), button->sizeHint().height());
    // Sized exactly to their size hints, neither control is reported.
    EXPECT_EQ(Cuts(), std::vector<std::string>{});

    radio->setText("Rapport mensuel, avec un texte bien trop long pour sa place");
    button->setText("Exportieren und noch mehr");
    // The geometry stays while the texts grow, so both controls now fall short of their hints. The
    // radio's finding comes first, as it was added to the page first.
    const auto cuts = Cuts();
    ASSERT_EQ(cuts.size(), 2u);
    EXPECT_NE(cuts[0].find("Rapport mensuel, avec"), std::string::npos) << cuts[0];
    EXPECT_NE(cuts[1].find("Exportieren und"), std::string::npos) << cuts[1];
}

TEST_F(TextFitCheckTest, AOneLineTextTooLowOrTwoControlsOnOneAnotherAreReported) {
    auto* label = new QLabel("Qualité du sommeil", &page);
    // Four pixels short of its height hint.
    label->setGeometry(10, 10, label->sizeHint().width(), label->sizeHint().height() - 4);
    auto* radio = new QRadioButton("Profond", &page);
    // Starts 6 px before the label's right edge on the same row, so their occupied rectangles
    // meet.
    radio->setGeometry(10 + label->width() - 6, 10, radio->sizeHint().width(),
                       radio->sizeHint().height());
    const auto cuts = Cuts();
    // The size finding precedes the overlap finding, and the pair is reported once.
    ASSERT_EQ(cuts.size(), 2u);
    EXPECT_NE(cuts[0].find("needs"), std::string::npos) << cuts[0];
    EXPECT_NE(cuts[1].find("overlaps"), std::string::npos) << cuts[1];
}

TEST_F(TextFitCheckTest, AWordBrokenAcrossLinesIsReported) {
    auto* label = new QLabel(QStringLiteral("ディスクを接続すると自動セットアップ"), &page);
    label->setWordWrap(true);
    // Half the text's one-line width and 80 px tall. The sentence has no blank or closing mark, so
    // wherever it wraps, the break falls inside a word.
    label->setGeometry(10, 10, label->fontMetrics().horizontalAdvance(label->text()) / 2, 80);
    const auto cuts = Cuts();
    ASSERT_EQ(cuts.size(), 1u);
    EXPECT_NE(cuts[0].find("broken inside a word"), std::string::npos) << cuts[0];
}

TEST_F(TextFitCheckTest, ChartTextsOutsideTheChartOrOnEachOtherAreReported) {
    CSleepChart chart(&page);
    // A chart is checked through the label boxes it reports, so no show or event processing is
    // needed.
    chart.Create(QRect(0, 0, 474, 244));
    chart.SetBandTexts("Wach", "Leichtschlaf", "Tiefschlaf");
    EXPECT_EQ(CutChartTexts(chart), std::vector<std::string>{});

    chart.SetBandTexts("Wach", "Leichtschlaf und noch viel mehr Schlaf",
                       "Tiefschlaf und noch viel mehr Schlaf");
    // The longer band names no longer fit the legend.
    EXPECT_FALSE(CutChartTexts(chart).empty()) << "the legend cannot hold these";

    CCurveChart curve(&page);
    curve.Create(QRect(0, 0, 564, 120));
    curve.SetYTitles("Steps", "Kcal");
    EXPECT_EQ(CutChartTexts(curve), std::vector<std::string>{});
    curve.SetYTitles("Steps", "A right title far longer than the chart is tall");
    // Outside the chart, and across the labels of the right scale and the x title too.
    const auto cuts = CutChartTexts(curve);
    int outside = 0;
    for (const std::string& cut : cuts) {
        EXPECT_NE(cut.find("A right title"), std::string::npos) << cut;
        outside += cut.find("outside the chart") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(outside, 1);
}

TEST_F(TextFitCheckTest, SevenSegmentTextsWiderThanTheirDisplayAreReported) {
    auto* display = new CLedDigits(&page);
    display->SetText("2017-10-31");
    // Ten characters fit in 270 px and not in 200 px at a height of 49 px, so 3t + L per character
    // lies between 21 and 27 px here.
    display->setGeometry(10, 10, 270, 49);
    EXPECT_EQ(Cuts(), std::vector<std::string>{});
    display->setGeometry(10, 10, 200, 49);
    const auto cuts = Cuts();
    ASSERT_EQ(cuts.size(), 1u);
    EXPECT_NE(cuts[0].find("2017-10-31"), std::string::npos) << cuts[0];
}

} // namespace
