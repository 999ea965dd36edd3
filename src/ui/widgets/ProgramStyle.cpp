#include "ui/widgets/ProgramStyle.h"

#include "ui/widgets/LazySquareIcon.h"

#include <QApplication>
#include <QImageReader>
#include <QPainter>

namespace {

// The sizes the toolkit's common style gives its arrows, from its own resources.
constexpr int kArrowSides[] = {16, 32, 128};

} // namespace

ProgramStyle::ProgramStyle(const QString& baseKey) : QProxyStyle(baseKey) {}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
    const bool themed = QGuiApplication::desktopSettingsAware() && !QIcon::themeName().isEmpty();
    if (!themed && (icon == SP_ArrowLeft || icon == SP_ArrowRight))
        return LazyToolkitArrow(icon == SP_ArrowLeft);
    return QProxyStyle::standardIcon(icon, option, widget);
}

// Each side is read the first time it is asked for.
QIcon LazyToolkitArrow(bool left) {
    return LazySquareIcon(
        QStringLiteral("WalkaboutToolkitArrow"),
        QList<int>(std::begin(kArrowSides), std::end(kArrowSides)), [left](int side) {
            const QString path =
                QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                    .arg(left ? "left" : "right")
                    .arg(side);
            // Named as PNG, so no image plugin is loaded to be asked about it.
            QImageReader reader(path, "png");
            reader.setAutoDetectImageFormat(false);
            const QImage image = reader.read();
            return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
        });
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
