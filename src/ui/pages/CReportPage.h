#pragma once

#include "analysis/ReportView.h"
#include "ui/pages/CPageDlg.h"

#include <QFont>

#include <array>
#include <string>

class CCurveChart;
class CSortListCtrl;
class QButtonGroup;
class QPushButton;
class QRadioButton;
struct Context;

// The first tab: the step curve and the report list of the month, week or day holding the
// calendar's date, the choice between those views, and Delete, Sleep Analysis and Output.
class CReportPage : public CPageDlg {
    Q_OBJECT
public:
    explicit CReportPage(Context& ctx, QWidget* parent = nullptr);

    void OnPageMessage(PageMessage message) override;
    // The month files changed behind the page's back: the next computation reads them again.
    void MarkStale();

    CSortListCtrl* List() const { return list_; }
    CCurveChart* Chart() const { return chart_; }
    const ReportWorkingSet& WorkingSet() const { return set_; }
    // The view shown, as stored in ReportMode (0 month, 1 week, 2 day).
    int ViewKind() const { return viewKind_; }

    // What the view radio buttons, Delete, Sleep Analysis and Output do.
    void ChooseView(int viewKind);
    void DeleteSelectedRow();
    void OpenSleepAnalysis();
    void Output();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetTexts();
    // The view choice from the left and the three buttons from the right of the row under the
    // chart, each as wide as its text needs.
    void PlaceViewRow();
    // Makes the list's columns for the language and the watch, unless it has them already.
    void MakeColumns();
    void ApplyModelAdjustments();
    // Computes the current view anew from the month files and shows it.
    void Reload();
    void ShowView();
    // The rows of the view in the list, in their order and colours, none selected, at the top.
    void FillList();

    Context& ctx_;
    ReportWorkingSet set_;
    int viewKind_ = 0;
    bool shown_ = false;
    bool stale_ = false; // the stored steps changed since the view was computed
    // What the columns were made for: their headings, and whether the rate columns are hidden.
    std::array<std::u16string, kReportColumns> headings_;
    bool rateColumnsHidden_ = false;
    bool columnsMade_ = false;
    QFont fittedFont_; // the list's font when its columns were last fitted to the cells
    CCurveChart* chart_ = nullptr;
    CSortListCtrl* list_ = nullptr;
    QButtonGroup* views_ = nullptr;
    QRadioButton* month_ = nullptr;
    QRadioButton* week_ = nullptr;
    QRadioButton* day_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* sleep_ = nullptr;
    QPushButton* output_ = nullptr;
};
