#pragma once

#include "ui/pages/CPageDlg.h"

#include <functional>

class CColorStatic;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct Context;

// The options tab: the language, confirmation, log, external tool and movement filter.
class COptionsPage : public CPageDlg {
    Q_OBJECT
public:
    // Asks the user for the external tool; an empty text when cancelled.
    using ProgramChooser = std::function<QString(QWidget* parent, const QString& current)>;

    explicit COptionsPage(Context& ctx, QWidget* parent = nullptr);

    void OnPageMessage(PageMessage message) override;

    // Switches every window to a language; the main window provides it.
    void SetLanguageSelector(std::function<void(int)> select) {
        selectLanguage_ = std::move(select);
    }
    // Replaces the file dialog (tests answer without one).
    void SetProgramChooser(ProgramChooser choose) { chooseProgram_ = std::move(choose); }

    // What the language radios and pictures, the check boxes and Select do.
    void SelectLanguage(int language);
    void ChooseProgram();

private:
    void MakeLanguageChoice();
    void MakeOptionControls();
    void ShowLocaleDiagnostic();
    void OnSwitchClicked(int id, bool checked);
    void EnableProgramControls();
    // Texts from the catalog again, and the filter typed so far stored.
    void RefreshTexts();
    void ShowLanguage();

    Context& ctx_;
    std::function<void(int)> selectLanguage_;
    ProgramChooser chooseProgram_;
    QButtonGroup* languages_ = nullptr;
    QCheckBox* autoConfirm_ = nullptr;
    QCheckBox* fetchingLog_ = nullptr;
    QCheckBox* extraExe_ = nullptr;
    QLineEdit* programPath_ = nullptr;
    QPushButton* selectProgram_ = nullptr;
    CColorStatic* filterCaption_ = nullptr;
    QLineEdit* filter_ = nullptr;
    CColorStatic* filterUnit_ = nullptr;
    CColorStatic* diagnostic_ = nullptr;
};
