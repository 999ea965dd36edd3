/*
 * Builds the maintenance page, which edits the watch settings held in the context: hour mode, a
 * fine-tune slider, a recorder with start and stop times, the temperature unit, the display speed
 * and six alarms, plus the clock buttons. PushSettings copies ctx.watchSettings into the controls.
 * TakeControlsIntoSettings copies them back, and an unselected control keeps the old value.
 * RefreshControls shows and enables controls from the settings and the watch state. Update and
 * Refresh messages run PushSettings, SetTexts and RefreshControls in that order; the constructor
 * does the same after zeroing the fine-tune.
 */
#include "ui/pages/CMaintainPage.h"

#include "app/Context.h"
#include "text/NewMessages.h"
#include "ui/DialogUnits.h"
#include "ui/Pictures.h"
#include "ui/ProgramFonts.h"
#include "ui/TextRoom.h"
#include "ui/dialogs/CFactoryDlg.h"
#include "ui/pages/PageControls.h"
#include "watch/WatchFiles.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

// Message ids for Msg. SetTexts chooses the model-specific ones for K8A and K6B watches.
constexpr int kMsgUpdateToWatch = 63;
constexpr int kMsgDisplaySpeed = 78;
constexpr int kMsg24Hour = 83;
constexpr int kMsg12Hour = 84;
constexpr int kMsgTimeSet = 86;
constexpr int kMsgCheckWatch = 89;
constexpr int kMsgBatteryCurve = 92;
constexpr int kMsgRecorderStart = 102;
constexpr int kMsgOneTime = 103;
constexpr int kMsgEveryDay = 104;
constexpr int kMsgRecorder24h = 124;
constexpr int kMsgRecorderStop = 125;
constexpr int kMsgEnableAlarm = 126;
constexpr int kMsgCelsius = 148;
constexpr int kMsgFahrenheit = 149;
constexpr int kMsgLedWarning = 150;
constexpr int kMsgK8aRecorderStart = 162;
constexpr int kMsgK8aRecorderStop = 163;

// The slider runs from -99 to +99 with a tick every 10, matching the three scale labels "-99", "0"
// and "+99".
constexpr int kFineTuneLimit = 99;
constexpr int kFineTuneTickStep = 10;
// The hour and minute lists hold 00..23 and 00..59, so a list position equals the value it shows.
constexpr int kHours = 24;
constexpr int kMinutes = 60;

struct AlarmIds {
    int Box, Hour, Minute, Colon, OneTime, EveryDay;
};
// The control ids of each alarm row. Row i is placed at kAlarmTopY + i * kAlarmPitchY, so the last
// row (i = 5) is at 14 + 200 = 214.
constexpr AlarmIds kAlarmIds[6] = {
    {1450, 1451, 1452, 1453, 1454, 1455}, {1416, 1413, 1414, 1415, 1461, 1462},
    {1466, 1463, 1464, 1465, 1467, 1468}, {1460, 1457, 1458, 1459, 1469, 1470},
    {1420, 1417, 1418, 1419, 1471, 1472}, {1476, 1473, 1474, 1475, 1477, 1478},
};

// Left column: clock, recorder, temperature, display speed and the buttons; right column: the
// six alarms, two rows each.
constexpr int kLeftX = 14;
constexpr int kAlarmX = 222;
constexpr int kAlarmTopY = 14;
constexpr int kAlarmPitchY = 40;
constexpr int kListWidth = 30;
constexpr int kListHeight = 13;

constexpr int kSpeedChoices = 9;
const QColor kScaleColour(50, 50, 200);

QComboBox* MakeList(QWidget* page, int id, QRect where, int count) {
    auto* list = MakeControl<QComboBox>(page, id, where);
    for (int value = 0; value < count; ++value)
        list->addItem(QString::asprintf("%02d", value));
    return list;
}

// Display speed 1..9 by list position; the slowest, the default and the fastest say so.
QString SpeedChoiceText(Context& ctx, int position) {
    // Position 0 shows the slow text, 4 the default, 8 the fast; any other position shows its
    // number plus one, so position 6 reads "7".
    switch (position) {
    case 0:
        return Msg(ctx, msg::kSpeedSlow);
    case 4:
        return Msg(ctx, msg::kSpeedDefault);
    case kSpeedChoices - 1:
        return Msg(ctx, msg::kSpeedFast);
    default:
        return QString::number(position + 1);
    }
}

