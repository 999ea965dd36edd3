#pragma once

#include "ui/pages/CPageDlg.h"

class CColorStatic;
class QButtonGroup;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct Context;

// The personal tab: birthday, height, weight, step length and the unit system, and on the K9F
// the day target. The values live in AppSettings; the page shows them and reads them back.
class CPersonalPage : public CPageDlg {
    Q_OBJECT
public:
    explicit CPersonalPage(Context& ctx, QWidget* parent = nullptr);

    void OnPageMessage(PageMessage message) override;

    // What the unit radio buttons and the Save button do.
    void ChooseUnitMode(int unitMode);
    void Save();

private:
    // Every control from the stored values: anything typed and not saved is replaced.
    void ShowValues();
    void ShowUnitMode();

    Context& ctx_;
    CColorStatic* birthdayLabel_ = nullptr;
    CColorStatic* heightLabel_ = nullptr;
    CColorStatic* weightLabel_ = nullptr;
    CColorStatic* stepLabel_ = nullptr;
    CColorStatic* centimetresLabel_ = nullptr;
    CColorStatic* weightUnitLabel_ = nullptr;
    CColorStatic* stepUnitLabel_ = nullptr;
    CColorStatic* feetLabel_ = nullptr;
    CColorStatic* inchesLabel_ = nullptr;
    CColorStatic* dayTargetLabel_ = nullptr;
    QDateEdit* birthday_ = nullptr;
    QLineEdit* heightCm_ = nullptr;
    QLineEdit* feet_ = nullptr;
    QLineEdit* inches_ = nullptr;
    QLineEdit* weight_ = nullptr;
    QLineEdit* step_ = nullptr;
    QLineEdit* dayTarget_ = nullptr;
    QButtonGroup* units_ = nullptr;
    QRadioButton* metric_ = nullptr;
    QRadioButton* imperial_ = nullptr;
    QPushButton* save_ = nullptr;
};
