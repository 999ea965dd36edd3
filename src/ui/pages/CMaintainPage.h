#pragma once

#include "ui/pages/CPageDlg.h"
#include "watch/WatchClock.h"

#include <array>
#include <functional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
struct Context;

// The maintenance tab: the watch settings the user controls, Time Set and Check Watch.
class CMaintainPage : public CPageDlg, public ClockPage {
    Q_OBJECT
public:
    // Held while Time Set is pressed, they open the factory setup instead of setting the clock.
    static constexpr Qt::KeyboardModifiers kFactoryKeys = Qt::ControlModifier | Qt::ShiftModifier;

    explicit CMaintainPage(Context& ctx, QWidget* parent = nullptr);

    void OnPageMessage(PageMessage message) override;

    // Where the page learns which modifier keys are held; the keyboard unless a test says so.
    void SetModifierReader(std::function<Qt::KeyboardModifiers()> reader);

    // What Time Set and Check Watch do.
    void TimeSet();
    void CheckWatch();

    // What the clock actions need of the page.
    void TakeControlsIntoSettings() override;
    int FineTuneSliderPosition() override;
    bool LedPowerControlChecked() override;
    bool Recorder24hChecked() override;
    void DisableClockButtons() override;
    void Refresh() override;

private:
    // Two radio buttons standing for the values 0 and 1 of one setting.
    struct RadioPair {
        QRadioButton* First = nullptr;
        QRadioButton* Second = nullptr;
        QButtonGroup* Group = nullptr;
        // Neither button ticked for a value other than 0 and 1.
        void Show(int value) const;
        // The value of the ticked button; `fallback` when none is.
        int Value(int fallback) const;
    };
    struct TimeLists {
        QComboBox* Hour = nullptr;
        QComboBox* Minute = nullptr;
        QLabel* Colon = nullptr;
    };
    struct AlarmRow {
        QCheckBox* Box = nullptr;
        TimeLists Time;
        RadioPair Repeat;
    };

    RadioPair MakePair(int firstId, int secondId, QRect first, QRect second);
    TimeLists MakeTimeLists(int hourId, int colonId, int minuteId, int x, int y);
    void MakeAlwaysHiddenControls();
    void OpenFactorySetup();

    // Puts the pending watch settings into the controls.
    void PushSettings();
    void SetTexts();
    void ShowFineTuneLabel();
    // Which controls show and which take input, after every action and event.
    void RefreshControls();
    void HideAlwaysHidden();
    void OnSwitchClicked();
    void On24hClicked();

    Context& ctx_;
    std::function<Qt::KeyboardModifiers()> modifiers_;

    QGroupBox* frame_ = nullptr;
    RadioPair hourMode_;
    QSlider* slider_ = nullptr;
    std::array<QLabel*, 3> scale_{};
    QLabel* fineTuneLabel_ = nullptr;
    std::array<AlarmRow, 6> alarms_{};
    QCheckBox* recorderBox_ = nullptr;
    TimeLists recorderStart_;
    QLabel* recorderStopCaption_ = nullptr;
    TimeLists recorderStop_;
    RadioPair recorderRepeat_;
    QCheckBox* recorder24h_ = nullptr;
    RadioPair temperature_;
    QLabel* speedCaption_ = nullptr;
    QComboBox* speed_ = nullptr;
    QPushButton* timeSet_ = nullptr;
    QPushButton* checkWatch_ = nullptr;
    QPushButton* batteryCurve_ = nullptr;
    QCheckBox* smartDisplay_ = nullptr;
    QCheckBox* ledPower_ = nullptr;
    std::vector<QWidget*> alwaysHidden_;
};