// The list position is the value; a value the list does not hold selects nothing.
void ShowInList(QComboBox* list, int value) {
    // A minute value of 75 in the 60-item list, or a negative value, leaves the list with no
    // selection (index -1).
    list->setCurrentIndex(value >= 0 && value < list->count() ? value : -1);
}

// A list with nothing selected hands the setting on as it was.
int ListValue(const QComboBox* list, int fallback) {
    return list->currentIndex() >= 0 ? list->currentIndex() : fallback;
}

// Visibility and enabled state change together, so a hidden control is also disabled.
void ShowAndEnable(QWidget* control, bool on) {
    control->setVisible(on);
    control->setEnabled(on);
}

// Reads the keyboard state at the moment of the call, not at the last event. This is the default
// modifier reader.
Qt::KeyboardModifiers KeyboardModifiers() {
    return QGuiApplication::queryKeyboardModifiers();
}

} // namespace

// 0 checks First and 1 checks Second. Any other value clears both, which needs exclusivity off,
// because an exclusive group does not let its checked button be unchecked.
void CMaintainPage::RadioPair::Show(int value) const {
    if (value == 0 || value == 1) {
        (value == 0 ? First : Second)->setChecked(true);
        return;
    }
    Group->setExclusive(false);
    First->setChecked(false);
    Second->setChecked(false);
    Group->setExclusive(true);
}

// After Show with a value other than 0 or 1, neither button is checked and the fallback is
// returned.
int CMaintainPage::RadioPair::Value(int fallback) const {
    if (First->isChecked())
        return 0;
    if (Second->isChecked())
        return 1;
    return fallback;
}

