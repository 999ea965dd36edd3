#include "ui/pages/CPageDlg.h"

#include "ui/Pictures.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

CPageDlg::CPageDlg(QWidget* parent) : QDialog(parent) {}

void CPageDlg::LoadBackground(int resourceNumber) {
    resourceNumber_ = resourceNumber;
    background_ = Picture(resourceNumber);
    stretched_ = QPixmap();
    update();
}

void CPageDlg::SetBackground(const QPixmap& picture) {
    resourceNumber_ = 0;
    background_ = picture;
    stretched_ = QPixmap();
    update();
}

void CPageDlg::SetBackgroundMode(int mode) {
    if (mode != Tile && mode != Centre && mode != Stretch)
        return;
    mode_ = mode;
    update();
}

QPixmap CPageDlg::Stretched() {
    if (stretched_.size() != size()) {
        // A picture of our own is drawn anew at the page's size so it stays sharp.
        stretched_ = resourceNumber_ != 0 ? Picture(resourceNumber_, size()) : QPixmap();
        if (stretched_.isNull())
            stretched_ =
                background_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return stretched_;
}

void CPageDlg::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    if (background_.isNull())
        return;
    const int pictureWidth = background_.width();
    const int pictureHeight = background_.height();
    switch (mode_) {
    case Tile:
        for (int y = 0; y < height(); y += pictureHeight)
            for (int x = 0; x < width(); x += pictureWidth)
                painter.drawPixmap(x, y, background_);
        break;
    case Centre: {
        int x = pictureWidth >= width() ? 0 : (width() - pictureWidth) / 2;
        int y = pictureHeight >= height() ? 0 : (height() - pictureHeight) / 2;
        painter.drawPixmap(x, y, background_);
        break;
    }
    case Stretch:
        painter.drawPixmap(0, 0, Stretched());
        break;
    }
}

void CPageDlg::keyPressEvent(QKeyEvent* event) {
    if (isWindow())
        QDialog::keyPressEvent(event);
    else
        QWidget::keyPressEvent(event);
}
