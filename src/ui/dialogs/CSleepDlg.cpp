/*
 * Shows one night's sleep as a chart, four figures and six buttons that move the start hour, the
 * day and the end hour. The constructor opens a sleep window for the date given, builds the
 * controls and analyses once. Each button press goes to PressSleepButton, and a fresh SleepResult
 * then refreshes the title, the figures and the chart together.
 */
#include "ui/dialogs/CSleepDlg.h"

#include "analysis/SleepReport.h"
#include "app/Context.h"
#include "ui/AccessibleNames.h"
#include "ui/DialogUnits.h"
#include "ui/Pictures.h"
#include "ui/charts/CSleepChart.h"
#include "ui/charts/ChartSetup.h"
#include "ui/widgets/CHoverButton2.h"

#include <QGuiApplication>
#include <QLabel>

namespace {

constexpr int kDayMessage = 166;
constexpr QSize kButtonSizePx{32, 24};

// Each SleepButton's int value also serves as its button's object name, which is how Button finds
// the button again; XUnits is the left edge in dialog units.
struct ButtonPlace {
    SleepButton Button;
    int Picture;
    int XUnits; // all on one row under the figures
};
// Start hour on the left, the day in the middle, the end hour on the right.
constexpr ButtonPlace kButtons[] = {
    {SleepButton::StartEarlier, pictures::SleepStartEarlier, 7},
    {SleepButton::StartLater, pictures::SleepStartLater, 31},
    {SleepButton::PreviousDay, pictures::SleepPreviousDay, 127},
    {SleepButton::NextDay, pictures::SleepNextDay, 181},
    {SleepButton::EndEarlier, pictures::SleepEndEarlier, 275},
    {SleepButton::EndLater, pictures::SleepEndLater, 299},
};
constexpr int kButtonRowY = 190;

QString Q(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

// Each figure label is 76 by 24 dialog units at y 162; the four callers space them 80 units apart,
// from x 7 to x 247.
QLabel* MakeFigure(QWidget* parent, int id, int xUnits) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::number(id));
    label->setGeometry(DialogRect(xUnits, 162, 76, 24));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Ctrl and Shift held while the dialog opens: the title says the night is looked at for debugging.
bool DebugKeysHeld() {
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    return held.testFlag(Qt::ControlModifier) && held.testFlag(Qt::ShiftModifier);
}

} // namespace

CSleepDlg::CSleepDlg(Context& ctx, const MonthStepArray& counts, int year, int month, int day,
                     QWidget* parent)
    : QDialog(parent), ctx_(ctx), counts_(counts), jitter_(std::random_device{}()) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(DialogRect(0, 0, 330, 218).size());
    debug_ = DebugKeysHeld();
    window_ = OpenSleepWindow(ctx_, year, month, day);
    setWindowTitle(Q(SleepDialogTitle(ctx_, window_, debug_)));

    // The hidden placeholder only carries the designed rectangle and id; the chart is created over
    // its geometry in its place.
    auto* placeholder = new QWidget(this);
    placeholder->setObjectName("2007");
    placeholder->setGeometry(DialogRect(7, 7, 316, 150));
    placeholder->hide();
    chart_ = new CSleepChart(this);
    chart_->Create(placeholder->geometry());

    bedTime_ = MakeFigure(this, 2012, 7);
    wakeTime_ = MakeFigure(this, 2013, 87);
    sleepTime_ = MakeFigure(this, 2015, 167);
    efficiency_ = MakeFigure(this, 2014, 247);
    const SleepTexts initial = InitialSleepTexts(ctx_);
    bedTime_->setText(Q(initial.BedTime));
    wakeTime_->setText(Q(initial.WakeTime));
    sleepTime_->setText(Q(initial.SleepTime));
    efficiency_->setText(Q(initial.Efficiency));

    auto* dayLabel = new QLabel(QString::fromUtf16(GetMsg(ctx_, kDayMessage)), this);
    dayLabel->setObjectName("2046");
    dayLabel->setGeometry(DialogRect(151, kButtonRowY, 30, 15));
    dayLabel->setAlignment(Qt::AlignCenter);

    for (const ButtonPlace& place : kButtons) {
        auto* button = new CHoverButton2(this);
        button->setObjectName(QString::number(static_cast<int>(place.Button)));
        button->SetPicture(place.Picture);
        // Only the position comes from dialog units; every button is a fixed 32 by 24 pixels.
        const QRect row = DialogRect(place.XUnits, kButtonRowY, 0, 0);
        button->setGeometry(QRect(row.topLeft(), kButtonSizePx));
        const SleepButton which = place.Button;
        connect(button, &QAbstractButton::clicked, this, [this, which] { Press(which); });
    }

    NameSleepButtons(*this);
    Analyse();
}

// Finds a direct child label by its numeric object name, or returns null when no child carries
// that id.
QLabel* CSleepDlg::Figure(int id) const {
    return findChild<QLabel*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

CHoverButton2* CSleepDlg::Button(SleepButton button) const {
    return findChild<CHoverButton2*>(QString::number(static_cast<int>(button)),
                                     Qt::FindDirectChildrenOnly);
}

void CSleepDlg::Press(SleepButton button) {
    // The night is analysed again only when PressSleepButton reports true, so a press it refuses
    // leaves the title, the figures and the chart as they were.
    if (PressSleepButton(ctx_, window_, button))
        Analyse();
}

void CSleepDlg::Analyse() {
    // Every analysis gets the same jitter_ generator, seeded once from random_device, and the
    // debug flag read when the dialog opened.
    const SleepResult result = AnalyseSleep(ctx_, counts_, window_, jitter_, debug_);
    // The title follows the night shown once the day buttons have moved it.
    setWindowTitle(Q(result.Title));
    bedTime_->setText(Q(result.Texts.BedTime));
    wakeTime_->setText(Q(result.Texts.WakeTime));
    sleepTime_->setText(Q(result.Texts.SleepTime));
    efficiency_->setText(Q(result.Texts.Efficiency));
    ShowSleepChart(*chart_, result);
    // Asks for a repaint so the chart shows what ShowSleepChart set.
    chart_->update();
}