CMaintainPage::CMaintainPage(Context& ctx, QWidget* parent)
    : CPageDlg(parent), ctx_(ctx), modifiers_(KeyboardModifiers) {
    LoadBackground(pictures::PageBackground);
    // Drawn at the page's size: a 680 x 440 picture tiled on the taller page left a seam.
    SetBackgroundMode(Stretch);

    frame_ = MakeControl<QGroupBox>(this, 1370, DialogRect(4, 2, 442, 274));

    hourMode_ =
        MakePair(1394, 1395, DialogRect(kLeftX, 14, 94, 10), DialogRect(kLeftX + 100, 14, 94, 10));

    slider_ = MakeControl<QSlider>(this, 1319, DialogRect(kLeftX, 28, 194, 16));
    slider_->setOrientation(Qt::Horizontal);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setTickInterval(kFineTuneTickStep);
    slider_->setRange(-kFineTuneLimit, kFineTuneLimit);
    // Each slider change redraws the fine-tune label, including changes made by setValue in
    // PushSettings and Refresh.
    connect(slider_, &QSlider::valueChanged, this, &CMaintainPage::ShowFineTuneLabel);
    QFont scaleFont = NamedFont("Dotum");
    scaleFont.setPointSize(8);
    const char* const scaleTexts[] = {"-99", "0", "+99"};
    const Qt::Alignment scaleAlign[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    for (int i = 0; i < 3; ++i) {
        // The three scale labels sit at kLeftX, kLeftX + 82 and kLeftX + 164 dialog units: left,
        // centre and right under the slider.
        scale_[i] = MakeLabel(this, 2044 + i, scaleTexts[i], DialogRect(kLeftX + i * 82, 45, 30, 8),
                              scaleAlign[i]);
        scale_[i]->setFont(scaleFont);
        Paint(scale_[i], kScaleColour, false);
    }
    fineTuneLabel_ = MakeLabel(this, 1321, QString(), DialogRect(kLeftX, 56, 194, 10));

    recorderBox_ = MakeControl<QCheckBox>(this, 1400, DialogRect(kLeftX, 74, 200, 10));
    recorderStart_ = MakeTimeLists(1403, 1405, 1404, kLeftX + 10, 87);
    recorderRepeat_ = MakePair(1396, 1401, DialogRect(kLeftX + 88, 88, 110, 10),
                               DialogRect(kLeftX + 150, 100, 50, 10));
    recorderStopCaption_ = MakeLabel(this, 2042, QString(), DialogRect(kLeftX, 104, 200, 10));
    recorderStop_ = MakeTimeLists(1406, 1408, 1407, kLeftX + 10, 117);
    recorder24h_ = MakeControl<QCheckBox>(this, 1402, DialogRect(kLeftX, 136, 200, 10));

    temperature_ = MakePair(1411, 1412, DialogRect(kLeftX, 154, 94, 10),
                            DialogRect(kLeftX + 100, 154, 100, 10));
    speedCaption_ = MakeLabel(this, 1334, QString(), DialogRect(kLeftX, 172, 100, 10));
    speed_ = MakeControl<QComboBox>(this, 1345, DialogRect(kLeftX + 104, 170, 64, kListHeight));
    // The items start empty. SetTexts fills them, because their texts come from the context's
    // messages.
    for (int i = 0; i < kSpeedChoices; ++i)
        speed_->addItem(QString());

    timeSet_ = MakeControl<QPushButton>(this, 1317, DialogRect(kLeftX, 248, 100, 18));
    checkWatch_ = MakeControl<QPushButton>(this, 1318, DialogRect(kLeftX + 106, 248, 94, 18));
    connect(timeSet_, &QPushButton::clicked, this, &CMaintainPage::TimeSet);
    connect(checkWatch_, &QPushButton::clicked, this, &CMaintainPage::CheckWatch);

    for (int i = 0; i < 6; ++i) {
        const AlarmIds& ids = kAlarmIds[i];
        const int y = kAlarmTopY + i * kAlarmPitchY;
        AlarmRow& row = alarms_[i];
        row.Box = MakeControl<QCheckBox>(this, ids.Box, DialogRect(kAlarmX, y, 216, 10));
        row.Time = MakeTimeLists(ids.Hour, ids.Colon, ids.Minute, kAlarmX + 6, y + 13);
        row.Repeat = MakePair(ids.OneTime, ids.EveryDay, DialogRect(kAlarmX + 78, y + 14, 60, 10),
                              DialogRect(kAlarmX + 140, y + 14, 76, 10));
    }
    // Every on/off box goes to OnSwitchClicked, which stores the states and shows or hides the
    // time controls that depend on them.
    for (QCheckBox* box : {recorderBox_, alarms_[0].Box, alarms_[1].Box, alarms_[2].Box,
                           alarms_[3].Box, alarms_[4].Box, alarms_[5].Box})
        connect(box, &QCheckBox::clicked, this, &CMaintainPage::OnSwitchClicked);
    connect(recorder24h_, &QCheckBox::clicked, this, &CMaintainPage::On24hClicked);

    MakeAlwaysHiddenControls();

    // Each run starts from a fine-tune of 0 until a watch tells its own.
    ctx_.appSettings.ManualFineTune = 1;
    ctx_.appSettings.FineTune = 0;
    ctx_.watchSettings.FineTune = 0;
    // The controls take their values before RefreshControls. RefreshControls draws the fine-tune
    // label from the slider's current value.
    PushSettings();
    SetTexts();
    RefreshControls();
}

CMaintainPage::RadioPair CMaintainPage::MakePair(int firstId, int secondId, QRect first,
                                                 QRect second) {
    RadioPair pair;
    pair.First = MakeControl<QRadioButton>(this, firstId, first);
    pair.Second = MakeControl<QRadioButton>(this, secondId, second);
    // Radio buttons of one parent would otherwise all exclude each other.
    pair.Group = new QButtonGroup(this);
    // Button ids 0 and 1 are the values that Show and Value use.
    pair.Group->addButton(pair.First, 0);
    pair.Group->addButton(pair.Second, 1);
    return pair;
}

CMaintainPage::TimeLists CMaintainPage::MakeTimeLists(int hourId, int colonId, int minuteId, int x,
                                                      int y) {
    TimeLists lists;
    lists.Hour = MakeList(this, hourId, DialogRect(x, y, kListWidth, kListHeight), kHours);
    lists.Colon =
        MakeLabel(this, colonId, ":", DialogRect(x + kListWidth, y + 2, 8, 9), Qt::AlignHCenter);
    lists.Minute = MakeList(this, minuteId,
                            DialogRect(x + kListWidth + 8, y, kListWidth, kListHeight), kMinutes);
    return lists;
}

// Controls of the page's resource that no user of this program reaches: battery curve, smart
// display, LED power hours, automatic/manual, drive selection and the weekday rows.
void CMaintainPage::MakeAlwaysHiddenControls() {
    // All these controls share one rectangle; they are never shown, so the overlap does not appear
    // on screen.
    const QRect nowhere = DialogRect(kLeftX, 190, 60, 10);
    batteryCurve_ = MakeControl<QPushButton>(this, 1320, DialogRect(kLeftX, 228, 100, 18));
    smartDisplay_ = MakeControl<QCheckBox>(this, 1456, nowhere);
    ledPower_ = MakeControl<QCheckBox>(this, 1397, nowhere);
    alwaysHidden_ = {batteryCurve_, smartDisplay_, ledPower_};
    alwaysHidden_.push_back(MakeList(this, 1296, nowhere, kHours));
    alwaysHidden_.push_back(MakeList(this, 1305, nowhere, kHours));
    for (int id : {1398, 1399})
        alwaysHidden_.push_back(MakeLabel(this, id, QString(), nowhere));
    RadioPair automatic = MakePair(1409, 1410, nowhere, nowhere);
    alwaysHidden_.push_back(automatic.First);
    alwaysHidden_.push_back(automatic.Second);
    alwaysHidden_.push_back(MakeControl<QGroupBox>(this, 1369, nowhere));
    for (int id = 1371; id <= 1378; ++id)
        alwaysHidden_.push_back(MakeControl<QPushButton>(this, id, nowhere));
    // Together with the 3 named controls, 2 lists, 2 labels, 2 radios, 1 group box and 8 buttons,
    // these 52 boxes make 70 hidden controls.
    for (int id = 1601; id <= 1652; ++id)
        alwaysHidden_.push_back(MakeControl<QCheckBox>(this, id, nowhere));
    // RefreshControls hides them again on every pass, so no later refresh shows them.
    HideAlwaysHidden();
}

void CMaintainPage::HideAlwaysHidden() {
    for (QWidget* control : alwaysHidden_)
        ShowAndEnable(control, false);
}

void CMaintainPage::SetModifierReader(std::function<Qt::KeyboardModifiers()> reader) {
    // An empty reader brings back the live keyboard query.
    modifiers_ = reader ? std::move(reader) : KeyboardModifiers;
}

void CMaintainPage::OnPageMessage(PageMessage message) {
    if (message != PageMessage::Update && message != PageMessage::Refresh)
        return;
    PushSettings();
    SetTexts();
    RefreshControls();
}

void CMaintainPage::TimeSet() {
    // Buttons can be clicked while a collection lets window messages run; the watch is busy.
    if (ctx_.watch.CollectingDrive)
        return;
    // Only when every key in kFactoryKeys is held, extra keys or not, does the button open the
    // factory setup instead of setting the clock.
    if ((modifiers_() & kFactoryKeys) == kFactoryKeys) {
        OpenFactorySetup();
        return;
    }
    // RefreshControls follows because setting the clock can change the watch state that the
    // buttons depend on.
    SetWatchClock(ctx_, *this);
    RefreshControls();
}

void CMaintainPage::CheckWatch() {
    if (ctx_.watch.CollectingDrive)
        return;
    CheckWatchClock(ctx_, *this);
}

void CMaintainPage::OpenFactorySetup() {
    // factoryMode stays true only while the dialog runs. The inner block destroys the dialog
    // before the flag is cleared.
    ctx_.factoryMode = true;
    {
        CFactoryDlg dialog(ctx_, this);
        dialog.exec();
    }
    ctx_.factoryMode = false;
    // The watches set up belong to the bench, not to this user: forget the last one.
    ctx_.watch.DriveLetter = 0;
    ctx_.watch.Present = false;
    ctx_.watch.UsesCommands = false;
    ResetWatchSettings(ctx_);
    // Pushes the reset settings into the controls and relabels them for the now-absent watch.
    OnPageMessage(PageMessage::Update);
}

void CMaintainPage::TakeControlsIntoSettings() {
    WatchSettings& s = ctx_.watchSettings;
    // Each Value or ListValue falls back to the stored setting, so a pair or list with nothing
    // selected leaves that setting unchanged. The fine-tune and the check boxes are always taken
    // as they stand.
    s.HourMode = hourMode_.Value(s.HourMode);
    s.FineTune = slider_->value();
    for (int i = 0; i < 6; ++i) {
        const AlarmRow& row = alarms_[i];
        Alarm& alarm = s.Alarms[i];
        alarm.On = row.Box->isChecked();
        alarm.EveryDay = row.Repeat.Value(alarm.EveryDay);
        alarm.Hour = ListValue(row.Time.Hour, alarm.Hour);
        alarm.Minute = ListValue(row.Time.Minute, alarm.Minute);
    }
    s.RecorderOn = recorderBox_->isChecked();
    s.RecorderEveryDay = recorderRepeat_.Value(s.RecorderEveryDay);
    s.RecorderStartHour = ListValue(recorderStart_.Hour, s.RecorderStartHour);
    s.RecorderStartMinute = ListValue(recorderStart_.Minute, s.RecorderStartMinute);
    s.RecorderStopHour = ListValue(recorderStop_.Hour, s.RecorderStopHour);
    s.RecorderStopMinute = ListValue(recorderStop_.Minute, s.RecorderStopMinute);
    s.Recorder24h = recorder24h_->isChecked();
    // The fallback turns the bool into 0 or 1, and only a checked Second button (value 1) yields
    // true.
    s.Fahrenheit = temperature_.Value(s.Fahrenheit ? 1 : 0) == 1;
    s.DisplaySpeed = ListValue(speed_, s.DisplaySpeed);
}

int CMaintainPage::FineTuneSliderPosition() {
    return slider_->value();
}

bool CMaintainPage::LedPowerControlChecked() {
    return ledPower_->isChecked();
}

bool CMaintainPage::Recorder24hChecked() {
    return recorder24h_->isChecked();
}

void CMaintainPage::DisableClockButtons() {
    // The hidden battery-curve button is disabled too, alongside the two visible ones.
    for (QPushButton* button : {timeSet_, checkWatch_, batteryCurve_})
        button->setEnabled(false);
}

// After a clock check: the watch's hour mode and fine-tune (or their reset values) show; the
// user's other unsent choices stay as they are.
void CMaintainPage::Refresh() {
    // Unlike PushSettings, this leaves the alarm, recorder, temperature and speed controls as they
    // are.
    hourMode_.Show(ctx_.watchSettings.HourMode);
    slider_->setValue(ctx_.watchSettings.FineTune);
    RefreshControls();
}

void CMaintainPage::PushSettings() {
    const WatchSettings& s = ctx_.watchSettings;
    hourMode_.Show(s.HourMode);
    // The range is set before the value, and QSlider clamps to its range, so a stored fine-tune of
    // 150 shows as 99 and TakeControlsIntoSettings then writes back 99.
    slider_->setRange(-kFineTuneLimit, kFineTuneLimit);
    slider_->setValue(s.FineTune);
    for (int i = 0; i < 6; ++i) {
        const AlarmRow& row = alarms_[i];
        const Alarm& alarm = s.Alarms[i];
        row.Box->setChecked(alarm.On);
        row.Repeat.Show(alarm.EveryDay);
        ShowInList(row.Time.Hour, alarm.Hour);
        ShowInList(row.Time.Minute, alarm.Minute);
    }
    recorderBox_->setChecked(s.RecorderOn);
    recorderRepeat_.Show(s.RecorderEveryDay);
    ShowInList(recorderStart_.Hour, s.RecorderStartHour);
    ShowInList(recorderStart_.Minute, s.RecorderStartMinute);
    ShowInList(recorderStop_.Hour, s.RecorderStopHour);
    ShowInList(recorderStop_.Minute, s.RecorderStopMinute);
    recorder24h_->setChecked(s.Recorder24h);
    temperature_.Show(s.Fahrenheit ? 1 : 0);
    ShowInList(speed_, s.DisplaySpeed);
    smartDisplay_->setChecked(s.SmartDisplay);
}

void CMaintainPage::SetTexts() {
    const bool k8a = IsModel(ctx_.watch, "K8A");
    const bool k6b = IsModel(ctx_.watch, "K6B");
    frame_->setTitle(Msg(ctx_, kMsgTimeSet));
    Relabel(hourMode_.First, Msg(ctx_, kMsg24Hour));
    Relabel(hourMode_.Second, Msg(ctx_, kMsg12Hour));
    for (int i = 0; i < 6; ++i) {
        // The first alarm row is labelled as an LED warning on a K8A, and rows 2 to 6 on a K6B;
        // every other row keeps the alarm text.
        const bool ledWarning = i == 0 ? k8a : k6b;
        Relabel(alarms_[i].Box, Msg(ctx_, ledWarning ? kMsgLedWarning : kMsgEnableAlarm));
        Relabel(alarms_[i].Repeat.First, Msg(ctx_, kMsgOneTime));
        Relabel(alarms_[i].Repeat.Second, Msg(ctx_, kMsgEveryDay));
    }
    Relabel(recorderBox_, Msg(ctx_, k8a ? kMsgK8aRecorderStart : kMsgRecorderStart));
    Relabel(recorderStopCaption_, Msg(ctx_, k8a ? kMsgK8aRecorderStop : kMsgRecorderStop));
    Relabel(recorderRepeat_.First, Msg(ctx_, kMsgOneTime));
    Relabel(recorderRepeat_.Second, Msg(ctx_, kMsgEveryDay));
    Relabel(recorder24h_, Msg(ctx_, kMsgRecorder24h));
    Relabel(temperature_.First, Msg(ctx_, kMsgCelsius));
    Relabel(temperature_.Second, Msg(ctx_, kMsgFahrenheit));
    Relabel(speedCaption_, Msg(ctx_, kMsgDisplaySpeed));
    for (int i = 0; i < kSpeedChoices; ++i)
        speed_->setItemText(i, SpeedChoiceText(ctx_, i));
    // Fitted after all nine item texts change, so the list is sized to the new wording.
    FitText(*speed_);
    Relabel(timeSet_, Msg(ctx_, kMsgUpdateToWatch));
    Relabel(checkWatch_, Msg(ctx_, kMsgCheckWatch));
    Relabel(batteryCurve_, Msg(ctx_, kMsgBatteryCurve));
}

void CMaintainPage::ShowFineTuneLabel() {
    // ShowFineTune supplies both the text and its colour for the slider value.
    const FineTuneLabel label = ShowFineTune(ctx_, slider_->value());
    Paint(fineTuneLabel_, QColor(label.Colour.R, label.Colour.G, label.Colour.B), false);
    Relabel(fineTuneLabel_, QString::fromStdU16String(label.Text));
}

void CMaintainPage::RefreshControls() {
    const WatchState& w = ctx_.watch;
    const WatchSettings& s = ctx_.watchSettings;

    // Setting the clock needs only a drive letter; the check button also needs the watch to be
    // present and is hidden otherwise.
    timeSet_->setEnabled(w.DriveLetter != 0);
    ShowAndEnable(checkWatch_, w.DriveLetter != 0 && w.Present);
    HideAlwaysHidden();

    ShowFineTuneLabel();
    // The slider, its scale and its label are always enabled, whatever the watch state.
    slider_->setEnabled(true);
    for (QLabel* label : scale_)
        label->setEnabled(true);
    fineTuneLabel_->setEnabled(true);

    auto showTime = [](const TimeLists& lists, bool on) {
        ShowAndEnable(lists.Hour, on);
        ShowAndEnable(lists.Colon, on);
        ShowAndEnable(lists.Minute, on);
    };
    recorderBox_->setChecked(s.RecorderOn);
    recorderBox_->show();
    showTime(recorderStart_, s.RecorderOn);
    // Only the first recorder repeat button is ever shown, and only while the recorder is on; the
    // second is always hidden and disabled.
    ShowAndEnable(recorderRepeat_.First, s.RecorderOn);
    ShowAndEnable(recorderRepeat_.Second, false);
    recorderStopCaption_->show();
    showTime(recorderStop_, s.RecorderOn);

    for (int i = 0; i < 6; ++i) {
        const AlarmRow& row = alarms_[i];
        const bool on = s.Alarms[i].On;
        row.Box->setChecked(on);
        row.Box->show();
        showTime(row.Time, on);
        ShowAndEnable(row.Repeat.First, on);
        ShowAndEnable(row.Repeat.Second, on);
    }

    // Shown only for a K8A; only its visibility changes, not its enabled state.
    recorder24h_->setVisible(IsModel(w, "K8A"));
    temperature_.First->show();
    temperature_.Second->show();
    speedCaption_->show();
    speed_->show();
}

void CMaintainPage::OnSwitchClicked() {
    WatchSettings& s = ctx_.watchSettings;
    // All seven boxes are read on any click, so the settings match every box, not just the one
    // clicked.
    s.RecorderOn = recorderBox_->isChecked();
    for (int i = 0; i < 6; ++i)
        s.Alarms[i].On = alarms_[i].Box->isChecked();
    RefreshControls();
}

void CMaintainPage::On24hClicked() {
    // Stored at once, so the choice survives the next PushSettings.
    ctx_.watchSettings.Recorder24h = recorder24h_->isChecked();
    RefreshControls();
}
