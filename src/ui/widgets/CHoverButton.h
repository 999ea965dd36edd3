#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A button drawn as one of four pictures: normal, pressed, focused, disabled. A picture left
// empty falls back to the normal one.
class CHoverButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CHoverButton(QWidget* parent = nullptr);

    void SetPictures(const QPixmap& normal, const QPixmap& pressed = {},
                     const QPixmap& focused = {}, const QPixmap& disabled = {});
    // The picture the button shows in its present state.
    const QPixmap& CurrentPicture() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap normal_;
    QPixmap pressed_;
    QPixmap focused_;
    QPixmap disabled_;
};
