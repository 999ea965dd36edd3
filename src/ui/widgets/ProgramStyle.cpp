#include "ui/widgets/ProgramStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>

namespace {

// The sizes the toolkit's common style gives its arrows, from its own resources.
constexpr int kArrowSides[] = {16, 32, 128};

// Each side is read the first time it is asked for and goes into an ordinary icon, which then
// scales and shades exactly as one holding all three would: it always holds the side that one
// would choose.
class ArrowIconEngine : public QIconEngine {
public:
    explicit ArrowIconEngine(bool left) : left_(left) {}

    QIconEngine* clone() const override { return new ArrowIconEngine(*this); }
    QString key() const override { return QStringLiteral("WalkaboutToolkitArrow"); }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const int side = SideFor(size);
        if (!readSides_.contains(side)) {
            readSides_.append(side);
            const QString path =
                QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                    .arg(left_ ? "left" : "right")
                    .arg(side);
            // Named as PNG, so no image plugin is loaded to be asked about it.
            QImageReader reader(path, "png");
            reader.setAutoDetectImageFormat(false);
            const QImage image = reader.read();
            if (!image.isNull())
                read_.addPixmap(QPixmap::fromImage(image));
        }
        return read_.pixmap(size, 1.0, mode, state);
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
            for (int side : kArrowSides)
                sizes.append(QSize(side, side));
        return sizes;
    }

private:
    // The toolkit's choice among square pictures: the smallest that covers the asked area,
    // else the largest.
    static int SideFor(QSize size) {
        const qint64 area = qint64(size.width()) * size.height();
        for (int side : kArrowSides)
            if (qint64(side) * side >= area)
                return side;
        return kArrowSides[std::size(kArrowSides) - 1];
    }

    bool left_;
    QIcon read_;
    QList<int> readSides_;
};

} // namespace

ProgramStyle::ProgramStyle(const QString& baseKey) : QProxyStyle(baseKey) {}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
    const bool themed = QGuiApplication::desktopSettingsAware() && !QIcon::themeName().isEmpty();
    if (!themed && (icon == SP_ArrowLeft || icon == SP_ArrowRight))
        return LazyToolkitArrow(icon == SP_ArrowLeft);
    return QProxyStyle::standardIcon(icon, option, widget);
}

QIcon LazyToolkitArrow(bool left) {
    return QIcon(new ArrowIconEngine(left));
}

void UseProgramStyle() {
    QStyle* current = QApplication::style();
    // Only over the toolkit's own styles that take their arrows from those resources; a style
    // from a plugin may draw its own.
    const QString name = current ? current->name() : QString();
    if (name.compare("fusion", Qt::CaseInsensitive) != 0 &&
        name.compare("windows", Qt::CaseInsensitive) != 0)
        return;
    auto* style = new ProgramStyle(current->name());
    if (style->baseStyle() == nullptr || style->baseStyle()->name() != current->name()) {
        delete style;
        return;
    }
    QApplication::setStyle(style);
}
