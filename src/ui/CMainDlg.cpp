#include "ui/CMainDlg.h"

#include "app/Context.h"
#include "app/SettingKeys.h"
#include "platform/Clock.h"
#include "platform/Drives.h"
#include "platform/ScsiTransport.h"
#include "text/Format.h"
#include "ui/AccessibleNames.h"
#include "ui/DialogUnits.h"
#include "ui/Pictures.h"
#include "ui/ProgramFonts.h"
#include "ui/TextRoom.h"
#include "ui/pages/CCareerPage.h"
#include "ui/pages/CMaintainPage.h"
#include "ui/pages/CMissionPage.h"
#include "ui/pages/COptionsPage.h"
#include "ui/pages/CPersonalPage.h"
#include "ui/pages/CReportPage.h"
#include "ui/pages/PageControls.h"
#include "ui/widgets/CPageTabCtrl.h"
#include "watch/Discovery.h"
#include "watch/WatchFiles.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QSocketNotifier>
#include <QTimer>

namespace {

constexpr const char16_t* kVersion = u"5.113 (QLN)\t  2017/06/12";
constexpr int kTabTitleMessages[] = {23, 24, 25, 26, 59, 99};
constexpr int kProductMessage = 0;
constexpr int kNoWatchMessage = 77;
const QColor kLabelBlue(0, 0, 150);

} // namespace

