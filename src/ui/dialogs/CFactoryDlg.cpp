/*
 * Runs the factory setup screen: a date and time display updated each second, a count of watches
 * set up, a coloured status line, and controls for the optional pre-copy folder and the setup
 * stage. Showing the dialog calls BeginRun, which puts the context into factory mode and routes
 * its watch events to OnWatchEvent. Hiding or destroying the dialog calls EndRun, which undoes
 * both and drops the main window's stay-on-top flag. Each watch event either shows the idle state
 * or calls SetUpFactoryWatch with the chosen stage and, when pre-copy is on, the folder. The
 * pre-copy choice and the folder are kept in the settings file.
 */
#include "ui/dialogs/CFactoryDlg.h"

#include "app/Context.h"
#include "app/SettingKeys.h"
#include "platform/Clock.h"
#include "platform/Host.h"
#include "text/NewMessages.h"
#include "ui/AccessibleNames.h"
#include "ui/DialogUnits.h"
#include "ui/ProgramFonts.h"
#include "ui/TextRoom.h"
#include "ui/pages/PageControls.h"
#include "ui/widgets/CLedDigits.h"
#include "ui/widgets/CSolidStatic.h"
#include "watch/FactorySetup.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kMsgCaption = 105;
constexpr int kMsgIdle = 106;
constexpr int kMsgSetupOk = 108;
constexpr int kMsgSetupFailed = 109;
constexpr int kMsgPreCopy = 112;
constexpr int kMsgChooseFolder = 113;

constexpr int kTimerPeriodMs = 1000;
constexpr std::size_t kPathCapacity = 511; // 510 characters and the terminator

const QColor kDisplayBackground{236, 233, 216};
const QColor kSegments{20, 150, 20};
const QColor kIdleBlue{0, 0, 200};
const QColor kSuccessGreen{0, 180, 0};
const QColor kFailureRed{250, 10, 10};
const QColor kStatusText{255, 255, 255};

struct StageButton {
    int Id;
    int Message;
    FactoryStage Stage;
    QRect Where; // dialog units
};
// Each entry's Stage doubles as its radio button's id in stages_, so
// button(static_cast<int>(stage)) finds the button, and the idToggled handler turns the id back
// into a stage.
const StageButton kStageButtons[] = {
    {2032, msg::kStageSet, FactoryStage::Set, {54, 166, 76, 12}},
    {2033, msg::kStageCheck, FactoryStage::Check, {132, 166, 84, 12}},
    {2034, msg::kStageCheckPattern, FactoryStage::CheckPattern, {218, 166, 154, 12}},
};

QRect Units(const QRect& r) {
    return DialogRect(r.x(), r.y(), r.width(), r.height());
}

// Fills a printf-style format with three ints: "%02d:%02d:%02d" with 9, 5 and 3 gives "09:05:03".
QString Digits(const char* format, int a, int b, int c) {
    return QString::asprintf(format, a, b, c);
}

// The model code of the watch being set up, or a single blank.
QString ModelText(const Context& ctx) {
    return ctx.watch.ModelCode.empty() ? QStringLiteral(" ")
                                       : QString::fromLatin1(ctx.watch.ModelCode);
}

// Only watches of the K8 or J5 family get the pre-copy row; for any other watch, BeginRun hides
// the row and disables the check box.
bool OffersPreCopy(const Context& ctx) {
    return IsFamily(ctx.watch, "K8") || IsFamily(ctx.watch, "J5");
}

} // namespace

