#pragma once

#include "ui/CPageDlg.h"

struct Context;

// The maintenance tab: the watch settings the user controls, Time Set and Check Watch.
class CMaintainPage : public CPageDlg {
    Q_OBJECT
public:
    explicit CMaintainPage(Context& ctx, QWidget* parent = nullptr);

    void OnPageMessage(PageMessage message) override;

private:
    Context& ctx_;
};
