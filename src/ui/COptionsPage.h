#pragma once

#include "ui/CPageDlg.h"

#include <functional>

struct Context;

// The options tab: the language, confirmation, log, external tool and movement filter.
class COptionsPage : public CPageDlg {
    Q_OBJECT
public:
    explicit COptionsPage(Context& ctx, QWidget* parent = nullptr);

    void OnPageMessage(PageMessage message) override;

    // Switches every window to a language; the main window provides it.
    void SetLanguageSelector(std::function<void(int)> select) {
        selectLanguage_ = std::move(select);
    }

private:
    Context& ctx_;
    std::function<void(int)> selectLanguage_;
};
