#include "ui/Pictures.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace {

QString PicturePath(int resourceNumber) {
    return QString(":/pictures/%1.svg").arg(resourceNumber);
}

} // namespace

QPixmap Picture(int resourceNumber, QSize size) {
    QSvgRenderer renderer(PicturePath(resourceNumber));
    if (!renderer.isValid() || size.isEmpty())
        return {};
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

QPixmap Picture(int resourceNumber) {
    QSvgRenderer renderer(PicturePath(resourceNumber));
    return renderer.isValid() ? Picture(resourceNumber, renderer.defaultSize()) : QPixmap();
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int side : {16, 32, 48, 64, 128, 256})
        icon.addPixmap(Picture(128, QSize(side, side)));
    return icon;
}
