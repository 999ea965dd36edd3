#pragma once

#include "platform/Host.h"

class CMainDlg;

// The desktop program's answer to the core: its message boxes, the main window's status line
// and disk label, and Qt's event loop for pumping.
class QtHost : public Host {
public:
    void Attach(CMainDlg* window) { window_ = window; }

    bool AskYesNo(const std::u16string& title, const std::u16string& text) override;
    void ShowMessage(const std::u16string& text) override;
    void SetStatus(const std::u16string& text) override;
    void SetDiskLabel(const std::u16string& text) override;
    void PumpMessages() override;
    void NotifyPages(PageMessage message) override;
    bool StartProgram(const std::filesystem::path& program) override;
    void MarkReportStale() override;

private:
    CMainDlg* window_ = nullptr;
};
