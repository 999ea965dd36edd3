/*
 * Builds the personal page from a fixed layout in dialog units, fills its controls from the stored
 * settings, and passes the user's edits on to the shared unit-change and save routines. The
 * constructor makes every control, wires the unit radio group to ChooseUnitMode and the button to
 * Save, then calls ShowValues and ShowUnitMode. A Refresh page message repeats those two calls, so
 * text typed but not saved is replaced. ShowValues decides which height boxes and unit labels are
 * visible for the unit system. Save reads the day target only while its box is visible, so the two
 * stay in step through that visibility.
 */
#include "ui/pages/CPersonalPage.h"

#include "analysis/PersonalInput.h"
#include "analysis/PersonalSave.h"
#include "app/Context.h"
#include "data/CollectionWorkflow.h"
#include "ui/DialogUnits.h"
#include "ui/Pictures.h"
#include "ui/pages/PageControls.h"
#include "ui/widgets/CColorStatic.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace {

constexpr int kMsgHeight = 1;
constexpr int kMsgWeight = 2;
constexpr int kMsgStepSize = 3;
constexpr int kMsgBirthday = 9;
constexpr int kMsgSave = 41;
constexpr int kMsgMetric = 133;
constexpr int kMsgImperial = 134;
constexpr int kMsgDayTarget = 167;

// Ids of the unit buttons in the group; idClicked hands them unchanged to ChooseUnitMode and from
// there to ChangeUnitMode.
constexpr int kMetric = 0;
constexpr int kImperial = 1;

// The form: a column of names, a column of boxes with their units beside them.
constexpr int kNameX = 90;
// Positions and sizes are in dialog units, which DialogRect turns into pixels; the birthday,
// height, weight and step rows sit 25 units apart (40, 65, 90, 115).
constexpr int kNameWidth = 110;
constexpr int kBoxX = 205;
constexpr int kBoxWidth = 50;
constexpr int kUnitX = 260;
constexpr int kRowHeight = 14;
constexpr int kBirthdayY = 40;
constexpr int kHeightY = 65;
constexpr int kWeightY = 90;
constexpr int kStepY = 115;
constexpr int kUnitsY = 145;
constexpr int kDayTargetY = 175;
constexpr int kSaveY = 205;

const QColor kLabelColour(0, 0, 120);

// A label one row high, left-aligned and vertically centred, in the label colour; its text comes
// later through SetLabel.
CColorStatic* MakeName(QWidget* page, int id, int x, int y, int width) {
    auto* label = MakeControl<CColorStatic>(page, id, DialogRect(x, y, width, kRowHeight));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->SetTextColor(kLabelColour);
    return label;
}

// A centred text box one row high; the single-box rows use the default width, while the feet and
// inches boxes pass 40.
QLineEdit* MakeBox(QWidget* page, int id, int x, int y, int width = kBoxWidth) {
    auto* box = MakeControl<QLineEdit>(page, id, DialogRect(x, y, width, kRowHeight));
    box->setAlignment(Qt::AlignCenter);
    return box;
}

// A label's text is replaced hidden, so no stale text shows through the page picture.
void SetLabel(CColorStatic* label, const QString& text, bool shown) {
    // The shown flag decides the final visibility, so a label of the other unit system stays
    // hidden even after it gets new text.
    label->hide();
    label->setText(text);
    label->setVisible(shown);
}

QString Number(int value) {
    return QString::number(value);
}

} // namespace

CPersonalPage::CPersonalPage(Context& ctx, QWidget* parent) : CPageDlg(parent), ctx_(ctx) {
    LoadBackground(pictures::PersonalBackground);
    SetBackgroundMode(Stretch);

    // Each control is named by its resource id, so FindControl can find it again.
    birthdayLabel_ = MakeName(this, 1282, kNameX, kBirthdayY, kNameWidth);
    birthday_ = MakeControl<QDateEdit>(this, 1290, DialogRect(kBoxX, kBirthdayY, 100, kRowHeight));
    birthday_->setCalendarPopup(true);
    // Year first, as the report writes dates, whatever the language.
    birthday_->setDisplayFormat("yyyy/MM/dd");

    heightLabel_ = MakeName(this, 1273, kNameX, kHeightY, kNameWidth);
    heightCm_ = MakeBox(this, 1272, kBoxX, kHeightY);
    centimetresLabel_ = MakeName(this, 1280, kUnitX, kHeightY, 60);
    // The feet and inches boxes and labels overlap the centimetre box and its label; ShowValues
    // makes only one of the two sets visible.
    feet_ = MakeBox(this, 1278, kBoxX, kHeightY, 40);
    feetLabel_ = MakeName(this, 1281, 248, kHeightY, 45);
    inches_ = MakeBox(this, 1279, 296, kHeightY, 40);
    inchesLabel_ = MakeName(this, 1285, 339, kHeightY, 50);

    weightLabel_ = MakeName(this, 1274, kNameX, kWeightY, kNameWidth);
    weight_ = MakeBox(this, 1275, kBoxX, kWeightY);
    weightUnitLabel_ = MakeName(this, 1283, kUnitX, kWeightY, 60);

    stepLabel_ = MakeName(this, 1276, kNameX, kStepY, kNameWidth);
    step_ = MakeBox(this, 1277, kBoxX, kStepY);
    stepUnitLabel_ = MakeName(this, 1284, kUnitX, kStepY, 60);

    // The radio buttons draw no background of their own: the page picture shows behind them.
    metric_ = MakeControl<QRadioButton>(this, 2027, DialogRect(kNameX, kUnitsY, 150, kRowHeight));
    imperial_ =
        MakeControl<QRadioButton>(this, 2028, DialogRect(kNameX + 155, kUnitsY, 150, kRowHeight));
    // The group keeps the two radio buttons exclusive and reports the clicked button's id, kMetric
    // or kImperial.
    units_ = new QButtonGroup(this);
    units_->addButton(metric_, kMetric);
    units_->addButton(imperial_, kImperial);
    connect(units_, &QButtonGroup::idClicked, this, &CPersonalPage::ChooseUnitMode);

    dayTargetLabel_ = MakeName(this, 1286, kNameX, kDayTargetY, kNameWidth);
    dayTarget_ = MakeBox(this, 1287, kBoxX, kDayTargetY);
    // Only digits are accepted, but an empty box also passes this pattern.
    dayTarget_->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]*"), dayTarget_));

    save_ = MakeControl<QPushButton>(this, 1291, DialogRect(kBoxX, kSaveY, 60, 16));
    connect(save_, &QPushButton::clicked, this, &CPersonalPage::Save);

    // Runs only after the last control exists, because ShowValues touches every control made
    // above.
    ShowValues();
    ShowUnitMode();
}

