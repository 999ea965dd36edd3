#pragma once

#include "ui/Pictures.h"

#include <QDialog>

class QLabel;
struct Context;

// The box that congratulates on a completed mission: a text and a picture, a trophy for kind 1
// and a rosette for kind 2.
class CAwardDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTrophyPicture = pictures::Trophy;
    static constexpr int kRosettePicture = pictures::Rosette;

    CAwardDlg(Context& ctx, const QString& text, int kind, QWidget* parent = nullptr);

    QString Text() const;
    // The picture shown (0 for a kind without one).
    int PictureNumber() const { return pictureNumber_; }

private:
    QLabel* text_;
    QString fullText_;
    int pictureNumber_ = 0;
};
