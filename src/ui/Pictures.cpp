#include "ui/Pictures.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace {

QString PicturePath(int resourceNumber) {
    return QString(":/pictures/%1.svg").arg(resourceNumber);
}

// A missing picture is left away without a word, so look before the renderer complains.
bool LoadPicture(QSvgRenderer& renderer, int resourceNumber) {
    QString path = PicturePath(resourceNumber);
    return QFile::exists(path) && renderer.load(path) && renderer.isValid();
}

} // namespace

QPixmap Picture(int resourceNumber, QSize size) {
    QSvgRenderer renderer;
    if (size.isEmpty() || !LoadPicture(renderer, resourceNumber))
        return {};
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

QPixmap Picture(int resourceNumber) {
    QSvgRenderer renderer;
    return LoadPicture(renderer, resourceNumber) ? Picture(resourceNumber, renderer.defaultSize())
                                                 : QPixmap();
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int side : {16, 32, 48, 64, 128, 256})
        icon.addPixmap(Picture(pictures::Icon, QSize(side, side)));
    return icon;
}
