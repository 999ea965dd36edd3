/*
 * Carries the core's requests to the Qt desktop. Questions and notices become modal boxes over the
 * attached main window; status and disk-label texts go to its labels; page messages go through it
 * to the tabs. Until Attach gives a window, the status, label, page and report calls do nothing.
 */
#include "ui/QtHost.h"

#include "platform/StartProgram.h"
#include "ui/CMainDlg.h"
#include "ui/dialogs/CYesNoDlg.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace {

QString Q(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

} // namespace

bool QtHost::AskYesNo(const std::u16string& title, const std::u16string& text) {
    CYesNoDlg box(Q(title), Q(text), window_);
    // Only the dialog's yes result answers yes; any other way of closing it answers no.
    return box.exec() == CYesNoDlg::kYes;
}

void QtHost::ShowMessage(const std::u16string& text) {
    // Without a window the box has no parent and an empty title.
    QMessageBox::information(window_, window_ ? window_->windowTitle() : QString(), Q(text));
}

void QtHost::SetStatus(const std::u16string& text) {
    if (window_)
        window_->SetStatusText(Q(text));
}

void QtHost::SetDiskLabel(const std::u16string& text) {
    if (window_)
        window_->SetDiskLabelText(Q(text));
}

void QtHost::PumpMessages() {
    // Handles the pending events and returns, so long work in the core keeps the window answering.
    QCoreApplication::processEvents();
}

void QtHost::NotifyPages(PageMessage message) {
    if (!window_)
        return;
    window_->SendToPages(message);
    // A refresh is the main window's too: its caption and disk label in the current texts.
    if (message == PageMessage::Refresh)
        window_->RefreshWindow();
}

void QtHost::MarkReportStale() {
    if (window_)
        window_->MarkReportStale();
}

bool QtHost::StartProgram(const std::filesystem::path& program) {
    return StartProgramDirectly(program);
}
