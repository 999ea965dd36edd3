#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QTabWidget;
struct Context;

// The program's one top-level window. For now its frame: caption, the six tabs, the disk
// label, the clock and the status line at their places.
class CMainDlg : public QDialog {
    Q_OBJECT
public:
    explicit CMainDlg(Context& ctx, QWidget* parent = nullptr);

    QString Caption() const;
    void SetStatusText(const QString& text);
    void SetDiskLabelText(const QString& text);
    QTabWidget* Tabs() const { return tabs_; }
    // Runs on every tick of the clock timer (a simulation plays its timeline there).
    void SetTick(std::function<void()> tick) { tick_ = std::move(tick); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void OnTimer();
    void ShowClock();
    void OnDrivesChanged();

    Context& ctx_;
    QTabWidget* tabs_;
    QLabel* status_;
    QLabel* diskLabel_;
    QLabel* clock_;
    std::function<void()> tick_;
    bool pollDrives_ = false; // drives without a change descriptor are asked on every tick
    int lastHour_ = -1;
    int lastMinute_ = -1;
};
