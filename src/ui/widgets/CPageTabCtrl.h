#pragma once

#include "platform/Host.h"

#include <QTabBar>
#include <QWidget>
#include <vector>

class CPageDlg;
struct AppSettings;

// The main window's tab control: a tab strip over the page area, owning the pages. A click on
// the strip, the arrow keys on it, and Ctrl+Tab / Ctrl+Shift+Tab anywhere in the window show
// another page. Leaving the last page (the user options) refreshes it.
class CPageTabCtrl : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPersonalPage = 3;

    explicit CPageTabCtrl(QWidget* parent = nullptr);

    // Takes the page (it becomes a child of the control), hidden, under a new tab.
    int AddPage(CPageDlg* page, const QString& title);
    // Places the pages and shows the first, or the personal information page with the focus
    // while height, weight or step length is not above 0.
    void ShowStartPage(const AppSettings& settings);
    void ShowPage(int index);
    int ShownPage() const { return shown_; }
    CPageDlg* Page(int index) const;
    int Count() const { return static_cast<int>(pages_.size()); }
    QTabBar* TabBar() const { return bar_; }
    void SetTabText(int index, const QString& text);
    QString TabText(int index) const;
    // Where the pages sit, in the control's coordinates.
    QRect PageArea() const;

    // Update and Refresh go to every page in page order before this returns; CalendarPick
    // reaches the first page only, as Update.
    void SendPageMessage(PageMessage message);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnTabClicked();
    void SwitchTo(int target, bool focusPage);
    void PlacePages();

    QTabBar* bar_;
    std::vector<CPageDlg*> pages_;
    int shown_ = -1;
};
