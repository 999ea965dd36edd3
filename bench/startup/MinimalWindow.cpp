// The least a Qt Widgets program does to show a window: the yardstick of StartupBench.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    // As large as the main window, so both hold a backing store of the same size.
    window.resize(998, 520);
    window.show();
    return app.exec();
}
