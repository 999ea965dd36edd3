/*
 * A Host for tests that records every question, message, status, page notification, program start,
 * progress report and stale mark in public fields, and answers questions with answer. Tests set
 * answer and onPump before running the core and read the fields afterwards.
 */
#pragma once

#include "platform/Host.h"

#include <functional>
#include <string>
#include <vector>

// A host that answers as the test says and remembers what the core told the user.
class RecordingHost : public Host {
public:
    bool AskYesNo(const std::u16string& title, const std::u16string& text) override {
        // Title and text are stored joined by '|', so one string shows both.
        questions.push_back(title + u"|" + text);
        return answer;
    }
    void ShowMessage(const std::u16string& text) override { messages.push_back(text); }
    void SetStatus(const std::u16string& text) override { statuses.push_back(text); }
    void SetDiskLabel(const std::u16string& text) override { diskLabel = text; }
    void PumpMessages() override {
        // The count rises before onPump runs, so the callback sees its own pump counted.
        ++pumps;
        if (onPump)
            onPump();
    }
    void NotifyPages(PageMessage message) override { pageMessages.push_back(message); }
    // Nothing is started; the path is recorded and success reported.
    bool StartProgram(const std::filesystem::path& program) override {
        started.push_back(program);
        return true;
    }

    void MarkReportStale() override { ++staleMarks; }
    void ReportProgress(int done, int total) override { progress.emplace_back(done, total); }

    bool answer = true;
    int staleMarks = 0;
    std::vector<std::pair<int, int>> progress;
    std::vector<std::u16string> questions, messages, statuses;
    std::u16string diskLabel;
    std::vector<PageMessage> pageMessages;
    std::vector<std::filesystem::path> started;
    int pumps = 0;
    std::function<void()> onPump; // runs inside PumpMessages, as a nested window message would
};