CFactoryDlg::CFactoryDlg(Context& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(DialogRect(0, 0, 380, 186).size());

    date_ = MakeControl<CLedDigits>(this, 1406, DialogRect(8, 8, 180, 30));
    time_ = MakeControl<CLedDigits>(this, 1407, DialogRect(8, 42, 180, 30));
    for (CLedDigits* display : {date_, time_}) {
        display->SetBackgroundColor(kDisplayBackground);
        display->SetSegmentColor(kSegments);
    }
    count_ = MakeLabel(this, 1408, "0", DialogRect(196, 8, 176, 40), Qt::AlignHCenter);
    QFont countFont = NamedFont("Arial");
    countFont.setPointSize(28);
    count_->setFont(countFont);
    Paint(count_, QColor(0, 0, 150), true);
    model_ = MakeLabel(this, 1409, " ", DialogRect(196, 52, 176, 20), Qt::AlignHCenter);
    Paint(model_, QColor(0, 0, 150), true);

    status_ = MakeControl<CSolidStatic>(this, 1278, DialogRect(8, 78, 364, 58));
    // Centred and word-wrapped: the longer languages need two lines at this size.
    status_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    status_->setAutoFillBackground(true);
    status_->SetTextColor(kStatusText, false);
    status_->SetBold(true, false);
    status_->SetFont("Arial", 24, false);
    // A text too long for two lines at this size (Japanese writes no blanks to break at) is
    // drawn smaller rather than broken inside a word.
    status_->SetShrinkToFit(12);
    // A little of the blue stays around the text.
    status_->setContentsMargins(6, 2, 6, 2);

    preCopy_ = MakeControl<QCheckBox>(this, 1500, DialogRect(8, 144, 84, 12));
    chooseButton_ = MakeControl<QPushButton>(this, 1502, DialogRect(94, 142, 60, 15));
    chooseButton_->setAutoDefault(false);
    folder_ = MakeControl<QLineEdit>(this, 2005, DialogRect(158, 143, 214, 13));
    folder_->setReadOnly(true);

    stageLabel_ = new QLabel(Msg(ctx_, msg::kK8aOnly), this);
    stageLabel_->setGeometry(DialogRect(8, 166, 44, 12));
    stageLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    stages_ = new QButtonGroup(this);
    for (const StageButton& stage : kStageButtons) {
        auto* button = MakeControl<QRadioButton>(this, stage.Id, Units(stage.Where));
        button->setText(Msg(ctx_, stage.Message));
        stages_->addButton(button, static_cast<int>(stage.Stage));
    }
    stages_->button(static_cast<int>(stage_))->setChecked(true);
    // The stage follows the buttons at once, so a watch plugged in after a click is handled
    // with the stage the dialog shows.
    connect(stages_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            stage_ = static_cast<FactoryStage>(id);
    });

    connect(preCopy_, &QCheckBox::clicked, this, &CFactoryDlg::OnPreCopyClicked);
    connect(chooseButton_, &QPushButton::clicked, this, &CFactoryDlg::OnChooseFolder);

    // The default chooser opens a folder-only dialog titled with the pre-copy message;
    // SetFolderChooser replaces it.
    chooseFolder_ = [this](QWidget* owner, const QString& start) {
        return QFileDialog::getExistingDirectory(owner, Msg(ctx_, kMsgPreCopy), start,
                                                 QFileDialog::ShowDirsOnly);
    };

    // The timer is started in BeginRun and stopped in EndRun, so the clock ticks once a second
    // only during a run.
    timer_ = new QTimer(this);
    timer_->setInterval(kTimerPeriodMs);
    connect(timer_, &QTimer::timeout, this, &CFactoryDlg::ShowDateTime);
}

CFactoryDlg::~CFactoryDlg() {
    EndRun();
}

void CFactoryDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only show and hide events that the program causes itself start and end a run; spontaneous
    // ones from the window system, such as minimising and restoring, leave factory mode and the
    // count as they are.
    if (!event->spontaneous())
        BeginRun();
}

void CFactoryDlg::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        EndRun();
}

void CFactoryDlg::keyPressEvent(QKeyEvent* event) {
    // Enter closes the dialog, as Escape and the close box do.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CFactoryDlg::BeginRun() {
    // running_ makes both calls idempotent: a second BeginRun without an EndRun changes nothing,
    // and the destructor's EndRun does nothing once hiding has already ended the run.
    if (running_)
        return;
    running_ = true;
    // A watch plugged in already is set up only after it has been plugged in again.
    CloseFactoryDevice(ctx_);
    ctx_.factoryMode = true;
    // The context now calls into this dialog on each watch event; EndRun sets the hook back to
    // nullptr, so nothing calls the captured this after the run.
    ctx_.factoryWatchEvent = [this] { OnWatchEvent(); };

    busy_ = false;
    doneCount_ = 0;
    setWindowTitle(Msg(ctx_, kMsgCaption));
    Relabel(count_, QStringLiteral("0"));
    ShowDateTime();
    ShowIdle();
    preCopy_->setText(Msg(ctx_, kMsgPreCopy));
    chooseButton_->setText(Msg(ctx_, kMsgChooseFolder));
    // Every text is set again on each run before PlaceRows, because the rows are sized to the
    // texts they hold.
    NameFactoryControls(*this);
    stageLabel_->setText(Msg(ctx_, msg::kK8aOnly));
    for (const StageButton& stage : kStageButtons)
        stages_->button(static_cast<int>(stage.Stage))->setText(Msg(ctx_, stage.Message));

    PlaceRows();

    const bool offered = OffersPreCopy(ctx_);
    for (QWidget* control : {static_cast<QWidget*>(preCopy_), static_cast<QWidget*>(chooseButton_),
                             static_cast<QWidget*>(folder_)})
        control->setVisible(offered);
    preCopy_->setEnabled(offered);
    // The folder and the check state come back from the settings file; EnableFolderControls then
    // enables the button and the path box to match the check box.
    folder_->setText(
        QString::fromStdString(ctx_.settingsFile.ReadText(keys::PreCopyPath, "", kPathCapacity)));
    preCopy_->setChecked(ctx_.settingsFile.ReadInt(keys::PreCopyEnable, 0) != 0);
    EnableFolderControls();
    stages_->button(static_cast<int>(stage_))->setChecked(true);

    KeepMainWindowOnTop(true);
    timer_->start();
}

void CFactoryDlg::EndRun() {
    if (!running_)
        return;
    running_ = false;
    timer_->stop();
    ctx_.factoryMode = false;
    ctx_.factoryWatchEvent = nullptr;
    KeepMainWindowOnTop(false);
}

