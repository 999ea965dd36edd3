#include "ui/Pictures.h"

#include "ui/widgets/LazySquareIcon.h"

#include <QFile>
#include <QCoreApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <map>
#include <tuple>

namespace {

// Pictures up to this many pixels are kept once drawn: the icon at 256 x 256 and smaller.
constexpr qint64 kKeptPixels = 256 * 256;
constexpr int kIconSides[] = {16, 32, 48, 64, 128, 256};

int drawnSoFar = 0;

// By number and size; size 0 x 0 stands for the picture's own size.
using PictureKey = std::tuple<int, int, int>;

std::map<PictureKey, QPixmap>& Kept() {
    static std::map<PictureKey, QPixmap> kept;
    return kept;
}

bool Small(QSize size) {
    return qint64(size.width()) * size.height() <= kKeptPixels;
}

const QPixmap* FindKept(PictureKey key) {
    auto found = Kept().find(key);
    return found == Kept().end() ? nullptr : &found->second;
}

void Keep(PictureKey key, const QPixmap& pixmap) {
    // Pixmaps must go before the application does: emptied with it, and registered again
    // for a later application.
    if (Kept().empty())
        qAddPostRoutine([] { Kept().clear(); });
    Kept().emplace(key, pixmap);
}

QString PicturePath(int resourceNumber) {
    return QString(":/pictures/%1.svg").arg(resourceNumber);
}

// A missing picture is left away without a word, so look before the renderer complains.
bool LoadPicture(QSvgRenderer& renderer, int resourceNumber) {
    QString path = PicturePath(resourceNumber);
    return QFile::exists(path) && renderer.load(path) && renderer.isValid();
}

QPixmap Draw(QSvgRenderer& renderer, QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    ++drawnSoFar;
    return pixmap;
}

} // namespace

QPixmap Picture(int resourceNumber, QSize size) {
    if (size.isEmpty())
        return {};
    const PictureKey key{resourceNumber, size.width(), size.height()};
    const bool small = Small(size);
    if (const QPixmap* kept = small ? FindKept(key) : nullptr)
        return *kept;
    QSvgRenderer renderer;
    if (!LoadPicture(renderer, resourceNumber))
        return {};
    QPixmap pixmap = Draw(renderer, size);
    if (small)
        Keep(key, pixmap);
    return pixmap;
}

QPixmap Picture(int resourceNumber) {
    const PictureKey ownSize{resourceNumber, 0, 0};
    if (const QPixmap* kept = FindKept(ownSize))
        return *kept;
    QSvgRenderer renderer;
    if (!LoadPicture(renderer, resourceNumber) || renderer.defaultSize().isEmpty())
        return {};
    const QSize size = renderer.defaultSize();
    if (!Small(size))
        return Draw(renderer, size);
    const PictureKey key{resourceNumber, size.width(), size.height()};
    QPixmap pixmap = FindKept(key) ? *FindKept(key) : Draw(renderer, size);
    Keep(key, pixmap);
    Keep(ownSize, pixmap);
    return pixmap;
}

// The icon's sizes are drawn when the window system or a window asks for them: an offscreen
// window never does.
QIcon ProgramIcon() {
    return LazySquareIcon(QStringLiteral("WalkaboutProgramIcon"),
                          QList<int>(std::begin(kIconSides), std::end(kIconSides)),
                          [](int side) { return Picture(pictures::Icon, QSize(side, side)); });
}

int PicturesDrawn() {
    return drawnSoFar;
}
