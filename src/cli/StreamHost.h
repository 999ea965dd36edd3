#pragma once

#include "platform/Host.h"

#include <functional>

// The command-line program's answer to the core: status lines and messages go to standard
// error as UTF-8 lines, questions are answered as the command line said.
class StreamHost : public Host {
public:
    bool AskYesNo(const std::u16string& title, const std::u16string& text) override;
    void ShowMessage(const std::u16string& text) override;
    void SetStatus(const std::u16string& text) override;
    void SetDiskLabel(const std::u16string&) override {}
    void PumpMessages() override {
        if (onPump)
            onPump();
    }
    void NotifyPages(PageMessage) override {}
    bool StartProgram(const std::filesystem::path& program) override;
    void ReportProgress(int done, int total) override;

    bool answerYes = false;
    bool showProgress = false;
    std::function<void()> onPump;
};
