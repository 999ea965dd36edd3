/*
 * Builds the award box entirely in the constructor: a picture chosen by kind, the award text
 * broken into centred lines, and an OK button that accepts the dialog. Text returns the text as it
 * was passed in, without the line breaks inserted for display.
 */
#include "ui/dialogs/CAwardDlg.h"

#include "app/Context.h"
#include "ui/DialogUnits.h"
#include "ui/Pictures.h"
#include "ui/TextRoom.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kCaptionMessage = 56;
constexpr int kPictureSidePx = 96;

} // namespace

CAwardDlg::CAwardDlg(Context& ctx, const QString& text, int kind, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QString::fromUtf16(GetMsg(ctx, kCaptionMessage)));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Kind 1 gives the trophy, kind 2 the rosette, and any other kind gives 0, which leaves the
    // picture label empty but still 96 pixels square.
    pictureNumber_ = kind == 1 ? kTrophyPicture : kind == 2 ? kRosettePicture : 0;

    auto* picture = new QLabel(this);
    picture->setObjectName("1315");
    picture->setMinimumSize(kPictureSidePx, kPictureSidePx);
    if (pictureNumber_ != 0)
        picture->setPixmap(Picture(pictureNumber_));
    // Broken into lines here, between words only (see CYesNoDlg); the box grows to the lines.
    fullText_ = text;
    text_ = new QLabel(this);
    text_->setObjectName("1314");
    text_->setAlignment(Qt::AlignCenter);
    const QFontMetrics metrics = text_->fontMetrics();
    // A mission's award is a short sentence: one line where it can be.
    const int width = std::max(DialogUnitsToPixelsX(200), WidestUnbreakable(text, metrics));
    text_->setText(BreakLines(text, metrics, width).join(QLatin1Char('\n')));
    text_->setMinimumWidth(DialogUnitsToPixelsX(120));
    auto* ok = new QPushButton("OK", this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* content = new QHBoxLayout;
    content->addWidget(picture);
    content->addWidget(text_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(content);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString CAwardDlg::Text() const {
    return fullText_;
}
