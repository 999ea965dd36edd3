/*
 * Builds the options tab: eight language radios each paired with a clickable picture, three option
 * switches, a path box with Select for the external tool, the movement-filter box and a locale
 * diagnostic. The constructor makes the controls, fills them from ctx_.appSettings and hides what
 * the settings file turns off. Clicks go through SelectLanguage, OnSwitchClicked and
 * ChooseProgram; these write through the workflow helpers and then show the stored values again,
 * so the page reflects what was kept rather than what was clicked. The filter box is stored only
 * when RefreshTexts runs: at construction and on each Update or Refresh message.
 */
#include "ui/pages/COptionsPage.h"

#include "app/Context.h"
#include "app/SettingKeys.h"
#include "app/UserOptions.h"
#include "data/CollectionWorkflow.h"
#include "ui/DialogUnits.h"
#include "ui/Pictures.h"
#include "ui/TextRoom.h"
#include "ui/pages/PageControls.h"
#include "ui/widgets/CColorStatic.h"
#include "ui/widgets/CPictureLabel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>

namespace {

// The n-th language radio and picture take the first id plus n, for n from 0 to kLanguages - 1.
constexpr int kLanguages = 8;
constexpr int kFirstLanguageRadio = 1440;
constexpr int kFirstLanguagePicture = 1430;
constexpr int kAutoConfirmBox = 1398;
constexpr int kFetchingLogBox = 1399;
constexpr int kExtraExeBox = 1400;
constexpr int kProgramPath = 2031;
constexpr int kSelectProgram = 2029;
constexpr int kFilterCaption = 2021;
constexpr int kFilter = 2022;
constexpr int kFilterUnit = 2023;
constexpr int kDiagnostic = 1417;
constexpr int kFrame = 1369;

// Catalog numbers handed to Msg; they are looked up again on every RefreshTexts, so the texts
// follow a newly chosen language.
constexpr int kMsgAutoConfirm = 101;
constexpr int kMsgSaveLog = 151;
constexpr int kMsgRunExternalTool = 152;
constexpr int kMsgSlightMove = 122;
constexpr int kMsgStepsPerMinute = 123;

const QColor kDiagnosticGrey{200, 200, 200};

// The language pictures stand in a column at the left, each with its radio button before it.
constexpr int kLanguageLeftDu = 18;
constexpr int kLanguageTopDu = 18;
constexpr int kLanguageRowDu = 30;
constexpr int kRadioSizeDu = 11;
// Row positions are in dialog units but the picture's size is in pixels, so a picture keeps its
// pixel size whatever the dialog-unit scale.
constexpr int kPictureLeftDu = 34;
constexpr int kPictureWidthPx = 102;
constexpr int kPictureHeightPx = 31;

// A picture that selects something when clicked, like a static control that notifies.
class ClickablePicture : public CPictureLabel {
public:
    using CPictureLabel::CPictureLabel;
    // Empty by default; a left press with no handler falls through to CPictureLabel like any other
    // press.
    std::function<void()> clicked;

protected:
    // Only a left press with a handler set is consumed here.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && clicked)
            clicked();
        else
            CPictureLabel::mousePressEvent(event);
    }
};

// Folders to walk through and the files the user may run; Linux programs carry no extension.
class ExecutableFiles : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    // When the source is not a QFileSystemModel every row passes. Folders always pass, so the user
    // can walk into them.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (files == nullptr)
            return true;
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        return info.isDir() || info.isExecutable();
    }
};

// Returns the first selected file, or an empty string when the dialog is cancelled or nothing is
// selected, as ProgramChooser expects.
QString AskForProgram(QWidget* parent, const QString& current) {
    QFileDialog dialog(parent, "Select Extra Tools ... ...");
    // The platform's own dialog would ignore the filter of executable files.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The proxy is parented to the dialog, so it goes away with it.
    dialog.setProxyModel(new ExecutableFiles(&dialog));
    // The current tool, if any, is selected when the dialog opens.
    if (!current.isEmpty())
        dialog.selectFile(current);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

} // namespace

