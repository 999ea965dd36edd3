#pragma once

#include <QDialog>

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

private:
    void ShowClock();

    Context& ctx_;
    QTabWidget* tabs_;
    QLabel* status_;
    QLabel* diskLabel_;
    QLabel* clock_;
    int lastHour_ = -1;
    int lastMinute_ = -1;
};
