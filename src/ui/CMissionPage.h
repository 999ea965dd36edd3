#pragma once

#include "ui/CPageDlg.h"

struct Context;

// The mission tab: two goals, A and B, each with its kind, target, progress and running time.
class CMissionPage : public CPageDlg {
    Q_OBJECT
public:
    explicit CMissionPage(Context& ctx, QWidget* parent = nullptr);

    void OnPageMessage(PageMessage message) override;

private:
    Context& ctx_;
};
