/*
 * Serves as the base dialog for tab pages and paints a background picture tiled, centred or
 * stretched. The picture comes either as a resource number, loaded lazily by Background on first
 * use, or as a pixmap through SetBackground; both drop the cached stretched copy. In Stretch mode
 * Stretched keeps one copy for the current size, drawn from the resource at that size where
 * possible and otherwise scaled from the picture.
 */
#include "ui/pages/CPageDlg.h"

#include "ui/Pictures.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

CPageDlg::CPageDlg(QWidget* parent) : QDialog(parent) {}

void CPageDlg::LoadBackground(int resourceNumber) {
    resourceNumber_ = resourceNumber;
    background_ = QPixmap();
    backgroundDrawn_ = false;
    stretched_ = QPixmap();
    stretchedFor_ = QSize();
    update();
}

void CPageDlg::SetBackground(const QPixmap& picture) {
    // A resource number of 0 makes Stretched scale this pixmap instead of drawing a resource anew.
    resourceNumber_ = 0;
    background_ = picture;
    backgroundDrawn_ = true;
    stretched_ = QPixmap();
    stretchedFor_ = QSize();
    update();
}

// A const method that fills the cache on first call, so painting never loads before it is needed.
const QPixmap& CPageDlg::Background() const {
    if (!backgroundDrawn_) {
        background_ = Picture(resourceNumber_);
        backgroundDrawn_ = true;
    }
    return background_;
}

void CPageDlg::SetBackgroundMode(int mode) {
    // Any other value leaves the mode unchanged.
    if (mode != Tile && mode != Centre && mode != Stretch)
        return;
    mode_ = mode;
    update();
}

const QPixmap& CPageDlg::Stretched() {
    // The cache holds one size: a resize draws it anew, repaints at the same size reuse it.
    if (stretchedFor_ != size()) {
        stretchedFor_ = size();
        // A picture of our own is drawn anew at the page's size so it stays sharp.
        stretched_ = resourceNumber_ != 0 ? Picture(resourceNumber_, size()) : QPixmap();
        // When the resource cannot be drawn at this size, the picture at its own size is scaled
        // instead.
        if (stretched_.isNull() && !Background().isNull())
            stretched_ =
                background_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return stretched_;
}

void CPageDlg::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    if (mode_ == Stretch) {
        // Only the stretched picture is drawn: the one at its own size is never shown.
        if (!Stretched().isNull())
            painter.drawPixmap(0, 0, stretched_);
        return;
    }
    const QPixmap& picture = Background();
    if (picture.isNull())
        return;
    const int pictureWidth = picture.width();
    const int pictureHeight = picture.height();
    if (mode_ == Tile) {
        for (int y = 0; y < height(); y += pictureHeight)
            for (int x = 0; x < width(); x += pictureWidth)
                painter.drawPixmap(x, y, picture);
    } else {
        // A picture wider than the page starts at the left edge and is cut off at the right; page
        // 400 wide, picture 300 gives x = 50.
        int x = pictureWidth >= width() ? 0 : (width() - pictureWidth) / 2;
        int y = pictureHeight >= height() ? 0 : (height() - pictureHeight) / 2;
        painter.drawPixmap(x, y, picture);
    }
}

void CPageDlg::keyPressEvent(QKeyEvent* event) {
    // Only a page shown as its own window gets QDialog's handling, where Escape rejects; embedded
    // in tabs, keys go the plain widget way, so Escape does not close the page.
    if (isWindow())
        QDialog::keyPressEvent(event);
    else
        QWidget::keyPressEvent(event);
}
