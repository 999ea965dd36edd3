#include "ui/CMainDlg.h"

#include "app/Context.h"
#include "platform/Clock.h"
#include "ui/DialogUnits.h"

#include "platform/Drives.h"
#include "platform/ScsiTransport.h"
#include "watch/Discovery.h"

#include <QLabel>
#include <QSocketNotifier>
#include <QTabWidget>
#include <QTimer>

namespace {

constexpr const char16_t* kVersion = u"5.113 (QLN)\t  2017/06/12";
constexpr int kTabTitleMessages[] = {23, 24, 25, 26, 59, 99};
constexpr int kNoWatchMessage = 77;

QString Msg(Context& ctx, int index) {
    return QString::fromUtf16(GetMsg(ctx, index));
}

QLabel* MakeLabel(QWidget* parent, const QString& text, QRect where, Qt::Alignment align) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(where);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

} // namespace

CMainDlg::CMainDlg(Context& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setFixedSize(DialogRect(0, 0, 665, 320).size());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(Caption());

    tabs_ = new QTabWidget(this);
    tabs_->setGeometry(DialogRect(14, 5, 456, 298));
    for (int message : kTabTitleMessages)
        tabs_->addTab(new QWidget(tabs_), Msg(ctx_, message));

    status_ = MakeLabel(this, QString(), DialogRect(14, 309, 456, 8), Qt::AlignLeft);
    diskLabel_ =
        MakeLabel(this, Msg(ctx_, kNoWatchMessage), DialogRect(469, 7, 194, 17), Qt::AlignHCenter);
    clock_ = MakeLabel(this, "00:00:00", DialogRect(476, 290, 183, 13), Qt::AlignHCenter);
    for (QLabel* label : {diskLabel_, clock_}) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        label->setStyleSheet("color: rgb(0, 0, 150)");
    }

    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &CMainDlg::OnTimer);
    timer->start(500);
    ShowClock();

    int changes = ctx_.drives.ChangeDescriptor();
    if (changes >= 0) {
        auto* notifier = new QSocketNotifier(changes, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &CMainDlg::OnDrivesChanged);
    } else {
        pollDrives_ = true;
    }
    // A watch already plugged in is found half a second after the window opens.
    QTimer::singleShot(500, this, [this] { ScanForWatch(ctx_); });
}

void CMainDlg::closeEvent(QCloseEvent* event) {
    if (ctx_.watch.Device >= 0)
        ctx_.scsi.Close(ctx_.watch.Device);
    ctx_.watch.Device = -1;
    ctx_.watch.DriveLetter = 0;
    QDialog::closeEvent(event);
}

void CMainDlg::OnTimer() {
    ShowClock();
    if (tick_)
        tick_();
    if (pollDrives_)
        OnDrivesChanged();
}

void CMainDlg::OnDrivesChanged() {
    for (const DriveChange& change : ctx_.drives.TakeChanges())
        HandleDriveChange(ctx_, change);
}

QString CMainDlg::Caption() const {
    return QString("Kx serial %1, Ver %2").arg(Msg(ctx_, 0), QString::fromUtf16(kVersion));
}

// A text on a transparent label is replaced by hiding the label, setting it and showing it.
void CMainDlg::SetStatusText(const QString& text) {
    status_->hide();
    status_->setText(text);
    status_->show();
}

void CMainDlg::SetDiskLabelText(const QString& text) {
    diskLabel_->hide();
    diskLabel_->setText(text);
    diskLabel_->show();
}

void CMainDlg::ShowClock() {
    LocalTime now = ctx_.clock.Now();
    if (now.Hour == lastHour_ && now.Minute == lastMinute_)
        return;
    lastHour_ = now.Hour;
    lastMinute_ = now.Minute;
    clock_->setText(QString::asprintf("%02d:%02d", now.Hour, now.Minute));
}
