// Linked into a window program, this ends the program as soon as the first frame of its window
// has been painted, so that StartupBench can time a start-up and read its peak memory in a fresh
// process for every sample. Nothing in the program itself changes: the hook is installed when
// the application object is made.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Exit status of a window that never painted: the benchmark fails the sample.
constexpr int kNeverPainted = 3;
constexpr int kPatienceMs = 20000;

// What the resident memory is made of at the first frame (heap and other anonymous pages against
// mapped files: libraries, fonts, caches), copied where the benchmark asks for it. Plain system
// calls and a buffer on the stack, so the copy adds no pages of its own to the peak it reports.
void CopyMemoryMakeUp() {
    const char* target = std::getenv("WALKABOUT_STARTUP_MEMORY");
    if (target == nullptr || *target == '\0')
        return;
    const int in = ::open("/proc/self/smaps_rollup", O_RDONLY);
    const int out = ::open(target, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    char buffer[4096];
    ssize_t got = 0;
    while (in >= 0 && out >= 0 && (got = ::read(in, buffer, sizeof buffer)) > 0)
        if (::write(out, buffer, static_cast<size_t>(got)) != got)
            break;
    if (in >= 0)
        ::close(in);
    if (out >= 0)
        ::close(out);
}

class FirstPaintExit : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->isWindow()) {
                seen_ = true;
                // Queued, so the window and its children finish painting and the frame is
                // flushed before the process ends; _exit skips the tear-down nobody waits for.
                QMetaObject::invokeMethod(
                    this,
                    [widget] {
                        CopyMemoryMakeUp();
                        // The frame itself, for comparing what two builds show.
                        if (const char* grab = std::getenv("WALKABOUT_STARTUP_GRAB"))
                            widget->grab().save(QString::fromLocal8Bit(grab), "PNG");
                        std::fflush(nullptr);
                        ::_exit(0);
                    },
                    Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    bool seen_ = false;
};

void InstallFirstPaintExit() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new FirstPaintExit(app));
    QTimer::singleShot(kPatienceMs, [] { ::_exit(kNeverPainted); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFirstPaintExit)
