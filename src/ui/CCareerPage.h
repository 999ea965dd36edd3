#pragma once

#include "ui/CPageDlg.h"

struct Context;

// The career tab: the totals of every step collected so far, and their reset.
class CCareerPage : public CPageDlg {
    Q_OBJECT
public:
    explicit CCareerPage(Context& ctx, QWidget* parent = nullptr);

    void OnPageMessage(PageMessage message) override;

private:
    Context& ctx_;
};
