#pragma once

#include "platform/Host.h"
#include "ui/ToolkitTexts.h"
#include "ui/pages/CPageDlg.h"

#include <functional>

class CPageTabCtrl;
class QCalendarWidget;
class QLabel;
struct Context;

// The program's one top-level window: the tab control with the six pages, the calendar that
// chooses the date the pages show, the watch picture, the disk label, the clock and the status
// line. It owns the two timers, watches the drives and is the hub of the page messages.
class CMainDlg : public CPageDlg {
    Q_OBJECT
public:
    explicit CMainDlg(Context& ctx, QWidget* parent = nullptr);

    QString Caption() const;
    void SetStatusText(const QString& text);
    void SetDiskLabelText(const QString& text);
    CPageTabCtrl* Tabs() const { return tabs_; }
    QCalendarWidget* Calendar() const { return calendar_; }
    QLabel* DiskLabel() const { return diskLabel_; }
    QLabel* StatusLine() const { return status_; }
    QLabel* ClockLabel() const { return clock_; }
    // Runs on every tick of the clock timer (a simulation plays its timeline there).
    void SetTick(std::function<void()> tick) { tick_ = std::move(tick); }

    // A page message for the tab control, which hands it to the pages.
    void SendToPages(PageMessage message);
    // The report page reads the month files again before it next shows them.
    void MarkReportStale();
    // The main window's own share of a refresh: the caption and the disk label anew.
    void RefreshWindow();
    // Switches every window to language n and stores the choice.
    void SelectLanguage(int language);
    // Gives the tabs their titles in the current language.
    void RelabelTabs();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowCalendarInLanguage();
    void NameControls();
    void OnTimer();
    void ShowClock();
    void OnDrivesChanged();
    void OnCalendarChanged();

    Context& ctx_;
    CPageTabCtrl* tabs_;
    QCalendarWidget* calendar_;
    QLabel* status_;
    QLabel* diskLabel_;
    QLabel* clock_;
    QLabel* watchPicture_;
    std::function<void()> tick_;
    ToolkitTexts toolkitTexts_;
    bool pollDrives_ = false; // drives without a change descriptor are asked on every tick
    int lastHour_ = -1;
    int lastMinute_ = -1;
};
