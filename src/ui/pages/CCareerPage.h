#pragma once

#include "ui/pages/CPageDlg.h"

class CColorStatic;
class QLabel;
class QPushButton;
struct Context;

// The career tab: the totals of every step collected so far, and their reset.
class CCareerPage : public CPageDlg {
    Q_OBJECT
public:
    explicit CCareerPage(Context& ctx, QWidget* parent = nullptr);

    void OnPageMessage(PageMessage message) override;

    // Shows every label and value anew from the totals.
    void Refresh();
    // What Reset/Zero does: after the question (unless AutoConfirm), the totals, the stored step
    // data and the log are gone and the page shows zeros.
    void Reset();

private:
    // The labels as wide as the widest of them, the values in what is left beside the picture.
    void PlaceFigures();

    Context& ctx_;
    CColorStatic* stepsLabel_;
    CColorStatic* steps_;
    CColorStatic* distanceLabel_;
    CColorStatic* distance_;
    CColorStatic* timeLabel_;
    CColorStatic* time_;
    CColorStatic* kcalLabel_;
    CColorStatic* kcal_;
    QPushButton* reset_;
    QLabel* picture_;
};