COptionsPage::COptionsPage(Context& ctx, QWidget* parent)
    : CPageDlg(parent), ctx_(ctx), chooseProgram_(AskForProgram) {
    LoadBackground(pictures::PageBackground);
    SetBackgroundMode(Stretch);

    auto* frame = MakeControl<QFrame>(this, kFrame, DialogRect(6, 6, 440, 262));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    // The box lets mouse events through, so it never swallows clicks meant for what lies under it.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);

    MakeLanguageChoice();
    MakeOptionControls();

    filter_->setText(QString::number(ctx_.appSettings.SlightMoving));
    autoConfirm_->setChecked(ctx_.appSettings.AutoConfirm != 0);
    fetchingLog_->setChecked(ctx_.appSettings.FetchingLog != 0);
    extraExe_->setChecked(ctx_.appSettings.ExtraEXE != 0);
    // Follows the stored ExtraEXE read just above.
    EnableProgramControls();
    // decodeName turns the stored 8-bit path into a QString; ChooseProgram stores with encodeName,
    // the reverse.
    programPath_->setText(QFile::decodeName(ctx_.appSettings.ExtraEXEFileName.c_str()));
    ShowLocaleDiagnostic();

    // Only a configured installation offers the external tool; the choice holds until restart.
    if (ctx_.settingsFile.ReadInt(keys::EnableRunExtraEXE, 0) == 0) {
        extraExe_->hide();
        selectProgram_->hide();
        programPath_->hide();
    }
    // RefreshTexts passes the filter box to StoreSlightMoving, so it must run after the box is
    // filled from SlightMoving; earlier, the box's empty text would be passed instead.
    RefreshTexts();
    ShowLanguage();
}

void COptionsPage::MakeLanguageChoice() {
    languages_ = new QButtonGroup(this);
    const int radioSizePx = DialogUnitsToPixelsY(kRadioSizeDu);
    for (int n = 0; n < kLanguages; ++n) {
        // Row n starts at 18 + 30n dialog units: row 2 at 78. The radio is centred on the 31-pixel
        // picture: were 11 units 17 pixels, it would sit 7 pixels below the row's top.
        const int top = DialogUnitsToPixelsY(kLanguageTopDu + n * kLanguageRowDu);
        auto* radio = MakeControl<QRadioButton>(this, kFirstLanguageRadio + n,
                                                QRect(DialogUnitsToPixelsX(kLanguageLeftDu),
                                                      top + (kPictureHeightPx - radioSizePx) / 2,
                                                      radioSizePx + 4, radioSizePx));
        // The button id is the language number itself, so ShowLanguage can look the stored
        // Language up directly.
        languages_->addButton(radio, n);

        auto* picture = MakeControl<ClickablePicture>(
            this, kFirstLanguagePicture + n,
            QRect(DialogUnitsToPixelsX(kPictureLeftDu), top, kPictureWidthPx, kPictureHeightPx));
        picture->SetPicture(pictures::LanguageName[n]);
        picture->setCursor(Qt::PointingHandCursor);
        // A picture click takes the same path as its radio.
        picture->clicked = [this, n] { SelectLanguage(n); };
    }
    connect(languages_, &QButtonGroup::idClicked, this, &COptionsPage::SelectLanguage);
}

