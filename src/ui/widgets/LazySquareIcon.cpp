/*
 * Builds an icon whose engine calls the maker for a side only when a requested size first maps to
 * that side. Each result is kept in an inner QIcon, which then picks, scales and shades pixmaps.
 * pixmap() chooses the side, makes it once, then asks the inner icon; paint() and actualSize() use
 * the same choice of side.
 */
#include "ui/widgets/LazySquareIcon.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPaintDevice>
#include <QPainter>

#include <utility>

namespace {

class LazySquareIconEngine : public QIconEngine {
public:
    LazySquareIconEngine(QString key, QList<int> sides, std::function<QPixmap(int)> make)
        : key_(std::move(key)), sides_(std::move(sides)), make_(std::move(make)) {}

    QIconEngine* clone() const override { return new LazySquareIconEngine(*this); }
    QString key() const override { return key_; }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const int side = SideFor(size);
        // The side is recorded before make_ runs, even if the result is null, so a side that fails
        // to load is never asked for again.
        if (!madeSides_.contains(side)) {
            madeSides_.append(side);
            const QPixmap made = make_(side);
            if (!made.isNull())
                made_.addPixmap(made);
        }
        // The size is already in device pixels, so the ratio passed is 1.0.
        return made_.pixmap(size, 1.0, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // The rect is converted to device pixels so the side matches the screen: a 16x16 rect on a
        // ratio-2 device asks for 32x32. A painter with no device falls back to the application's
        // ratio.
        const qreal ratio =
            painter->device() ? painter->device()->devicePixelRatio() : qGuiApp->devicePixelRatio();
        painter->drawPixmap(rect, pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        QSize actual(SideFor(size), SideFor(size));
        // With sides {16, 32, 128}, a request for 20x20 chooses 32 and is scaled down to 20x20,
        // while 200x200 chooses 128, which is kept.
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        QList<QSize> sizes;
        // Only the normal, off state lists sizes; any other mode or state reports none.
        if (mode == QIcon::Normal && state == QIcon::Off)
            for (int side : sides_)
                sizes.append(QSize(side, side));
        return sizes;
    }

private:
    int SideFor(QSize size) const {
        // This is the first side in list order whose square covers the asked area, which is the
        // smallest such side when the list is ascending. Both sides of the comparison are 64-bit,
        // so large sizes cannot overflow. Asked 20x40 (area 800) with {16, 32, 128}, it gives 32
        // (area 1024). An empty list gives 0.
        const qint64 area = qint64(size.width()) * size.height();
        for (int side : sides_)
            if (qint64(side) * side >= area)
                return side;
        return sides_.isEmpty() ? 0 : sides_.last();
    }

    QString key_;
    QList<int> sides_;
    std::function<QPixmap(int)> make_;
    QIcon made_;
    QList<int> madeSides_;
};

} // namespace

QIcon LazySquareIcon(QString key, QList<int> sides, std::function<QPixmap(int side)> make) {
    return QIcon(new LazySquareIconEngine(std::move(key), std::move(sides), std::move(make)));
}
