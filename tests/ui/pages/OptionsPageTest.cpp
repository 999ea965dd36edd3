/*
 * Drives the options page through its controls, found by numeric ID, and checks what they show and
 * what reaches the in-memory settings and the settings file. Each test writes a settings file (or
 * none) through Start, loads it as the program does at start, then builds a COptionsPage or the
 * whole CMainDlg on that context. FilterTest puts the page as the last tab of a CPageTabCtrl,
 * since the slight-move filter is stored only when that tab is left. Clicks go in as synthetic
 * press and release events, so pictures and tab headings, which have no click() of their own, can
 * be exercised.
 */
#include "app/SettingKeys.h"
#include "support/TestWorld.h"
#include "ui/CMainDlg.h"
#include "ui/QtApp.h"
#include "ui/pages/COptionsPage.h"
#include "ui/pages/PageControls.h"
#include "ui/widgets/CColorStatic.h"
#include "ui/widgets/CPageTabCtrl.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// Base ID of the eight language radio buttons; language n is the radio with ID kLanguageRadio + n,
// for n from 0 to 7.
constexpr int kLanguageRadio = 1440;
// Base ID of the eight labels that show each language's name as a picture, numbered the same way
// as the radios.
constexpr int kLanguagePicture = 1430;

// Sends a left-button press and release at the widget's centre straight to the widget, so a
// QLabel, which has no click(), still gets a mouse click; sendEvent delivers synchronously, so the
// effect is in place when this returns.
void Click(QWidget* widget) {
    const QPointF at = QRectF(widget->rect()).center();
    // QMouseEvent also needs a global position; it is derived from the local centre so both
    // describe the same point.
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

class OptionsPageTest : public ::testing::Test {
protected:
    // One QApplication serves every test of the suite, and no widget can be built before it
    // exists.
    static void SetUpTestSuite() { TestApplication(); }

    // The settings file as the user left it, loaded as the program does at start.
    void Start(std::string_view settings) {
        // Writes the bytes exactly as given, CRLF line ends included, before loading, because
        // loading reads the file at ini.
        WriteBytes(ini, settings);
        LoadSettingsAtStart(ctx);
    }

    // Looks up a control by its ID and records a non-fatal failure naming that ID when it is
    // missing.
    template <typename T> static T* Control(const QWidget& page, int id) {
        T* control = FindControl<T>(page, id);
        EXPECT_NE(control, nullptr) << "control " << id;
        return control;
    }
    static bool Shown(const QWidget& page, int id) {
        const QWidget* control = FindControl<QWidget>(page, id);
        // isVisibleTo asks whether the control would be visible if the page were shown, so this
        // works on a page that was never shown; a missing control counts as not shown.
        return control != nullptr && control->isVisibleTo(&page);
    }
    // Returns the indices 0 to 7 of the checked language radios: one entry when a language is
    // selected, none when no radio is checked.
    static std::vector<int> CheckedLanguages(const QWidget& page) {
        std::vector<int> checked;
        for (int n = 0; n < 8; ++n)
            if (Control<QRadioButton>(page, kLanguageRadio + n)->isChecked())
                checked.push_back(n);
        return checked;
    }

    // world must stay declared before ctx and ini, because members are initialized in declaration
    // order and both are taken from it.
    TestWorld world;
    Context& ctx = world.ctx;
    // The settings file the tests write before start and read back afterwards, inside the test
    // world's folder.
    std::filesystem::path ini = world.dir / "Walkabout2.INI";
};

TEST_F(OptionsPageTest, WithoutSettingsShowsLanguagesSwitchesAndFilterButNoExternalTool) {
    // Nothing is written first, so the load finds no settings file at all.
    LoadSettingsAtStart(ctx);
    COptionsPage page(ctx);
    EXPECT_EQ(CheckedLanguages(page), std::vector<int>{0}) << "English, from the system";
    page.show(); // the language names are drawn when the page is first shown
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(Control<QLabel>(page, kLanguagePicture + n)->pixmap().size(), QSize(102, 31));
    EXPECT_EQ(Control<QCheckBox>(page, 1398)->text(), "Auto Confirmed");
    EXPECT_EQ(Control<QCheckBox>(page, 1399)->text(), "Save LOG");
    EXPECT_FALSE(Control<QCheckBox>(page, 1398)->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(page, 1399)->isChecked());
    EXPECT_EQ(Control<QLabel>(page, 2021)->text(), "Slight Move > ");
    EXPECT_EQ(Control<QLineEdit>(page, 2022)->text(), "0");
    EXPECT_EQ(Control<QLabel>(page, 2023)->text(), "Steps/Min");
    // Without EnableRunExtraEXE and Debug in the file, the tool checkbox, its select button and
    // path box, and the diagnostic label all stay hidden.
    for (int hidden : {1400, 2029, 2031, 1417})
        EXPECT_FALSE(Shown(page, hidden)) << "control " << hidden;
    EXPECT_TRUE(Shown(page, 1398));
    // Building the page must not create the settings file.
    EXPECT_FALSE(std::filesystem::exists(ini)) << "opening the page writes nothing";
}

TEST_F(OptionsPageTest, SwitchesAreStoredWhenClicked) {
    // With EnableRunExtraEXE set the tool checkbox is shown, and ExtraEXE=1 checks it and enables
    // the path box and select button.
    Start("[Advance]\r\nEnableRunExtraEXE=1\r\nExtraEXE=1\r\nExtraEXEFileName=/opt/tool\r\n");
    COptionsPage page(ctx);
    auto* path = Control<QLineEdit>(page, 2031);
    auto* select = Control<QPushButton>(page, 2029);
    EXPECT_TRUE(Shown(page, 1400));
    EXPECT_TRUE(Control<QCheckBox>(page, 1400)->isChecked());
    EXPECT_EQ(path->text(), "/opt/tool");
    EXPECT_TRUE(path->isEnabled());
    EXPECT_TRUE(select->isEnabled());

    // Unchecking the tool checkbox disables both tool controls right away and stores ExtraEXE=0 in
    // memory and in the file; -1 is the marker for a missing key.
    Control<QCheckBox>(page, 1400)->click();
    EXPECT_FALSE(path->isEnabled()) << "at once";
    EXPECT_FALSE(select->isEnabled());
    EXPECT_EQ(ctx.appSettings.ExtraEXE, 0);
    EXPECT_EQ(ctx.settingsFile.ReadInt(keys::ExtraEXE, -1), 0);

    // Both switches start unchecked, so one click each turns them on, and each click is stored at
    // once with no save button involved.
    Control<QCheckBox>(page, 1398)->click();
    Control<QCheckBox>(page, 1399)->click();
    EXPECT_EQ(ctx.appSettings.AutoConfirm, 1);
    EXPECT_EQ(ctx.appSettings.FetchingLog, 1);
    EXPECT_EQ(ctx.settingsFile.ReadInt(keys::AutoConfirm, -1), 1);
    EXPECT_EQ(ctx.settingsFile.ReadInt(keys::FetchingLog, -1), 1);
}

TEST_F(OptionsPageTest, SelectStoresTheProgramChosenAndCancelKeepsThePath) {
    Start("[Advance]\r\nEnableRunExtraEXE=1\r\nExtraEXE=1\r\nExtraEXEFileName=/opt/tool\r\n");
    COptionsPage page(ctx);
    auto* path = Control<QLineEdit>(page, 2031);
    QString answer;
    QString offered;
    // Replaces the file dialog: records the path it is offered and returns answer, where an empty
    // answer acts as a cancelled dialog.
    page.SetProgramChooser([&](QWidget*, const QString& current) {
        offered = current;
        return answer;
    });

    // The chooser is offered the stored path, not the box's own text, and after a cancel the box
    // shows that stored path again.
    path->setText("typed, never stored");
    Control<QPushButton>(page, 2029)->click();
    EXPECT_EQ(offered, "/opt/tool");
    EXPECT_EQ(path->text(), "/opt/tool") << "cancelled: the stored path again";
    EXPECT_EQ(ctx.settingsFile.ReadText(keys::ExtraEXEFileName, "", 512), "/opt/tool");

    // A non-ASCII name checks that the chosen path reaches the file intact in UTF-8.
    answer = QString::fromUtf8("/home/walker/Schrittzähler");
    Control<QPushButton>(page, 2029)->click();
    EXPECT_EQ(path->text(), answer);
    EXPECT_EQ(ctx.settingsFile.ReadText(keys::ExtraEXEFileName, "", 512),
              "/home/walker/Schrittzähler");

    // A path containing a line break is refused with one message through the host, and the stored
    // path stays as it was.
    answer = "/home/walker/tool\nwith a line break";
    Control<QPushButton>(page, 2029)->click();
    ASSERT_EQ(world.host.messages.size(), 1u) << "refused, and said so";
    EXPECT_EQ(ctx.settingsFile.ReadText(keys::ExtraEXEFileName, "", 512),
              "/home/walker/Schrittzähler");
}

// The options page is the last tab: leaving it is what stores a filter typed into its box.
class FilterTest : public OptionsPageTest {
protected:
    // Builds a two-tab control with a plain page first and the options page second, opens the
    // options tab and processes events so the tab bar is laid out before ClickTab computes
    // positions.
    void Open() {
        tabs.resize(684, 484);
        tabs.AddPage(new CPageDlg, "Report");
        options = new COptionsPage(ctx);
        tabs.AddPage(options, "User Option");
        tabs.ShowPage(1);
        tabs.show();
        QApplication::processEvents();
    }
    // Leaves the options tab and comes back to it, the sequence that triggers storing the filter.
    void LeaveAndComeBack() {
        ClickTab(0);
        ClickTab(1);
    }
    // Clicks the tab bar at the centre of that tab's rectangle with a press and release, the way a
    // user switches tabs.
    void ClickTab(int index) {
        QTabBar* bar = tabs.TabBar();
        const QPointF at = bar->tabRect(index).center();
        const QPointF global = bar->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(bar, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(bar, &release);
    }
    QLineEdit* Filter() { return Control<QLineEdit>(*options, 2022); }

    CPageTabCtrl tabs;
    COptionsPage* options = nullptr;
};

TEST_F(FilterTest, TypedValueIsWrittenOnceWhenTheTabIsLeft) {
    LoadSettingsAtStart(ctx);
    Open();
    Filter()->setText("3");
    // setText alone stores nothing.
    EXPECT_EQ(ctx.appSettings.SlightMoving, 0) << "not before the tab is left";
    ClickTab(0);
    ASSERT_EQ(tabs.ShownPage(), 0);
    EXPECT_EQ(ctx.appSettings.SlightMoving, 3);
    // With no earlier file, leaving the tab writes a file that holds only the Sleep section with
    // the new value.
    EXPECT_EQ(ReadBytes(ini), "[Sleep]\r\nSlightMoving=3\r\n");

    // A second name for the file shows whether it is replaced: every write replaces it.
    const std::filesystem::path before = world.dir / "before.INI";
    // A hard link gives the file a second name; std::filesystem::equivalent stays true only while
    // both names refer to the same file, so replacing the file at ini would make it false.
    std::filesystem::create_hard_link(ini, before);
    // Two more round trips with the same value still in the box must not write the file again.
    LeaveAndComeBack();
    LeaveAndComeBack();
    EXPECT_TRUE(std::filesystem::equivalent(ini, before)) << "nothing written again";
}

TEST_F(FilterTest, TextThatIsNoNumberChangesNothing) {
    Start("[Sleep]\r\nSlightMoving=5\r\n");
    Open();
    // A word, an empty box and a lone minus sign each stay in the box, but none replaces the
    // stored 5 or changes the file.
    for (const char* typed : {"abc", "", "-"}) {
        Filter()->setText(typed);
        LeaveAndComeBack();
        EXPECT_EQ(ctx.appSettings.SlightMoving, 5) << "typed '" << typed << "'";
        EXPECT_EQ(Filter()->text(), typed) << "the box keeps the text";
    }
    EXPECT_EQ(ReadBytes(ini), "[Sleep]\r\nSlightMoving=5\r\n");
}

TEST_F(OptionsPageTest, PictureOfLanguageThreeSwitchesEveryPageToGerman) {
    LoadSettingsAtStart(ctx);
    // The whole main window, so the language change can be seen on every tab and not only on the
    // options page.
    CMainDlg window(ctx);
    // The sixth tab holds the options page; the cast check stops the test at once otherwise.
    QWidget* options = window.Tabs()->Page(5);
    ASSERT_NE(qobject_cast<COptionsPage*>(options), nullptr);
    window.Tabs()->ShowPage(5);
    window.show();
    QApplication::processEvents();

    // A click on the picture of language 3 selects that language, not just its radio.
    Click(Control<QLabel>(*options, kLanguagePicture + 3));
    EXPECT_EQ(ctx.appSettings.Language, 3);
    EXPECT_EQ(CheckedLanguages(*options), std::vector<int>{3});
    // Each of the six tab titles must equal the message the catalog holds for language 3 under
    // that tab's message number.
    for (int tab = 0; tab < 6; ++tab)
        EXPECT_EQ(window.Tabs()->TabText(tab), QString::fromUtf16(ctx.catalog.GetMsg(
                                                   3, std::array{23, 24, 25, 26, 59, 99}[tab])))
            << "tab " << tab;
    // Radio 1284 on the first tab shows that pages other than the options page are retranslated
    // too.
    EXPECT_EQ(Control<QRadioButton>(*window.Tabs()->Page(0), 1284)->text(),
              QString::fromUtf16(ctx.catalog.GetMsg(3, 5)))
        << "the report page's month view";
    EXPECT_EQ(Control<QCheckBox>(*options, 1398)->text(),
              QString::fromUtf16(ctx.catalog.GetMsg(3, 101)));
    EXPECT_NE(Control<QCheckBox>(*options, 1398)->text(), "Auto Confirmed");
    EXPECT_EQ(ctx.settingsFile.ReadInt(keys::Language, -1), 3);

    // Clicking the radio of language 7 switches the language as well, and the options tab's title
    // follows.
    Click(Control<QRadioButton>(*options, kLanguageRadio + 7));
    EXPECT_EQ(CheckedLanguages(*options), std::vector<int>{7}) << "the radio selects too";
    EXPECT_EQ(window.Tabs()->TabText(5), QString::fromUtf16(ctx.catalog.GetMsg(7, 99)));
}

TEST_F(OptionsPageTest, StoredLanguageOutsideTheTableChecksNoRadio) {
    // Stored index 9 lies past the eight languages.
    Start("[Advance]\r\nLanguage=9\r\n");
    COptionsPage page(ctx);
    EXPECT_TRUE(CheckedLanguages(page).empty());
    EXPECT_EQ(Control<QCheckBox>(page, 1398)->text(), "Auto Confirmed") << "English texts";
}

TEST_F(OptionsPageTest, DebugShowsTheLocaleDiagnosticInLightGrey) {
    // Different system and user locale names make it visible which value lands on which line of
    // the diagnostic.
    world.locale.system = "DEU";
    world.locale.user = "FRA";
    Start("[Advance]\r\nDebug=1\r\n");
    COptionsPage page(ctx);
    auto* diagnostic = Control<CColorStatic>(page, 1417);
    EXPECT_TRUE(Shown(page, 1417));
    EXPECT_EQ(diagnostic->TextColor(), QColor(200, 200, 200));
    // The text starts with an empty line, and the system and user locale names each appear twice.
    EXPECT_EQ(diagnostic->text().split('\n'),
              QStringList({"", "System:\tDEU", "User      :\tFRA", "Local System:\tDEU",
                           "Local User:\tFRA"}));
}

} // namespace
