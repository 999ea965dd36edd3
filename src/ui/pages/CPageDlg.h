#pragma once

#include "platform/Host.h"

#include <QDialog>
#include <QPixmap>

// Base of the main window and of every tab page: a dialog with an optional background picture.
// Placed inside the tab control a page becomes a plain child widget. One of the program's
// pictures is drawn only when first needed, at the size it is shown: a page never opened draws
// nothing.
class CPageDlg : public QDialog {
    Q_OBJECT
public:
    enum BackgroundMode { Tile = 0, Centre = 1, Stretch = 2 };

    explicit CPageDlg(QWidget* parent = nullptr);

    // Takes one of the program's pictures; an unknown number leaves the page without one.
    void LoadBackground(int resourceNumber);
    void SetBackground(const QPixmap& picture);
    // The picture at its own size, drawn at the first call.
    const QPixmap& Background() const;
    // 0 tile, 1 centre, 2 stretch; any other value is ignored.
    void SetBackgroundMode(int mode);
    int BackgroundModeValue() const { return mode_; }

    // The program's page messages (update, refresh) arrive here, synchronously.
    virtual void OnPageMessage(PageMessage message) { (void)message; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // Inside the tab control Escape and Enter are not the page's to end it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    const QPixmap& Stretched();

    int resourceNumber_ = 0;              // drawn at the page's size when stretched
    mutable bool backgroundDrawn_ = true; // false until a taken picture is drawn at its own size
    mutable QPixmap background_;
    QPixmap stretched_;
    QSize stretchedFor_; // the page size stretched_ was made for
    int mode_ = Tile;
};
