#include "ui/pages/CMissionPage.h"

#include "app/Context.h"
#include "data/CollectionWorkflow.h"
#include "ui/DialogUnits.h"
#include "ui/Pictures.h"
#include "ui/ProgramFonts.h"
#include "ui/dialogs/CAwardDlg.h"
#include "ui/pages/PageControls.h"
#include "ui/widgets/CColorStatic.h"
#include "ui/widgets/CTextProgressCtrl.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

// The resource ids of one mission's controls.
struct MissionControlIds {
    int group;
    std::array<int, kMissionKinds> kinds;
    int targetLabel, target, run, stop, bar, status;
};

namespace {

constexpr MissionControlIds kIdsA{1299, {1292, 1293, 1294, 1295}, 1308, 1296, 1297, 1298, 1313,
                                  1316};
constexpr MissionControlIds kIdsB{1303, {1300, 1301, 1302, 1304}, 1287, 1305, 1306, 1307, 1314,
                                  1317};

// The two missions side by side, in dialog units.
constexpr int kLeftA = 10;
constexpr int kLeftB = 232;
constexpr int kGroupTop = 10;
constexpr int kGroupWidth = 212;
constexpr int kGroupHeight = 162;
constexpr int kInset = 12;
constexpr int kInnerWidth = kGroupWidth - 2 * kInset;
constexpr int kStatusHeight = 12;

const QColor kBarGreen{0, 100, 0};
const QColor kStatusBlue{100, 100, 200};

QString Q(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

// Arial of normal weight, two thirds of the line's height; made again on every refresh, so
// that it follows the fonts of a newly chosen language.
void SetStatusFont(QWidget* status) {
    QFont font = NamedFont("Arial");
    font.setWeight(QFont::Normal);
    font.setPixelSize(std::max(1, status->height() * 2 / 3));
    status->setFont(font);
}

} // namespace

CMissionPage::CMissionPage(Context& ctx, QWidget* parent) : CPageDlg(parent), ctx_(ctx) {
    LoadBackground(pictures::MissionBackground);
    // Drawn at the page's size: a 680 x 440 picture tiled on the taller page left a seam.
    SetBackgroundMode(Stretch);
    MakeControls(MissionId::A, kIdsA, kLeftA);
    MakeControls(MissionId::B, kIdsB, kLeftB);

    for (MissionId id : {MissionId::A, MissionId::B}) {
        const MissionCounters& m = MissionOf(ctx_.appSettings, id);
        Controls& c = Of(id);
        if (IsMissionKind(m.Mode))
            c.kinds[static_cast<std::size_t>(m.Mode)]->setChecked(true);
        else
            c.kinds[kStepsGoal]->setChecked(true);
        c.target->setText(QString::fromStdString(MissionTargetText(ctx_.appSettings, m)));
    }

    // The awards wait for the event loop: the main window is still being built now.
    ShowMission(MissionId::A);
    ShowMission(MissionId::B);
    QTimer::singleShot(0, this, &CMissionPage::ShowDueAwards);

    timer_ = new QTimer(this);
    timer_->setInterval(static_cast<int>(kRunningTimeRefreshMs));
    connect(timer_, &QTimer::timeout, this, &CMissionPage::UpdateRunningTimes);
    timer_->start();
}

void CMissionPage::MakeControls(MissionId id, const MissionControlIds& ids, int left) {
    Controls& c = Of(id);
    const int x = left + kInset;
    c.group = MakeControl<QGroupBox>(this, ids.group,
                                     DialogRect(left, kGroupTop, kGroupWidth, kGroupHeight));

    // Two rows of two; the buttons stand on the page, so each mission needs its own group to
    // keep A's choice apart from B's.
    c.kindGroup = new QButtonGroup(this);
    const int kindWidth = kInnerWidth / 2;
    for (int kind = 0; kind < kMissionKinds; ++kind) {
        QRect where = DialogRect(x + (kind % 2) * kindWidth, kGroupTop + 18 + (kind / 2) * 16,
                                 kindWidth - 4, 12);
        auto* radio =
            MakeControl<QRadioButton>(this, ids.kinds[static_cast<std::size_t>(kind)], where);
        c.kinds[static_cast<std::size_t>(kind)] = radio;
        c.kindGroup->addButton(radio, kind);
    }
    connect(c.kindGroup, &QButtonGroup::idClicked, this, &CMissionPage::UpdateTargetLabels);

    c.targetLabel = MakeControl<CColorStatic>(this, ids.targetLabel,
                                              DialogRect(x, kGroupTop + 56, kInnerWidth, 12));
    c.targetLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    c.target = MakeControl<QLineEdit>(this, ids.target, DialogRect(x, kGroupTop + 70, 100, 14));

    c.run = MakeControl<QPushButton>(this, ids.run, DialogRect(x, kGroupTop + 92, 70, 16));
    c.stop = MakeControl<QPushButton>(this, ids.stop, DialogRect(x + 80, kGroupTop + 92, 70, 16));
    connect(c.run, &QPushButton::clicked, this, [this, id] { Run(id); });
    connect(c.stop, &QPushButton::clicked, this, [this, id] { Stop(id); });

    c.bar = MakeControl<CTextProgressCtrl>(this, ids.bar,
                                           DialogRect(x, kGroupTop + 122, kInnerWidth, 14));
    c.bar->ShowText(true);
    c.bar->SetPos(0);
    c.bar->SetRange(0, 100);
    c.bar->SetBarColor(kBarGreen);
    c.bar->SetTextColor(kBarGreen);

    c.status = MakeControl<CColorStatic>(
        this, ids.status, DialogRect(x, kGroupTop + 142, kInnerWidth, kStatusHeight));
    c.status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetStatusFont(c.status);
    c.status->SetTextColor(kStatusBlue, false);
}

void CMissionPage::OnPageMessage(PageMessage message) {
    // A collection ends with a refresh; its update alone would congratulate twice.
    if (message == PageMessage::Refresh)
        Refresh();
}

void CMissionPage::Refresh() {
    ShowMission(MissionId::A);
    ShowMission(MissionId::B);
    ShowDueAwards();
}

int CMissionPage::ChosenKind(MissionId id) const {
    const int kind = Of(id).kindGroup->checkedId();
    return IsMissionKind(kind) ? kind : MissionOf(ctx_.appSettings, id).Mode;
}

void CMissionPage::Run(MissionId id) {
    if (RefuseWhileCollecting(ctx_))
        return;
    if (StartMission(ctx_, id, ChosenKind(id), Of(id).target->text().toStdString()))
        Refresh();
}

void CMissionPage::Stop(MissionId id) {
    if (RefuseWhileCollecting(ctx_))
        return;
    StopMission(ctx_, id);
    Refresh();
}

void CMissionPage::ShowMission(MissionId id) {
    const MissionView view = MissionViewOf(ctx_, id);
    const MissionCounters& m = MissionOf(ctx_.appSettings, id);
    Controls& c = Of(id);

    c.group->setTitle(Q(view.Group));
    for (std::size_t kind = 0; kind < c.kinds.size(); ++kind)
        Relabel(c.kinds[kind], Q(view.KindTexts[kind]));
    if (view.Running) {
        // What runs is what the page shows, whatever was clicked before.
        if (IsMissionKind(m.Mode))
            c.kinds[static_cast<std::size_t>(m.Mode)]->setChecked(true);
        // The units may have changed since the start: the target in the units shown now.
        c.target->setText(QString::fromStdString(view.TargetText));
    }
    OfferKinds(id, view.Running);
    Relabel(c.targetLabel, Q(MissionTargetLabel(ctx_, ChosenKind(id))));
    Relabel(c.run, Q(view.RunText));
    Relabel(c.stop, Q(view.StopText));

    SetStatusFont(c.status);
    c.bar->setVisible(view.Running);
    c.status->setVisible(view.Running);
    if (view.Running) {
        c.bar->SetPos(view.Progress);
        c.bar->SetText(Q(view.BarText));
        Relabel(c.status, Q(view.RunningText));
    }

    for (QRadioButton* radio : c.kinds)
        radio->setEnabled(!view.Running);
    c.targetLabel->setEnabled(!view.Running);
    c.target->setEnabled(!view.Running);
    c.run->setEnabled(!view.Running);
    c.stop->setEnabled(view.Running);
}

// The RT7 and K9F count no active time. The watch may be found after the page opened, so this
// is looked at on every refresh.
void CMissionPage::OfferKinds(MissionId id, bool running) {
    Controls& c = Of(id);
    const bool offered = TimeKindOffered(ctx_.watch);
    QRadioButton* time = c.kinds[kTimeGoal];
    time->setVisible(offered);
    // A hidden choice must not be what the next Run starts.
    if (!offered && !running && time->isChecked())
        c.kinds[kStepsGoal]->setChecked(true);
}

void CMissionPage::UpdateTargetLabels() {
    for (MissionId id : {MissionId::A, MissionId::B})
        Relabel(Of(id).targetLabel, Q(MissionTargetLabel(ctx_, ChosenKind(id))));
}

void CMissionPage::UpdateRunningTimes() {
    for (MissionId id : {MissionId::A, MissionId::B}) {
        const MissionCounters& m = MissionOf(ctx_.appSettings, id);
        if (m.Status != 0)
            Relabel(Of(id).status, Q(MissionRunningText(ctx_, m)));
    }
}

void CMissionPage::ShowDueAwards() {
    // A refresh that arrives while a box is open (a collection during it) leaves it at that one.
    if (showingAwards_)
        return;
    showingAwards_ = true;
    QPointer<CMissionPage> self(this);
    for (const MissionAward& award : DueMissionAwards(ctx_)) {
        QPointer<CAwardDlg> box = new CAwardDlg(ctx_, Q(award.Text), award.PictureKind, this);
        box->exec();
        // The window may have been closed while the box waited.
        if (!self)
            return;
        delete box;
    }
    showingAwards_ = false;
}
