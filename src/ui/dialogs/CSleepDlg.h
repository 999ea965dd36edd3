#pragma once

#include "analysis/SleepNavigation.h"
#include "data/MonthStore.h"

#include <QDialog>
#include <random>

class CHoverButton2;
class CSleepChart;
class QLabel;
struct Context;

// The sleep analysis of one night: four figures, the sleep-depth chart and six buttons that
// move the night by hours and by days. The counts are the caller's and must outlive the dialog.
class CSleepDlg : public QDialog {
    Q_OBJECT
public:
    CSleepDlg(Context& ctx, const MonthStepArray& counts, int year, int month, int day,
              QWidget* parent = nullptr);

    const SleepWindow& Window() const { return window_; }
    bool Debug() const { return debug_; }
    CSleepChart* Chart() const { return chart_; }
    // The figure labels by their control ids: 2012 bed, 2013 wake, 2015 sleep, 2014 efficiency.
    QLabel* Figure(int id) const;
    CHoverButton2* Button(SleepButton button) const;

    // What a click on one of the six buttons does.
    void Press(SleepButton button);

private:
    void Analyse();

    Context& ctx_;
    const MonthStepArray& counts_;
    SleepWindow window_;
    bool debug_ = false;
    std::mt19937 jitter_;
    CSleepChart* chart_ = nullptr;
    QLabel* bedTime_ = nullptr;
    QLabel* wakeTime_ = nullptr;
    QLabel* sleepTime_ = nullptr;
    QLabel* efficiency_ = nullptr;
};
