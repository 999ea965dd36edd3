#pragma once

#include "ui/CPageDlg.h"

struct Context;

// The personal tab: birthday, height, weight, step length and the unit system.
class CPersonalPage : public CPageDlg {
    Q_OBJECT
public:
    explicit CPersonalPage(Context& ctx, QWidget* parent = nullptr);

    void OnPageMessage(PageMessage message) override;

private:
    Context& ctx_;
};
