#pragma once

#include <QLabel>

// A label showing one of the program's pictures at its own size, drawn when the label is first
// shown or painted: a picture on a page never opened costs nothing. An unknown number shows
// nothing.
class CPictureLabel : public QLabel {
    Q_OBJECT
public:
    explicit CPictureLabel(QWidget* parent = nullptr);

    void SetPicture(int resourceNumber);
    int PictureNumber() const { return resourceNumber_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawPicture();

    int resourceNumber_ = 0;
    bool drawn_ = true;
};
