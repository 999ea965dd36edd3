/*
 * Checks CPageTabCtrl, which holds pages under a tab bar, shows one at a time and forwards page
 * messages. Recording pages append their number and each message they receive to a log shared with
 * the fixture, so tests can read who was told what and in which order. The fixture adds six pages,
 * chooses the start page from complete personal settings and shows the control. Clicks and keys
 * are sent synchronously to the tab bar, so checks can follow at once.
 */
#include "ui/widgets/CPageTabCtrl.h"
#include "app/AppSettings.h"
#include "ui/QtApp.h"
#include "ui/pages/CPageDlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using Delivery = std::pair<int, PageMessage>;

// A page that only records: each message it receives is appended with its own number to the shared
// log.
class RecordingPage : public CPageDlg {
public:
    RecordingPage(int number, std::vector<Delivery>& log) : number_(number), log_(log) {}
    void OnPageMessage(PageMessage message) override { log_.emplace_back(number_, message); }

private:
    int number_;
    // Refers to the fixture's log, which is declared before tabs and so outlives the control.
    std::vector<Delivery>& log_;
};

class CPageTabCtrlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    void SetUp() override {
        tabs.resize(684, 484);
        for (int i = 0; i < 6; ++i)
            tabs.AddPage(new RecordingPage(i, log), QString("Tab %1").arg(i));
        // Height, weight and step size are all set, so the start page is page 0, not the personal
        // page.
        AppSettings complete;
        complete.Height = 170;
        complete.Weight_g = 65000;
        complete.StepSize = 70;
        tabs.ShowStartPage(complete);
        tabs.show();
        QApplication::processEvents();
    }

    // Press and release at the tab's centre, sent straight to the bar, so the switch happens
    // before the call returns.
    void ClickTab(int index) {
        QTabBar* bar = tabs.TabBar();
        QPointF at = bar->tabRect(index).center();
        QPointF global = bar->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(bar, &press);
        QApplication::sendEvent(bar, &release);
    }

    void PressKey(int key) {
        // The bar is given focus first, so the keys act on it as they would for the user.
        tabs.TabBar()->setFocus();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(tabs.TabBar(), &press);
        QApplication::sendEvent(tabs.TabBar(), &release);
    }

    // Indices of pages whose isVisible is true; a single entry means one page is shown.
    std::vector<int> VisiblePages() const {
        std::vector<int> visible;
        for (int i = 0; i < tabs.Count(); ++i)
            if (tabs.Page(i)->isVisible())
                visible.push_back(i);
        return visible;
    }

    std::vector<Delivery> log;
    CPageTabCtrl tabs;
};

TEST_F(CPageTabCtrlTest, PagesFillTheAreaBelowTheTabs) {
    EXPECT_EQ(VisiblePages(), std::vector<int>{0});
    const QRect tab0 = tabs.TabBar()->tabRect(0).translated(tabs.TabBar()->pos());
    const QRect page = tabs.Page(2)->geometry();
    EXPECT_EQ(page.left(), tab0.left());
    EXPECT_EQ(page.top(), tab0.bottom() + 2) << "one pixel below the tab";
    EXPECT_EQ(page.right(), tabs.width() - 2);
    EXPECT_EQ(page.bottom(), tabs.height() - 2);
    EXPECT_FALSE(tabs.Page(2)->isWindow()) << "a page is part of the control, not a window";
}

