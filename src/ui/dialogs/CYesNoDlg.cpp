#include "ui/dialogs/CYesNoDlg.h"

#include "ui/DialogUnits.h"
#include "ui/Pictures.h"
#include "ui/TextRoom.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kPictureSidePx = 48;

} // namespace

CYesNoDlg::CYesNoDlg(const QString& caption, const QString& text, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* picture = new QLabel(this);
    picture->setObjectName("1315");
    picture->setPixmap(Picture(kQuestionPicture));
    picture->setMinimumSize(kPictureSidePx, kPictureSidePx);
    // Broken into lines here, between words only: the toolkit would break Chinese and Japanese
    // between any two characters, inside a word. The box grows to the lines.
    fullText_ = text;
    text_ = new QLabel(this);
    text_->setObjectName("1314");
    const QFontMetrics metrics = text_->fontMetrics();
    const int width = std::max(DialogUnitsToPixelsX(160), WidestUnbreakable(text, metrics));
    text_->setText(BreakLines(text, metrics, width).join(QLatin1Char('\n')));
    // The buttons of a standard message box, in the language the toolkit's texts are in.
    yes_ = new QPushButton(QCoreApplication::translate("QPlatformTheme", "&Yes"), this);
    no_ = new QPushButton(QCoreApplication::translate("QPlatformTheme", "&No"), this);
    yes_->setDefault(true);
    connect(yes_, &QPushButton::clicked, this, [this] { done(kYes); });
    connect(no_, &QPushButton::clicked, this, [this] { done(kNo); });

    auto* message = new QHBoxLayout;
    message->addWidget(picture, 0, Qt::AlignTop);
    message->addWidget(text_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yes_);
    buttons->addWidget(no_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(message);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString CYesNoDlg::Text() const {
    return fullText_;
}

void CYesNoDlg::reject() {
    done(kNo);
}

void CYesNoDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    raise();
    activateWindow();
    yes_->setFocus();
}