void COptionsPage::MakeOptionControls() {
    autoConfirm_ = MakeControl<QCheckBox>(this, kAutoConfirmBox, DialogRect(130, 20, 300, 12));
    fetchingLog_ = MakeControl<QCheckBox>(this, kFetchingLogBox, DialogRect(130, 38, 300, 12));
    extraExe_ = MakeControl<QCheckBox>(this, kExtraExeBox, DialogRect(130, 56, 300, 12));
    // Connected to clicked, not toggled: the setChecked calls in the constructor do not reach
    // OnSwitchClicked.
    connect(autoConfirm_, &QCheckBox::clicked, this,
            [this](bool checked) { OnSwitchClicked(kAutoConfirmBox, checked); });
    connect(fetchingLog_, &QCheckBox::clicked, this,
            [this](bool checked) { OnSwitchClicked(kFetchingLogBox, checked); });
    connect(extraExe_, &QCheckBox::clicked, this,
            [this](bool checked) { OnSwitchClicked(kExtraExeBox, checked); });

    programPath_ = MakeControl<QLineEdit>(this, kProgramPath, DialogRect(142, 72, 232, 14));
    selectProgram_ = MakeControl<QPushButton>(this, kSelectProgram, DialogRect(380, 72, 50, 14));
    // A resource text, the same in every language.
    selectProgram_->setText("Select");
    FitText(*selectProgram_);
    connect(selectProgram_, &QPushButton::clicked, this, &COptionsPage::ChooseProgram);

    filterCaption_ = MakeControl<CColorStatic>(this, kFilterCaption, DialogRect(130, 104, 150, 12));
    filterCaption_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    filter_ = MakeControl<QLineEdit>(this, kFilter, DialogRect(284, 103, 36, 14));
    filter_->setAlignment(Qt::AlignHCenter);
    filterUnit_ = MakeControl<CColorStatic>(this, kFilterUnit, DialogRect(324, 104, 116, 12));
    filterUnit_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    diagnostic_ = MakeControl<CColorStatic>(this, kDiagnostic, DialogRect(130, 130, 300, 70));
    diagnostic_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// Support asks for it: which languages the system and the user run in.
void COptionsPage::ShowLocaleDiagnostic() {
    // Read only at construction, so the setting takes effect when the page is next built.
    if (ctx_.settingsFile.ReadInt(keys::Debug, 0) == 0) {
        diagnostic_->hide();
        return;
    }
    diagnostic_->SetTextColor(kDiagnosticGrey, false);
    // Lines break at the line feed here; the carriage return would show as a character.
    QString text = QString::fromStdString(LocaleDiagnostic(ctx_.locale));
    text.remove(QChar('\r'));
    Relabel(diagnostic_, text);
}

void COptionsPage::OnPageMessage(PageMessage message) {
    if (message == PageMessage::Update || message == PageMessage::Refresh) {
        RefreshTexts();
        ShowLanguage();
    }
}

void COptionsPage::SelectLanguage(int language) {
    // A refused choice, while collecting, also changes nothing; ShowLanguage then puts the tick
    // back on the stored language rather than the one clicked.
    if (selectLanguage_ && !RefuseWhileCollecting(ctx_))
        selectLanguage_(language);
    // Without a main window nothing changed, and the radios say so.
    ShowLanguage();
}

void COptionsPage::OnSwitchClicked(int id, bool checked) {
    // The ids are the check boxes' resource ids; any other id does nothing.
    switch (id) {
    case kAutoConfirmBox:
        SetOptionSwitch(ctx_, OptionSwitch::AutoConfirm, checked);
        break;
    case kFetchingLogBox:
        SetOptionSwitch(ctx_, OptionSwitch::FetchingLog, checked);
        break;
    case kExtraExeBox:
        SetOptionSwitch(ctx_, OptionSwitch::ExtraEXE, checked);
        // Only the external-tool switch also affects other controls.
        EnableProgramControls();
        break;
    }
}

void COptionsPage::EnableProgramControls() {
    // Reads the stored setting, not the check box, so the controls follow what SetOptionSwitch
    // kept.
    const bool on = ctx_.appSettings.ExtraEXE != 0;
    selectProgram_->setEnabled(on);
    programPath_->setEnabled(on);
}

// The path box only shows the choice: what is typed there is never stored.
void COptionsPage::ChooseProgram() {
    const QString current = QFile::decodeName(ctx_.appSettings.ExtraEXEFileName.c_str());
    // Without a chooser, nothing is chosen and nothing is stored.
    const QString chosen = chooseProgram_ ? chooseProgram_(this, current) : QString();
    if (!chosen.isEmpty() && !StoreExtraExeFileName(ctx_, QFile::encodeName(chosen).toStdString()))
        ctx_.host.ShowMessage(u"This program cannot be kept as the external tool: its path is too "
                              u"long, or holds a line break or blanks at its start or end.");
    // Rewritten in every case, cancel and refusal included, so the box always shows the stored
    // path.
    programPath_->setText(QFile::decodeName(ctx_.appSettings.ExtraEXEFileName.c_str()));
}

void COptionsPage::RefreshTexts() {
    Relabel(autoConfirm_, Msg(ctx_, kMsgAutoConfirm));
    Relabel(fetchingLog_, Msg(ctx_, kMsgSaveLog));
    Relabel(extraExe_, Msg(ctx_, kMsgRunExternalTool));
    Relabel(filterCaption_, Msg(ctx_, kMsgSlightMove));
    Relabel(filterUnit_, Msg(ctx_, kMsgStepsPerMinute));
    // Leaving the page refreshes it: that is when a filter typed into the box is stored.
    StoreSlightMoving(ctx_, filter_->text().toStdU16String());
}

// A language outside 0..7 shows no radio checked.
void COptionsPage::ShowLanguage() {
    // button returns null for an id with no button, which is every value outside 0..7.
    QAbstractButton* radio = languages_->button(ctx_.appSettings.Language);
    if (radio != nullptr) {
        radio->setChecked(true);
        return;
    }
    // An exclusive group keeps its checked button from being unchecked, so exclusivity is lifted
    // while all are cleared.
    languages_->setExclusive(false);
    for (QAbstractButton* button : languages_->buttons())
        button->setChecked(false);
    languages_->setExclusive(true);
}
