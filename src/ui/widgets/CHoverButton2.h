#pragma once

#include "ui/widgets/CHoverButton.h"

// A picture button that shows one picture of its own, unscaled from its top-left corner and
// cut to the draw size its owner set (the whole button until then).
class CHoverButton2 : public CHoverButton {
    Q_OBJECT
public:
    explicit CHoverButton2(QWidget* parent = nullptr);

    // One of the program's pictures; an unknown number shows nothing.
    void SetPicture(int resourceNumber);
    void SetPicture(const QPixmap& picture);
    const QPixmap& Picture() const { return picture_; }
    void SetDrawSize(QSize size);
    QSize DrawSize() const { return drawSize_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    QSize drawSize_;
};
