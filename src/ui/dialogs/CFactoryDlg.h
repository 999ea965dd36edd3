#pragma once

#include "watch/SettingsRecord.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class CLedDigits;
class CSolidStatic;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
struct Context;

// The factory setup: prepares one watch after another as service staff plug them in. While it
// is shown the program is in factory mode: every device change comes here instead of starting
// a collection, and the main window stays on top of other windows.
class CFactoryDlg : public QDialog {
    Q_OBJECT
public:
    // Asks for the folder to copy onto each watch, starting at `start`; empty when cancelled.
    using FolderChooser = std::function<QString(QWidget* parent, const QString& start)>;

    explicit CFactoryDlg(Context& ctx, QWidget* parent = nullptr);
    ~CFactoryDlg() override;

    // Tests choose without a dialog box.
    void SetFolderChooser(FolderChooser chooser) { chooseFolder_ = std::move(chooser); }

    // A device change while the dialog runs: sets up the watch now present, or shows the idle
    // state when there is none.
    void OnWatchEvent();

    int DoneCount() const { return doneCount_; }
    bool Busy() const { return busy_; }
    FactoryStage Stage() const { return stage_; }
    CSolidStatic* StatusLine() const { return status_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BeginRun();
    void EndRun();
    void ShowDateTime();
    void ShowStatus(int message, const QColor& background);
    void ShowIdle();
    void OnPreCopyClicked();
    void OnChooseFolder();
    void EnableFolderControls();
    // The pre-copy row and the stage row, each control as wide as its text needs.
    void PlaceRows();
    void KeepMainWindowOnTop(bool onTop);

    Context& ctx_;
    FactoryStage stage_ = FactoryStage::Set;
    bool busy_ = false;
    bool running_ = false;
    int doneCount_ = 0;
    FolderChooser chooseFolder_;
    QPointer<QWidget> onTopWindow_; // the main window while this dialog made it stay on top

    CLedDigits* date_;
    CLedDigits* time_;
    QLabel* count_;
    QLabel* model_;
    CSolidStatic* status_;
    QCheckBox* preCopy_;
    QPushButton* chooseButton_;
    QLineEdit* folder_;
    QLabel* stageLabel_;
    QButtonGroup* stages_;
    QTimer* timer_;
};
