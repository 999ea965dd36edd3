#include "ui/Pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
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

// The icon's six sizes, each drawn the first time the window system or a window asks for one:
// an offscreen window never does. What is drawn goes into an ordinary icon, which then scales
// and shades exactly as one holding all six would, since it always holds the size it would
// choose from the six.
class ProgramIconEngine : public QIconEngine {
public:
    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }
    QString key() const override { return QStringLiteral("WalkaboutProgramIcon"); }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const int side = SideFor(size);
        if (!drawnSides_.contains(side)) {
            drawn_.addPixmap(Picture(pictures::Icon, QSize(side, side)));
            drawnSides_.append(side);
        }
        return drawn_.pixmap(size, 1.0, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio =
            painter->device() ? painter->device()->devicePixelRatio() : qGuiApp->devicePixelRatio();
        painter->drawPixmap(rect, pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        QSize actual(SideFor(size), SideFor(size));
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off)
            for (int side : kIconSides)
                sizes.append(QSize(side, side));
        return sizes;
    }

private:
    // The toolkit's choice among square pictures: the smallest that covers the asked area,
    // else the largest.
    static int SideFor(QSize size) {
        const qint64 area = qint64(size.width()) * size.height();
        for (int side : kIconSides)
            if (qint64(side) * side >= area)
                return side;
        return kIconSides[std::size(kIconSides) - 1];
    }

    QIcon drawn_;
    QList<int> drawnSides_;
};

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

QIcon ProgramIcon() {
    return QIcon(new ProgramIconEngine);
}

int PicturesDrawn() {
    return drawnSoFar;
}