void CFactoryDlg::PlaceRows() {
    const int gap = DialogUnitsToPixelsX(2);
    // The folder box takes what the check box and its button leave of the row.
    const int folderLeft = PlaceInRow({preCopy_, chooseButton_}, gap) + gap;
    QRect folder = DesignedRect(*folder_);
    folder.setLeft(std::max(folder.left(), folderLeft));
    folder_->setGeometry(folder);
    PlaceInRow({stageLabel_, stages_->button(static_cast<int>(FactoryStage::Set)),
                stages_->button(static_cast<int>(FactoryStage::Check)),
                stages_->button(static_cast<int>(FactoryStage::CheckPattern))},
               gap);
}

void CFactoryDlg::KeepMainWindowOnTop(bool onTop) {
    // Turning the flag on takes the parent's top-level window. Turning it off takes only the
    // window remembered in onTopWindow_, so a window that stayed on top by its own choice, or one
    // already destroyed (the QPointer then reads null), is left alone.
    QWidget* main =
        onTop ? (parentWidget() ? parentWidget()->window() : nullptr) : onTopWindow_.data();
    if (!main || (onTop && main->windowFlags().testFlag(Qt::WindowStaysOnTopHint)))
        return; // none, or on top already by its own choice: left as it is
    const bool shown = main->isVisible();
    main->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    // Changing a window's flags may hide it.
    if (shown && !main->isVisible())
        main->show();
    onTopWindow_ = onTop ? main : nullptr;
}

void CFactoryDlg::ShowDateTime() {
    LocalTime now = ctx_.clock.Now();
    date_->SetText(Digits("%04d-%02d-%02d", now.Year, now.Month, now.Day));
    time_->SetText(Digits("%02d:%02d:%02d", now.Hour, now.Minute, now.Second));
}

void CFactoryDlg::ShowStatus(int message, const QColor& background) {
    // The colour is given both to the control and to its palette's Window role; because
    // autoFillBackground is on, Qt fills the background from that role.
    status_->SetBackgroundColor(background, false);
    QPalette palette = status_->palette();
    palette.setColor(QPalette::Window, background);
    status_->setPalette(palette);
    status_->setText(Msg(ctx_, message));
    status_->update();
}

void CFactoryDlg::ShowIdle() {
    ShowStatus(kMsgIdle, kIdleBlue);
    Relabel(model_, QStringLiteral(" "));
}

void CFactoryDlg::OnWatchEvent() {
    // With no watch ready, the idle state is shown and busy_ is cleared, so the next device change
    // can start a setup.
    if (!FactoryWatchReady(ctx_)) {
        ShowIdle();
        busy_ = false;
        return;
    }
    if (busy_)
        return; // a device change in the middle of a setup
    // busy_ stays set from here until the result is shown, so a call made while this one is still
    // running returns early instead of starting a second setup.
    busy_ = true;
    Relabel(model_, ModelText(ctx_));
    // The model code is shown before the setup starts, and the host gets a chance to process
    // pending messages; readiness is then checked again.
    ctx_.host.PumpMessages();
    if (!FactoryWatchReady(ctx_)) {
        // Pulled out while the display caught up: nothing was written.
        ShowIdle();
        busy_ = false;
        return;
    }

    std::filesystem::path copyFolder;
    // The folder is handed over only when pre-copy is checked and a path is set; otherwise
    // copyFolder stays an empty path.
    if (preCopy_->isChecked() && !folder_->text().isEmpty())
        copyFolder = folder_->text().toStdString();
    FactorySetupResult result = SetUpFactoryWatch(ctx_, stage_, copyFolder);
    if (result.Success) {
        ++doneCount_;
        Relabel(count_, QString::number(doneCount_));
        ShowStatus(kMsgSetupOk, kSuccessGreen);
    } else {
        ShowStatus(kMsgSetupFailed, kFailureRed);
        // A failure reason, when one is given, goes to the host's status line with a leading
        // blank.
        if (!result.Failure.empty())
            ctx_.host.SetStatus(QString::fromStdString(" " + result.Failure).toStdU16String());
    }
    busy_ = false;
}

void CFactoryDlg::OnPreCopyClicked() {
    ctx_.settingsFile.WriteInt(keys::PreCopyEnable, preCopy_->isChecked() ? 1 : 0);
    EnableFolderControls();
}

void CFactoryDlg::EnableFolderControls() {
    chooseButton_->setEnabled(preCopy_->isChecked());
    folder_->setEnabled(preCopy_->isChecked());
}

void CFactoryDlg::OnChooseFolder() {
    const QString start = folder_->text().isEmpty() ? QDir::rootPath() : folder_->text();
    const QString chosen = chooseFolder_ ? chooseFolder_(this, start) : QString();
    if (chosen.isEmpty())
        return; // cancelled: the folder stays
    // The folder is stored with native separators, so the box and the settings file hold the same
    // string.
    folder_->setText(QDir::toNativeSeparators(chosen));
    ctx_.settingsFile.WriteText(keys::PreCopyPath, folder_->text().toStdString());
}
