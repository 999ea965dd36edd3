#include "ui/ProgramFonts.h"

#include <QApplication>
#include <QFontInfo>

namespace {

constexpr int kJapanese = 6;

// The font the platform gave the application, before any language changed it.
const QFont& PlatformFont() {
    static const QFont font = QApplication::font();
    return font;
}

// The family actually drawn for `font`: an alias such as "Sans Serif" or "Arial", or a face
// that is not installed, would end the list of families before its first entry.
QString InstalledFamily(const QFont& font) {
    return QFontInfo(font).family();
}

} // namespace

QStringList LanguageFontFamilies(int language) {
    // fonts-ipafont-gothic (installed by scripts/setup); Noto's Japanese face serves as well.
    if (language == kJapanese)
        return {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                QStringLiteral("Noto Sans CJK JP")};
    return {};
}

void UseLanguageFonts(int language) {
    QFont font = PlatformFont();
    const QStringList preferred = LanguageFontFamilies(language);
    if (!preferred.isEmpty())
        font.setFamilies(QStringList{InstalledFamily(font)} + preferred);
    if (font == QApplication::font() && font.families() == QApplication::font().families())
        return;
    QApplication::setFont(font);
    // The controls learn of it through posted events; the pages measure their texts at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationFontChange);
}

QFont NamedFont(const QString& family) {
    QFont font(family);
    const QStringList preferred = QApplication::font().families().mid(1);
    if (!preferred.isEmpty())
        font.setFamilies(QStringList{InstalledFamily(font)} + preferred);
    return font;
}
