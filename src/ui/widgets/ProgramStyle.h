#pragma once

#include <QIcon>
#include <QProxyStyle>

// The application's style, unchanged but for when the calendar's two month arrows are read:
// the toolkit reads all three sizes of both when the calendar is made, and asks every image
// plugin whether it reads them. Here each size is read when first painted, as a PNG, with no
// plugin asked; the pixels are the toolkit's own. Where an icon theme is in use the toolkit
// may take the arrows from it, so there the style answers as the toolkit does.
class ProgramStyle : public QProxyStyle {
public:
    explicit ProgramStyle(const QString& baseKey);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// The toolkit's left or right arrow (QStyle::SP_ArrowLeft, SP_ArrowRight) as it shows it,
// each size read when first asked for.
QIcon LazyToolkitArrow(bool left);

// Puts ProgramStyle over the style the application runs with; call before any window is made.
void UseProgramStyle();