// Only Refresh reads the stored values again; Update and any other message leave the page and its
// typed text as they are.
void CPersonalPage::OnPageMessage(PageMessage message) {
    if (message != PageMessage::Refresh)
        return;
    ShowValues();
    ShowUnitMode();
}

void CPersonalPage::ChooseUnitMode(int unitMode) {
    ChangeUnitMode(ctx_, unitMode);
}

void CPersonalPage::Save() {
    // When RefuseWhileCollecting returns true, nothing is read or saved.
    if (RefuseWhileCollecting(ctx_))
        return;
    const QDate date = birthday_->date();
    // All five texts go on as typed, whether their boxes are shown or not; for example, both the
    // centimetre and the feet texts are passed.
    PersonalEntries entries{heightCm_->text().toStdU16String(), feet_->text().toStdU16String(),
                            inches_->text().toStdU16String(), weight_->text().toStdU16String(),
                            step_->text().toStdU16String()};
    // An empty optional means no day target. isVisibleTo(this) checks the box's own flag relative
    // to the page, so it still holds while the page itself is hidden.
    std::optional<std::u16string> target;
    if (dayTarget_->isVisibleTo(this))
        target = dayTarget_->text().toStdU16String();
    SavePersonalInformation(ctx_, {date.year(), date.month(), date.day()}, entries, target);
}

void CPersonalPage::ShowValues() {
    const AppSettings& s = ctx_.appSettings;
    SetLabel(birthdayLabel_, Msg(ctx_, kMsgBirthday), true);
    // The picker follows the program's language rather than the system's, for its popup month and
    // day names.
    birthday_->setLocale(ProgramLocale(s.Language));
    const BirthDate born = BirthDateOf(s.Birthday);
    // Built from the stored fields as they are; a stored month of 13, for example, gives an
    // invalid QDate.
    const QDate date(born.Year, born.Month, born.Day);
    // A stored birthday that is no date leaves the picker where it was.
    if (date.isValid())
        birthday_->setDate(date);

    SetLabel(heightLabel_, Msg(ctx_, kMsgHeight), true);
    const PersonalDisplay shown = PersonalDisplayOf(s);
    // The message numbers of the unit labels depend on both the language and the unit system.
    const PersonalUnitMessages units = PersonalUnitMessagesFor(s.Language, shown.Imperial);
    heightCm_->setVisible(!shown.Imperial);
    feet_->setVisible(shown.Imperial);
    inches_->setVisible(shown.Imperial);
    SetLabel(centimetresLabel_, Msg(ctx_, units.HeightCm), !shown.Imperial);
    SetLabel(feetLabel_, Msg(ctx_, kMsgFeet), shown.Imperial);
    SetLabel(inchesLabel_, Msg(ctx_, kMsgInch), shown.Imperial);
    // Only the boxes of the current system are rewritten; the hidden ones keep whatever text they
    // had.
    if (shown.Imperial) {
        feet_->setText(Number(shown.HeightFeet.Feet));
        inches_->setText(Number(shown.HeightFeet.Inches));
    } else {
        heightCm_->setText(Number(shown.HeightCm));
    }

    SetLabel(weightLabel_, Msg(ctx_, kMsgWeight), true);
    weight_->setText(QString::fromStdString(shown.WeightText));
    SetLabel(weightUnitLabel_, Msg(ctx_, units.Weight), true);

    SetLabel(stepLabel_, Msg(ctx_, kMsgStepSize), true);
    step_->setText(Number(shown.StepLength));
    SetLabel(stepUnitLabel_, Msg(ctx_, units.StepLength), true);

    Relabel(metric_, Msg(ctx_, kMsgMetric));
    Relabel(imperial_, Msg(ctx_, kMsgImperial));

    const bool target = ShowsDayTarget(ctx_.watch);
    SetLabel(dayTargetLabel_, Msg(ctx_, kMsgDayTarget), target);
    // A hidden box keeps its old text, and Save skips it because it checks visibility.
    if (target)
        dayTarget_->setText(Number(ctx_.watchSettings.DayTarget));
    dayTarget_->setVisible(target);

    Relabel(save_, Msg(ctx_, kMsgSave));
}

// Checking one button of the exclusive group unchecks the other. setChecked does not emit
// idClicked, so showing the mode does not write it back through ChooseUnitMode.
void CPersonalPage::ShowUnitMode() {
    (IsImperial(ctx_.appSettings) ? imperial_ : metric_)->setChecked(true);
}