// The keyboard shows the page it highlights, as a click does.
TEST_F(CPageTabCtrlTest, ArrowKeysAndCtrlTabShowThePageTheyHighlight) {
    PressKey(Qt::Key_Right);
    PressKey(Qt::Key_Right);
    // Two right arrows from page 0 reach page 2.
    EXPECT_EQ(tabs.TabBar()->currentIndex(), 2);
    EXPECT_EQ(VisiblePages(), std::vector<int>{2});
    EXPECT_TRUE(tabs.TabBar()->hasFocus()) << "the next arrow moves on";

    // QTest key clicks go through the focus of an active window, so the window is activated and a
    // page focused.
    tabs.activateWindow();
    tabs.Page(2)->setFocus();
    // Ctrl+Tab from page 2 moves to page 3; the three Ctrl+Shift+Backtab presses after it return
    // to page 0.
    QTest::keyClick(tabs.Page(2), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs.ShownPage(), 3);
    EXPECT_EQ(tabs.TabBar()->currentIndex(), 3);
    QTest::keyClick(tabs.Page(3), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(tabs.Page(2), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(tabs.Page(1), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tabs.ShownPage(), 0);
    QTest::keyClick(tabs.Page(0), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tabs.ShownPage(), 5) << "round from the first to the last";
    EXPECT_EQ(VisiblePages(), std::vector<int>{5});
    // Qt Test remembers the modifiers it pressed; the tests after this one type without them.
    QTest::keyRelease(tabs.Page(5), Qt::Key_Shift);
    QTest::keyRelease(tabs.Page(5), Qt::Key_Control);
}

TEST_F(CPageTabCtrlTest, AClickOnATabShowsItsPage) {
    ClickTab(4);
    EXPECT_EQ(tabs.ShownPage(), 4);
    EXPECT_EQ(VisiblePages(), std::vector<int>{4});
    ClickTab(3);
    EXPECT_EQ(VisiblePages(), std::vector<int>{3});
    EXPECT_TRUE(log.empty()) << "no page was told anything";
}

TEST_F(CPageTabCtrlTest, LeavingTheLastPageRefreshesIt) {
    ClickTab(5);
    // A second click on the shown tab changes no page and tells none.
    ClickTab(5);
    EXPECT_TRUE(log.empty()) << "staying on it is no leaving";
    ClickTab(1);
    // Leaving page 5 sends it Refresh.
    EXPECT_EQ(log, (std::vector<Delivery>{{5, PageMessage::Refresh}}));
    ClickTab(2);
    EXPECT_EQ(log.size(), 1u) << "leaving any other page refreshes nothing";
}

TEST_F(CPageTabCtrlTest, UpdateAndRefreshReachEveryPageInOrder) {
    // Both messages go to all six pages, from index 0 upward.
    for (PageMessage message : {PageMessage::Update, PageMessage::Refresh}) {
        log.clear();
        tabs.SendPageMessage(message);
        std::vector<Delivery> expected;
        for (int i = 0; i < 6; ++i)
            expected.emplace_back(i, message);
        EXPECT_EQ(log, expected);
    }
}

TEST_F(CPageTabCtrlTest, ACalendarPickUpdatesOnlyTheFirstPage) {
    ClickTab(2);
    // Page 2 is shown, yet only page 0 is told, and it receives Update rather than CalendarPick.
    tabs.SendPageMessage(PageMessage::CalendarPick);
    EXPECT_EQ(log, (std::vector<Delivery>{{0, PageMessage::Update}}));
}

TEST_F(CPageTabCtrlTest, MissingPersonalValuesOpenThePersonalPage) {
    // AppSettings{} leaves the height unset; the second case sets height and weight but no step
    // size. Each case is labelled by the missing value.
    const std::pair<const char*, AppSettings> cases[] = {
        {"height", AppSettings{}},
        {"step length",
         [] {
             AppSettings s;
             s.Height = 170;
             s.Weight_g = 65000;
             return s;
         }()},
    };
    for (const auto& [what, settings] : cases) {
        // The same control is reused, so each call must switch to the personal page from whatever
        // was shown.
        tabs.ShowStartPage(settings);
        EXPECT_EQ(tabs.ShownPage(), CPageTabCtrl::kPersonalPage) << what;
        EXPECT_EQ(tabs.TabBar()->currentIndex(), CPageTabCtrl::kPersonalPage) << what;
        EXPECT_EQ(VisiblePages(), std::vector<int>{CPageTabCtrl::kPersonalPage}) << what;
    }
}

} // namespace
