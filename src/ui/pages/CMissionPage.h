#pragma once

#include "analysis/Missions.h"
#include "ui/pages/CPageDlg.h"

#include <array>

class CColorStatic;
class CTextProgressCtrl;
class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
struct Context;
struct MissionControlIds;

// The mission tab: two goals, A and B, each with its kind, target, progress and running time.
// A refresh congratulates, in a modal award box, on every mission past 99 % for as long as it
// runs.
class CMissionPage : public CPageDlg {
    Q_OBJECT
public:
    explicit CMissionPage(Context& ctx, QWidget* parent = nullptr);

    void OnPageMessage(PageMessage message) override;

    // Shows both missions anew, then the award boxes that are due.
    void Refresh();
    // What Run and Stop do: Run starts the mission with the kind chosen and the target typed
    // (a target too close to 0 does nothing); Stop ends it and clears its counters.
    void Run(MissionId id);
    void Stop(MissionId id);
    // The kind chosen on the page (the stored one while the mission runs).
    int ChosenKind(MissionId id) const;
    // What the 30-second timer does: the running-time lines anew.
    void UpdateRunningTimes();
    QTimer* RunningTimer() const { return timer_; }

private:
    struct Controls {
        QGroupBox* group = nullptr;
        std::array<QRadioButton*, kMissionKinds> kinds{};
        QButtonGroup* kindGroup = nullptr;
        CColorStatic* targetLabel = nullptr;
        QLineEdit* target = nullptr;
        QPushButton* run = nullptr;
        QPushButton* stop = nullptr;
        CTextProgressCtrl* bar = nullptr;
        CColorStatic* status = nullptr;
    };
    void MakeControls(MissionId id, const MissionControlIds& ids, int left);
    Controls& Of(MissionId id) { return id == MissionId::A ? a_ : b_; }
    const Controls& Of(MissionId id) const { return id == MissionId::A ? a_ : b_; }
    void ShowMission(MissionId id);
    void OfferKinds(MissionId id, bool running);
    void UpdateTargetLabels();
    void ShowDueAwards();

    Context& ctx_;
    Controls a_;
    Controls b_;
    QTimer* timer_ = nullptr;
    bool showingAwards_ = false;
};
