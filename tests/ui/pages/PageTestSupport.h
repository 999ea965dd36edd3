#pragma once

// What the window tests share besides the application object: a host that hands page messages
// back to the page, and a stand-in for the user who answers modal windows.

#include "sim/RecordingHost.h"
#include "ui/pages/CPageDlg.h"

#include <QApplication>
#include <QTimer>
#include <functional>

// The tab control's part: every page message the code under test sends reaches `page` too.
class PageHost : public RecordingHost {
public:
    void NotifyPages(PageMessage message) override {
        RecordingHost::NotifyPages(message);
        if (page)
            page->OnPageMessage(message);
    }
    CPageDlg* page = nullptr;
};

// While it lives, hands each modal window that opens to `answer`, which must close it, as the
// user would; polled, since a modal window runs its own event loop.
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(QWidget*)> answer) {
        QObject::connect(&timer_, &QTimer::timeout, [answer = std::move(answer)] {
            if (QWidget* modal = QApplication::activeModalWidget())
                answer(modal);
        });
        timer_.start(10);
    }

private:
    QTimer timer_;
};
