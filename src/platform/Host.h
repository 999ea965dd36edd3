#pragma once

#include <filesystem>
#include <string>

// The window messages of the program; the values are those the pages have always used.
enum class PageMessage : int {
    Update = 0x6C,       // the watch or the stored data changed: show the current data
    Refresh = 0x6D,      // texts, units or values changed: take every text and value again
    CalendarPick = 0x72, // the calendar date changed: the report page reloads
};

// How the core speaks to the user and to the pages. The desktop program answers with its
// window; the command-line program with its streams; tests with a recorder.
class Host {
public:
    virtual ~Host() = default;

    // A question with Yes and No; true for Yes.
    virtual bool AskYesNo(const std::u16string& title, const std::u16string& text) = 0;
    virtual void ShowMessage(const std::u16string& text) = 0;
    // The one line on the main window that tells what is going on.
    virtual void SetStatus(const std::u16string& text) = 0;
    // The label that names the watch found (or says none is).
    virtual void SetDiskLabel(const std::u16string& text) = 0;
    // Lets waiting window messages run (timers, redraws, device changes) without waiting.
    virtual void PumpMessages() = 0;
    // Sent to every page, in page order, before returning.
    virtual void NotifyPages(PageMessage message) = 0;
    // Starts a program directly, without a shell and without arguments.
    virtual bool StartProgram(const std::filesystem::path& program) = 0;
    // The report page must read the month files again before it shows them.
    virtual void MarkReportStale() {}
    // How far a long collection has come: `done` of `total` steps (day files, blocks).
    virtual void ReportProgress(int done, int total) {
        (void)done;
        (void)total;
    }
};
