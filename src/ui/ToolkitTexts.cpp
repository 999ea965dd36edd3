/*
 * Puts Qt's own translation for the program's language into the application, in place of any
 * earlier one. The destructor takes it out again, so the application is not left holding the
 * translator after it is destroyed.
 */
#include "ui/ToolkitTexts.h"

#include "ui/pages/PageControls.h"

#include <QCoreApplication>
#include <QLibraryInfo>

ToolkitTexts::~ToolkitTexts() {
    if (installed_)
        QCoreApplication::removeTranslator(&translator_);
}

bool ToolkitTexts::Select(int language) {
    if (installed_)
        QCoreApplication::removeTranslator(&translator_);
    // Reset before the early returns, so an English or failed selection leaves no translator
    // installed.
    installed_ = false;
    // English is Qt's own; loading "qtbase_en" would only cost time.
    QLocale locale = ProgramLocale(language);
    if (locale.language() == QLocale::English)
        return false;
    if (!translator_.load(locale, "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    installed_ = QCoreApplication::installTranslator(&translator_);
    return installed_;
}