CMainDlg::CMainDlg(Context& ctx, QWidget* parent) : CPageDlg(parent), ctx_(ctx) {
    LoadBackground(pictures::MainBackground);
    SetBackgroundMode(Stretch);
    setFixedSize(DialogRect(0, 0, 665, 320).size());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(ProgramIcon());
    setWindowTitle(Caption());
    toolkitTexts_.Select(ctx_.appSettings.Language);
    UseLanguageFonts(ctx_.appSettings.Language);
    // A new window knows no watch yet and holds only the reset watch settings.
    ctx_.factoryMode = false;
    ResetWatchSettings(ctx_);
    // The hour mode and fine-tune last sent to a watch are offered again.
    ctx_.watchSettings.HourMode = ctx_.appSettings.HourMode;
    ctx_.watchSettings.FineTune = ctx_.appSettings.FineTune;
    ctx_.watchSettings.LedControl = false;
    ctx_.watchSettings.LedFromHour = 8;
    ctx_.watchSettings.LedToHour = 18;

    tabs_ = new CPageTabCtrl(this);
    tabs_->setObjectName("1285");
    tabs_->setGeometry(DialogRect(14, 5, 456, 298));
    status_ = MakeLabel(this, 1278, QString(), DialogRect(14, 309, 456, 8), Qt::AlignLeft);
    diskLabel_ =
        MakeLabel(this, 1323, "< No Disk >", DialogRect(469, 7, 194, 17), Qt::AlignHCenter);
    watchPicture_ = new QLabel(this);
    watchPicture_->setGeometry(DialogRect(476, 28, 183, 142));
    watchPicture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The watch picture at its own size from its top-left corner, cut to the control.
    watchPicture_->setPixmap(Picture(pictures::Watch));
    calendar_ = new QCalendarWidget(this);
    calendar_->setObjectName("1270");
    calendar_->setGeometry(DialogRect(476, 171, 183, 118));
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Today as the program's clock tells it, so a simulated day is the day shown.
    calendar_->setLocale(ProgramLocale(ctx_.appSettings.Language));
    LocalTime today = ctx_.clock.Now();
    calendar_->setSelectedDate(QDate(today.Year, today.Month, today.Day));
    clock_ = MakeLabel(this, 1310, "00:00:00", DialogRect(476, 290, 183, 13), Qt::AlignHCenter);

    // The disk label counts as showing "no watch" until a collection names one.
    diskLabel_->setText(Msg(ctx_, kNoWatchMessage));
    QFont clockFont = NamedFont("Arial");
    int h = clock_->height();
    clockFont.setPointSize(std::max(1, (3 * h / 4) * 4 / 5));
    clock_->setFont(clockFont);
    Paint(clock_, kLabelBlue, true);
    Paint(diskLabel_, kLabelBlue, true);

    auto* options = new COptionsPage(ctx_);
    options->SetLanguageSelector([this](int language) { SelectLanguage(language); });
    CPageDlg* pages[] = {new CReportPage(ctx_),   new CCareerPage(ctx_),   new CMissionPage(ctx_),
                         new CPersonalPage(ctx_), new CMaintainPage(ctx_), options};
    for (int tab = 0; tab < 6; ++tab)
        tabs_->AddPage(pages[tab], Msg(ctx_, kTabTitleMessages[tab]));
    tabs_->ShowStartPage(ctx_.appSettings);
    NameControls();

    OnCalendarChanged();
    connect(calendar_, &QCalendarWidget::selectionChanged, this, &CMainDlg::OnCalendarChanged);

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

QString CMainDlg::Caption() const {
    return QString::fromStdU16String(
        FormatText(u"Kx serial %s, Ver %s", {Arg(GetMsg(ctx_, kProductMessage)), Arg(kVersion)}));
}

void CMainDlg::SendToPages(PageMessage message) {
    tabs_->SendPageMessage(message);
}

void CMainDlg::MarkReportStale() {
    if (auto* report = dynamic_cast<CReportPage*>(tabs_->Page(0)))
        report->MarkStale();
}

void CMainDlg::RefreshWindow() {
    setWindowTitle(Caption());
    ShowCalendarInLanguage();
    const WatchState& w = ctx_.watch;
    if (w.DriveLetter == '*')
        SetDiskLabelText(QString::fromStdU16String(
            FormatText(u"%S %s", {Narrow(w.ModelCode), Arg(GetMsg(ctx_, kProductMessage))})));
    else if (w.DriveLetter)
        SetDiskLabelText(QString::fromStdU16String(
            FormatText(u"%S %s (%c:)", {Narrow(w.ModelCode), Arg(GetMsg(ctx_, kProductMessage)),
                                        Arg(w.DriveLetter)})));
    else
        SetDiskLabelText(Msg(ctx_, kNoWatchMessage));
}

void CMainDlg::RelabelTabs() {
    // The K8 family keeps these labels too: the strip has six tabs.
    for (int tab = 0; tab < tabs_->Count(); ++tab)
        tabs_->SetTabText(tab, Msg(ctx_, kTabTitleMessages[tab]));
    NameControls();
}

void CMainDlg::NameControls() {
    for (int tab = 0; tab < tabs_->Count(); ++tab)
        NamePageControls(*tabs_->Page(tab), tab, tabs_->TabText(tab));
    NameWindowControls(*this);
}

// A locale whose weeks start on another day moves every date to another cell, but the toolkit
// leaves the highlight on its old cell: the selected day is chosen anew, without a pick.
void CMainDlg::ShowCalendarInLanguage() {
    QLocale locale = ProgramLocale(ctx_.appSettings.Language);
    if (calendar_->locale() == locale)
        return;
    const QDate selected = calendar_->selectedDate();
    QSignalBlocker quiet(calendar_);
    calendar_->setLocale(locale);
    calendar_->setSelectedDate(selected.addDays(selected.day() > 1 ? -1 : 1));
    calendar_->setSelectedDate(selected);
}

void CMainDlg::SelectLanguage(int language) {
    ctx_.appSettings.Language = language;
    toolkitTexts_.Select(language);
    UseLanguageFonts(language);
    SendToPages(PageMessage::Refresh);
    RefreshWindow();
    RelabelTabs();
    // Written last: every window already shows the new language.
    ctx_.settingsFile.WriteInt(keys::Language, language);
}

// A text on a transparent label is replaced by hiding the label, setting it and showing it.
void CMainDlg::SetStatusText(const QString& text) {
    status_->hide();
    // A line longer than the status line (what to do when a watch cannot be reached, say) ends
    // in an ellipsis and is shown whole when the pointer rests on it.
    QString shown = status_->fontMetrics().elidedText(text, Qt::ElideRight, status_->width());
    status_->setText(shown);
    // As tall as the language's font draws the line, on the same row.
    FitText(*status_);
    status_->setToolTip(shown == text ? QString() : text);
    status_->show();
}

void CMainDlg::SetDiskLabelText(const QString& text) {
    diskLabel_->hide();
    diskLabel_->setText(text);
    FitText(*diskLabel_);
    diskLabel_->show();
}

void CMainDlg::closeEvent(QCloseEvent* event) {
    if (ctx_.watch.Device >= 0)
        ctx_.scsi.Close(ctx_.watch.Device);
    ctx_.watch.Device = -1;
    ctx_.watch.DriveLetter = 0;
    CPageDlg::closeEvent(event);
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

void CMainDlg::OnCalendarChanged() {
    QDate date = calendar_->selectedDate();
    ctx_.selectedDate = {date.year(), date.month(), date.dayOfWeek() % 7, date.day()};
    SendToPages(PageMessage::CalendarPick);
}

void CMainDlg::ShowClock() {
    LocalTime now = ctx_.clock.Now();
    if (now.Hour == lastHour_ && now.Minute == lastMinute_)
        return;
    lastHour_ = now.Hour;
    lastMinute_ = now.Minute;
    clock_->hide();
    clock_->setText(QString::asprintf("%02d:%02d", now.Hour, now.Minute));
    clock_->show();
}
