/*
 * Builds the career page: four rows of a label and a bold value, a reset button and a picture,
 * first placed in dialog units and then refitted to their texts. Refresh takes a CareerView from
 * the context, relabels every control and then calls PlaceFigures, which makes the label column as
 * wide as its widest text and gives the values the room left before the picture. Update and
 * Refresh page messages both lead to Refresh. The button runs Reset, which does nothing while a
 * collection runs.
 */
#include "ui/pages/CCareerPage.h"

#include "analysis/Career.h"
#include "app/Context.h"
#include "data/CollectionWorkflow.h"
#include "ui/DialogUnits.h"
#include "ui/Pictures.h"
#include "ui/TextRoom.h"
#include "ui/pages/PageControls.h"
#include "ui/widgets/CColorStatic.h"
#include "ui/widgets/CPictureLabel.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// Rows of label and value, in dialog units; PlaceFigures sets their widths from the texts.
constexpr int kLabelX = 15;
constexpr int kLabelWidth = 110;
constexpr int kValueX = 130;
constexpr int kValueWidth = 140;
constexpr int kGapPx = 8;
// Row n sits at kFirstRowY + n * kRowStep dialog units, so the fourth row (n = 3) is at 40 + 78 =
// 118 and the reset button, one step and 8 units lower, at 40 + 104 + 8 = 152.
constexpr int kFirstRowY = 40;
constexpr int kRowStep = 26;
constexpr int kRowHeight = 14;
constexpr int kFigurePoints = 11;

QString Q(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

// Labels are left-aligned and plain, values right-aligned and bold; all are kFigurePoints points
// high and vertically centred in their row.
CColorStatic* MakeFigure(QWidget* page, int id, int x, int row, int width, Qt::Alignment align,
                         bool bold) {
    auto* label = MakeControl<CColorStatic>(
        page, id, DialogRect(x, kFirstRowY + row * kRowStep, width, kRowHeight));
    label->setAlignment(align | Qt::AlignVCenter);
    label->SetFont(QString(), kFigurePoints, false);
    label->SetBold(bold, false);
    return label;
}

} // namespace

CCareerPage::CCareerPage(Context& ctx, QWidget* parent) : CPageDlg(parent), ctx_(ctx) {
    LoadBackground(pictures::CareerBackground);
    // Drawn at the page's size: a 680 x 440 picture tiled on the taller page left a seam.
    SetBackgroundMode(Stretch);

    stepsLabel_ = MakeFigure(this, 1286, kLabelX, 0, kLabelWidth, Qt::AlignLeft, false);
    steps_ = MakeFigure(this, 1290, kValueX, 0, kValueWidth, Qt::AlignRight, true);
    distanceLabel_ = MakeFigure(this, 1287, kLabelX, 1, kLabelWidth, Qt::AlignLeft, false);
    distance_ = MakeFigure(this, 1291, kValueX, 1, kValueWidth, Qt::AlignRight, true);
    timeLabel_ = MakeFigure(this, 1288, kLabelX, 2, kLabelWidth, Qt::AlignLeft, false);
    time_ = MakeFigure(this, 1292, kValueX, 2, kValueWidth, Qt::AlignRight, true);
    kcalLabel_ = MakeFigure(this, 1289, kLabelX, 3, kLabelWidth, Qt::AlignLeft, false);
    kcal_ = MakeFigure(this, 1293, kValueX, 3, kValueWidth, Qt::AlignRight, true);

    reset_ = MakeControl<QPushButton>(this, 1310,
                                      DialogRect(kLabelX, kFirstRowY + 4 * kRowStep + 8, 80, 16));
    connect(reset_, &QPushButton::clicked, this, &CCareerPage::Reset);

    // The picture at its own size (240 x 180 pixels), beside the figures.
    auto* picture = MakeControl<CPictureLabel>(this, 1395, DialogRect(285, 30, 160, 111));
    picture->setAlignment(Qt::AlignCenter);
    picture->SetPicture(pictures::Career);
    picture_ = picture;

    // Run once here so the page shows figures before any page message arrives.
    Refresh();
}

void CCareerPage::OnPageMessage(PageMessage message) {
    if (message == PageMessage::Update || message == PageMessage::Refresh)
        Refresh();
}

void CCareerPage::Refresh() {
    const CareerView view = CareerViewOf(ctx_);
    Relabel(stepsLabel_, Q(view.StepsLabel));
    Relabel(steps_, Q(view.Steps));
    Relabel(distanceLabel_, Q(view.DistanceLabel));
    Relabel(distance_, Q(view.Distance));
    // Hidden first, so a watch that does not count active time never shows a stale one.
    timeLabel_->hide();
    time_->hide();
    Relabel(timeLabel_, Q(view.TimeLabel));
    Relabel(time_, Q(view.Time));
    timeLabel_->setVisible(view.TimeShown);
    time_->setVisible(view.TimeShown);
    Relabel(kcalLabel_, Q(view.KcalLabel));
    Relabel(kcal_, Q(view.Kcal));
    Relabel(reset_, Q(view.ResetText));
    // Placed after relabelling, because the column widths come from the new texts.
    PlaceFigures();
}

void CCareerPage::PlaceFigures() {
    CColorStatic* labels[] = {stepsLabel_, distanceLabel_, timeLabel_, kcalLabel_};
    CColorStatic* values[] = {steps_, distance_, time_, kcal_};
    int labelWidth = 0;
    // The time label counts even while hidden, so the value column does not move when that row
    // appears or disappears.
    for (const CColorStatic* label : labels)
        labelWidth = std::max(labelWidth, label->sizeHint().width());
    const int left = DialogUnitsToPixelsX(kLabelX);
    const int valueLeft = left + labelWidth + kGapPx;
    // Values end kGapPx before the picture. With left at 22 px and a widest label of 90 px, values
    // start at 22 + 90 + 8 = 120 and reach to the picture's x minus 8.
    const int valueRight = picture_->x() - kGapPx;
    for (int row = 0; row < 4; ++row) {
        // Only x and width change; each row keeps its designed y and height.
        const QRect label = DesignedRect(*labels[row]);
        const QRect value = DesignedRect(*values[row]);
        FitTextAt(*labels[row], QRect(left, label.y(), labelWidth, label.height()));
        FitTextAt(*values[row],
                  QRect(valueLeft, value.y(), valueRight - valueLeft, value.height()));
    }
}

void CCareerPage::Reset() {
    if (RefuseWhileCollecting(ctx_))
        return;
    // The page is redrawn only when ResetCareer reports success, so a declined or failed reset
    // leaves the old figures on screen.
    if (ResetCareer(ctx_))
        Refresh();
}
