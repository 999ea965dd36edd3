#pragma once

#include <QApplication>

// The one application object the window tests share (offscreen: QT_QPA_PLATFORM=offscreen is
// set by CTest and scripts/test).
inline QApplication& TestApplication() {
    static int argc = 1;
    static char name[] = "ui-tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = QApplication::instance() ? nullptr : new QApplication(argc, argv);
    return app ? *app : *static_cast<QApplication*>(QApplication::instance());
}
